// Benchmarks of the loads, the saves and the placement runs on the generated instances.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/aleatoire.h"
#include "data/chargement_reunion.h"
#include "data/codes.h"
#include "data/demandes.h"
#include "data/globales.h"
#include "data/interface_utilisateur.h"
#include "instances_bench.h"
#include "placement/moteur_placement.h"
#include "placement/suivi_placement.h"

namespace qlm::bench {

namespace {

const char* const Tailles[] = {"S", "M", "L"};

void ChargementConfiguration(benchmark::State& etat, const std::string& taille)
{
    ChargeInstance(taille);
    for (auto _ : etat) {
        ChargeConfiguration();
        benchmark::DoNotOptimize(G.ClassesEtab.data());
    }
}

void ChargementReunion(benchmark::State& etat, const std::string& taille)
{
    const InstanceBench& instance = ChargeInstance(taille);
    RReunion reunion{RReunion::Vide{}};
    for (auto _ : etat) {
        etat.PauseTiming();
        reunion = instance.reunion;
        G.Journal.clear();
        etat.ResumeTiming();
        if (!OuvreEtChargeReunion(reunion, false)) etat.SkipWithError("chargement refusé");
    }
    etat.counters["demandes"] = reunion.nb_rdv_demandes;
}

void SauvegardeReunionBench(benchmark::State& etat, const std::string& taille)
{
    InstanceBench& instance = ChargeInstance(taille);
    for (auto _ : etat) {
        G.Journal.clear();
        if (!SauvegardeReunion(instance.reunion, false)) etat.SkipWithError("sauvegarde refusée");
    }
}

// One run on a fresh copy of the meeting; the copy is not measured.
template <class Lancement>
void MesurePlacement(benchmark::State& etat, const RReunion& depart, Lancement lancement)
{
    SuiviPlacementMuet suivi;
    RReunion reunion{RReunion::Vide{}};
    for (auto _ : etat) {
        etat.PauseTiming();
        reunion = depart;
        G.Journal.clear();
        FixeGraineAleatoire(GraineBench);
        etat.ResumeTiming();
        MoteurPlacement moteur(reunion, suivi);
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        const ResultatPlacement resultat = lancement(moteur);
        if (resultat.fin != FinPlacement::Terminee) etat.SkipWithError("placement non terminé");
    }
    etat.counters["demandes"] = reunion.nb_rdv_demandes;
    etat.counters["places"] = reunion.nb_rdv_places;
    etat.counters["impossibles"] = reunion.nb_rdv_impossibles;
    etat.counters["part_placee"] =
        reunion.nb_rdv_demandes ? double(reunion.nb_rdv_places) / reunion.nb_rdv_demandes : 0;
}

void PlacementCompletBench(benchmark::State& etat, const std::string& taille, bool etendu)
{
    RReunion depart = ChargeInstance(taille).reunion;
    depart.mode_etendu = etendu;
    MesurePlacement(etat, depart, [](MoteurPlacement& moteur) { return moteur.PlacementComplet(); });
}

// A meeting placed in full, to which one family in twenty then adds a request: what a
// partial run meets after late requests came in. Its failed requests are retried too.
RReunion ReunionPourPartiel(const std::string& taille)
{
    static std::map<std::string, RReunion> preparees;
    auto trouvee = preparees.find(taille);
    if (trouvee != preparees.end()) return trouvee->second;

    RReunion reunion = ChargeInstance(taille).reunion;
    std::vector<std::pair<int32_t, RRdv_dem>> tardives;
    int rang = 0;
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            if (eleve.rdv_dem.empty() || ++rang % 20 != 0) continue;
            const RRdv_dem demande = eleve.rdv_dem.back();
            if (demande.creneau_fixe != RDV_LIBRE) continue;
            tardives.push_back({eleve.id, demande});
            eleve.rdv_dem.pop_back();
        }
    SuiviPlacementMuet suivi;
    FixeGraineAleatoire(GraineBench);
    MoteurPlacement moteur(reunion, suivi);
    moteur.FixePauseFinale(std::chrono::milliseconds(0));
    moteur.PlacementComplet();
    for (const auto& [id, demande] : tardives) RechercheEleve(reunion, id)->rdv_dem.push_back(demande);
    CompteRdvDemandes(reunion);
    reunion.placement_complet = false;
    return preparees.emplace(taille, std::move(reunion)).first->second;
}

void PlacementPartielBench(benchmark::State& etat, const std::string& taille)
{
    const RReunion depart = ReunionPourPartiel(taille);
    MesurePlacement(etat, depart, [](MoteurPlacement& moteur) { return moteur.PlacementPartiel(); });
}

void EnregistreBenchmarks()
{
    for (const char* taille : Tailles) {
        const std::string t = taille;
        benchmark::RegisterBenchmark(("ChargementConfiguration/" + t).c_str(), ChargementConfiguration, t)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ChargementReunion/" + t).c_str(), ChargementReunion, t)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SauvegardeReunion/" + t).c_str(), SauvegardeReunionBench, t)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PlacementComplet/" + t + "/etendu").c_str(), PlacementCompletBench, t, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PlacementComplet/" + t + "/normal").c_str(), PlacementCompletBench, t, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PlacementPartiel/" + t).c_str(), PlacementPartielBench, t)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

} // namespace qlm::bench

int main(int argc, char** argv)
{
    qlm::InterfaceConsole console;
    qlm::InstalleInterfaceUtilisateur(&console);
    qlm::bench::EnregistreBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qlm::bench::SupprimeInstances();
    return 0;
}
