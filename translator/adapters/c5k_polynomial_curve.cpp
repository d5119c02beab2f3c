#include "translator/adapters/c5k_polynomial_curve.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_PolynomialCurve::C5K_PolynomialCurve()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 120, {"Could not get Polynomial curve %s.\n", "Could not convert Polynomial Curve %s.\n", "Could not convert Polynomial curve %s.\n"}) {}

C5K_PolynomialCurve::~C5K_PolynomialCurve() = default;

ox::Reference<oxModelDefn::curve> C5K_PolynomialCurve::convertBasis(CC5GeomCurve* basis) {
  ox::Reference<oxModelDefn::curve> spline = buildPolynomialCurve(basis, true);
  if (!spline) return nullptr;
  // The trimmed spline is trimmed again by the same range, clamped into its
  // own domain.
  return trimSpline(spline, trimRange(basis, kEntityBoundedCurveBase + 120));
}

}  // namespace oxTranslatorCATIA5
