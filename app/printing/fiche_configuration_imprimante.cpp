/*
 * Lists the machine's printers and keeps OK and "Propriétés..." enabled only while a row is
 * selected. It holds the QPrinter whose paper the page-setup dialog changed, so that Choix can
 * hand those settings back. Any other printer gets fresh settings from the driver, keeping the
 * paper layout of the printer already selected.
 */
#include "printing/fiche_configuration_imprimante.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include "ui_Fiche_ConfigurationImprimante.h"

namespace qlm {

TFiche_ConfigurationImprimante::TFiche_ConfigurationImprimante(
    QWidget* parent, const std::vector<std::string>& imprimantes, const std::string& courante)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_ConfigurationImprimante>())
{
    ChargeFormulaire(*ui_);
    // Nothing in the help pages is about this window alone.
    BoutonAide()->hide();
    int ligne_courante = 0;
    for (size_t i = 0; i < imprimantes.size(); ++i) {
        ui_->LBImprimantes->addItem(QString::fromStdString(imprimantes[i]));
        // A courante that matches nothing, or is empty, leaves row 0 chosen. With duplicate names,
        // the last match wins.
        if (imprimantes[i] == courante) ligne_courante = int(i);
    }
    ui_->LBImprimantes->setCurrentRow(imprimantes.empty() ? -1 : ligne_courante);
    // Called directly so the buttons match the starting row even when no row-change signal fires,
    // as with an empty list.
    on_LBImprimantes_currentRowChanged(ui_->LBImprimantes->currentRow());
}

TFiche_ConfigurationImprimante::~TFiche_ConfigurationImprimante() = default;


std::string TFiche_ConfigurationImprimante::NomChoisi() const
{
    const QListWidgetItem* element = ui_->LBImprimantes->currentItem();
    return element ? element->text().toStdString() : "";
}

void TFiche_ConfigurationImprimante::on_LBImprimantes_currentRowChanged(int ligne)
{
    BoutonOK()->setEnabled(ligne >= 0);
    ui_->BtnProprietes->setEnabled(ligne >= 0);
}

std::unique_ptr<QPrinter> TFiche_ConfigurationImprimante::ReglagesInitiaux(const std::string& nom) const
{
    std::unique_ptr<QPrinter> imprimante = Pilote().Cree(nom);
    // The selected printer keeps the paper set up before.
    if (ImprimanteChoisie && nom == NomImprimanteChoisie())
        imprimante->setPageLayout(ImprimanteChoisie->pageLayout());
    return imprimante;
}

void TFiche_ConfigurationImprimante::on_BtnProprietes_clicked()
{
    const std::string nom = NomChoisi();
    if (nom.empty()) return;
    // The settings are kept while the same printer stays chosen, so reopening the dialog shows the
    // earlier changes. Choosing another printer starts again from its initial settings.
    if (!reglages_ || nom_reglages_ != nom) {
        reglages_ = ReglagesInitiaux(nom);
        nom_reglages_ = nom;
    }
    QPageSetupDialog dialogue(reglages_.get(), this);
    dialogue.exec();
}

ChoixImprimante TFiche_ConfigurationImprimante::Choix()
{
    ChoixImprimante choix;
    choix.nom = NomChoisi();
    if (choix.nom.empty()) return choix;
    // The edited settings are moved out only if they belong to the confirmed printer; otherwise
    // that printer gets its initial settings.
    choix.imprimante = reglages_ && nom_reglages_ == choix.nom ? std::move(reglages_)
                                                              : ReglagesInitiaux(choix.nom);
    return choix;
}

} // namespace qlm
