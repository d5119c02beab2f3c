#pragma once

#include "translator/adapters/c5k_curve_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a bounded elliptical arc into a trimmed ellipse.
class C5K_Ellipse : public C5K_CurveAdapter {
 public:
  C5K_Ellipse();
  ~C5K_Ellipse() override;

 private:
  ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) override;
};

}  // namespace oxTranslatorCATIA5
