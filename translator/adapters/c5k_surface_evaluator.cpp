/*
 * Fixes a sampling rectangle once, at construction, then forwards point, derivative and closure
 * queries to the reader surface. The domains handed to a fitter come from that stored rectangle,
 * so later changes to the surface's limits are not seen. The surface must be non-null and outlive
 * the evaluator.
 */
#include "translator/adapters/c5k_surface_evaluator.h"

#include <string>
#include <utility>

#include "host/base/ox_os_output.h"
#include "host/base/ox_os_stopwatch.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_surface.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

C5K_SurfaceEvaluator::C5K_SurfaceEvaluator(CC5GeomSurface* surface)
    : surface_(surface),
      umin_(surface->getUMin()),
      umax_(surface->getUMax()),
      vmin_(surface->getVMin()),
      vmax_(surface->getVMax()) {
  CC5Entity* parent = surface->getParent();
  // A parent that is not a face, by code or by cast, leaves the surface's own limits in force.
  auto* face = parent && isSurfaceEntityType(parent->getType()) ? dynamic_cast<CC5GeomBoundedSurface*>(parent)
                                                                 : nullptr;
  if (face) {
    oxOS::StopWatch watch;
    watch.start();
    // The reader may leave a part of the box written when it fails.
    double u0 = umin_, u1 = umax_, v0 = vmin_, v1 = vmax_;
    if (face->getUVRange(&u0, &u1, &v0, &v1) == 1) {
      umin_ = u0;
      umax_ = u1;
      vmin_ = v0;
      vmax_ = v1;
    }
    const std::string elapsed = oxOS::AppOutputStream::elapsed(watch.stop());
    catia5Import::getImporter()->output()(2, "Face[%d] outer loop uv bounding box in %s\n", face->getId(),
                                          elapsed.c_str());
  }
  // Reversed limits such as 5 to 2 become 2 to 5; equal ones stay an empty range.
  if (umax_ < umin_) std::swap(umin_, umax_);
  if (vmax_ < vmin_) std::swap(vmin_, vmax_);
}

bool C5K_SurfaceEvaluator::evaluate(const double uv[2], double point[3], double du[3], double dv[3],
                                    double duu[3], double dvv[3], double duv[3]) {
  double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3];
  // Locals take the reader's results first, so a failed call cannot leave the caller's arrays half
  // written.
  if (surface_->evalPoint(uv[0], uv[1], P, Du, Dv, Duu, Duv, Dvv) != 1) return false;
  for (int i = 0; i < 3; ++i) {
    point[i] = P[i];
    du[i] = Du[i];
    dv[i] = Dv[i];
    duu[i] = Duu[i];
    dvv[i] = Dvv[i];
    duv[i] = Duv[i];
  }
  return true;
}

// Any status but 1 counts as open; a narrower face box does not alter the answer.
bool C5K_SurfaceEvaluator::closedU() { return surface_->isClosedU() == 1; }

bool C5K_SurfaceEvaluator::closedV() { return surface_->isClosedV() == 1; }

}  // namespace oxTranslatorCATIA5
