// config: loads a configuration as the program does at start-up and tells what it holds.
#include <iostream>

#include "commandes.h"
#include "data/chargement_reunion.h"
#include "data/fichier_etablissement.h"
#include "data/fichier_structure.h"
#include "data/globales.h"
#include "data/journal.h"

namespace qlm::batch {

void DemarreCommeLeProgramme(const std::string& dossier_base)
{
    InitialiseDonneesGlobales(dossier_base);
    InitialiseSession();
    ChargeEtablissement();
    if (ChargeStructurePedagogique()) {
        ChargeElevesClasses();
        ChargeListeReunions();
    }
}

int CommandeConfig(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    if (!arguments.empty()) {
        std::cerr << "La commande config ne prend pas d'argument." << std::endl;
        return 2;
    }
    DemarreCommeLeProgramme(dossier_base);

    size_t eleves = 0;
    for (const RClasse& classe : G.ClassesEtab) eleves += classe.eleves.size();
    std::cout << "Disciplines " << G.Disciplines.size() << '\n'
              << "Niveaux " << G.Niveaux.size() << '\n'
              << "Classes " << G.ClassesEtab.size() << '\n'
              << "Groupes " << G.Groupes.size() << '\n'
              << "Professeurs " << G.Professeurs.size() << '\n'
              << "Eleves " << eleves << '\n'
              << "Salles " << G.Salles.size() << '\n'
              << "Reunions " << G.Reunions.size() << std::endl;

    return SauvegardeJournal() ? 0 : 1;
}

} // namespace qlm::batch
