#include "documents/fiches_rdv.h"

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "documents/blocs_rdv.h"
#include "documents/mise_en_page.h"
#include "documents/selection_impression.h"
#include "documents/surface_impression.h"
#include "documents/textes_impression.h"

namespace qlm {

namespace {

void Informe(const char* texte) { IU().Message(TitreMessage, texte, Icone::Aucune, Boutons::Ok); }

// One sheet, whoever it is for.
void ImprimeFiche(SurfaceImpression& surface, const RReunion& reunion, GenreAffichage genre,
                  const RIndividu& personne)
{
    MiseEnPage page(surface, reunion);
    const int32_t ligne = page.M(11);
    int32_t y = page.Commence(TitreFiche(genre, personne.nom)) + 3 * ligne;
    const int32_t limite = page.HauteurPage() - 3 * ligne;
    ImprimeParticipant(page, genre, personne, y, {limite, 3 * ligne, 3 * ligne, 2 * ligne, true});
    if (G.ArretImpression)
        page.Abandonne();
    else
        page.Termine();
}

int Boucle(SurfaceImpression& surface, GenreAffichage genre, const Participants& personnes, bool classe)
{
    const RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return 0;
    int imprimees = 0;
    for (const RIndividu* personne : Retenus(genre, personnes)) {
        if (ImpressionArretee()) return 0;
        ImprimeFiche(surface, *reunion, genre, *personne);
        ++imprimees;
    }
    if (!G.ImpressionModifiesSeulement) return 0;
    if (imprimees == 0) Informe(MessageAucunModifie(genre, classe));
    return imprimees;
}

// Everyone of the meeting that `qui` takes.
int BoucleReunion(SurfaceImpression& surface, GenreAffichage genre, Participants (*qui)(const RReunion&))
{
    const RReunion* reunion = G.ReunionCourante.get();
    return reunion ? Boucle(surface, genre, qui(*reunion), false) : 0;
}

} // namespace

bool ImprimerFiche(SurfaceImpression& surface, GenreAffichage genre, const RIndividu* personne)
{
    const RReunion* reunion = G.ReunionCourante.get();
    if (!reunion || !personne) return false;
    if (Retenus(genre, {personne}).empty()) {
        Informe(MessagePersonneInchangee(genre));
        return false;
    }
    ImprimeFiche(surface, *reunion, genre, *personne);
    return true;
}

bool ImprimerFicheIndividu(SurfaceImpression& surface, GenreAffichage genre, int32_t id)
{
    const RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return false;
    const RIndividu* personne = GenreParents(genre) ? static_cast<const RIndividu*>(RechercheEleve(*reunion, id))
                                                    : RechercheProf(*reunion, id);
    return ImprimerFiche(surface, genre, personne);
}

bool ImprimerDemandesEleve(SurfaceImpression& s, const REleve* e)
{
    return ImprimerFiche(s, GenreAffichage::DemandesParents, e);
}
bool ImprimerDemandesProf(SurfaceImpression& s, const RProf* p)
{
    return ImprimerFiche(s, GenreAffichage::DemandesProfesseurs, p);
}
bool ImprimerRdvEleve(SurfaceImpression& s, const REleve* e) { return ImprimerFiche(s, GenreAffichage::RdvParents, e); }
bool ImprimerRdvEnseignant(SurfaceImpression& s, const RProf* p)
{
    return ImprimerFiche(s, GenreAffichage::RdvProfesseurs, p);
}

int ImprimerDemandesClasse(SurfaceImpression& surface, const RClasse* classe)
{
    return classe ? Boucle(surface, GenreAffichage::DemandesParents, ElevesClasse(*classe), true) : 0;
}
int ImprimerRdvClasse(SurfaceImpression& surface, const RClasse* classe)
{
    return classe ? Boucle(surface, GenreAffichage::RdvParents, ElevesClasse(*classe), true) : 0;
}

int ImprimerDemandesEleves(SurfaceImpression& surface)
{
    return BoucleReunion(surface, GenreAffichage::DemandesParents, ElevesReunion);
}
int ImprimerRdvEleves(SurfaceImpression& surface)
{
    return BoucleReunion(surface, GenreAffichage::RdvParents, ElevesReunion);
}
int ImprimerDemandesProfs(SurfaceImpression& surface)
{
    return BoucleReunion(surface, GenreAffichage::DemandesProfesseurs, ProfsReunion);
}
int ImprimerRdvEnseignants(SurfaceImpression& surface)
{
    return BoucleReunion(surface, GenreAffichage::RdvProfesseurs, ProfsReunion);
}

} // namespace qlm
