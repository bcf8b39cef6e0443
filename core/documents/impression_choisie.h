#pragma once
// A print as the print window describes it: what (requests or effective appointments),
// for whom, how (one sheet per person or a listing) and with which options, run on the
// meeting it is given.
#include <cstdint>

#include "data/display/genre_affichage.h"
#include "documents/impression_reunion.h"

namespace qlm {

class SurfaceImpression;

enum class PourImpression { UnEleve = 0, UneClasse = 1, TousEleves = 2, UnProf = 3, TousProfs = 4 };

struct ChoixImpression {
    bool rdv_effectifs = true;
    PourImpression pour = PourImpression::UnEleve;
    bool feuilles = true;
    // The pupil's id, the class's number or the teacher's id, for the choices of one.
    int32_t id = -1;
    OptionsImpression options{};
};

// The print of the sheet a display window shows: the person's requests or effective
// appointments, by the window's kind.
ChoixImpression ChoixFicheAffichee(GenreAffichage genre, int32_t id, const OptionsImpression& options);

// Prints the choice of the meeting on the surface (the meeting's print measures taken on
// the surface first); the print stops before its next person once `arret` is set. After
// the effective appointments of all families or of all teachers, stamps the meeting's
// printing date of that side and marks it modified, unless the print was stopped. Throws
// ErreurQuelmo when a job fails, stamping nothing.
void LanceImpression(SurfaceImpression& surface, RReunion& reunion, const StructurePedagogique& structure,
                     const ChoixImpression& choix, const JetonArret& arret);

} // namespace qlm
