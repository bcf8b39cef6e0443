/*
 * Measures the meeting's print block on the surface, then keeps three heading lines clear at the
 * page's top and bottom.
 */
#include "documents/mesures_impression.h"

#include "data/records/reunion.h"
#include "documents/surface_impression.h"

namespace qlm {

LimitesImpression MesureImpressionReunion(RReunion& reunion, SurfaceImpression& surface)
{
    MesureBlocImpression(reunion, surface, reunion.mesures_impression);
    const int32_t ligne_entete = reunion.mesures_impression[11];
    return {3 * ligne_entete, surface.HauteurPage() - 3 * ligne_entete};
}

} // namespace qlm
