// qlm-batch: drives the core on a data folder without any window.
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "commandes.h"
#include "data/base/erreurs.h"
#include "data/files/changement_dossier.h"

namespace qlm::batch {
namespace {

const Commande Commandes[] = {
    {"config", "config", CommandeConfig},
    {"liste", "liste", CommandeListe},
    {"ouvre", "ouvre <numéro>", CommandeOuvre},
    {"resauve", "resauve <numéro>", CommandeResauve},
    {"place", "place <numéro> [--partiel] [--normal] [--graine N]", CommandePlace},
    {"supprime", "supprime <numéro>", CommandeSupprime},
    {"import-gep", "import-gep <dossier GEP> [divisions] [matieres] [professeurs] [principaux]", CommandeImportGEP},
    {"import-sconet", "import-sconet <fichier xml ou dossier>... [divisions] [matieres] [professeurs] [principaux]",
     CommandeImportSconet},
    {"import-eleves", "import-eleves <classe> <fichier> [dos]", CommandeImportEleves},
    {"sauvegarde", "sauvegarde <dossier cible>", CommandeSauvegarde},
    {"restaure", "restaure <dossier de sauvegarde>", CommandeRestaure},
};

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
    std::cerr << "Usage : qlm-batch <dossier de base> <commande> [arguments]\nCommandes :\n";
    for (const Commande& commande : Commandes) std::cerr << "  " << commande.usage << '\n';
}

} // namespace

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

    if (argc < 3) {
        AfficheUsage();
        return 2;
    }
    const std::string dossier_base = argv[1];
    const std::string nom = argv[2];
    const std::vector<std::string> arguments(argv + 3, argv + argc);
    for (const Commande& commande : Commandes) {
        if (nom != commande.nom) continue;
        try {
            const int code = commande.execute(dossier_base, arguments);
            return code == 0 && console.erreur_signalee ? 1 : code;
        } catch (const qlm::ErreurQuelmo& erreur) {
            std::cerr << "Erreur : " << erreur.what() << std::endl;
        } catch (const std::exception& erreur) {
            std::cerr << "Erreur inattendue : " << erreur.what() << std::endl;
        }
        return 1;
    }
    std::cerr << "Commande inconnue : " << nom << std::endl;
    AfficheUsage();
    return 2;
}
