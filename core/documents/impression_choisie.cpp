#include "documents/impression_choisie.h"

#include "data/base/globales.h"
#include "data/display/genre_affichage.h"
#include "documents/fiches_rdv.h"
#include "documents/listings_rdv.h"
#include "documents/mesures_impression.h"

namespace qlm {

ChoixImpression ChoixFicheAffichee(GenreAffichage genre, int32_t id)
{
    ChoixImpression choix;
    choix.rdv_effectifs = genre == GenreAffichage::RdvParents || genre == GenreAffichage::RdvProfesseurs;
    choix.pour = GenreParents(genre) ? PourImpression::UnEleve : PourImpression::UnProf;
    choix.id = id;
    return choix;
}

void LanceImpression(SurfaceImpression& surface, const ChoixImpression& choix)
{
    RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return;
    G.ArretImpression = 0;
    MesureImpressionReunion(*reunion, surface);
    const bool eff = choix.rdv_effectifs;
    const GenreAffichage parents = eff ? GenreAffichage::RdvParents : GenreAffichage::DemandesParents;
    const GenreAffichage profs = eff ? GenreAffichage::RdvProfesseurs : GenreAffichage::DemandesProfesseurs;
    switch (choix.pour) {
    case PourImpression::UnEleve: ImprimerFicheIndividu(surface, parents, choix.id); return;
    case PourImpression::UnProf: ImprimerFicheIndividu(surface, profs, choix.id); return;
    case PourImpression::UneClasse: {
        const RClasse* classe = RechercheClasseReunion(*reunion, choix.id);
        if (choix.feuilles)
            eff ? ImprimerRdvClasse(surface, classe) : ImprimerDemandesClasse(surface, classe);
        else
            eff ? ImprimerListingRdvClasse(surface, classe, true) : ImprimerListingDemandesClasse(surface, classe, true);
        return;
    }
    case PourImpression::TousEleves:
        if (choix.feuilles)
            eff ? ImprimerRdvEleves(surface) : ImprimerDemandesEleves(surface);
        else
            eff ? ImprimerListingRdvEleves(surface) : ImprimerListingDemandesEleves(surface);
        break;
    case PourImpression::TousProfs:
        if (choix.feuilles)
            eff ? ImprimerRdvEnseignants(surface) : ImprimerDemandesProfs(surface);
        else
            eff ? ImprimerListingRdvEnseignants(surface) : ImprimerListingDemandesProfs(surface);
        break;
    }
    if (!eff || G.ArretImpression) return;
    (choix.pour == PourImpression::TousEleves ? reunion->date_impr_parents : reunion->date_impr_profs) = Maintenant();
    ModifieReunion(*reunion, true);
}

} // namespace qlm
