#pragma once
// The placement options of a meeting as one value: the run type, the mode of a complete run,
// the "même plage de présence" choices of a partial run and the lock. The meeting file keeps
// them as four numbers; they are decoded and encoded here only.
#include <cstdint>

#include "data/records/reunion.h"

namespace qlm {

// Bits of the meeting's presence options.
inline constexpr int32_t MasqueMemePresenceParents = 1;
inline constexpr int32_t MasqueMemePresenceProfs = 2;

struct OptionsPlacement {
    bool complet = true;
    bool mode_etendu = true;
    // A partial run keeps each family's / teacher's presence window: meaningful for a
    // partial run only.
    bool meme_presence_parents = false;
    bool meme_presence_profs = false;
    Verrouillage verrou = Verrouillage::Aucun;

    bool operator==(const OptionsPlacement&) const = default;
};

// The meeting's options.
OptionsPlacement OptionsPlacementReunion(const RReunion& reunion);

// The options written into the meeting; a complete run keeps no presence choice. The
// meeting's modified flag is left to the caller.
void FixeOptionsPlacement(RReunion& reunion, const OptionsPlacement& options);

} // namespace qlm
