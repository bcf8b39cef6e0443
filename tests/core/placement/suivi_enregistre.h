#pragma once
// A progress display for the tests: records what a run shows, and can press the stop
// button after a given number of gauge steps.
#include <functional>
#include <string>
#include <vector>

#include "placement/suivi_placement.h"

namespace qlm::test {

class SuiviEnregistre : public SuiviPlacement {
public:
    std::vector<std::string> evenements;  // in order: "debut", "resultats", "recharge", ...
    std::vector<RechercheCreneau> indicateurs;
    std::vector<std::string> verdicts;
    std::string partiel_places, partiel_impossibles;
    int demandes = -1, places = -1, impossibles = -1, jauge = 0, jauge_depart = -1;
    std::function<void(int)> apres_pas;  // called with the gauge position after each step

    void AfficheDebutPlacement() override { evenements.push_back("debut"); }
    void InitialiseProgression(int d, int p, int i, int position) override
    {
        demandes = d, places = p, impossibles = i, jauge = jauge_depart = position;
    }
    void AfficheCompteurs(int p, int i) override { places = p, impossibles = i; }
    void AvanceJauge() override
    {
        ++jauge;
        if (apres_pas) apres_pas(jauge);
    }
    void AfficheIndicateur(RechercheCreneau recherche) override { indicateurs.push_back(recherche); }
    void AfficheChangementsPartiels(const std::string& p, const std::string& i) override
    {
        partiel_places = p, partiel_impossibles = i;
    }
    void AfficheVerdict(const std::string& texte) override { verdicts.push_back(texte); }
    void AfficheResultatsPlacement(int) override { evenements.push_back("resultats"); }
    void JoueSonFin() override { evenements.push_back("son"); }
    void ReunionRechargee() override { evenements.push_back("recharge"); }
    void ReunionFermee() override { evenements.push_back("fermee"); }
    void FermeFenetre() override { evenements.push_back("fermeture"); }
};

} // namespace qlm::test
