#pragma once

#include "reader/entities/c5_export_entity.h"

// An axis system produces no neutral item; its walk has no children.
class C5K_Axis : public CC5ExportEntity {
 public:
  C5K_Axis() = default;
  ~C5K_Axis() override = default;
  int beginExport() override { return 1; }
  int endExport() override { return 1; }
};
