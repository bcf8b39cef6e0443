// config: loads a configuration as the program does at start-up and tells what it holds.
#include <iostream>

#include "commandes.h"
#include "data/base/globales.h"
#include "data/base/journal.h"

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

    size_t eleves = 0;
    for (const RClasse& classe : G.Structure.ClassesEtab) eleves += classe.eleves.size();
    std::cout << "Disciplines " << G.Structure.Disciplines.size() << '\n'
              << "Niveaux " << G.Structure.Niveaux.size() << '\n'
              << "Classes " << G.Structure.ClassesEtab.size() << '\n'
              << "Groupes " << G.Structure.Groupes.size() << '\n'
              << "Professeurs " << G.Structure.Professeurs.size() << '\n'
              << "Eleves " << eleves << '\n'
              << "Salles " << G.Structure.Salles.size() << '\n'
              << "Reunions " << G.Reunions.size() << std::endl;

    return SauvegardeJournal() ? 0 : 1;
}

} // namespace qlm::batch
