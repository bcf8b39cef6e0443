#pragma once
// The priority at which a run treats a request that has no fixed time.
#include <algorithm>

#include "data/records/individu.h"

namespace qlm {

inline constexpr int PrioriteMaxPlacement = 7;

// Priorities run from 7 down to 0. A request without fixed time that still carries the
// fixed-time mark (8) or a teacher's 9 is treated at 7, so that no request is left out.
inline int PrioriteDePlacement(const RRdv_dem& demande)
{
    return std::clamp<int>(demande.priorite, 0, PrioriteMaxPlacement);
}

} // namespace qlm
