// qlm-batch: drives the core on a data folder without any window.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "commandes.h"
#include "data/base/erreurs.h"
#include "data/files/verrou_donnees.h"
#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"

namespace qlm::batch {
namespace {

const Commande Commandes[] = {
    {"config", "config", CommandeConfig},
    {"liste", "liste", CommandeListe},
    {"ouvre", "ouvre <numéro de la réunion>", CommandeOuvre},
    {"resauve", "resauve <numéro de la réunion>", CommandeResauve},
    {"place", "place <numéro de la réunion> [--partiel|--complet] [--normal|--etendu] [--graine N]", CommandePlace},
    {"supprime", "supprime <numéro de la réunion>", CommandeSupprime},
    {"import-gep", "import-gep <dossier GEP> [divisions] [matieres] [professeurs] [principaux]", CommandeImportGEP},
    {"import-sconet", "import-sconet <fichier xml ou dossier>... [divisions] [matieres] [professeurs] [principaux]",
     CommandeImportSconet},
    {"import-eleves", "import-eleves <classe> <fichier> [dos]", CommandeImportEleves},
    {"sauvegarde", "sauvegarde <dossier cible>", CommandeSauvegarde},
    {"restaure", "restaure <dossier de sauvegarde>", CommandeRestaure},
};

// Takes over the data folder's lock held from another machine.
constexpr const char* OptionForceVerrou = "--force-verrou";
// A testing aid: with QUELMO_ARRET_OPERATION=N in the environment the run is killed on
// entry to its N-th file-system call of a change of files, as a power cut would stop it,
// after naming that call on standard error.
void ArreteAuNiemeAppelSiDemande()
{
    const char* texte = std::getenv("QUELMO_ARRET_OPERATION");
    if (!texte || !*texte) return;
    const long rang = std::strtol(texte, nullptr, 10);
    if (rang <= 0) return;
    qlm::FixeSondeOperations([rang, compte = 0L](const char* operation, const std::string& chemin) mutable {
        if (++compte < rang) return;
        std::cerr << "Arrêt : " << operation << ' ' << chemin << std::endl;
        std::raise(SIGKILL);
    });
}

void AfficheUsage()
{
    std::cerr << "Usage : qlm-batch <dossier de base> <commande> [arguments] [" << OptionForceVerrou
              << "]\nCommandes :\n";
    for (const Commande& commande : Commandes) std::cerr << "  " << commande.usage << '\n';
    std::cerr << OptionForceVerrou
              << " : reprend le dossier de données verrouillé depuis une autre machine dont le programme "
                 "s'est arrêté sans le libérer.\n";
}

// The lock of the data folder, taken before anything is read; false after the message.
bool VerrouilleDonnees(const std::string& dossier_base, bool force)
{
    const EtatVerrou etat = VerrouilleDossierDonnees(
        dossier_base, force ? RepriseAutreMachine::Forcee : RepriseAutreMachine::Refusee, "");
    if (etat == EtatVerrou::Pris) return true;
    if (etat == EtatVerrou::AutreMachine || etat == EtatVerrou::Illisible)
        std::cerr << "Si ce programme s'est arrêté sans libérer le dossier, l'option " << OptionForceVerrou
                  << " le reprend." << std::endl;
    return false;
}

// The base folder holds the data folder Data/, which config alone makes when it is missing.
// A base folder holding the data files itself is the data folder given by mistake, and so
// is most likely one without Data/ for the other commands: nothing is created in it.
bool DossierBaseAccepte(const std::string& dossier_base, bool cree_donnees)
{
    const std::filesystem::path base(dossier_base);
    std::error_code erreur;
    for (const char* fichier : {NomFichierEtab, NomFichierPreferences}) {
        if (!std::filesystem::exists(base / fichier, erreur)) continue;
        std::cerr << "Le dossier " << dossier_base << " contient " << fichier
                  << " : c'est un dossier de données. Indiquez le dossier qui contient Data/." << std::endl;
        return false;
    }
    if (cree_donnees || std::filesystem::is_directory(base / SousDossierDonnees, erreur)) return true;
    std::cerr << "Aucun dossier de données dans " << dossier_base
              << " : indiquez le dossier qui contient Data/." << std::endl;
    return false;
}

} // namespace

std::string UsageCommande(const std::string& nom)
{
    for (const Commande& commande : Commandes)
        if (nom == commande.nom) return std::string("Usage : ") + commande.usage;
    return "Usage : " + nom;
}

Reponse ConsoleBatch::Message(const std::string& titre, const std::string& texte, Icone icone,
                              Boutons boutons)
{
    if (icone == Icone::Erreur) erreur_signalee = true;
    return InterfaceConsole::Message(titre, texte, icone, boutons);
}

} // namespace qlm::batch

int main(int argc, char* argv[])
{
    using namespace qlm::batch;
    static ConsoleBatch console;
    qlm::InstalleInterfaceUtilisateur(&console);
    ArreteAuNiemeAppelSiDemande();

    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto option = std::remove(arguments.begin(), arguments.end(), OptionForceVerrou);
    const bool force_verrou = option != arguments.end();
    arguments.erase(option, arguments.end());
    // An empty base folder names no folder (its paths would start at "/"): a missing argument.
    if (arguments.size() < 2 || arguments[0].empty()) {
        AfficheUsage();
        return 2;
    }
    const std::string dossier_base = arguments[0];
    const std::string nom = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    for (const Commande& commande : Commandes) {
        if (nom != commande.nom) continue;
        int code = 1;
        if (!DossierBaseAccepte(dossier_base, commande.execute == CommandeConfig)) return 2;
        try {
            if (VerrouilleDonnees(dossier_base, force_verrou)) {
                code = commande.execute(dossier_base, arguments);
                if (code == 0 && console.erreur_signalee) code = 1;
            }
        } catch (const qlm::ErreurQuelmo& erreur) {
            std::cerr << "Erreur : " << erreur.what() << std::endl;
        } catch (const std::exception& erreur) {
            std::cerr << "Erreur inattendue : " << erreur.what() << std::endl;
        }
        qlm::VerrouDuProgramme().Libere();
        return code;
    }
    std::cerr << "Commande inconnue : " << nom << std::endl;
    AfficheUsage();
    return 2;
}
