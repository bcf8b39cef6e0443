/*
 * Prints individual sheets, one MiseEnPage per sheet, for a single person, a class or the whole
 * meeting. The public entry points lead to ImprimerFiche for one person or to Boucle for a list.
 * Both filter through Retenus with the "modified only" option. ImprimeFiche lays out a sheet with
 * spacing taken in multiples of the page's M(11). A requested stop abandons the current sheet, and
 * a loop stops before the next person.
 */
#include "documents/fiches_rdv.h"

#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "documents/blocs_rdv.h"
#include "documents/impression_reunion.h"
#include "documents/mise_en_page.h"
#include "documents/selection_impression.h"
#include "documents/surface_impression.h"
#include "documents/textes_impression.h"

namespace qlm {

namespace {

void Informe(const char* texte) { IU().Message(TitreMessage, texte, Icone::Aucune, Boutons::Ok); }

// One sheet, whoever it is for.
void ImprimeFiche(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                  const RIndividu& personne)
{
    MiseEnPage page(surface, impression);
    const int32_t ligne = page.M(11);
    // The table starts three lines below the title, and the limit keeps three lines free at the
    // bottom: with M(11) = 40 on a 2000-high page, rows stop at 1880.
    int32_t y = page.Commence(TitreFiche(genre, personne.nom)) + 3 * ligne;
    const int32_t limite = page.HauteurPage() - 3 * ligne;
    // In EcartsParticipant order: limit, a three-line restart gap, three lines after the count,
    // two before the unplaced requests, and information texts on.
    ImprimeParticipant(page, genre, personne, y, {limite, 3 * ligne, 3 * ligne, 2 * ligne, true});
    // A stop requested while printing abandons this sheet instead of finishing it.
    if (impression.arret.ArretDemande())
        page.Abandonne();
    else
        page.Termine();
}

int Boucle(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
           const Participants& personnes, bool classe)
{
    const bool modifies_seulement = impression.options.modifies_seulement;
    int imprimees = 0;
    for (const RIndividu* personne : Retenus(genre, personnes, modifies_seulement)) {
        if (ImpressionArretee(impression.arret)) return 0;
        ImprimeFiche(surface, impression, genre, *personne);
        ++imprimees;
    }
    // The count is returned only in modified-only mode; otherwise the result is 0 even after
    // printing sheets, and it is also 0 when a stop ends the loop.
    if (!modifies_seulement) return 0;
    // Warns when the filter left nobody; `classe` selects the message's wording for a class or for
    // the meeting.
    if (imprimees == 0) Informe(MessageAucunModifie(genre, classe));
    return imprimees;
}

// Everyone of the meeting that `qui` takes.
int BoucleReunion(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                  Participants (*qui)(const RReunion&))
{
    return Boucle(surface, impression, genre, qui(impression.reunion), false);
}

} // namespace

bool ImprimerFiche(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                   const RIndividu* personne)
{
    if (!personne) return false;
    // A single person filtered out by the modified-only option gets a message and no sheet.
    if (Retenus(genre, {personne}, impression.options.modifies_seulement).empty()) {
        Informe(MessagePersonneInchangee(genre));
        return false;
    }
    ImprimeFiche(surface, impression, genre, *personne);
    return true;
}

bool ImprimerFicheIndividu(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                           int32_t id)
{
    const RReunion& reunion = impression.reunion;
    // The id is a pupil's for the families' kinds and a teacher's otherwise; an unknown id returns
    // false without a message.
    const RIndividu* personne = GenreParents(genre) ? static_cast<const RIndividu*>(RechercheEleve(reunion, id))
                                                    : RechercheProf(reunion, id);
    return ImprimerFiche(surface, impression, genre, personne);
}

bool ImprimerDemandesEleve(SurfaceImpression& s, const ImpressionReunion& i, const REleve* e)
{
    return ImprimerFiche(s, i, GenreAffichage::DemandesParents, e);
}
bool ImprimerDemandesProf(SurfaceImpression& s, const ImpressionReunion& i, const RProf* p)
{
    return ImprimerFiche(s, i, GenreAffichage::DemandesProfesseurs, p);
}
bool ImprimerRdvEleve(SurfaceImpression& s, const ImpressionReunion& i, const REleve* e)
{
    return ImprimerFiche(s, i, GenreAffichage::RdvParents, e);
}
bool ImprimerRdvEnseignant(SurfaceImpression& s, const ImpressionReunion& i, const RProf* p)
{
    return ImprimerFiche(s, i, GenreAffichage::RdvProfesseurs, p);
}

int ImprimerDemandesClasse(SurfaceImpression& surface, const ImpressionReunion& impression, const RClasse* classe)
{
    // A null class prints nothing and returns 0.
    return classe ? Boucle(surface, impression, GenreAffichage::DemandesParents, ElevesClasse(*classe), true) : 0;
}
int ImprimerRdvClasse(SurfaceImpression& surface, const ImpressionReunion& impression, const RClasse* classe)
{
    return classe ? Boucle(surface, impression, GenreAffichage::RdvParents, ElevesClasse(*classe), true) : 0;
}

int ImprimerDemandesEleves(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    // ElevesReunion is passed as the function that lists the meeting's participants.
    return BoucleReunion(surface, impression, GenreAffichage::DemandesParents, ElevesReunion);
}
int ImprimerRdvEleves(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    return BoucleReunion(surface, impression, GenreAffichage::RdvParents, ElevesReunion);
}
int ImprimerDemandesProfs(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    return BoucleReunion(surface, impression, GenreAffichage::DemandesProfesseurs, ProfsReunion);
}
int ImprimerRdvEnseignants(SurfaceImpression& surface, const ImpressionReunion& impression)
{
    return BoucleReunion(surface, impression, GenreAffichage::RdvProfesseurs, ProfsReunion);
}

} // namespace qlm
