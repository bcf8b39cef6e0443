#pragma once
// The appointment sheets: for one family or one teacher, its requests or its effective
// appointments, each sheet a print job of its own titled with the person's name. The
// meeting is the current one, whose print measures were taken on the surface beforehand.
#include <cstdint>

#include "data/display/genre_affichage.h"

namespace qlm {

struct RClasse;
struct REleve;
struct RIndividu;
struct RProf;
class SurfaceImpression;

// One sheet of the kind (a pupil for the families' kinds, a teacher otherwise). Nothing
// without a current meeting or a person; when only the changed persons are printed and
// this one has not changed, the user is told and nothing is printed. True when printed.
// Throws ErreurQuelmo when the job fails; the job begun is then dropped.
bool ImprimerFiche(SurfaceImpression& surface, GenreAffichage genre, const RIndividu* personne);
// The sheet of the person with that id in the current meeting (a person that no longer
// exists prints nothing).
bool ImprimerFicheIndividu(SurfaceImpression& surface, GenreAffichage genre, int32_t id);

bool ImprimerDemandesEleve(SurfaceImpression& s, const REleve* e);
bool ImprimerDemandesProf(SurfaceImpression& s, const RProf* p);
bool ImprimerRdvEleve(SurfaceImpression& s, const REleve* e);
bool ImprimerRdvEnseignant(SurfaceImpression& s, const RProf* p);

// The sheets of a class's pupils, of every pupil of the meeting, of every teacher; each
// loop ends before the next person when the print is stopped. With only the changed
// persons, returns how many were printed, and tells the user once when nobody was.
int ImprimerDemandesClasse(SurfaceImpression& surface, const RClasse* classe);
int ImprimerRdvClasse(SurfaceImpression& surface, const RClasse* classe);
int ImprimerDemandesEleves(SurfaceImpression& surface);
int ImprimerRdvEleves(SurfaceImpression& surface);
int ImprimerDemandesProfs(SurfaceImpression& surface);
int ImprimerRdvEnseignants(SurfaceImpression& surface);

} // namespace qlm
