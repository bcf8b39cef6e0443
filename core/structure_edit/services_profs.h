#pragma once
// Order of the teachers' service entries.
#include "data/records/structure.h"

namespace qlm {

// Each teacher's service entries sorted by the abbreviation of their class (byte order;
// a class that no longer exists counts as an empty abbreviation).
void TrieServicesProfs(StructurePedagogique& s);

} // namespace qlm
