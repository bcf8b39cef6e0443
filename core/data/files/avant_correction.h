#pragma once
// The copy a load keeps of a file before it writes back its correction.
#include <string>

namespace qlm {

// "<file>.avant-correction" beside the file.
std::string CheminAvantCorrection(const std::string& chemin);

// Keeps the current bytes of the file as "<file>.avant-correction" (one copy, replaced by
// the next correction) and names the copy in the journal. False, after a message, when the
// copy cannot be made: the caller then leaves the file as it is.
bool ConserveAvantCorrection(const std::string& chemin);

} // namespace qlm
