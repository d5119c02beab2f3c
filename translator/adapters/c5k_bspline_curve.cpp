/*
 * Ties the bounded B-spline type, base code plus 130, to buildBSplineCurve with trimming on; its
 * failure message sits in the second of three slots.
 */
#include "translator/adapters/c5k_bspline_curve.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_BSplineCurve::C5K_BSplineCurve()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 130, {nullptr, "Could not convert B-SPline Curve %s.\n", nullptr}) {}

C5K_BSplineCurve::~C5K_BSplineCurve() = default;

ox::Reference<oxModelDefn::curve> C5K_BSplineCurve::convertBasis(CC5GeomCurve* basis) {
  return buildBSplineCurve(basis, true);
}

}  // namespace oxTranslatorCATIA5
