#pragma once
// Ids and indexes given to new subjects, rooms, classes, teachers and pupils of a structure
// (the editor's tabs and the imports).
#include <cstdint>
#include <set>

#include "data/records/structure.h"

namespace qlm {

// Index for a new subject: with meetings, one more than the highest index of the subjects
// and than `plus_haut_vu` (meeting files keep subject indexes: one once given is never given
// again); without, the smallest free index from 1. Throws ErreurQuelmo when two subjects
// share an index.
int32_t DiscNouvelIndex(const StructurePedagogique& s, bool reunions_existent, int32_t plus_haut_vu = 0);
// The same rule for a new room (meeting files keep room indexes in the teachers' blocks).
int32_t LieuNouvelIndex(const StructurePedagogique& s, bool reunions_existent, int32_t plus_haut_vu = 0);
// Number for a new class: the smallest number from 1 used by no class and not in `reserves`
// (numbers freed since the last save, whose pupil files are still on disk). Throws on a
// duplicate number.
int32_t ClasseNouvelIndex(const StructurePedagogique& s, const std::set<int32_t>& reserves = {});
// Raises IdProfMax (IdEleveMax) by 1 and returns it.
int32_t NouvelIndexProf(StructurePedagogique& s);
int32_t NouvelIndexEleve(StructurePedagogique& s);

} // namespace qlm
