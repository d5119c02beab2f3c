#pragma once

#include "translator/adapters/c5k_curve_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a bounded circular arc into a trimmed circle.
class C5K_Arc : public C5K_CurveAdapter {
 public:
  C5K_Arc();
  ~C5K_Arc() override;

 private:
  ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) override;
};

}  // namespace oxTranslatorCATIA5
