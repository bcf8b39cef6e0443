// qlm-batch: drives the core on a data folder without any window.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "commandes.h"
#include "data/base/erreurs.h"
#include "data/base/textes_constants.h"

namespace qlm::batch {
namespace {

const Commande Commandes[] = {
    {"config", "config", CommandeConfig},
    {"liste", "liste", CommandeListe},
    {"ouvre", "ouvre <numéro>", CommandeOuvre},
    {"resauve", "resauve <numéro>", CommandeResauve},
    {"place", "place <numéro> [--partiel|--complet] [--normal|--etendu] [--graine N]", CommandePlace},
    {"supprime", "supprime <numéro>", CommandeSupprime},
    {"import-gep", "import-gep <dossier GEP> [divisions] [matieres] [professeurs] [principaux]", CommandeImportGEP},
    {"import-sconet", "import-sconet <fichier xml ou dossier>... [divisions] [matieres] [professeurs] [principaux]",
     CommandeImportSconet},
    {"import-eleves", "import-eleves <classe> <fichier> [dos]", CommandeImportEleves},
    {"sauvegarde", "sauvegarde <dossier cible>", CommandeSauvegarde},
    {"restaure", "restaure <dossier de sauvegarde>", CommandeRestaure},
};

void AfficheUsage()
{
    std::cerr << "Usage : qlm-batch <dossier de base> <commande> [arguments]\nCommandes :\n";
    for (const Commande& commande : Commandes) std::cerr << "  " << commande.usage << '\n';
}

// Every command but config works on an existing data folder: a base folder without one is
// most likely the data folder itself, given by mistake, and nothing is created in it.
bool DossierDonneesPresent(const std::string& dossier_base)
{
    std::error_code erreur;
    if (std::filesystem::is_directory(std::filesystem::path(dossier_base) / SousDossierDonnees, erreur)) return true;
    std::cerr << "Aucun dossier de données dans " << dossier_base
              << " : indiquez le dossier qui contient Data/." << std::endl;
    return false;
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

    if (argc < 3) {
        AfficheUsage();
        return 2;
    }
    const std::string dossier_base = argv[1];
    const std::string nom = argv[2];
    const std::vector<std::string> arguments(argv + 3, argv + argc);
    for (const Commande& commande : Commandes) {
        if (nom != commande.nom) continue;
        if (commande.execute != CommandeConfig && !DossierDonneesPresent(dossier_base)) return 2;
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
