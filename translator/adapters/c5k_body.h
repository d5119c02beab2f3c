#pragma once

#include "reader/entities/c5_export_entity.h"

namespace oxTranslatorCATIA5 {

// Converts nothing itself: opens the way to the skins of a body.
class C5K_Body : public CC5ExportEntity {
 public:
  C5K_Body() = default;
  ~C5K_Body() override = default;
  int beginExport() override;
  int endExport() override;
};

}  // namespace oxTranslatorCATIA5
