#pragma once

#include "translator/adapters/c5k_group.h"

namespace oxTranslatorCATIA5 {

// Opens the way to the solids of a solid group.
class C5K_SolidGroup : public C5K_Group {
 public:
  C5K_SolidGroup() = default;
  ~C5K_SolidGroup() override = default;
  int beginExport() override;
  int endExport() override;
};

}  // namespace oxTranslatorCATIA5
