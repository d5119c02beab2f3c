#pragma once

#include "reader/entities/c5_export_entity.h"

namespace oxTranslatorCATIA5 {

// A geometrical set converts nothing itself: it opens the way to its members.
class C5K_Group : public CC5ExportEntity {
 public:
  C5K_Group() = default;
  ~C5K_Group() override = default;
  int beginExport() override { return 1; }
  int endExport() override { return 1; }
};

}  // namespace oxTranslatorCATIA5
