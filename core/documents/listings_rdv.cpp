/*
 * Prints the continuous listings. Listing keeps the persons the option selects and opens one job
 * under the meeting's header. For each person it moves to a new block position and prints the
 * participant's block. The class, all-pupils and teachers paths feed it a class's pupils, every
 * class in turn, or the meeting's teachers, and they decide when the user is told that nobody
 * changed.
 */
#include "documents/listings_rdv.h"

#include <string>

#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "documents/blocs_rdv.h"
#include "documents/impression_reunion.h"
#include "documents/mise_en_page.h"
#include "documents/surface_impression.h"
#include "documents/textes_impression.h"

namespace qlm {

namespace {

// A plain message box with the OK button only.
void Informe(const char* texte) { IU().Message(TitreMessage, texte, Icone::Aucune, Boutons::Ok); }

// Only the changed persons are printed, and the print was not stopped: the case where the
// user is told that nobody was printed.
bool SignaleAucunModifie(const ImpressionReunion& impression)
{
    return impression.options.modifies_seulement && !impression.arret.ArretDemande();
}

// One job for the persons the print takes; returns how many blocks were printed, 0 when
// stopped.
int Listing(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
            const std::string& titre, const Participants& personnes)
{
    const bool modifies_seulement = impression.options.modifies_seulement;
    const Participants retenus = Retenus(genre, personnes, modifies_seulement);
    // With the option, an empty selection opens no job; without it, a job is opened even when
    // nobody is kept.
    if (retenus.empty() && modifies_seulement) return 0;
    MiseEnPage page(surface, impression);
    int32_t y = page.CommenceListing(titre);
    // Read after CommenceListing, which lowers the top gap to two heading lines.
    const int32_t haut = page.limites.haut;
    const int32_t bas = page.limites.bas;
    // A family's block starts on a new page when less than two gap units are left.
    const int32_t debut_bloc = GenreParents(genre) ? bas - haut : bas;
    for (const RIndividu* personne : retenus) {
        // Checked before each block and again after the last, so a stop at any point drops the
        // begun job instead of finishing it.
        if (ImpressionArretee(impression.arret)) {
            page.Abandonne();
            return 0;
        }
        page.AvanceLigneListing(haut, debut_bloc, y);
        ImprimeParticipant(page, genre, *personne, y, {bas, haut, haut, haut, false});
    }
    if (ImpressionArretee(impression.arret)) {
        page.Abandonne();
        return 0;
    }
    page.Termine();
    // The count of kept persons, e.g. 3 when 3 of a class's 25 pupils changed.
    return int(retenus.size());
}

int ListingClasse(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                  const RClasse* classe, bool signaler)
{
    if (!classe) return 0;
    const int imprimes = Listing(surface, impression, genre, TitreListing(genre, classe->nom), ElevesClasse(*classe));
    // Without the option, or once stopped, the count is discarded, so the total in ListingEleves
    // only counts under the option.
    if (!SignaleAucunModifie(impression)) return 0;
    if (signaler && imprimes == 0) Informe(MessageAucunModifie(genre, true));
    return imprimes;
}

void ListingEleves(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre)
{
    int total = 0;
    for (const RClasse& classe : impression.reunion.classes) {
        // A stop ends the loop without any message.
        if (impression.arret.ArretDemande()) return;
        // Per-class messages are suppressed; one message at the end covers every class.
        total += ListingClasse(surface, impression, genre, &classe, false);
    }
    if (SignaleAucunModifie(impression) && total == 0) Informe(MessageAucunModifie(genre, false));
}

void ListingProfs(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre)
{
    const int imprimes =
        Listing(surface, impression, genre, TitreListing(genre, ""), ProfsReunion(impression.reunion));
    if (SignaleAucunModifie(impression) && imprimes == 0) Informe(MessageAucunModifie(genre, false));
}

} // namespace

// The six entry points only fix the kind: requests or effective appointments, for the families or
// for the teachers.
int ImprimerListingDemandesClasse(SurfaceImpression& surface, const ImpressionReunion& impression,
                                  const RClasse* classe, bool signaler)
{
    return ListingClasse(surface, impression, GenreAffichage::DemandesParents, classe, signaler);
}
int ImprimerListingRdvClasse(SurfaceImpression& surface, const ImpressionReunion& impression, const RClasse* classe,
                             bool signaler)
{
    return ListingClasse(surface, impression, GenreAffichage::RdvParents, classe, signaler);
}
void ImprimerListingDemandesEleves(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    ListingEleves(surface, impression, GenreAffichage::DemandesParents);
}
void ImprimerListingRdvEleves(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    ListingEleves(surface, impression, GenreAffichage::RdvParents);
}
void ImprimerListingDemandesProfs(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    ListingProfs(surface, impression, GenreAffichage::DemandesProfesseurs);
}
void ImprimerListingRdvEnseignants(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    ListingProfs(surface, impression, GenreAffichage::RdvProfesseurs);
}

} // namespace qlm
