/*
 * Saves the preferences, checks G.Structure, then writes the structure and, only when that write
 * succeeds, the changed classes' pupil files.
 */
#include "structure_edit/enregistrement_structure.h"

#include "data/base/globales.h"
#include "data/files/copie_structure.h"
#include "data/files/fichier_structure.h"
#include "data/files/preferences.h"

namespace qlm {

bool EnregistreStructureValidee()
{
    SauvegardePreferences(G.PrefQlm);
    VerifieStructure(G.Structure);
    return SauveStructurePedagogique(G.Structure) && SauvegardeClassesModifiees();
}

} // namespace qlm
