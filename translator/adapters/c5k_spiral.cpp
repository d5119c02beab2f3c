#include "translator/adapters/c5k_spiral.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

namespace {
// The distance within which fits follow the reader's curve.
constexpr double kFitTolerance = 0.01;
}  // namespace

C5K_Spiral::C5K_Spiral()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 105, {"Could not get Spiral %s.\n", "Could not convert Spiral %s.\n", "Could not convert Spiral curve %s.\n"}) {}

C5K_Spiral::~C5K_Spiral() = default;

ox::Reference<oxModelDefn::curve> C5K_Spiral::convertBasis(CC5GeomCurve* basis) {
  return buildSpiral(basis, true, kFitTolerance);
}

}  // namespace oxTranslatorCATIA5
