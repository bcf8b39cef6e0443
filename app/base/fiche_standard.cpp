/*
 * Gives the standard dialog its shared behaviour. Every way of closing funnels into Ferme, which
 * records the result, asks the subclass's close query and only then closes. Keys are handled in
 * two places: keyPressEvent catches F1 and Enter for ordinary controls, and an event filter,
 * installed on each memo when the window is shown, handles Enter and Ctrl+Enter there. Subclasses
 * load their form through ChargeFormulaire, which also connects their on_<control>_<signal> slots.
 */
#include "base/fiche_standard.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "base/aide.h"
#include "ui_FicheStandard.h"

namespace qlm {

namespace {
// A dynamic property set by GardeToucheEntree; it is read on the focused control and its
// ancestors, and on each memo.
constexpr const char* ProprieteEntreeGardee = "quelmo_entree_gardee";

bool EstEntree(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
} // namespace

TFicheStandard::TFicheStandard(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FicheStandard>())
{
    ui_->setupUi(this);
    // The close box stays; QDialog sends its close to reject, and from there to Ferme.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(ui_->BoutonOK, &QPushButton::clicked, this, &TFicheStandard::BoutonOKClick);
    connect(ui_->BoutonAnnuler, &QPushButton::clicked, this, &TFicheStandard::BoutonAnnulerClick);
    connect(ui_->BoutonAide, &QPushButton::clicked, this, &TFicheStandard::BoutonAideClick);
}

TFicheStandard::~TFicheStandard() = default;

void TFicheStandard::GardeToucheEntree(QWidget* controle)
{
    controle->setProperty(ProprieteEntreeGardee, true);
}

QWidget* TFicheStandard::PanelCentre() const { return ui_->PanelCentre; }
QFrame* TFicheStandard::PanelBas() const { return ui_->PanelBas; }
QPushButton* TFicheStandard::BoutonOK() const { return ui_->BoutonOK; }
QPushButton* TFicheStandard::BoutonAnnuler() const { return ui_->BoutonAnnuler; }
QPushButton* TFicheStandard::BoutonAide() const { return ui_->BoutonAide; }
TFiche_CadreImages* TFicheStandard::Fiche_CadreImages1() const { return ui_->Fiche_CadreImages1; }

void TFicheStandard::AppliqueFormulaire()
{
    QWidget* centre = ui_->PanelCentre;
    // setupUi on the panel renamed it after the form's root. The dialog takes that name, and the
    // panel gets its own name back.
    setObjectName(centre->objectName());
    centre->setObjectName("PanelCentre");
    if (!centre->windowTitle().isEmpty()) setWindowTitle(centre->windowTitle());
    resize(centre->size());
    // This runs after the renaming, so every child, the inherited buttons included, is matched by
    // its final object name.
    QMetaObject::connectSlotsByName(this);
}

void TFicheStandard::Ferme(int resultat)
{
    // The result is stored before the query so that FormCloseQuery can tell OK from a cancel
    // through ModalResult. When the query refuses, the window stays open.
    modal_result_ = resultat;
    if (!FormCloseQuery()) return;
    QDialog::done(resultat);
}

// QDialog routes Escape to reject, so Escape also passes through the close query.
void TFicheStandard::accept() { Ferme(QDialog::Accepted); }
void TFicheStandard::reject() { Ferme(QDialog::Rejected); }
void TFicheStandard::BoutonOKClick() { Ferme(QDialog::Accepted); }
void TFicheStandard::BoutonAnnulerClick() { Ferme(QDialog::Rejected); }

void TFicheStandard::BoutonAideClick()
{
    // With no context set, Aide does nothing here; a window can connect its own handler to the
    // button.
    if (contexte_aide_ > 0) AfficheAide(contexte_aide_);
}

void TFicheStandard::PresseBoutonEntree()
{
    // The default button (OK unless the window chose another one), when it can be pressed.
    for (QPushButton* bouton : findChildren<QPushButton*>())
        if (bouton->isDefault() && bouton->isVisible() && bouton->isEnabled()) {
            bouton->click();
            return;
        }
}

bool TFicheStandard::EntreeGardee() const
{
    // Walks from the focused widget up to the dialog, the dialog itself excluded, so marking a
    // container guards every control inside it.
    for (const QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (w->property(ProprieteEntreeGardee).toBool()) return true;
    }
    return false;
}

void TFicheStandard::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        // F1 without modifiers clicks Aide only when the button is shown and enabled, and the key
        // is consumed either way.
        if (ui_->BoutonAide->isVisible() && ui_->BoutonAide->isEnabled()) ui_->BoutonAide->click();
        return;
    }
    if (EstEntree(e)) {
        // Enter is consumed even when guarded, so QDialog's own default-button handling never
        // runs.
        if (!EntreeGardee()) PresseBoutonEntree();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFicheStandard::showEvent(QShowEvent* evenement)
{
    // Memos: Ctrl+Enter takes a new line; Enter presses OK, or takes one too in a memo that
    // keeps Enter for itself.
    for (QWidget* memo : findChildren<QPlainTextEdit*>()) memo->installEventFilter(this);
    for (QWidget* memo : findChildren<QTextEdit*>()) memo->installEventFilter(this);
    QDialog::showEvent(evenement);
}

bool TFicheStandard::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() != QEvent::KeyPress) return QDialog::eventFilter(objet, evenement);
    auto* touche = static_cast<QKeyEvent*>(evenement);
    auto* memo = qobject_cast<QWidget*>(objet);
    if (!EstEntree(touche) || !memo) return QDialog::eventFilter(objet, evenement);
    auto* texte_simple = qobject_cast<QPlainTextEdit*>(objet);
    auto* texte_riche = qobject_cast<QTextEdit*>(objet);
    // Only a plain or rich text memo can count as read-only; an object of neither kind does not.
    const bool lecture_seule = texte_simple ? texte_simple->isReadOnly()
                                            : texte_riche && texte_riche->isReadOnly();
    if (touche->modifiers() & Qt::ControlModifier) {
        // Ctrl+Enter in a read-only memo is swallowed and inserts nothing.
        if (lecture_seule) return true;
        if (texte_simple) texte_simple->insertPlainText("\n");
        else if (texte_riche) texte_riche->insertPlainText("\n");
        return true;
    }
    // A memo that keeps Enter takes the new line itself.
    if (memo->property(ProprieteEntreeGardee).toBool()) return QDialog::eventFilter(objet, evenement);
    // The event is consumed so that a plain Enter never inserts a line in the memo.
    PresseBoutonEntree();
    return true;
}

} // namespace qlm
