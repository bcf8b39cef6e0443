/*
 * A password window built on the standard dialog. Every OK goes through the close query, which
 * compares the typed text with the expected values. On a mismatch it clears the field and counts a
 * miss, and at the last allowed miss it ends the program. The window keeps its own copies of the
 * expected values and overwrites them when it finishes and again when it is destroyed.
 */
#include "base/fiche_mot_de_passe.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/base/textes_constants.h"
#include "data/files/copie_preferences.h"
#include "data/passwords/controle_mot_de_passe.h"
#include "base/boite_message.h"
#include "base/fin_programme.h"
#include "text/casse.h"
#include "ui_Fiche_MotDePasse.h"

namespace qlm {

namespace {
// Passwords are defined with 10 characters at most: an 11th one validates at once.
constexpr int LongueurValidation = 11;
} // namespace

TFiche_MotDePasse::TFiche_MotDePasse(QWidget* parent, const std::string& invite, const std::string& attendu,
                                     const std::string& alternative)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_MotDePasse>()), attendu_(attendu),
      alternative_(alternative)
{
    ChargeFormulaire(*ui_);
    setWindowTitle(TitreMessage);
    // No help page is about this question.
    BoutonAide()->hide();
    ui_->LInfo->setText(QString::fromStdString(invite));
    QFont gras = ui_->MEPass->font();
    gras.setBold(true);
    ui_->MEPass->setFont(gras);
    ui_->MEPass->setStyleSheet("lineedit-password-character: 42;");
    // finished is emitted on every close, so the copies are overwritten as soon as the window
    // closes, not only when it is destroyed.
    connect(this, &QDialog::finished, this, [this] { EffaceCopies(); });
    ui_->MEPass->setFocus();
}

TFiche_MotDePasse::~TFiche_MotDePasse() { EffaceCopies(); }


bool TFiche_MotDePasse::Demande(QWidget* parent, const std::string& invite, const std::string& attendu,
                                const std::string& alternative)
{
    TFiche_MotDePasse fiche(parent, invite, attendu, alternative);
    return fiche.exec() == QDialog::Accepted;
}

void TFiche_MotDePasse::EffaceCopies()
{
    // The window's own copies are overwritten; the caller's strings are untouched.
    std::fill(attendu_.begin(), attendu_.end(), '*');
    std::fill(alternative_.begin(), alternative_.end(), '*');
}

void TFiche_MotDePasse::on_MEPass_textChanged(const QString& texte)
{
    // Reaching LongueurValidation characters, as LongueurCaracteres counts them, presses OK, which
    // runs the check in the close query.
    if (LongueurCaracteres(texte.toStdString()) >= size_t(LongueurValidation)) BoutonOK()->click();
}

bool TFiche_MotDePasse::FormCloseQuery()
{
    // Annuler, Escape and the close box close without any check.
    if (ModalResult() != QDialog::Accepted) return true;
    if (MotDePasseAccepte(ui_->MEPass->text().toStdString(), attendu_, alternative_)) return true;

    ui_->MEPass->clear();
    ++essais_manques_;
    BoiteMessage(TitreMessage, MessageMotDePasseIncorrect(essais_manques_), Icone::Erreur);
    if (essais_manques_ >= EssaisMotDePasse) {
        // TermineProgramme stops the event loop; the window is closed here with Rejected, and
        // false is returned so that Ferme does not close it a second time.
        TermineProgramme();
        QDialog::done(QDialog::Rejected);
        return false;
    }
    ui_->MEPass->setFocus();
    return false;
}

bool DemandeAccesConfiguration(QWidget* parent)
{
    return TFiche_MotDePasse::Demande(parent, InviteMotDePasseConfiguration, Preferences().mdp_config, "");
}

} // namespace qlm
