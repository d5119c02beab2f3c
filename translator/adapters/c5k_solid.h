#pragma once

#include "reader/entities/c5_export_entity.h"

namespace oxTranslatorCATIA5 {

// Converts nothing itself: opens the way to the bodies of a solid.
class C5K_Solid : public CC5ExportEntity {
 public:
  C5K_Solid() = default;
  ~C5K_Solid() override = default;
  int beginExport() override;
  int endExport() override;
};

}  // namespace oxTranslatorCATIA5
