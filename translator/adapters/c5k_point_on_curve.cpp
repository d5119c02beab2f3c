/*
 * Supplies kEntityPointOnCurve and its failure message; the coordinates are read by the inherited
 * beginExport.
 */
#include "translator/adapters/c5k_point_on_curve.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_PointOnCurve::C5K_PointOnCurve() : C5K_PointAdapter(kEntityPointOnCurve, "Could not convert Point On Curve %s.\n") {}

C5K_PointOnCurve::~C5K_PointOnCurve() = default;

}  // namespace oxTranslatorCATIA5
