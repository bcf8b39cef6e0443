/*
 * Turns a print choice into calls of the sheet and listing printers. LanceImpression first takes
 * the meeting's print measures on the surface and builds the print context. It then picks the
 * family and teacher kinds from `rdv_effectifs` and dispatches on `pour` and `feuilles`. The
 * one-person and class cases return at once; only the two cases for everybody fall through to the
 * date stamp.
 */
#include "documents/impression_choisie.h"

#include "data/display/genre_affichage.h"
#include "documents/fiches_rdv.h"
#include "documents/listings_rdv.h"
#include "documents/mesures_impression.h"

namespace qlm {

ChoixImpression ChoixFicheAffichee(GenreAffichage genre, int32_t id, const OptionsImpression& options)
{
    ChoixImpression choix;
    // Only the two effective kinds give effective appointments; the requests kinds give requests.
    // `feuilles` keeps its default, so the result prints one sheet.
    choix.rdv_effectifs = genre == GenreAffichage::RdvParents || genre == GenreAffichage::RdvProfesseurs;
    choix.pour = GenreParents(genre) ? PourImpression::UnEleve : PourImpression::UnProf;
    choix.id = id;
    choix.options = options;
    return choix;
}

void LanceImpression(SurfaceImpression& surface, RReunion& reunion, const StructurePedagogique& structure,
                     const ChoixImpression& choix, const JetonArret& arret)
{
    // Must come before any printer runs: the page layout reads its measures from the meeting's
    // print block that this fills.
    MesureImpressionReunion(reunion, surface);
    const ImpressionReunion impression{reunion, structure, choix.options, arret};
    const bool eff = choix.rdv_effectifs;
    const GenreAffichage parents = eff ? GenreAffichage::RdvParents : GenreAffichage::DemandesParents;
    const GenreAffichage profs = eff ? GenreAffichage::RdvProfesseurs : GenreAffichage::DemandesProfesseurs;
    switch (choix.pour) {
    case PourImpression::UnEleve: ImprimerFicheIndividu(surface, impression, parents, choix.id); return;
    case PourImpression::UnProf: ImprimerFicheIndividu(surface, impression, profs, choix.id); return;
    case PourImpression::UneClasse: {
        const RClasse* classe = RechercheClasseReunion(reunion, choix.id);
        // The `true` passed below lets a class listing tell the user when nobody in the class
        // changed.
        if (choix.feuilles)
            eff ? ImprimerRdvClasse(surface, impression, classe) : ImprimerDemandesClasse(surface, impression, classe);
        else
            eff ? ImprimerListingRdvClasse(surface, impression, classe, true)
                : ImprimerListingDemandesClasse(surface, impression, classe, true);
        return;
    }
    case PourImpression::TousEleves:
        if (choix.feuilles)
            eff ? ImprimerRdvEleves(surface, impression) : ImprimerDemandesEleves(surface, impression);
        else
            eff ? ImprimerListingRdvEleves(surface, impression) : ImprimerListingDemandesEleves(surface, impression);
        break;
    case PourImpression::TousProfs:
        if (choix.feuilles)
            eff ? ImprimerRdvEnseignants(surface, impression) : ImprimerDemandesProfs(surface, impression);
        else
            eff ? ImprimerListingRdvEnseignants(surface, impression)
                : ImprimerListingDemandesProfs(surface, impression);
        break;
    }
    if (!eff || arret.ArretDemande()) return;
    (choix.pour == PourImpression::TousEleves ? reunion.date_impr_parents : reunion.date_impr_profs) = Maintenant();
    ModifieReunion(reunion, true);
}

} // namespace qlm
