// Benchmarks of the loads, the saves and the placement runs on the generated instances.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/base/aleatoire.h"
#include "data/base/codes.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/files/chargement_configuration.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/demandes.h"
#include "instances_bench.h"
#include "placement/moteur_placement.h"
#include "placement/suivi_placement.h"

namespace qlm::bench {

namespace {

// Instance names given to ChargeInstance; every benchmark family is registered once for each.
const char* const Tailles[] = {"S", "M", "L", "congestion", "L4", "L8"};

using Horloge = std::chrono::steady_clock;

// Any steady_clock duration as seconds in a double.
double Secondes(Horloge::duration duree) { return std::chrono::duration<double>(duree).count(); }

// The full load of the instance's meeting, median of five in this process: what the runs'
// costs are given against, so that the ratios hold when the machine's speed drifts.
double DureeChargement(const std::string& taille, unsigned graine)
{
    // Kept across calls, keyed on size and seed, so each pair is timed once however many
    // benchmarks ask for it.
    static std::map<std::pair<std::string, unsigned>, double> mesurees;
    const auto cle = std::make_pair(taille, graine);
    const auto trouvee = mesurees.find(cle);
    if (trouvee != mesurees.end()) return trouvee->second;
    const InstanceBench& instance = ChargeInstance(taille, graine);
    std::vector<double> durees;
    for (int essai = 0; essai < 5; ++essai) {
        // Each trial loads a fresh copy, so all five start from the same meeting.
        RReunion reunion = instance.reunion;
        // The global journal is emptied before each trial, so every trial starts with the same
        // journal.
        G.Journal.clear();
        const Horloge::time_point debut = Horloge::now();
        if (!OuvreEtChargeReunion(reunion, false)) throw std::runtime_error("chargement refusé : " + taille);
        durees.push_back(Secondes(Horloge::now() - debut));
    }
    std::sort(durees.begin(), durees.end());
    // With five sorted durations the middle one, index 2, is the median; it is stored, then
    // returned.
    return mesurees[cle] = durees[durees.size() / 2];
}

void ChargementConfiguration(benchmark::State& etat, const std::string& taille)
{
    // The instance is prepared before the timed loop, which then measures only the configuration
    // load.
    ChargeInstance(taille);
    for (auto _ : etat) {
        ChargeConfiguration(SousDossierDonnees);
        // DoNotOptimize keeps the compiler from dropping a load whose result is otherwise unused.
        benchmark::DoNotOptimize(G.Structure.ClassesEtab.data());
    }
}

void ChargementReunion(benchmark::State& etat, const std::string& taille)
{
    const InstanceBench& instance = ChargeInstance(taille);
    RReunion reunion{RReunion::Vide{}};
    for (auto _ : etat) {
        // The copy and the journal reset stay out of the measured time; only OuvreEtChargeReunion
        // is timed.
        etat.PauseTiming();
        reunion = instance.reunion;
        G.Journal.clear();
        etat.ResumeTiming();
        // A refused load reports an error for this benchmark instead of a time.
        if (!OuvreEtChargeReunion(reunion, false)) etat.SkipWithError("chargement refusé");
    }
    // Read from the copy loaded last.
    etat.counters["demandes"] = reunion.nb_rdv_demandes;
}

void SauvegardeReunionBench(benchmark::State& etat, const std::string& taille)
{
    // The same meeting is saved on every iteration; only the journal is reset between them.
    InstanceBench& instance = ChargeInstance(taille);
    for (auto _ : etat) {
        G.Journal.clear();
        if (!SauvegardeReunion(instance.reunion, false)) etat.SkipWithError("sauvegarde refusée");
    }
}

// One run on a fresh copy of the meeting, the random draws from `graine`; the copy is not
// measured. The counter `x_chargement` gives the run's cost as a ratio to a full load of the
// same meeting (`duree_chargement`, in seconds).
template <class Lancement>
void MesurePlacement(benchmark::State& etat, const RReunion& depart, Lancement lancement, double duree_chargement,
                     unsigned graine = GraineBench)
{
    SuiviPlacementMuet suivi;
    RReunion reunion{RReunion::Vide{}};
    // Sums only the runs themselves, from the engine's construction to its result, apart from the
    // benchmark's own timer.
    Horloge::duration duree_runs{};
    for (auto _ : etat) {
        etat.PauseTiming();
        reunion = depart;
        G.Journal.clear();
        // Reseeded on every iteration so each run draws the same random numbers.
        FixeGraineAleatoire(graine);
        etat.ResumeTiming();
        const Horloge::time_point debut = Horloge::now();
        MoteurPlacement moteur(reunion, suivi);
        // A zero final pause keeps any wait at the end out of the measured run.
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        const ResultatPlacement resultat = lancement(moteur);
        duree_runs += Horloge::now() - debut;
        // Any ending other than Terminee is reported as an error.
        if (resultat.fin != FinPlacement::Terminee) etat.SkipWithError("placement non terminé");
    }
    // Example: 10 iterations totalling 2 s against a 0.5 s load give 2 / 10 / 0.5 = 0.4. Skipped
    // when nothing ran or no load time is known.
    if (etat.iterations() > 0 && duree_chargement > 0)
        etat.counters["x_chargement"] = Secondes(duree_runs) / double(etat.iterations()) / duree_chargement;
    // These counters come from the last iteration's copy.
    etat.counters["demandes"] = reunion.nb_rdv_demandes;
    etat.counters["places"] = reunion.nb_rdv_places;
    etat.counters["impossibles"] = reunion.nb_rdv_impossibles;
    etat.counters["part_placee"] =
        reunion.nb_rdv_demandes ? double(reunion.nb_rdv_places) / reunion.nb_rdv_demandes : 0;
}

void PlacementCompletBench(benchmark::State& etat, const std::string& taille, bool etendu)
{
    // The load is timed before the runs, or read from the cache for this size and seed.
    const double chargement = DureeChargement(taille, GraineBench);
    RReunion depart = ChargeInstance(taille).reunion;
    // Only this flag differs between the /etendu and /normal variants.
    depart.mode_etendu = etendu;
    MesurePlacement(etat, depart, [](MoteurPlacement& moteur) { return moteur.PlacementComplet(); }, chargement);
}

// The complete extended run with the recursion bound given as the argument, on the instance
// of that seed.
void PlacementEtenduProfondeurBench(benchmark::State& etat, const std::string& taille, unsigned graine)
{
    const double chargement = DureeChargement(taille, graine);
    RReunion depart = ChargeInstance(taille, graine).reunion;
    depart.mode_etendu = true;
    // The recursion bound is the benchmark argument, one value from the ArgsProduct list given at
    // registration.
    const int profondeur = int(etat.range(0));
    MesurePlacement(
        etat, depart,
        [profondeur](MoteurPlacement& moteur) {
            moteur.FixeProfondeurMax(profondeur);
            return moteur.PlacementComplet();
        },
        chargement, graine);
}

// A meeting placed in full, to which one family in twenty then adds a request: what a
// partial run meets after late requests came in. Its failed requests are retried too.
RReunion ReunionPourPartiel(const std::string& taille)
{
    // Kept per size so the preparation, a full placement, runs once; later calls return a copy.
    static std::map<std::string, RReunion> preparees;
    auto trouvee = preparees.find(taille);
    if (trouvee != preparees.end()) return trouvee->second;

    RReunion reunion = ChargeInstance(taille).reunion;
    std::vector<std::pair<int32_t, RRdv_dem>> tardives;
    int rang = 0;
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            // rang counts only pupils with requests; every 20th of them, the 20th, 40th and so on,
            // gives up its last request.
            if (eleve.rdv_dem.empty() || ++rang % 20 != 0) continue;
            const RRdv_dem demande = eleve.rdv_dem.back();
            // Only a request whose creneau_fixe is RDV_LIBRE is withheld; others stay with the
            // pupil.
            if (demande.creneau_fixe != RDV_LIBRE) continue;
            tardives.push_back({eleve.id, demande});
            eleve.rdv_dem.pop_back();
        }
    SuiviPlacementMuet suivi;
    // Same seed as the runs, so the prepared placement comes out the same on each process run.
    FixeGraineAleatoire(GraineBench);
    MoteurPlacement moteur(reunion, suivi);
    moteur.FixePauseFinale(std::chrono::milliseconds(0));
    moteur.PlacementComplet();
    // The withheld requests go back to their pupils after the full run, and the request counts are
    // recomputed.
    for (const auto& [id, demande] : tardives) RechercheEleve(reunion, id)->rdv_dem.push_back(demande);
    CompteRdvDemandes(reunion);
    // Cleared after the full run so the meeting no longer counts as placed in full.
    reunion.placement_complet = false;
    // emplace returns the stored entry, which is copied into the result.
    return preparees.emplace(taille, std::move(reunion)).first->second;
}

void PlacementPartielBench(benchmark::State& etat, const std::string& taille)
{
    const double chargement = DureeChargement(taille, GraineBench);
    // Taken once from the cache; MesurePlacement copies it again for each iteration.
    const RReunion depart = ReunionPourPartiel(taille);
    MesurePlacement(etat, depart, [](MoteurPlacement& moteur) { return moteur.PlacementPartiel(); }, chargement);
}

// Lists such as "1,2,3" of the options --profondeurs= and --graines=.
struct ChoixProfondeurs {
    std::vector<int64_t> profondeurs;
    // A single seed, GraineBench, when --graines= is absent.
    std::vector<int64_t> graines{GraineBench};
};

bool LitListe(const char* texte, std::vector<int64_t>& valeurs)
{
    // Cleared first, so a repeated option replaces the earlier list.
    valeurs.clear();
    std::istringstream flux(texte);
    std::string element;
    while (std::getline(flux, element, ',')) {
        char* fin = nullptr;
        const long long valeur = std::strtoll(element.c_str(), &fin, 10);
        // Empty elements, trailing characters and negatives fail: "1,,2", "3x" and "-1" are
        // rejected, "1,2,3" gives 1, 2 and 3.
        if (element.empty() || *fin != '\0' || valeur < 0) return false;
        valeurs.push_back(valeur);
    }
    // An empty text gives no element, hence false.
    return !valeurs.empty();
}

// Takes the two options out of the arguments; false on a malformed list.
bool LitChoixProfondeurs(int& argc, char** argv, ChoixProfondeurs& choix)
{
    // Other arguments are moved to the front from index 1 in their order, so Google Benchmark sees
    // only its own.
    int garde = 1;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        bool correct = true;
        if (std::strncmp(argument, "--profondeurs=", 14) == 0)
            correct = LitListe(argument + 14, choix.profondeurs);
        else if (std::strncmp(argument, "--graines=", 10) == 0)
            correct = LitListe(argument + 10, choix.graines);
        else {
            argv[garde++] = argv[i];
            continue;
        }
        // The first malformed list stops reading; argc is then left as it was.
        if (!correct) {
            std::cerr << "liste incorrecte : " << argument << std::endl;
            return false;
        }
    }
    argc = garde;
    return true;
}

void EnregistreBenchmarks(const ChoixProfondeurs& choix)
{
    for (const char* taille : Tailles) {
        const std::string t = taille;
        // Six families per size, each in milliseconds, with the size name as the extra argument.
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
        // Depth runs are registered only when --profondeurs= was given.
        if (choix.profondeurs.empty()) continue;
        for (const int64_t graine : choix.graines) {
            const std::string nom = "PlacementEtendu/" + t + "/graine:" + std::to_string(graine);
            // One benchmark per seed, run once per depth: --profondeurs=2,4 with --graines=1,7
            // gives four runs per size.
            benchmark::RegisterBenchmark(nom.c_str(), PlacementEtenduProfondeurBench, t, unsigned(graine))
                ->ArgName("profondeur")
                ->ArgsProduct({choix.profondeurs})
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

} // namespace qlm::bench

int main(int argc, char** argv)
{
    qlm::InterfaceConsole console;
    // The console interface is installed before any benchmark code runs.
    qlm::InstalleInterfaceUtilisateur(&console);
    qlm::bench::ChoixProfondeurs choix;
    // The two options are taken out before benchmark::Initialize, which would otherwise report
    // them as unrecognized.
    if (!qlm::bench::LitChoixProfondeurs(argc, argv, choix)) return 1;
    qlm::bench::EnregistreBenchmarks(choix);
    benchmark::Initialize(&argc, argv);
    // Any argument still unrecognized ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The generated instances are removed once every benchmark has run.
    qlm::bench::SupprimeInstances();
    return 0;
}
