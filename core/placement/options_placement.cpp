/*
 * Converts between the four placement fields stored in a meeting record and one OptionsPlacement
 * value, decoding the presence bit mask when reading and rebuilding it when writing.
 */
#include "placement/options_placement.h"

namespace qlm {

OptionsPlacement OptionsPlacementReunion(const RReunion& reunion)
{
    OptionsPlacement options;
    options.complet = reunion.placement_complet;
    options.mode_etendu = reunion.mode_etendu;
    options.meme_presence_parents = (reunion.options_presence & MasqueMemePresenceParents) != 0;
    options.meme_presence_profs = (reunion.options_presence & MasqueMemePresenceProfs) != 0;
    options.verrou = reunion.verrou;
    return options;
}

void FixeOptionsPlacement(RReunion& reunion, const OptionsPlacement& options)
{
    reunion.placement_complet = options.complet;
    reunion.mode_etendu = options.mode_etendu;
    // A complete run stores 0 whatever the presence choices were, so reading it back gives both
    // choices false. For example, a partial run with both choices set stores 1 | 2 = 3.
    reunion.options_presence =
        options.complet ? 0
                        : (options.meme_presence_parents ? MasqueMemePresenceParents : 0) |
                              (options.meme_presence_profs ? MasqueMemePresenceProfs : 0);
    reunion.verrou = options.verrou;
}

} // namespace qlm
