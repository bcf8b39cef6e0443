/*
 * Runs a modal dialog where the user turns password protection on or off and types the password
 * twice. The constructor fills the entries from the caller's string. A focus watcher checks both
 * entries when the user leaves the confirmation for another control of this window. FormCloseQuery
 * checks them again on OK before it writes the result into the caller's string. The `modifie_`
 * flag, set by the check box and by typing in the first entry, decides whether closing needs a
 * check or a question at all.
 */
#include "meeting/fiche_definir_mot_de_passe.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/base/textes_constants.h"
#include "data/passwords/controle_mot_de_passe.h"
#include "data/passwords/mot_de_passe.h"
#include "base/boite_message.h"
#include "ui_Fiche_DefinirMotDePasse.h"

namespace qlm {

TFiche_DefinirMotDePasse::TFiche_DefinirMotDePasse(QWidget* parent, std::string* mot_de_passe, bool reunion)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_DefinirMotDePasse>()), mot_de_passe_(mot_de_passe)
{
    ChargeFormulaire(*ui_);
    // No help page is about this window alone.
    BoutonAide()->hide();
    const char* texte = reunion ? "Activer la protection de la réunion" : "Activer la protection de la configuration";
    const char* conseil = reunion ? "Protection des données de la réunion par mot de passe"
                                  : "Protection de la configuration de l'établissement par mot de passe";
    ui_->CBPass->setText(QString::fromUtf8(texte));
    ui_->CBPass->setToolTip(QString::fromUtf8(conseil));
    ui_->CBPass->setStatusTip(QString::fromUtf8(conseil));
    for (QLineEdit* saisie : {ui_->MEPass, ui_->MEConfirmation})
        saisie->setStyleSheet("lineedit-password-character: 42;");

    // Protection starts on when the caller already holds a password; an empty string means none.
    ui_->CBPass->setChecked(!mot_de_passe_->empty());
    // A password held in its stored form cannot be shown.
    const QString clair = EstFormeSalee(*mot_de_passe_) ? QString() : QString::fromStdString(*mot_de_passe_);
    ui_->MEPass->setText(clair);
    ui_->MEConfirmation->setText(clair);
    // With protection off, both entries are disabled and emptied.
    MajControlesMotDePasse();
    // The application-wide focus signal sees the confirmation entry lose the focus, whatever
    // widget takes it next; only that entry triggers the check.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* ancien, QWidget* nouveau) {
        if (ancien == ui_->MEConfirmation) QuitteConfirmation(nouveau);
    });
    ui_->CBPass->setFocus();
    // The window starts unmodified, whatever the setup above did.
    modifie_ = false;
}

TFiche_DefinirMotDePasse::~TFiche_DefinirMotDePasse()
{
    // Hiding the destroyed window moves the focus: no entry is left to check by then.
    disconnect(qApp, nullptr, this, nullptr);
}


bool TFiche_DefinirMotDePasse::Definit(QWidget* parent, std::string& mot_de_passe, bool reunion,
                                       std::optional<QPoint> position)
{
    TFiche_DefinirMotDePasse fiche(parent, &mot_de_passe, reunion);
    // `position` is in screen coordinates; without it, the dialog keeps the place Qt gives it.
    if (position) fiche.move(*position);
    return fiche.exec() == QDialog::Accepted;
}

void TFiche_DefinirMotDePasse::MajControlesMotDePasse()
{
    const bool actif = ui_->CBPass->isChecked();
    for (QLineEdit* saisie : {ui_->MEPass, ui_->MEConfirmation}) {
        saisie->setEnabled(actif);
        QPalette palette = saisie->palette();
        // Disabled entries take the button colour so that they look inactive.
        palette.setColor(QPalette::Base, actif ? QColor(Qt::white) : palette.color(QPalette::Button));
        saisie->setPalette(palette);
        if (!actif) saisie->clear();
    }
    ui_->LMotdepasse->setEnabled(actif);
    ui_->LConfirmation->setEnabled(actif);
}

void TFiche_DefinirMotDePasse::on_CBPass_clicked()
{
    MajControlesMotDePasse();
    // Every click counts as a change, even one that puts the box back as it was.
    modifie_ = true;
}

// Only edits in the first entry set the flag; typing in the confirmation alone does not.
void TFiche_DefinirMotDePasse::on_MEPass_textEdited(const QString&) { modifie_ = true; }

void TFiche_DefinirMotDePasse::QuitteConfirmation(QWidget* nouveau)
{
    // Checked when the user moves on inside this window; not on the way to Annuler, nor
    // when another window (a message) takes the focus.
    if (!nouveau || nouveau->window() != this || nouveau == BoutonAnnuler() || verification_en_cours_) return;
    VerifieMotDePasse();
}

bool TFiche_DefinirMotDePasse::VerifieMotDePasse()
{
    // VerifieNouveauMotDePasse returns an empty message when the pair is accepted, and the text to
    // show otherwise.
    const std::string message = VerifieNouveauMotDePasse(
        ui_->CBPass->isChecked(), ui_->MEPass->text().toStdString(), ui_->MEConfirmation->text().toStdString());
    if (message.empty()) return true;
    // Set while the message is up and the entries are cleared, so that the focus moves this causes
    // do not start a second check through QuitteConfirmation.
    verification_en_cours_ = true;
    BoiteMessage(TitreMessage, message, Icone::Erreur);
    ui_->MEPass->clear();
    ui_->MEConfirmation->clear();
    // After a refusal, both entries are emptied and typing starts again from the first.
    ui_->MEPass->setFocus();
    verification_en_cours_ = false;
    return false;
}

bool TFiche_DefinirMotDePasse::FormCloseQuery()
{
    // Without a change, OK and Annuler both close at once and leave the caller's string untouched.
    if (!modifie_) return true;
    if (ModalResult() == QDialog::Accepted) {
        if (!VerifieMotDePasse()) return false;
        *mot_de_passe_ = ui_->CBPass->isChecked() ? ui_->MEPass->text().toStdString() : std::string();
        modifie_ = false;
        return true;
    }
    // Annuler after a change asks first; any answer other than Oui keeps the window open.
    const Reponse reponse = BoiteMessage(
        TitreMessage, "Vous avez modifié le mot de passe.\nEtes-vous certain de vouloir annuler cette modification ?",
        Icone::Avertissement, Boutons::OuiNon);
    if (reponse != Reponse::Oui) return false;
    modifie_ = false;
    return true;
}

} // namespace qlm
