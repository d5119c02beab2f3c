/*
 * Supplies kEntityPointOnSurface and its failure message; the inherited beginExport checks the
 * type and makes the point.
 */
#include "translator/adapters/c5k_point_on_surface.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_PointOnSurface::C5K_PointOnSurface() : C5K_PointAdapter(kEntityPointOnSurface, "Could not convert Point On Surface %s.\n") {}

C5K_PointOnSurface::~C5K_PointOnSurface() = default;

}  // namespace oxTranslatorCATIA5
