/*
 * Keeps one generated data folder per size and seed under a temporary root, and makes the global
 * containers hold the requested instance as the program would load it. Generation runs only on an
 * instance's first request. Loading runs whenever the requested key differs from the one last
 * loaded, because every instance shares the single set of global containers. SupprimeInstances
 * drops the records and the folders.
 */
#include "instances_bench.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/base/globales.h"
#include "data/meeting/chargement_reunion.h"
#include "generateur/generateur.h"

namespace qlm::bench {

namespace {

std::map<std::string, std::unique_ptr<InstanceBench>> g_instances;
std::string g_dossier_racine;
// Cleared whenever the globals stop matching a loaded folder, which forces the next request to
// reload.
std::string g_instance_chargee;  // key of the instance the global containers hold

const std::string& DossierRacine()
{
    if (g_dossier_racine.empty()) {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated
        // buffer rather than the std::string's own contents.
        std::string modele = (std::filesystem::temp_directory_path() / "quelmo-bench-XXXXXX").string();
        std::vector<char> nom(modele.begin(), modele.end());
        nom.push_back('\0');
        if (!mkdtemp(nom.data())) throw std::runtime_error("mkdtemp");
        g_dossier_racine = std::string(nom.data()) + "/";
    }
    return g_dossier_racine;
}

// Start-up as the program does it, then the full load of meeting 1. A generated folder loads
// as it was written: the merge and the checks correct nothing (the tests check it for the
// small sizes, the benchmark here for every size it measures).
void ChargeCommeLeProgramme(InstanceBench& instance, const gen::TailleInstance& description)
{
    ReinitialiseDonneesGlobales();
    InitialiseDonneesGlobales(instance.dossier_base);
    if (G.Reunions.size() != 1) throw std::runtime_error("réunion absente de " + instance.dossier_base);
    instance.reunion = G.Reunions.front();
    G.Journal.clear();
    if (!OuvreEtChargeReunion(instance.reunion, false))
        throw std::runtime_error("réunion illisible dans " + instance.dossier_base);
    // Load-check lines are indented by four spaces. Any that does not end in ": OK" means the load
    // changed something, and the benchmark fails.
    for (const std::string& ligne : G.Journal)
        if (ligne.rfind("    ", 0) == 0 && !ligne.ends_with(": OK"))
            throw std::runtime_error("chargement corrigé dans " + instance.dossier_base + " :" + ligne);
    // A load that drops pupils or teachers would otherwise go unnoticed, since the check above
    // only reads the journal.
    if (instance.reunion.nb_eleves != description.familles || instance.reunion.nb_profs != description.professeurs)
        throw std::runtime_error("familles ou professeurs perdus au chargement de " + instance.dossier_base);
}

std::string CleInstance(const std::string& taille, unsigned graine)
{
    return taille + "-" + std::to_string(graine);
}

} // namespace

InstanceBench& ChargeInstance(const std::string& taille, unsigned graine)
{
    const std::string cle = CleInstance(taille, graine);
    std::unique_ptr<InstanceBench>& instance = g_instances[cle];
    if (!instance) {
        const auto description = gen::TailleParNom(taille);
        if (!description) throw std::invalid_argument("taille inconnue : " + taille);
        instance = std::make_unique<InstanceBench>();
        instance->taille = taille;
        instance->graine = graine;
        instance->dossier_base = DossierRacine() + cle + "/";
        // Generation fills the globals from scratch, so they then hold the generator's state
        // rather than a loaded folder; hence the cleared key below.
        ReinitialiseDonneesGlobales();
        gen::GenereInstance(graine, *description);
        if (!gen::EcritDossierDonnees(instance->dossier_base + "Data"))
            throw std::runtime_error("écriture impossible dans " + instance->dossier_base);
        g_instance_chargee.clear();
    }
    if (g_instance_chargee != cle) {
        ChargeCommeLeProgramme(*instance, *gen::TailleParNom(taille));
        g_instance_chargee = cle;
    }
    // Each benchmark starts from an empty journal.
    G.Journal.clear();
    return *instance;
}

void SupprimeInstances()
{
    g_instances.clear();
    if (g_dossier_racine.empty()) return;
    std::error_code erreur;
    // The error_code overload does not throw, so a folder that cannot be removed does not disturb
    // the end of the run.
    std::filesystem::remove_all(g_dossier_racine, erreur);
    g_dossier_racine.clear();
    g_instance_chargee.clear();
}

} // namespace qlm::bench
