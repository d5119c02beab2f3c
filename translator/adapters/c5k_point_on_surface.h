#pragma once

#include "translator/adapters/c5k_point_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a point on a surface into a cartesian point of the shape representation.
class C5K_PointOnSurface : public C5K_PointAdapter {
 public:
  C5K_PointOnSurface();
  ~C5K_PointOnSurface() override;
};

}  // namespace oxTranslatorCATIA5
