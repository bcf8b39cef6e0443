/*
 * Runs backup and restore of the configuration against the backup folder stored in the
 * preferences. The window shows that folder and a description of what it holds, read by
 * LitSauvegarde and shown by AfficheInfoSauvegarde. Choosing a folder, by browsing or through
 * ChoisitDossier, stores it in the preferences and then reads it again. The action button backs up
 * or restores depending on the restore radio button, then reads the folder once more.
 */
#include "admin/fiche_sauvegarde_restauration.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/files/copie_preferences.h"
#include "data/files/sauvegarde_restauration.h"
#include "base/choix_fichier.h"
#include "ui_Fiche_SauvegardeRestauration.h"

namespace qlm {

namespace {
constexpr int AideSauvegarde = 1021;
}

TFiche_SauvegardeRestauration::TFiche_SauvegardeRestauration(QWidget* parent, bool restauration_permise)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_SauvegardeRestauration>())
{
    ChargeFormulaire(*ui_);
    FixeContexteAide(AideSauvegarde);
    // The window has a single closing button, so OK reads "Fermer" and Annuler is hidden.
    BoutonOK()->setText("Fermer ");
    BoutonAnnuler()->hide();
    ui_->RBRestauration->setVisible(restauration_permise);
    ui_->LRepertoire->setText(QString::fromStdString(Preferences().dossier_sauvegarde));
    // The action button takes its caption from the radio buttons, starting with the backup one.
    ui_->BtnSauveRestore->setText(ui_->RBSauvegarde->text());
    LitSauvegarde();
    AfficheInfoSauvegarde();
}

TFiche_SauvegardeRestauration::~TFiche_SauvegardeRestauration() = default;


void TFiche_SauvegardeRestauration::LitSauvegarde()
{
    info_sauvegarde_ = InfoSauvegarde(Preferences().dossier_sauvegarde);
}

void TFiche_SauvegardeRestauration::AfficheInfoSauvegarde()
{
    ui_->STInfo->setText(QString::fromStdString(info_sauvegarde_));
}

void TFiche_SauvegardeRestauration::ChoisitDossier(const std::string& dossier)
{
    // The label shows the folder as stored in the preferences after the choice, not the argument
    // as given.
    ChoisitDossierSauvegarde(dossier);
    ui_->LRepertoire->setText(QString::fromStdString(Preferences().dossier_sauvegarde));
    LitSauvegarde();
    AfficheInfoSauvegarde();
}

void TFiche_SauvegardeRestauration::on_BtnParcourir_clicked()
{
    DemandeFichier demande;
    demande.dossier_seul = true;
    demande.titre = "Répertoire de Sauvegarde - Restauration";
    demande.dossier = Preferences().dossier_sauvegarde;
    const std::string dossier = ChoisitFichier(this, demande);
    // An empty result means the chooser was cancelled, and the folder stays as it was.
    if (!dossier.empty()) ChoisitDossier(dossier);
    AfficheInfoSauvegarde();
}

void TFiche_SauvegardeRestauration::on_RBSauvegarde_toggled(bool coche)
{
    // An unchecked backup button shows the restore caption.
    ui_->BtnSauveRestore->setText(coche ? ui_->RBSauvegarde->text() : ui_->RBRestauration->text());
}

void TFiche_SauvegardeRestauration::on_BtnSauveRestore_clicked()
{
    // A restore reloads the preferences: the folder is taken before.
    const std::string dossier = Preferences().dossier_sauvegarde;
    if (ui_->RBRestauration->isChecked())
        RestaurationConfiguration(dossier);
    else
        SauvegardeConfiguration(dossier);
    LitSauvegarde();
    AfficheInfoSauvegarde();
}

} // namespace qlm
