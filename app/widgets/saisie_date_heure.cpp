/*
 * Two event filters for Qt date and time pickers, each created with a picker as its QObject parent
 * so it is deleted with it. FiltreParParties handles key presses on the picker and watches focus
 * and mouse events on it and its inner line edit, remembering in partie_du_chiffre_ the part the
 * last digit went into; a separator or Right that follows after the picker already moved on is
 * swallowed. FiltreEnchainement catches Tab and Shift+Tab on a date and a time picker to move
 * between them or hand the exit to a callback.
 */
#include "widgets/saisie_date_heure.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace qlm {

namespace {

class FiltreParParties : public QObject {
public:
    explicit FiltreParParties(QDateTimeEdit* editeur)
        : QObject(editeur), editeur_(editeur), texte_(editeur->findChild<QLineEdit*>())
    {
        editeur_->installEventFilter(this);
        // Clicks land on the text inside the picker.
        if (texte_) texte_->installEventFilter(this);
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::KeyPress:
            // Keys are acted on only when they reach the picker, not its inner line edit.
            if (objet == editeur_) return Touche(*static_cast<QKeyEvent*>(evenement));
            break;
        case QEvent::FocusIn:
        // Focus or a click forgets the last digit, so a separator typed after moving by mouse is
        // not swallowed.
        case QEvent::MouseButtonPress: partie_du_chiffre_ = -1; break;
        case QEvent::MouseButtonRelease:
            // A click in a part selects it, so that what is typed next replaces it.
            if (objet == texte_ && !texte_->hasSelectedText())
                editeur_->setSelectedSection(editeur_->currentSection());
            break;
        default: break;
        }
        // Every event still goes on to Qt; only Touche can consume one.
        return false;
    }

private:
    // True when the key is taken here.
    bool Touche(const QKeyEvent& touche)
    {
        const int partie = editeur_->currentSectionIndex();
        // The last key was a digit that completed its part: the picker moved on by itself.
        const bool deja_passee = partie_du_chiffre_ >= 0 && partie != partie_du_chiffre_;
        // Cleared at once, so only the key right after a digit can be swallowed.
        partie_du_chiffre_ = -1;
        const QString texte = touche.text();
        // Keypad keys count as unmodified, so keypad arrows behave like the main ones.
        const bool sans_modificateur = (touche.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (texte.size() == 1 && texte[0].isDigit()) {
            partie_du_chiffre_ = partie;
            // The digit goes on to the picker, which fills the part and may move on by itself.
            return false;
        }
        const bool separateur = texte.size() == 1 && (texte[0].isPunct() || texte[0].isSymbol());
        const bool droite = touche.key() == Qt::Key_Right && sans_modificateur;
        if ((separateur || droite) && deja_passee) return true;
        // Home and End select a whole part: what is typed next replaces it.
        const bool debut = touche.key() == Qt::Key_Home && sans_modificateur;
        const bool fin = touche.key() == Qt::Key_End && sans_modificateur;
        if (debut || fin) {
            // Selecting the section, not just moving the cursor, makes the next digit replace the
            // part.
            editeur_->setSelectedSection(editeur_->sectionAt(debut ? 0 : editeur_->sectionCount() - 1));
            return true;
        }
        const bool gauche = touche.key() == Qt::Key_Left && sans_modificateur;
        const int vers = droite ? partie + 1 : gauche ? partie - 1 : -1;
        // Past the first or last part, or for any other key, the key falls through to the picker.
        if ((droite || gauche) && vers >= 0 && vers < editeur_->sectionCount()) {
            editeur_->setSelectedSection(editeur_->sectionAt(vers));
            return true;
        }
        return false;
    }

    QDateTimeEdit* editeur_;
    QLineEdit* texte_;
    int partie_du_chiffre_ = -1;  // the part a digit was typed in, just before
};

class FiltreEnchainement : public QObject {
public:
    FiltreEnchainement(QDateEdit* date, QTimeEdit* heure, std::function<void(bool)> sortie)
        : QObject(date), date_(date), heure_(heure), sortie_(std::move(sortie))
    {
        date_->installEventFilter(this);
        heure_->installEventFilter(this);
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::KeyPress) return false;
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Ctrl and Alt combinations are left to Qt.
        if (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const bool arriere = touche->key() == Qt::Key_Backtab ||
                             (touche->key() == Qt::Key_Tab && (touche->modifiers() & Qt::ShiftModifier));
        const bool avant = touche->key() == Qt::Key_Tab && !arriere;
        if (!avant && !arriere) return false;
        if (avant && objet == date_) return Passe(heure_, Qt::TabFocusReason);
        // Shift+Tab in the time returns to the date only while the date is enabled.
        if (arriere && objet == heure_ && date_->isEnabled()) return Passe(date_, Qt::BacktabFocusReason);
        // Left here: Tab in the time, Shift+Tab in the date, or Shift+Tab in the time with the
        // date disabled.
        sortie_(arriere);
        // Consumed so Qt's own focus chain does not move as well.
        return true;
    }

private:
    static bool Passe(QDateTimeEdit* vers, Qt::FocusReason raison)
    {
        vers->setFocus(raison);
        // The first section is selected so typing replaces it at once.
        vers->setSelectedSection(vers->sectionAt(0));
        return true;
    }

    QDateEdit* date_;
    QTimeEdit* heure_;
    std::function<void(bool)> sortie_;
};

} // namespace

// The picker owns the filter through its QObject parent, so nothing is returned.
void SaisieParParties(QDateTimeEdit* editeur) { new FiltreParParties(editeur); }

QObject* EnchaineDateHeure(QDateEdit* date, QTimeEdit* heure, std::function<void(bool arriere)> sortie)
{
    // Owned by the date picker through its QObject parent.
    return new FiltreEnchainement(date, heure, std::move(sortie));
}

} // namespace qlm
