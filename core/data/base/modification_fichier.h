#pragma once
// When a file was last modified, as the program reads it: stat's time, kept only within the
// dates the program handles (a copy from a machine with a wrong clock, an archive, may carry
// any time).
#include <ctime>
#include <optional>
#include <string>

#include "temps/date_heure.h"

namespace qlm {

struct ModificationFichier {
    timespec instant{};  // orders files: the local date-time goes back when the clocks do
    TDateTime date = 0;  // the local date-time
};

// The file's, a link followed; none when it cannot be looked at or when its time lies
// outside the dates the program handles.
std::optional<ModificationFichier> LitModificationFichier(const std::string& chemin);

// `a` was modified before `b`; a file without a time before any file with one.
bool ModifieAvant(const std::optional<ModificationFichier>& a, const std::optional<ModificationFichier>& b);

} // namespace qlm
