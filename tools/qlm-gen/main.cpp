// qlm-gen: writes a generated school and its meeting as a data folder.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "generateur/generateur.h"

namespace {

int Usage()
{
    std::cerr << "Usage : qlm-gen <dossier de données> <taille> <graine>\n  tailles :";
    for (const std::string& nom : qlm::gen::NomsTailles()) std::cerr << ' ' << nom;
    std::cerr << std::endl;
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) return Usage();
    // A folder given on the command line is taken from where the command runs.
    const std::string dossier = std::filesystem::absolute(argv[1]).lexically_normal().string();
    const auto taille = qlm::gen::TailleParNom(argv[2]);
    uint32_t graine = 0;
    try {
        size_t lus = 0;
        const unsigned long valeur = std::stoul(argv[3], &lus);
        if (lus != std::string(argv[3]).size() || valeur > UINT32_MAX) return Usage();
        graine = uint32_t(valeur);
    } catch (const std::exception&) {
        return Usage();
    }
    if (!taille) return Usage();

    qlm::InterfaceConsole console;
    qlm::InstalleInterfaceUtilisateur(&console);
    try {
        qlm::gen::GenereInstance(graine, *taille);
        if (!qlm::gen::EcritDossierDonnees(dossier)) {
            std::cerr << "Écriture impossible dans " << dossier << std::endl;
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    const qlm::RReunion& reunion = qlm::G.Reunions.front();
    std::cout << dossier << " : " << qlm::G.Structure.ClassesEtab.size() << " classes, " << reunion.nb_eleves
              << " familles, " << reunion.nb_profs << " professeurs, " << reunion.nb_creneaux
              << " créneaux, " << reunion.nb_rdv_demandes << " demandes" << std::endl;
    return 0;
}
