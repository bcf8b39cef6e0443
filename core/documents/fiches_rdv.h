#pragma once
// The appointment sheets: for one family or one teacher, its requests or its effective
// appointments, each sheet a print job of its own titled with the person's name.
#include <cstdint>

#include "data/display/genre_affichage.h"

namespace qlm {

struct ImpressionReunion;
struct RClasse;
struct REleve;
struct RIndividu;
struct RProf;
class SurfaceImpression;

// One sheet of the kind (a pupil for the families' kinds, a teacher otherwise). Nothing
// without a person; when only the changed persons are printed and this one has not
// changed, the user is told and nothing is printed. True when printed. Throws ErreurQuelmo
// when the job fails; the job begun is then dropped.
bool ImprimerFiche(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                   const RIndividu* personne);
// The sheet of the person with that id in the print's meeting (a person that no longer
// exists prints nothing).
bool ImprimerFicheIndividu(SurfaceImpression& surface, const ImpressionReunion& impression, GenreAffichage genre,
                           int32_t id);

bool ImprimerDemandesEleve(SurfaceImpression& s, const ImpressionReunion& i, const REleve* e);
bool ImprimerDemandesProf(SurfaceImpression& s, const ImpressionReunion& i, const RProf* p);
bool ImprimerRdvEleve(SurfaceImpression& s, const ImpressionReunion& i, const REleve* e);
bool ImprimerRdvEnseignant(SurfaceImpression& s, const ImpressionReunion& i, const RProf* p);

// The sheets of a class's pupils, of every pupil of the meeting, of every teacher; each
// loop ends before the next person when the print is stopped. With only the changed
// persons, returns how many were printed, and tells the user once when nobody was.
int ImprimerDemandesClasse(SurfaceImpression& surface, const ImpressionReunion& impression, const RClasse* classe);
int ImprimerRdvClasse(SurfaceImpression& surface, const ImpressionReunion& impression, const RClasse* classe);
int ImprimerDemandesEleves(SurfaceImpression& surface, const ImpressionReunion& impression);
int ImprimerRdvEleves(SurfaceImpression& surface, const ImpressionReunion& impression);
int ImprimerDemandesProfs(SurfaceImpression& surface, const ImpressionReunion& impression);
int ImprimerRdvEnseignants(SurfaceImpression& surface, const ImpressionReunion& impression);

} // namespace qlm
