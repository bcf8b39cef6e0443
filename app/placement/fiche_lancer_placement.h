#pragma once
// The placement window: run type, mode and presence options of the current meeting, its
// lock, the complete or partial run with its progress and its stop, and the deletion of the
// placement. The window owns the placement engine and shows what a run does.
#include <cstdint>
#include <memory>
#include <optional>

#include "placement/options_placement.h"
#include "placement/suivi_placement.h"
#include "base/fiche_standard.h"

class QCheckBox;
namespace Ui { class Fiche_LancerPlacement; }

namespace qlm {

struct RReunion;
class MoteurPlacement;

inline constexpr int AidePlacement = 1015;

class TFiche_LancerPlacement : public TFicheStandard, public SuiviPlacement {
    Q_OBJECT
public:
    // A null meeting raises ErreurQuelmo.
    TFiche_LancerPlacement(QWidget* proprietaire, RReunion* reunion);
    ~TFiche_LancerPlacement() override;

    MoteurPlacement& Moteur() { return *moteur_; }
    // An option or lock control was changed since the window opened.
    bool OptionsModifiees() const { return options_modifiees_; }

    // Mode buttons for a complete run, "même plage" boxes for a partial one.
    void ActiveOptionsPlacement();
    // Verdict and indicators hidden, requests recounted, counters and blue gauge.
    void AfficheCompteursPlacement();

    // What a run shows.
    void AfficheDebutPlacement() override;
    void InitialiseProgression(int demandes, int places, int impossibles, int position) override;
    void AfficheCompteurs(int places, int impossibles) override;
    void AvanceJauge() override;
    void AfficheIndicateur(RechercheCreneau recherche) override;
    void AfficheChangementsPartiels(const std::string& places, const std::string& impossibles) override;
    void AfficheVerdict(const std::string& texte) override;
    void AfficheResultatsPlacement(int places) override;
    void JoueSonFin() override;
    void ReunionRechargee() override;
    void ReunionFermee() override;
    void FermeFenetre() override;

protected:
    bool FormCloseQuery() override;

private slots:
    void on_RBPlacementComplet_toggled(bool coche);
    void on_RBPlacementPartiel_toggled(bool coche);
    void on_RBModeEtendu_toggled(bool coche);
    void on_RBModeNormal_toggled(bool coche);
    void on_CBMemePresenceParents_toggled(bool coche);
    void on_CBMemePresenceProfs_toggled(bool coche);
    void on_CBVerrouillageTotal_toggled(bool coche);
    void on_CBVerrouillagePartiel_toggled(bool coche);
    void on_BtnCalcul_clicked();
    void on_BtnSupPlacement_clicked();
    void on_BtnArret_clicked();

private:
    // The options the controls show.
    OptionsPlacement OptionsAffichees() const;
    // The run type, mode and presence choices shown go into the meeting at once, as the
    // next run follows them; the lock waits for the window's closing.
    void EcritOptionsRun();
    void RBTypePlacementClick();
    void OptionRunModifiee();
    // The fixed-time requests and pauses not placed yet, which only a complete run places.
    void AfficheAttentePlacementComplet();
    void FixeJauge(int maximum, int position, bool en_cours);
    void MontreIndicateursEtVerdict(bool visibles);
    void ActiveBoutonsPlacement(bool actifs);

    std::unique_ptr<Ui::Fiche_LancerPlacement> ui_;
    RReunion* reunion_;  // null once the meeting was closed
    std::unique_ptr<MoteurPlacement> moteur_;
    // The options as the meeting held them when the window opened.
    OptionsPlacement options_initiales_;
    bool options_modifiees_ = false;
    int position_jauge_ = 0;
    // A close asked for during a run, done when the run is over.
    std::optional<int> fermeture_differee_;
};

// The "Placement des rendez-vous" command: the window on the current meeting, modal.
void OuvreFichePlacement(QWidget* proprietaire);

} // namespace qlm
