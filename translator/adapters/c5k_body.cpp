/*
 * Lets the walk into an entity only when its type is kEntityBody, and stores solids with their
 * extents in order of arrival. findSolidAround scans in that same order, so among nested solids
 * the earliest added one wins.
 */
#include "translator/adapters/c5k_body.h"

#include "host/vx/vx_distance_tolerance.h"
#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

int C5K_Body::beginExport() { return getEntity() && getEntity()->getType() == kEntityBody ? 1 : 0; }

int C5K_Body::endExport() { return getEntity() ? 1 : 0; }

void C5K_Body::addSolid(const ox::Reference<oxModelDefn::manifold_solid_brep>& solid, const C5K_ShellExtent& extent) {
  if (solid) solids_.emplace_back(solid, extent);
}

ox::Reference<oxModelDefn::manifold_solid_brep> C5K_Body::findSolidAround(const C5K_ShellExtent& extent) const {
  for (const auto& solid : solids_)
    if (solid.second.contains(extent, VXI_getDistanceTolerance())) return solid.first;
  return nullptr;
}

}  // namespace oxTranslatorCATIA5
