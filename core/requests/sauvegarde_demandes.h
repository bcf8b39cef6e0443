#pragma once
// Saving and abandoning the requests edited in a request window.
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

// Drops every edit since the last save by reloading the meeting from its file. When the
// reload fails, the edits cannot stay in memory to be saved later: the meeting is closed.
// False then.
bool AbandonneDemandes(RReunion& reunion);

} // namespace qlm
