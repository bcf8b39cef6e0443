#pragma once
// Ids and indexes given to new subjects, teachers and pupils of a structure (the editor's
// tabs and the imports).
#include <cstdint>

#include "data/records/structure.h"

namespace qlm {

// Index for a new subject: with meetings, the highest index + 1; without, the smallest free
// index from 1. Throws ErreurQuelmo when two subjects share an index.
int32_t DiscNouvelIndex(const StructurePedagogique& s, bool reunions_existent);
// Raises IdProfMax (IdEleveMax) by 1 and returns it.
int32_t NouvelIndexProf(StructurePedagogique& s);
int32_t NouvelIndexEleve(StructurePedagogique& s);

} // namespace qlm
