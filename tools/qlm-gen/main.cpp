// qlm-gen: writes a generated school and its meeting as a data folder, with the exports of
// that school that the imports read when a folder is given for them; or a pupil text file.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/files/copie_structure.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/ressources.h"
#include "data/meeting/liste_reunions.h"
#include "generateur/exports.h"
#include "generateur/generateur.h"

namespace {

int Usage()
{
    std::cerr << "Usage : qlm-gen <dossier de données> <taille> <graine> [<dossier des exports>]\n"
                 "        qlm-gen --liste-eleves <fichier> <nombre de lignes>\n  tailles :";
    for (const std::string& nom : qlm::gen::NomsTailles()) std::cerr << ' ' << nom;
    std::cerr << std::endl;
    return 2;
}

// A whole number of the command line; false when the text is not one or passes `borne`.
bool LitEntier(const char* texte, unsigned long borne, unsigned long& valeur)
{
    try {
        size_t lus = 0;
        valeur = std::stoul(texte, &lus);
        return lus == std::string(texte).size() && valeur <= borne;
    } catch (const std::exception&) {
        return false;
    }
}

std::string Absolu(const char* chemin) { return std::filesystem::absolute(chemin).lexically_normal().string(); }

// The school's exports: GEP tables in <dossier>/gep, Sconet - STSWeb files in <dossier>/sconet.
bool EcritExports(const std::string& dossier)
{
    const std::vector<qlm::champGEP> champs = qlm::ChargeChampsGEP(qlm::DossierRessources(), "");
    if (champs.empty()) {
        std::cerr << qlm::TexteChampsGEPIndisponibles << std::endl;
        return false;
    }
    qlm::gen::EcritExportGEP(dossier + "/gep", champs);
    qlm::gen::EcritExportSconet(dossier + "/sconet");
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    unsigned long valeur = 0;
    if (argc == 4 && std::string(argv[1]) == "--liste-eleves") {
        if (!LitEntier(argv[3], 10000000, valeur)) return Usage();
        try {
            qlm::gen::EcritListeEleves(Absolu(argv[2]), int(valeur));
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
            return 1;
        }
        return 0;
    }
    if (argc != 4 && argc != 5) return Usage();
    // A folder given on the command line is taken from where the command runs.
    const std::string dossier = Absolu(argv[1]);
    const auto taille = qlm::gen::TailleParNom(argv[2]);
    if (!taille || !LitEntier(argv[3], UINT32_MAX, valeur)) return Usage();
    const uint32_t graine = uint32_t(valeur);

    qlm::InterfaceConsole console;
    qlm::InstalleInterfaceUtilisateur(&console);
    try {
        qlm::gen::GenereInstance(graine, *taille);
        if (!qlm::gen::EcritDossierDonnees(dossier)) {
            std::cerr << "Écriture impossible dans " << dossier << std::endl;
            return 1;
        }
        if (argc == 5 && !EcritExports(Absolu(argv[4]))) return 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    const qlm::RReunion& reunion = qlm::ListeReunions().front();
    std::cout << dossier << " : " << qlm::StructureEnregistree().ClassesEtab.size() << " classes, " << reunion.nb_eleves
              << " familles, " << reunion.nb_profs << " professeurs, " << reunion.nb_creneaux
              << " créneaux, " << reunion.nb_rdv_demandes << " demandes" << std::endl;
    return 0;
}
