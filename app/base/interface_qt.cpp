/*
 * Implements the core's user-interface calls with Qt. The wait notice is a window owned by
 * InterfaceQt. It is painted as soon as it is shown, and it is removed after a pause during which
 * an application-wide filter swallows user input. The hour-glass is counted so that each set has
 * one restore. Hints are turned off by installing an application filter that drops tooltip events,
 * and turned on again by removing it.
 */
#include "base/interface_qt.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QProxyStyle>
#include <QTimer>

#include "base/boite_message.h"
#include "base/fiche_message.h"
#include "base/fiche_mot_de_passe.h"

namespace qlm {

namespace {

// Swallows keyboard, mouse and close requests from the user.
class FiltreSaisie : public QObject {
public:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::Close:
            // Only closes coming from the window system are swallowed; closes made by the program
            // pass through.
            return evenement->spontaneous();
        default:
            return false;
        }
    }
};

// The delays of the hints, as the style gives them to the tooltips.
class StyleConseils : public QProxyStyle {
public:
    // Both delays are in milliseconds, one for the first tooltip and one for those that follow;
    // every other hint comes from the wrapped default style.
    StyleConseils(int premier, int suivant) : premier_(premier), suivant_(suivant) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return premier_;
        if (hint == SH_ToolTip_FallAsleepDelay) return suivant_;
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }

private:
    int premier_, suivant_;
};

} // namespace

// Hides the hints while they are off.
class FiltreConseils : public QObject {
public:
    // This class sits outside the anonymous namespace because the header forward-declares it for
    // the member pointer. The filter drops tooltip events only.
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        return evenement->type() == QEvent::ToolTip;
    }
};

void AttendSansSaisie(int millisecondes)
{
    if (millisecondes <= 0) return;
    // The filter lives on the stack and is removed before returning, once the local loop has ended
    // with the timer.
    FiltreSaisie filtre;
    qApp->installEventFilter(&filtre);
    QEventLoop boucle;
    // The timer's context is the loop, so its quit can only reach this loop.
    QTimer::singleShot(millisecondes, &boucle, &QEventLoop::quit);
    boucle.exec();
    qApp->removeEventFilter(&filtre);
}

InterfaceQt::InterfaceQt(int delai_attente_ms, int intervalle_evenements_ms)
    : delai_attente_ms_(delai_attente_ms), intervalle_evenements_ms_(intervalle_evenements_ms)
{
}

InterfaceQt::~InterfaceQt()
{
    // An active hint filter is removed before it is destroyed with this object; every hour-glass
    // still set is then restored.
    if (filtre_conseils_) qApp->removeEventFilter(filtre_conseils_.get());
    while (sablier_ > 0) Sablier(false);
}

Reponse InterfaceQt::Message(const std::string& titre, const std::string& texte, Icone icone,
                             Boutons boutons)
{
    return MontreBoiteMessage(titre, texte, icone, boutons);
}

void InterfaceQt::AfficheAttente(const std::string& titre, const std::string& texte)
{
    // Replacing the pointer destroys any notice already shown.
    attente_ = std::make_unique<TFiche_Message>(nullptr, QString::fromStdString(titre),
                                                QString::fromStdString(texte), Qt::AlignCenter);
    attente_->show();
    // Painted now: the work that follows does not return to the event loop.
    attente_->repaint();
    // User input is left pending rather than handled, so clicks and keys wait for a later run of
    // events.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InterfaceQt::FermeAttente()
{
    if (!attente_) return;
    // With a zero or negative delay, AttendSansSaisie returns at once and the notice goes without
    // a pause.
    AttendSansSaisie(delai_attente_ms_);
    attente_.reset();
}

void InterfaceQt::TraiteEvenements()
{
    // The first call always runs, because the timer is invalid until started. With 200 ms, calls
    // at 0, 50 and 250 ms run events only at 0 and 250.
    if (dernier_traitement_.isValid() && dernier_traitement_.elapsed() < intervalle_evenements_ms_)
        return;
    dernier_traitement_.start();
    QCoreApplication::processEvents();
}

bool InterfaceQt::DemandeMotDePasse(const std::string& invite, const std::string& attendu,
                                    const std::string& alternative)
{
    return TFiche_MotDePasse::Demande(QApplication::activeWindow(), invite, attendu, alternative);
}

void InterfaceQt::Sablier(bool actif)
{
    if (actif) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++sablier_;
    } else if (sablier_ > 0) {
        QApplication::restoreOverrideCursor();
        --sablier_;
    }
}

void InterfaceQt::ActiveConseils(bool actif)
{
    // True removes the filter and false installs it; repeating either call changes nothing.
    if (actif && filtre_conseils_) {
        qApp->removeEventFilter(filtre_conseils_.get());
        filtre_conseils_.reset();
    } else if (!actif && !filtre_conseils_) {
        filtre_conseils_ = std::make_unique<FiltreConseils>();
        qApp->installEventFilter(filtre_conseils_.get());
    }
}

void InterfaceQt::FixeDelaisConseils(int delai_premier_ms, int delai_suivant_ms)
{
    // QApplication takes the new style in place of the current one; the proxy wraps Qt's default
    // base style.
    QApplication::setStyle(new StyleConseils(delai_premier_ms, delai_suivant_ms));
}

} // namespace qlm
