#pragma once
// Texts that describe a meeting to the user: its summary and its placement state.
#include <string>
#include <vector>

namespace qlm {

struct RReunion;

// The summary of a meeting, one string per line: sessions, participants, counters and
// the dates of the last placements and printings.
std::vector<std::string> LignesBilanReunion(const RReunion& reunion);

// The placement and printing state of a meeting ("" without meeting).
std::string TexteEtatReunion(const RReunion* reunion);

} // namespace qlm
