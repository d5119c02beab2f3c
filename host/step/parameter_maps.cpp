/*
 * Works out the linear map from the model's parameters to those of the STEP curve or surface
 * written. stepCurveMap and stepSurfaceMap walk down through reparametrised and bounded wrappers
 * to the basis and compose the maps on the way back up. A swept surface takes the map of one of
 * its parameters from stepCurveMap on its curve. Factors from degrees to radians enter at the
 * bottom of that walk.
 */
#include "host/step/parameter_maps.h"

#include <cmath>

#include "host/base/ox_linear.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/model/derived_surfaces.h"
#include "host/model/swept_surfaces.h"

namespace cv5step {

namespace {

constexpr double kRadiansPerDegree = oxLinear::pi / 180.0;

}  // namespace

CurveParameterMap stepCurveMap(const oxModelDefn::curve& c) {
  if (const auto* r = dynamic_cast<const oxModelDefn::reparametrised_curve*>(&c)) {
    if (!r->getBasisCurve()) return {&c};
    CurveParameterMap inner = stepCurveMap(*r->getBasisCurve());
    // toBasis is linear, so its values at 0 and 1 give offset and scale. For toBasis(t) = 2 t + 30
    // on a circle they are 30 and 2, and the result is scale pi / 90 and offset pi / 6.
    double offset = r->toBasis(0.0);
    double scale = r->toBasis(1.0) - offset;
    // The offset goes first because it needs inner.scale before the next line multiplies it.
    inner.offset = inner.scale * offset + inner.offset;
    inner.scale *= scale;
    return inner;
  }
  // A trimmed piece is written in its basis's parameter.
  if (const auto* t = dynamic_cast<const oxModelDefn::trimmed_curve*>(&c)) {
    if (!t->getBasisCurve()) return {&c};
    CurveParameterMap inner = stepCurveMap(*t->getBasisCurve());
    return {&c, inner.scale, inner.offset};
  }
  if (dynamic_cast<const oxModelDefn::circle*>(&c) || dynamic_cast<const oxModelDefn::ellipse*>(&c)) {
    return {&c, kRadiansPerDegree, 0.0};
  }
  return {&c};
}

SurfaceParameterMap stepSurfaceMap(const oxModelDefn::surface& s) {
  SurfaceParameterMap map;
  map.written = &s;
  if (const auto* r = dynamic_cast<const oxModelDefn::reparametrised_surface*>(&s)) {
    if (!r->getBasisSurface()) return map;
    SurfaceParameterMap inner = stepSurfaceMap(*r->getBasisSurface());
    // Native parameters of r: a = su u + ou, b = sv v + ov; the basis sees
    // (a, b), or (b, a) when r transposes.
    auto mu = r->getUMap(), mv = r->getVMap();
    double own[2][2] = {{mu.scale, 0.0}, {0.0, mv.scale}};
    double ownOffset[2] = {mu.offset, mv.offset};
    if (r->isTransposed()) {
      // After the swap the first row is (0, mv.scale): the basis's first parameter is then taken
      // from v.
      std::swap(own[0], own[1]);
      std::swap(ownOffset[0], ownOffset[1]);
    }
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) map.m[i][j] = inner.m[i][0] * own[0][j] + inner.m[i][1] * own[1][j];
      map.c[i] = inner.m[i][0] * ownOffset[0] + inner.m[i][1] * ownOffset[1] + inner.c[i];
    }
    map.written = inner.written;
    return map;
  }
  // Surfaces over a basis surface are written in the basis's parameters.
  const oxModelDefn::surface* basis = nullptr;
  if (const auto* o = dynamic_cast<const oxModelDefn::offset_surface*>(&s)) basis = o->getBasisSurface().get();
  if (const auto* t = dynamic_cast<const oxModelDefn::rectangular_trimmed_surface*>(&s)) basis = t->getBasisSurface().get();
  if (const auto* b = dynamic_cast<const oxModelDefn::curve_bounded_surface*>(&s)) basis = b->getBasisSurface().get();
  if (basis) {
    map = stepSurfaceMap(*basis);
    // The recursion set written to the entity of the basis, but s itself is written here, so only
    // the numbers are taken over.
    map.written = &s;
    return map;
  }
  // A swept surface follows the parameter of its curve as written.
  if (const auto* x = dynamic_cast<const oxModelDefn::surface_of_linear_extrusion*>(&s)) {
    if (x->getSweptCurve()) {
      CurveParameterMap c = stepCurveMap(*x->getSweptCurve());
      map.m[0][0] = c.scale;
      map.c[0] = c.offset;
    }
    return map;
  }
  if (const auto* r = dynamic_cast<const oxModelDefn::surface_of_revolution*>(&s)) {
    if (r->getSweptCurve()) {
      CurveParameterMap c = stepCurveMap(*r->getSweptCurve());
      map.m[1][1] = c.scale;
      map.c[1] = c.offset;
    }
    // The u of a revolution is its angle, in degrees whatever the curve is; v follows the curve.
    map.m[0][0] = kRadiansPerDegree;
    return map;
  }
  if (s.isUAngular()) map.m[0][0] = kRadiansPerDegree;
  if (s.isVAngular()) map.m[1][1] = kRadiansPerDegree;
  return map;
}

bool SurfaceParameterMap::isIdentity() const {
  const double e = 1e-12;
  return std::fabs(m[0][0] - 1.0) <= e && std::fabs(m[1][1] - 1.0) <= e && std::fabs(m[0][1]) <= e &&
         std::fabs(m[1][0]) <= e && std::fabs(c[0]) <= e && std::fabs(c[1]) <= e;
}

}  // namespace cv5step
