// config: loads a configuration as the program does at start-up and tells what it holds.
#include <iostream>

#include "commandes.h"
#include "data/base/dossier_application.h"
#include "data/files/copie_structure.h"
#include "data/base/journal.h"
#include "data/meeting/liste_reunions.h"

namespace qlm::batch {

void DemarreCommeLeProgramme(const std::string& dossier_base)
{
    InitialiseDonneesGlobales(dossier_base);
}

int CommandeConfig(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    if (!arguments.empty()) {
        std::cerr << "La commande config ne prend pas d'argument." << std::endl;
        return 2;
    }
    DemarreCommeLeProgramme(dossier_base);

    const StructurePedagogique& structure = StructureEnregistree();
    size_t eleves = 0;
    for (const RClasse& classe : structure.ClassesEtab) eleves += classe.eleves.size();
    std::cout << "Disciplines " << structure.Disciplines.size() << '\n'
              << "Niveaux " << structure.Niveaux.size() << '\n'
              << "Classes " << structure.ClassesEtab.size() << '\n'
              << "Groupes " << structure.Groupes.size() << '\n'
              << "Professeurs " << structure.Professeurs.size() << '\n'
              << "Eleves " << eleves << '\n'
              << "Salles " << structure.Salles.size() << '\n'
              << "Reunions " << ListeReunions().size() << std::endl;

    // The count speaks for every meeting file: one that does not read makes it short.
    return SauvegardeJournal() && FichiersReunionsIllisibles().empty() ? 0 : 1;
}

} // namespace qlm::batch
