#pragma once

#include "translator/adapters/c5k_point_adapter.h"

namespace oxTranslatorCATIA5 {

// Converts a free point into a cartesian point of the shape representation.
class C5K_Point : public C5K_PointAdapter {
 public:
  C5K_Point();
  ~C5K_Point() override;
};

}  // namespace oxTranslatorCATIA5
