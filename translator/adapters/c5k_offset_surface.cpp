/*
 * Puts a check in front of the inherited basis conversion and registers what comes out, so that a
 * later lookup by the surface's id finds it.
 */
#include "translator/adapters/c5k_offset_surface.h"

#include <memory>

#include "reader/entities/c5_geom_bounded_surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

constexpr int kOffsetSurfaceCode = 214;

}  // namespace

C5K_OffsetSurface::C5K_OffsetSurface() : C5K_Surface(1214) {}

C5K_OffsetSurface::~C5K_OffsetSurface() = default;

ox::Reference<oxModelDefn::surface> C5K_OffsetSurface::convertBasisSurface(CC5GeomSurface* surface) {
  auto* face = dynamic_cast<CC5GeomOffsetFace*>(getEntity());
  if (!surface || !face || surface->getType() != kOffsetSurfaceCode) return nullptr;
  double distance = 0.0;
  // Only a probe: the base surface and the distance are dropped here, and the inherited conversion
  // gets the surface itself.
  if (!face->getBaseSurface(&distance)) return nullptr;
  ox::Reference<oxModelDefn::surface> converted = C5K_Surface::convertBasisSurface(surface);
  if (converted) catia5Import::getImporter()->markProcessedID(surface->getId(), converted);
  return converted;
}

}  // namespace oxTranslatorCATIA5
