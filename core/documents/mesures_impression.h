#pragma once
// The print measures of a meeting and the vertical limits of the printed listings, taken
// on the surface that will print them.
#include <cstdint>

namespace qlm {

struct RReunion;
class SurfaceImpression;

// The vertical limits of the listings, in device pixels: the gap unit (three heading lines)
// and the lowest usable line position. A document keeps its own copy and may change it.
struct LimitesImpression {
    int32_t haut = 0;
    int32_t bas = 0;
};

// Fills the meeting's print block (each entry in its print font) on the surface and
// returns the limits of its page.
LimitesImpression MesureImpressionReunion(RReunion& reunion, SurfaceImpression& surface);

} // namespace qlm
