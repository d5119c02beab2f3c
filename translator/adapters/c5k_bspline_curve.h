#pragma once

#include "translator/adapters/c5k_curve_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a bounded B-spline curve into a trimmed B-spline.
class C5K_BSplineCurve : public C5K_CurveAdapter {
 public:
  C5K_BSplineCurve();
  ~C5K_BSplineCurve() override;

 private:
  ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) override;
};

}  // namespace oxTranslatorCATIA5
