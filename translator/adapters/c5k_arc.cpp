/*
 * Ties the bounded arc type, base code plus 101, to buildCircle with trimming on, so the parent's
 * range bounds the circle.
 */
#include "translator/adapters/c5k_arc.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_Arc::C5K_Arc()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 101, {nullptr, nullptr, "Could not convert Arc %s.\n"}) {}

C5K_Arc::~C5K_Arc() = default;

ox::Reference<oxModelDefn::curve> C5K_Arc::convertBasis(CC5GeomCurve* basis) {
  return buildCircle(basis, true);
}

}  // namespace oxTranslatorCATIA5
