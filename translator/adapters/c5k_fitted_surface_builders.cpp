// The surfaces without an exact neutral form: sampled through the surface
// evaluator and fitted to B-splines, or, for the procedural kinds on a
// B-spline support, that support taken over exactly.
#include <cmath>
#include <memory>
#include <string>

#include "host/base/ox_linear.h"
#include "host/base/ox_os_output.h"
#include "host/base/ox_os_stopwatch.h"
#include "host/model/b_spline_surface.h"
#include "host/model/spline_fitting.h"
#include "host/vx/vx_compact_surface.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_surface.h"
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/adapters/c5k_surface_evaluator.h"
#include "translator/c5_fit_times.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The values of the model's enumerations that every fit carries: surface
// form and knot type not given.
constexpr int32_t kFitForm = 12;
constexpr int32_t kFitKnotType = 5;
constexpr int kRuledFaceCode = 1243;

// Times one fit, from the evaluator's box to the fitted B-spline.
class FitTimer {
 public:
  FitTimer() { watch_.start(); }
  ~FitTimer() { addFitTime(C5K_FitKind::surface, watch_.stop()); }

 private:
  oxOS::StopWatch watch_;
};

void record(CC5GeomSurface* surface, const ox::Reference<oxModelDefn::surface>& result) {
  catia5Import::getImporter()->markProcessedID(surface->getId(), result);
}

// A fit whose rows close up reports itself closed in that direction; its
// trim limits may then pass the domain's ends.
bool reportsClosed(const ox::Reference<oxModelDefn::surface>& s, bool inU) {
  if (auto spline = s.dynamicCast<oxModelDefn::b_spline_surface>())
    return (inU ? spline->getUClosed() : spline->getVClosed()) == oxModelDefn::logical::logical_true;
  return inU ? s->isClosedU() : s->isClosedV();
}

// The limits cut into the domain of s in each direction where s is open.
void clampToDomain(const ox::Reference<oxModelDefn::surface>& s, double& umin, double& umax, double& vmin,
                   double& vmax) {
  oxModelDefn::parametric_domain u, v;
  s->getUDomain(u);
  s->getVDomain(v);
  if (!reportsClosed(s, true)) {
    umin = clampToInterval(umin, u.getLow(), u.getHigh());
    umax = clampToInterval(umax, u.getLow(), u.getHigh());
  }
  if (!reportsClosed(s, false)) {
    vmin = clampToInterval(vmin, v.getLow(), v.getHigh());
    vmax = clampToInterval(vmax, v.getLow(), v.getHigh());
  }
}

// The trim limits of a surface: its own, or those of its face when it lies
// under one (all of them when faceCode is 0, else only a face of that code).
void trimLimits(CC5GeomSurface* surface, int faceCode, double& umin, double& umax, double& vmin, double& vmax) {
  CC5Entity* parent = surface->getParent();
  auto* face = dynamic_cast<CC5GeomBoundedSurface*>(parent);
  const bool fromFace =
      face && isSurfaceEntityType(parent->getType()) && (faceCode == 0 || parent->getType() == faceCode);
  umin = fromFace ? face->getUMin() : surface->getUMin();
  umax = fromFace ? face->getUMax() : surface->getUMax();
  vmin = fromFace ? face->getVMin() : surface->getVMin();
  vmax = fromFace ? face->getVMax() : surface->getVMax();
}

}  // namespace

ox::Reference<oxModelDefn::surface> C5K_Surface::fitSurface(CC5GeomSurface* surface, double tolerance) {
  if (!surface) return nullptr;
  FitTimer timer;
  oxVX::vxCompactSurface compact;
  C5K_SurfaceEvaluator evaluator(surface);
  oxOS::StopWatch watch;
  watch.start();
  const bool ok = oxModelDefn::sample_and_fit_spline_surface_to_points(evaluator, tolerance, compact, -1, -1);
  const std::string elapsed = oxOS::AppOutputStream::elapsed(watch.stop());
  oxOS::AppOutputStream& out = catia5Import::getImporter()->output();
  out(2, "Fit surface %s (type: %s) in %s\n", surface->getName(), surfaceTypeName(surface->getType()),
      elapsed.c_str());
  ox::Reference<oxModelDefn::b_spline_surface> fit =
      ok ? new oxModelDefn::b_spline_surface(compact, kFitForm, kFitKnotType, kSelfIntersectionUnchecked) : nullptr;
  if (!fit || !fit->isValid()) {
    out("Could not evaluate Surface %s.\n", surface->getName());
    return nullptr;
  }
  return fit;
}

ox::Reference<oxModelDefn::surface> C5K_Surface::fitAndTrimSurface(CC5GeomSurface* surface, double tolerance) {
  if (!surface) return nullptr;
  double umin, umax, vmin, vmax;
  trimLimits(surface, 0, umin, umax, vmin, vmax);
  return fitAndTrimToRange(surface, umin, umax, vmin, vmax, tolerance);
}

ox::Reference<oxModelDefn::surface> C5K_Surface::fitAndTrimToRange(CC5GeomSurface* surface, double umin, double umax,
                                                                   double vmin, double vmax, double tolerance) {
  ox::Reference<oxModelDefn::surface> fit = fitSurface(surface, tolerance);
  if (!fit) return nullptr;
  if (std::fabs(umin - umax) < oxLinear::epsilonTol || std::fabs(vmin - vmax) < oxLinear::epsilonTol) return fit;
  clampToDomain(fit, umin, umax, vmin, vmax);
  ox::Reference<oxModelDefn::surface> trimmed = makeRectangularTrimmedSurface(fit, umin, umax, vmin, vmax);
  return trimmed ? trimmed : fit;
}

ox::Reference<oxModelDefn::surface> C5K_Surface::convertFittedSurface(CC5GeomSurface* surface, bool useSupport,
                                                                      bool trim, double tolerance) {
  if (!surface) return nullptr;
  // A construction on a B-spline support is that support: exact, and shared
  // with every other face on it.
  if (useSupport)
    if (ox::Reference<oxModelDefn::surface> exact = convertSupportBSpline(surface, trim)) return exact;
  ox::Reference<oxModelDefn::surface> fit = trim ? fitAndTrimSurface(surface, tolerance) : fitSurface(surface, tolerance);
  if (!fit) return nullptr;
  record(surface, fit);
  return fit;
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildRuledSurface(CC5GeomSurface* surface, bool trim,
                                                                   double tolerance) {
  if (!surface) return nullptr;
  FitTimer timer;
  oxVX::vxCompactSurface compact;
  C5K_SurfaceEvaluator evaluator(surface);
  if (!oxModelDefn::fit_ruled_surface(evaluator, tolerance, compact)) return nullptr;
  ox::Reference<oxModelDefn::b_spline_surface> ruled =
      new oxModelDefn::b_spline_surface(compact, kFitForm, kFitKnotType, kSelfIntersectionUnchecked);
  if (!ruled->isValid()) return nullptr;
  ox::Reference<oxModelDefn::surface> result = ruled;
  if (trim) {
    double umin, umax, vmin, vmax;
    trimLimits(surface, kRuledFaceCode, umin, umax, vmin, vmax);
    if (std::fabs(umin - umax) >= oxLinear::epsilonTol || std::fabs(vmin - vmax) >= oxLinear::epsilonTol) {
      clampToDomain(result, umin, umax, vmin, vmax);
      if (ox::Reference<oxModelDefn::surface> trimmed = makeRectangularTrimmedSurface(result, umin, umax, vmin, vmax))
        result = trimmed;
    }
  }
  record(surface, result);
  return result;
}

}  // namespace oxTranslatorCATIA5
