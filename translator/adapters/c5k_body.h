#pragma once

#include <utility>
#include <vector>

#include "host/base/ox_reference.h"
#include "host/model/shells.h"
#include "reader/entities/c5_export_entity.h"
#include "translator/adapters/c5k_shell_extent.h"

namespace oxTranslatorCATIA5 {

// Converts nothing itself: opens the way to the skins of a body, and keeps
// the solids its skins made facing outward, so that a later skin facing
// inward can become a void of the one that holds it.
class C5K_Body : public CC5ExportEntity {
 public:
  C5K_Body() = default;
  ~C5K_Body() override = default;
  int beginExport() override;
  int endExport() override;

  void addSolid(const ox::Reference<oxModelDefn::manifold_solid_brep>& solid, const C5K_ShellExtent& extent);
  // The first solid added whose box holds the extent's box; null when none.
  ox::Reference<oxModelDefn::manifold_solid_brep> findSolidAround(const C5K_ShellExtent& extent) const;

 private:
  std::vector<std::pair<ox::Reference<oxModelDefn::manifold_solid_brep>, C5K_ShellExtent>> solids_;
};

}  // namespace oxTranslatorCATIA5
