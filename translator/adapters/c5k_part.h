#pragma once

#include "reader/entities/c5_export_entity.h"

namespace oxTranslatorCATIA5 {

// Converts nothing itself: opens the way to the top-level entities of a part.
class C5K_Part : public CC5ExportEntity {
 public:
  C5K_Part() = default;
  ~C5K_Part() override = default;
  int beginExport() override;
  int endExport() override;
};

}  // namespace oxTranslatorCATIA5
