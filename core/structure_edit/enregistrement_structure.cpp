#include "structure_edit/enregistrement_structure.h"

#include <algorithm>

#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "data/files/preferences.h"
#include "text/casse.h"

namespace qlm {

bool EnregistreStructureValidee()
{
    SauvegardePreferences(G.PrefQlm);
    StructurePedagogique& s = G.Structure;
    if (s.ProfesseursModifies)
        std::sort(s.Professeurs.begin(), s.Professeurs.end(),
                  [](const RProf& a, const RProf& b) { return CompareOctets(a.nom, b.nom) < 0; });
    VerifieServices(s);
    return SauveStructurePedagogique(s) && SauvegardeClassesModifiees();
}

} // namespace qlm
