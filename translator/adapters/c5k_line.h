#pragma once

#include "translator/adapters/c5k_curve_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a bounded line into a trimmed line.
class C5K_Line : public C5K_CurveAdapter {
 public:
  C5K_Line();
  ~C5K_Line() override;

 private:
  ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) override;
};

}  // namespace oxTranslatorCATIA5
