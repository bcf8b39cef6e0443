#pragma once
// Saving the requests edited in a request window.
#include "data/records/reunion.h"
#include "requests/edition_demandes.h"

namespace qlm {

inline constexpr const char* JournalDemandesProfs =
    "Modification et enregistrement des demandes de rendez-vous des enseignants";
inline constexpr const char* JournalDemandesParents =
    "Modifications , enregistrement des demandes de rendez-vous des parents";

// When the meeting is modified: the journal line, the request count, the presence re-applied
// to the slot tables, the appointment checks and the file. True when nothing needed saving or
// the file was written.
bool SauvegardeDemandes(RReunion& reunion, CoteDemandes cote);

} // namespace qlm
