/*
 * Gives the shared curve adapter its type code, kEntityBoundedCurveBase + 100, its three failure
 * messages and buildLine as the basis conversion.
 */
#include "translator/adapters/c5k_line.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_Line::C5K_Line()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 100, {"Could not get Line %s.\n", "Could not convert Line %s.\n", "Could not convert Line %s.\n"}) {}

C5K_Line::~C5K_Line() = default;

ox::Reference<oxModelDefn::curve> C5K_Line::convertBasis(CC5GeomCurve* basis) {
  return buildLine(basis, true);
}

}  // namespace oxTranslatorCATIA5
