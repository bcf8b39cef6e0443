#pragma once
// What a placement run shows while it works: the placement window implements it (gauge,
// counters, search indicators, verdict, end sound); qlm-batch and the tests use quiet ones.
#include <string>

namespace qlm {

// The three searches of a complete run, each shown by its indicator on first use.
enum class RechercheCreneau { Directe, Echange, Deplacement };

class SuiviPlacement {
public:
    virtual ~SuiviPlacement() = default;

    // Before the run: verdict and indicators hidden, stop button and animation shown,
    // " Placement en cours... ", gauge purple; the window repainted.
    virtual void AfficheDebutPlacement() = 0;
    // Once the run is prepared: gauge from 0 to `demandes` at `position`, the three counters,
    // the two changes of a partial run emptied.
    virtual void InitialiseProgression(int demandes, int places, int impossibles, int position) = 0;
    // After each treated request: the counters of placed and impossible appointments.
    virtual void AfficheCompteurs(int places, int impossibles) = 0;
    // One step of the gauge.
    virtual void AvanceJauge() = 0;
    // A search used for the first time in this run.
    virtual void AfficheIndicateur(RechercheCreneau recherche) = 0;
    // The changes made by a partial run ("+ 3", "- 1").
    virtual void AfficheChangementsPartiels(const std::string& places,
                                            const std::string& impossibles) = 0;
    // The verdict line ("Placement complet terminé - Vérification : OK", "Placement interrompu").
    virtual void AfficheVerdict(const std::string& texte) = 0;
    // After the run: animation and stop button hidden, " Résultats ", "Taux de réussite",
    // gauge blue at `places`, verdict shown; the window repainted.
    virtual void AfficheResultatsPlacement(int places) = 0;
    // The end-of-run sound.
    virtual void JoueSonFin() = 0;
    // The meeting was reloaded from its file (stopped or failed run): show its counters again.
    virtual void ReunionRechargee() = 0;
    // The meeting could not be read back from its file and was closed: nothing may reach it
    // any more, and the window closes once the run is over.
    virtual void ReunionFermee() = 0;
    // A failed run closes the window.
    virtual void FermeFenetre() = 0;
};

// Shows nothing (qlm-batch, measures).
class SuiviPlacementMuet : public SuiviPlacement {
public:
    void AfficheDebutPlacement() override {}
    void InitialiseProgression(int, int, int, int) override {}
    void AfficheCompteurs(int, int) override {}
    void AvanceJauge() override {}
    void AfficheIndicateur(RechercheCreneau) override {}
    void AfficheChangementsPartiels(const std::string&, const std::string&) override {}
    void AfficheVerdict(const std::string&) override {}
    void AfficheResultatsPlacement(int) override {}
    void JoueSonFin() override {}
    void ReunionRechargee() override {}
    void ReunionFermee() override {}
    void FermeFenetre() override {}
};

} // namespace qlm
