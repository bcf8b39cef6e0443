#include "documents/listings_rdv.h"

#include <string>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "documents/blocs_rdv.h"
#include "documents/mise_en_page.h"
#include "documents/surface_impression.h"
#include "documents/textes_impression.h"

namespace qlm {

namespace {

void Informe(const char* texte) { IU().Message(TitreMessage, texte, Icone::Aucune, Boutons::Ok); }

// One job for the persons the print takes; returns how many blocks were printed, 0 when
// stopped.
int Listing(SurfaceImpression& surface, GenreAffichage genre, const std::string& titre, const Participants& personnes)
{
    const RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return 0;
    const Participants retenus = Retenus(genre, personnes);
    if (retenus.empty() && G.ImpressionModifiesSeulement) return 0;
    MiseEnPage page(surface, *reunion);
    int32_t y = page.CommenceListing(titre);
    const int32_t haut = page.limites.haut;
    const int32_t bas = page.limites.bas;
    // A family's block starts on a new page when less than two gap units are left.
    const int32_t debut_bloc = GenreParents(genre) ? bas - haut : bas;
    for (const RIndividu* personne : retenus) {
        if (ImpressionArretee()) {
            page.Abandonne();
            return 0;
        }
        page.AvanceLigneListing(haut, debut_bloc, y);
        ImprimeParticipant(page, genre, *personne, y, {bas, haut, haut, haut, false});
    }
    if (ImpressionArretee()) {
        page.Abandonne();
        return 0;
    }
    page.Termine();
    return int(retenus.size());
}

int ListingClasse(SurfaceImpression& surface, GenreAffichage genre, const RClasse* classe, bool signaler)
{
    if (!classe || !G.ReunionCourante) return 0;
    const int imprimes = Listing(surface, genre, TitreListing(genre, classe->nom), ElevesClasse(*classe));
    if (!G.ImpressionModifiesSeulement || G.ArretImpression) return 0;
    if (signaler && imprimes == 0) Informe(MessageAucunModifie(genre, true));
    return imprimes;
}

void ListingEleves(SurfaceImpression& surface, GenreAffichage genre)
{
    const RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return;
    int total = 0;
    for (const RClasse& classe : reunion->classes) {
        if (G.ArretImpression) return;
        total += ListingClasse(surface, genre, &classe, false);
    }
    if (G.ImpressionModifiesSeulement && !G.ArretImpression && total == 0) Informe(MessageAucunModifie(genre, false));
}

void ListingProfs(SurfaceImpression& surface, GenreAffichage genre)
{
    const RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return;
    const int imprimes = Listing(surface, genre, TitreListing(genre, ""), ProfsReunion(*reunion));
    if (G.ImpressionModifiesSeulement && !G.ArretImpression && imprimes == 0)
        Informe(MessageAucunModifie(genre, false));
}

} // namespace

int ImprimerListingDemandesClasse(SurfaceImpression& surface, const RClasse* classe, bool signaler)
{
    return ListingClasse(surface, GenreAffichage::DemandesParents, classe, signaler);
}
int ImprimerListingRdvClasse(SurfaceImpression& surface, const RClasse* classe, bool signaler)
{
    return ListingClasse(surface, GenreAffichage::RdvParents, classe, signaler);
}
void ImprimerListingDemandesEleves(SurfaceImpression& surface) { ListingEleves(surface, GenreAffichage::DemandesParents); }
void ImprimerListingRdvEleves(SurfaceImpression& surface) { ListingEleves(surface, GenreAffichage::RdvParents); }
void ImprimerListingDemandesProfs(SurfaceImpression& surface) { ListingProfs(surface, GenreAffichage::DemandesProfesseurs); }
void ImprimerListingRdvEnseignants(SurfaceImpression& surface) { ListingProfs(surface, GenreAffichage::RdvProfesseurs); }

} // namespace qlm
