#pragma once
// The list of the data folder's meetings (Reunions) kept in step with their files: each
// entry is the header of its meeting as last written.
#include "data/records/reunion.h"

namespace qlm {

// The entry with the meeting's number takes the meeting's header (counts, dates, sessions,
// classes; no participants). False, and nothing changed, when no entry has that number.
bool ActualiseListeReunions(const RReunion& reunion);

// The same, the meeting being appended when it is not listed yet.
void InscritDansListeReunions(const RReunion& reunion);

} // namespace qlm
