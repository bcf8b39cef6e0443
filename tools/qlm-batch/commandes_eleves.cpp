// import-eleves: the pupils tab's text import, run on a data folder.
#include <algorithm>
#include <iostream>

#include "commandes.h"
#include "data/base/textes_constants.h"
#include "data/files/copie_preferences.h"
#include "data/files/copie_structure.h"
#include "data/files/liste_eleves.h"
#include "data/meeting/liste_reunions.h"
#include "structure_edit/edition_eleves.h"

namespace qlm::batch {

// Exit codes follow the other commands: 2 for a wrong command line, 1 when the class, the file or
// the save fails, 0 when the edited structure is saved.
int CommandeImportEleves(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    // "dos" is accepted only as the third word, so ["6A", "noms.txt", "x"] prints the usage line
    // and returns 2 instead of ignoring "x".
    const bool dos = arguments.size() == 3 && arguments[2] == "dos";
    if (arguments.size() < 2 || arguments.size() > 3 || (arguments.size() == 3 && !dos)) {
        std::cerr << UsageCommande("import-eleves") << std::endl;
        return 2;
    }
    DemarreCommeLeProgramme(dossier_base);
    const std::vector<RClasse>& classes = StructureEnregistree().ClassesEtab;
    // The class is matched by its exact name against the saved structure, and the first class with
    // that name is used.
    const auto classe = std::find_if(classes.begin(), classes.end(),
                                     [&](const RClasse& c) { return c.nom == arguments[0]; });
    if (classe == classes.end()) {
        IU().Message(TitreMessage, "La classe \"" + arguments[0] + "\" n'existe pas.", Icone::Erreur, Boutons::Ok);
        return 1;
    }
    // The file is read before any edit is opened, so a read error returns 1 and nothing is saved.
    const ListeEleves lue = LitFichierEleves(arguments[1], dos, Preferences().saisie_noms_eleves);
    if (!lue.erreur.empty()) {
        IU().Message(TitreMessage, lue.erreur, Icone::Erreur, Boutons::Ok);
        return 1;
    }
    // As the editor does it: the class shown, the names imported, OK.
    EditionStructure edition = OuvreEditionStructure(StructureEnregistree(), !ListeReunions().empty());
    GrilleEleves grille;
    // The grid must first be filled with the class's pupils so that ImporteEleves works on that
    // class; the names printed are the grid after the import.
    AfficheEleves(edition, grille, classe->numero);
    ImporteEleves(edition, grille, lue.noms);
    for (const REleve& eleve : grille.lignes) std::cout << eleve.nom << '\n';
    std::cout.flush();
    // The exit code is 0 only if saving the edit succeeds.
    return EnregistreEdition(edition) ? 0 : 1;
}

} // namespace qlm::batch
