#pragma once

#include "translator/adapters/c5k_group.h"

namespace oxTranslatorCATIA5 {

// Its members hand their items to the shape representation themselves.
class C5K_SurfaceGroup : public C5K_Group {
 public:
  C5K_SurfaceGroup() = default;
  ~C5K_SurfaceGroup() override = default;
};

}  // namespace oxTranslatorCATIA5
