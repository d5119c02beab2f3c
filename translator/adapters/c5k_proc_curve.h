#pragma once

#include "translator/adapters/c5k_curve_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a bounded procedural curve into a B-spline fitted to it.
class C5K_ProcCurve : public C5K_CurveAdapter {
 public:
  C5K_ProcCurve();
  ~C5K_ProcCurve() override;

 private:
  ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) override;
};

}  // namespace oxTranslatorCATIA5
