/*
 * Sends synthesized key and mouse events straight to widgets with QApplication::sendEvent, so each
 * is handled at once without an event loop. ToucheAuFocus and TapeAuFocus go through QTest with no
 * target instead, reaching whichever widget has the focus when each key arrives.
 */
#include "support/fenetres/saisie_fenetres.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include "base/fiche_mot_de_passe.h"
#include "base/fin_programme.h"
#include "widgets/grille_saisie.h"
#include "support/interface_scriptee.h"

namespace qlm::test {

void Tape(QWidget* controle, const QString& texte)
{
    // Each character goes as Key_unknown carrying the character as its text, so the widget inserts
    // text rather than acting on a key code.
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &relache);
    }
}

void Touche(QWidget* controle, int touche, Qt::KeyboardModifiers modificateurs)
{
    // Only the press; Appuie adds the release.
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs);
    QApplication::sendEvent(controle, &appui);
}

void Appuie(QWidget* controle, int touche)
{
    Touche(controle, touche);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
    QApplication::sendEvent(controle, &relache);
}

void Clique(QWidget* controle, QPoint point)
{
    const QPointF global = controle->mapToGlobal(QPointF(point));
    // The press reports LeftButton as held; the release reports NoButton, since none stays down.
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(controle, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(controle, &relache);
}

void Clique(QWidget* controle) { Clique(controle, controle->rect().center()); }

bool PresseAuClavier(QWidget* bouton)
{
    // The widget may refuse the focus, so the check is made against the focus widget Qt actually
    // reports.
    bouton->setFocus();
    QWidget* focus = QApplication::focusWidget();
    if (focus != bouton) return false;
    Appuie(focus, Qt::Key_Space);
    return true;
}

void ToucheAuFocus(Qt::Key touche, Qt::KeyboardModifiers modificateurs)
{
    // Without a widget, QTest sends to the focus widget (or the open popup).
    QTest::keyClick(static_cast<QWidget*>(nullptr), touche, modificateurs);
}

void TapeAuFocus(const QString& texte)
{
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void CliqueCellule(QTableView* grille, int ligne, int colonne)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport, not to the view
    // itself.
    Clique(grille->viewport(), grille->visualRect(grille->model()->index(ligne, colonne)).center());
}

void SaisitCellule(TGrilleSaisie* grille, int ligne, int colonne, const QString& texte)
{
    grille->setCurrentCell(ligne, colonne);
    grille->setFocus();
    // For "12": '1' goes to the grid and opens its editor, "2" goes to the editor, and Return
    // commits the cell.
    Tape(grille, texte.left(1));
    Tape(grille->EditeurTexteLigne(), texte.mid(1));
    Touche(grille->EditeurTexteLigne(), Qt::Key_Return);
}

void Active(QWidget* fenetre)
{
    fenetre->show();
    fenetre->activateWindow();
    // The events are then processed so that pending activation and focus changes apply before the
    // test goes on.
    QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
}

void RetablitBoucles()
{
    OublieFinProgramme();
    // Ending the program stops every loop started afterwards; running the application's own
    // loop once clears that.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // The single-shot exit is queued before exec, so this loop starts and ends at once.
    QCoreApplication::exec();
}

void MotsDePasseParLaFenetre(InterfaceScriptee& iu)
{
    iu.fenetre_mot_de_passe = [](const std::string& invite, const std::string& attendu,
                                 const std::string& alternative) {
        // No parent; the window itself decides whether the typed password matches attendu or
        // alternative.
        return TFiche_MotDePasse::Demande(nullptr, invite, attendu, alternative);
    };
}

} // namespace qlm::test
