#pragma once
// The presence hours of a participant as the request windows edit them: an arrival or a
// departure moved inside its session and kept on its side of the other end.
#include <cstddef>

#include "data/records/reunion.h"

namespace qlm {

inline constexpr const char* TexteDepassementHoraire = " Dépassement horaire ";

// Brings the value inside the session, then a departure not before the window's arrival and
// an arrival not after its departure. True when the value had to be moved.
bool BorneHoraire(const RSeance& seance, const RSeance& fenetre, bool depart, TDateTime& valeur);

// Sets the arrival (or the departure) of the participant's window in session `index` to the
// value, clamped as above, and recomputes the slot ranges. True when the value was moved.
bool FixeHorairePresence(RIndividu& individu, const RReunion& reunion, size_t index, bool depart,
                         TDateTime valeur);

} // namespace qlm
