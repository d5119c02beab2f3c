#pragma once

#include "translator/adapters/c5k_point_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a point on a curve into a cartesian point of the shape representation.
class C5K_PointOnCurve : public C5K_PointAdapter {
 public:
  C5K_PointOnCurve();
  ~C5K_PointOnCurve() override;
};

}  // namespace oxTranslatorCATIA5
