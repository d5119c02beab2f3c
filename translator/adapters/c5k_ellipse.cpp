/*
 * Supplies the shared curve adapter with the code and messages of a bounded elliptical arc, and
 * builds its basis curve through buildEllipse when asked.
 */
#include "translator/adapters/c5k_ellipse.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_Ellipse::C5K_Ellipse()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 102, {nullptr, "Could not convert Elliptical Arc %s.\n", "Could not convert Ellipse %s.\n"}) {}

C5K_Ellipse::~C5K_Ellipse() = default;

ox::Reference<oxModelDefn::curve> C5K_Ellipse::convertBasis(CC5GeomCurve* basis) {
  return buildEllipse(basis, true);
}

}  // namespace oxTranslatorCATIA5
