#pragma once
// Backup of the data folder into a chosen folder, and restore from it.
#include <memory>
#include <string>

#include "base/fiche_standard.h"
#include "temps/date_heure.h"

namespace Ui { class Fiche_SauvegardeRestauration; }

namespace qlm {

class TFiche_SauvegardeRestauration : public TFicheStandard {
    Q_OBJECT
public:
    // `restauration_permise`: false from the structure editor, which offers backup only.
    explicit TFiche_SauvegardeRestauration(QWidget* parent = nullptr, bool restauration_permise = true);
    ~TFiche_SauvegardeRestauration() override;

    // The backup folder becomes this one (what the folder chooser returns).
    void ChoisitDossier(const std::string& dossier);


private slots:
    void on_BtnParcourir_clicked();
    void on_BtnSauveRestore_clicked();
    void on_RBSauvegarde_toggled(bool coche);

private:
    void LitDateSauvegarde();
    void AfficheInfoSauvegarde();

    std::unique_ptr<Ui::Fiche_SauvegardeRestauration> ui_;
    TDateTime date_sauvegarde_ = 0;
};

} // namespace qlm
