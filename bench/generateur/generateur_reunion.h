#pragma once
// The meeting of an instance, built on the school of the global containers.
#include <cstdint>

#include "alea.h"
#include "data/records/reunion.h"
#include "taille_instance.h"

namespace qlm::gen {

// A meeting of every class of the school: its sessions, the presence of every participant
// (some narrower than the sessions), the families' and the teachers' requests (some mirror
// each other), a few fixed times and pauses, slot tables built from presence; nothing is
// placed. The school (GenereStructure) must be there.
RReunion GenereReunion(Alea& alea, const TailleInstance& taille, int32_t numero);

} // namespace qlm::gen
