#pragma once

#include "translator/adapters/c5k_curve_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a bounded polynomial curve into the B-spline through its spans,
// trimmed once more to the bounded curve.
class C5K_PolynomialCurve : public C5K_CurveAdapter {
 public:
  C5K_PolynomialCurve();
  ~C5K_PolynomialCurve() override;

 private:
  ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) override;
};

}  // namespace oxTranslatorCATIA5
