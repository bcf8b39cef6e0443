#pragma once
// Backup of the data folder into a chosen folder, and restore from it.
#include <memory>
#include <string>

#include "base/fiche_standard.h"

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
    void LitSauvegarde();
    void AfficheInfoSauvegarde();

    std::unique_ptr<Ui::Fiche_SauvegardeRestauration> ui_;
    std::string info_sauvegarde_;  // what the folder holds, read when it is chosen and after each action
};

} // namespace qlm
