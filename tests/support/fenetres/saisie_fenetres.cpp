#include "support/fenetres/saisie_fenetres.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include "shell/fiche_mot_de_passe.h"
#include "shell/fin_programme.h"
#include "support/interface_scriptee.h"

namespace qlm::test {

void Tape(QWidget* controle, const QString& texte)
{
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &relache);
    }
}

void Touche(QWidget* controle, int touche, Qt::KeyboardModifiers modificateurs)
{
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs);
    QApplication::sendEvent(controle, &appui);
}

bool PresseAuClavier(QWidget* bouton)
{
    bouton->setFocus();
    QWidget* focus = QApplication::focusWidget();
    if (focus != bouton) return false;
    Touche(focus, Qt::Key_Space);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(focus, &relache);
    return true;
}

void CliqueCellule(QTableView* grille, int ligne, int colonne)
{
    const QPoint centre = grille->visualRect(grille->model()->index(ligne, colonne)).center();
    QWidget* zone = grille->viewport();
    const QPointF global = zone->mapToGlobal(QPointF(centre));
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(centre), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(centre), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(zone, &relache);
}

void Active(QWidget* fenetre)
{
    fenetre->show();
    fenetre->activateWindow();
    QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
}

void RetablitBoucles()
{
    OublieFinProgramme();
    // Ending the program stops every loop started afterwards; running the application's own
    // loop once clears that.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void MotsDePasseParLaFenetre(InterfaceScriptee& iu)
{
    iu.fenetre_mot_de_passe = [](const std::string& invite, const std::string& attendu,
                                 const std::string& alternative) {
        return TFiche_MotDePasse::Demande(nullptr, invite, attendu, alternative);
    };
}

} // namespace qlm::test
