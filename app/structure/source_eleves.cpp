#include "structure/source_eleves.h"

#include "data/files/copie_preferences.h"
#include "text/casse.h"

namespace qlm {

Verdict SourceEleves::Valide(const SaisieCellule& saisie)
{
    // Enter on the empty trailing row leaves its editor open.
    if (saisie.motif == MotifValidation::Entree && saisie.ligne == NombreLignes() && Elague(saisie.texte).empty())
        return Verdict::RefuseGarde;
    return SaisitEleve(edition_, grille_, size_t(saisie.ligne), saisie.texte, saisie.texte_avant,
                       Preferences().saisie_noms_eleves)
               ? Verdict::Accepte
               : Verdict::RefuseRestaure;
}

} // namespace qlm
