// Offset surfaces: fitted (or their B-spline support taken over) like every
// procedural kind; only when that gives nothing, the exact offset of the
// surface below the face's chain of offsets by the chain's total distance.
#include <memory>

#include "host/model/derived_surfaces.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

constexpr int kOffsetFaceCode = 1214;

}  // namespace

ox::Reference<oxModelDefn::surface> C5K_Surface::getProcessedSurface(int32_t id) {
  return catia5Import::getImporter()->getProcessedItem(id).dynamicCast<oxModelDefn::surface>();
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildOffsetSurface(CC5GeomSurface* surface, bool trim,
                                                                    double tolerance) {
  if (!surface) return nullptr;
  if (ox::Reference<oxModelDefn::surface> fitted = convertFittedSurface(surface, true, trim, tolerance))
    return fitted;
  oxOS::AppOutputStream& out = catia5Import::getImporter()->output();
  CC5Entity* parent = surface->getParent();
  if (!parent || !isSurfaceEntityType(parent->getType())) {
    out("Error: Could not get the parent surface for Offset surface %s.\n", surface->getName());
    return nullptr;
  }
  auto* face = dynamic_cast<CC5GeomOffsetFace*>(parent);
  if (parent->getType() != kOffsetFaceCode || !face) {
    out("Error: Could not get the Offset face for Offset surface %s.\n", surface->getName());
    return nullptr;
  }
  double distance = 0.0;
  std::unique_ptr<CC5GeomSurface> base = face->getBaseSurface(&distance);
  if (!base) {
    out("Error: Could not get the parent surface for Offset surface %s.\n", surface->getName());
    return nullptr;
  }
  if (distance == 0.0) out("Warning: Offset distance is 0 for Offset surface %s.\n", surface->getName());
  ox::Reference<oxModelDefn::surface> basis = getProcessedSurface(base->getId());
  if (!basis) {
    basis = convertSurfaceGeometry(base.get(), trim, false, 0.01);
    if (basis) catia5Import::getImporter()->markProcessedID(base->getId(), basis);
  }
  if (!basis) {
    out("Could not convert the base surface for Offset surface %s.\n", surface->getName());
    return nullptr;
  }
  // The exact offset is recorded by the face adapter, never trimmed here.
  return new oxModelDefn::offset_surface(basis, distance, kSelfIntersectionUnchecked);
}

}  // namespace oxTranslatorCATIA5
