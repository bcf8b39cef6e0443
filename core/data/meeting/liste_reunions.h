#pragma once
// The list of the data folder's meetings (Reunions) kept in step with their files: each
// entry is the header of its meeting as last written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/reunion.h"

namespace qlm {

// The meetings of the data folder, in list order.
const std::vector<RReunion>& ListeReunions();
// The paths of the data folder's meeting files left out of the list, their header unreadable.
const std::vector<std::string>& FichiersReunionsIllisibles();
// The listed meeting with exactly that name, or with that number; null when there is none.
const RReunion* ReunionNommee(const std::string& nom);
const RReunion* ReunionNumero(int32_t numero);
// The place in the list of the meeting with that number, or nothing.
std::optional<size_t> PlaceReunion(int32_t numero);

// The entry with the meeting's number takes the meeting's header (counts, dates, sessions,
// classes; no participants). False, and nothing changed, when no entry has that number.
bool ActualiseListeReunions(const RReunion& reunion);

// The same, the meeting being appended when it is not listed yet.
void InscritDansListeReunions(const RReunion& reunion);

} // namespace qlm
