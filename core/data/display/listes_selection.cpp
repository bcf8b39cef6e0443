/*
 * Builds the level and class choices of a meeting's selection lists from its classes, in the order
 * the meeting holds them.
 */
#include "data/display/listes_selection.h"

#include <algorithm>

#include "data/base/textes_constants.h"
#include "data/records/reunion.h"

namespace qlm {

std::vector<std::string> NiveauxReunion(const RReunion& reunion)
{
    // Levels come in first-seen order, each only once, and a class without a level adds nothing.
    std::vector<std::string> niveaux;
    for (const RClasse& classe : reunion.classes) {
        if (classe.niveau.empty()) continue;
        if (std::find(niveaux.begin(), niveaux.end(), classe.niveau) == niveaux.end())
            niveaux.push_back(classe.niveau);
    }
    return niveaux;
}

// The pointers point into `classes`, so they stay valid only while that vector is not resized.
std::vector<RClasse*> ClassesDuNiveau(std::vector<RClasse>& classes, const std::string& niveau)
{
    const bool tous = niveau == TousNiveaux;
    std::vector<RClasse*> resultat;
    for (RClasse& classe : classes) {
        if (tous || classe.niveau == niveau) resultat.push_back(&classe);
    }
    return resultat;
}

// Returns the first class whose name matches exactly, or nullptr when no class has that name.
RClasse* RechercheClasseReunionNom(RReunion& reunion, const std::string& nom)
{
    for (RClasse& classe : reunion.classes) {
        if (classe.nom == nom) return &classe;
    }
    return nullptr;
}

} // namespace qlm
