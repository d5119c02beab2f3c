// The exact builders of B-spline surfaces and of the surfaces swept from a
// profile curve, members of C5K_Surface beside the analytic builders.

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "host/base/ox_linear.h"
#include "host/model/b_spline_surface.h"
#include "host/model/derived_surfaces.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "host/model/swept_surfaces.h"
#include "reader/entities/c5_geom_bspline_surface.h"
#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_procedural_surfaces.h"
#include "reader/entities/c5_geom_swept_surfaces.h"
#include "reader/entities/c5_geom_values.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The three logicals of the creation: u and v closure unknown, no
// self-intersection.
constexpr int32_t kClosureUnknown = 2;
constexpr int32_t kSelfIntersectFalse = 1;
constexpr double kZeroLength = 1e-12;

void record(CC5GeomSurface* surface, const ox::Reference<oxModelDefn::surface>& result) {
  catia5Import::getImporter()->markProcessedID(surface->getId(), result);
}

// A frame vector of a swept record that can be made a direction.
bool readAxis(int status, const double xyz[3]) {
  if (status != 1) return false;
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(xyz[i]) || isGeomMissingValue(xyz[i])) return false;
  return oxLinear::Vector(xyz).length() > kZeroLength;
}

ox::vector<double> toList(const std::vector<double>& values) {
  ox::vector<double> list;
  list.reserve(values.size());
  for (double value : values) list.append(value);
  return list;
}

ox::vector<int32_t> unitMultiplicities(size_t count) {
  ox::vector<int32_t> list;
  list.reserve(count);
  for (size_t i = 0; i < count; ++i) list.append(1);
  return list;
}

// The neutral profile of a swept record: the curve converted before under the
// profile's record, or the profile through the curve builder, then recorded.
ox::Reference<oxModelDefn::curve> convertProfile(CC5GeomCurve* profile) {
  if (!profile) return nullptr;
  catia5Import* importer = catia5Import::getImporter();
  if (ox::Reference<oxModelDefn::curve> processed = C5K_Curve::getProcessedCurve(importer, profile->getId()))
    return processed;
  ox::Reference<oxModelDefn::curve> converted = C5K_Curve::convertCurveGeometry(profile, true);
  if (converted) importer->markProcessedID(profile->getId(), converted);
  return converted;
}

}  // namespace

ox::Reference<oxModelDefn::surface> C5K_Surface::buildBSplineSurface(CC5GeomSurface* surface, bool trim) {
  auto* spline = dynamic_cast<CC5GeomBSplineSurface*>(surface);
  if (!spline) return nullptr;
  const int p = spline->getUDegree(), q = spline->getVDegree();
  // A record that cannot be read answers the null id for its degrees.
  if (p < 0 || q < 0) return nullptr;
  std::vector<double> uKnots, vKnots, poles, storedWeights;
  spline->getUKnots(uKnots);
  spline->getVKnots(vKnots);
  spline->getControlPoints(poles);
  spline->getWeights(storedWeights);
  const long long nu = static_cast<long long>(uKnots.size()) - p - 1;
  const long long nv = static_cast<long long>(vKnots.size()) - q - 1;
  if (nu < 1 || nv < 1) return nullptr;
  const size_t count = static_cast<size_t>(nu * nv);

  bool rational = spline->getRationalFlag() == 1;
  for (double weight : storedWeights)
    if (!(weight == 1.0)) rational = true;
  // The knots tell how many poles there are; a record that stores another
  // number of poles, or of weights, does not describe this surface.
  if (poles.size() != 3 * count || (rational && storedWeights.size() != count)) return nullptr;

  ox::vector<ox::Reference<oxModelDefn::cartesian_point>> points;
  points.reserve(count);
  ox::vector<double> weights;
  if (rational) weights.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    points.append(new oxModelDefn::cartesian_point(poles[3 * k], poles[3 * k + 1], poles[3 * k + 2]));
    if (rational) weights.append(storedWeights[k]);
  }
  const ox::vector<double> uList = toList(uKnots), vList = toList(vKnots);
  const ox::vector<int32_t> uMults = unitMultiplicities(uKnots.size()), vMults = unitMultiplicities(vKnots.size());
  ox::Reference<oxModelDefn::surface> built =
      rational ? oxModelDefn::create_b_spline_surface_with_knots(
                     points, weights, uMults, uList, vMults, vList, p, q, static_cast<int32_t>(nu),
                     static_cast<int32_t>(nv), kClosureUnknown, kClosureUnknown, kSelfIntersectFalse)
               : oxModelDefn::create_b_spline_surface_with_knots(
                     points, uMults, uList, vMults, vList, p, q, static_cast<int32_t>(nu), static_cast<int32_t>(nv),
                     kClosureUnknown, kClosureUnknown, kSelfIntersectFalse);
  if (!built) return nullptr;
  if (!trim) {
    record(surface, built);
    return built;
  }

  double umin = surface->getUMin(), umax = surface->getUMax();
  double vmin = surface->getVMin(), vmax = surface->getVMax();
  // A rectangle of no extent either way leaves the whole surface; one of no
  // extent in one direction only is still a piece of it.
  if (std::fabs(umin - umax) < oxLinear::epsilonTol && std::fabs(vmin - vmax) < oxLinear::epsilonTol) {
    record(surface, built);
    return built;
  }
  oxModelDefn::parametric_domain domain;
  if (!built->isClosedU()) {
    built->getUDomain(domain);
    umin = clampToInterval(umin, domain.getLow(), domain.getHigh());
    umax = clampToInterval(umax, domain.getLow(), domain.getHigh());
  }
  if (!built->isClosedV()) {
    built->getVDomain(domain);
    vmin = clampToInterval(vmin, domain.getLow(), domain.getHigh());
    vmax = clampToInterval(vmax, domain.getLow(), domain.getHigh());
  }
  ox::Reference<oxModelDefn::surface> trimmed = makeRectangularTrimmedSurface(built, umin, umax, vmin, vmax);
  ox::Reference<oxModelDefn::surface> result = trimmed ? trimmed : built;
  record(surface, result);
  return result;
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildExtrusion(CC5GeomSurface* surface, bool trim) {
  auto* extrusion = dynamic_cast<CC5GeomExtrudeSurface*>(surface);
  if (!extrusion) return nullptr;
  double d[3] = {0, 0, 0};
  if (!readAxis(extrusion->getDirection(d), d)) return nullptr;
  std::unique_ptr<CC5GeomCurve> profile = extrusion->createProfileCurve();
  ox::Reference<oxModelDefn::curve> curve = convertProfile(profile.get());
  if (!curve) return nullptr;
  oxLinear::Vector unit(d);
  const double length = unit.normalize();
  ox::Reference<oxModelDefn::vector> axis = new oxModelDefn::vector(new oxModelDefn::direction(unit), length);
  return finishExactSurface(surface, new oxModelDefn::surface_of_linear_extrusion(curve, axis), trim);
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildRevolution(CC5GeomSurface* surface, bool trim) {
  auto* revolution = dynamic_cast<CC5GeomRevolveSurface*>(surface);
  if (!revolution) return nullptr;
  double origin[3] = {0, 0, 0}, z[3] = {0, 0, 0};
  const int originStatus = revolution->getOrigin(origin);
  if (!readAxis(revolution->getZAxis(z), z) || originStatus != 1 || !std::isfinite(origin[0]) ||
      !std::isfinite(origin[1]) || !std::isfinite(origin[2]))
    return nullptr;
  std::unique_ptr<CC5GeomCurve> profile = revolution->createProfileCurve();
  ox::Reference<oxModelDefn::curve> curve = convertProfile(profile.get());
  if (!curve) return nullptr;
  oxLinear::Vector unit(z);
  unit.normalize();
  ox::Reference<oxModelDefn::surface> revolved = new oxModelDefn::surface_of_revolution(
      curve, new oxModelDefn::axis1_placement(new oxModelDefn::cartesian_point(origin),
                                              new oxModelDefn::direction(unit)));
  // The reader's revolution has the profile's parameter in u and the angle
  // in v, the neutral one the other way about.
  ox::Reference<oxModelDefn::reparametrised_surface> turned = new oxModelDefn::reparametrised_surface(revolved);
  turned->transposeSurface(true);
  ox::Reference<oxModelDefn::surface> radians = oxModelDefn::reparameteriseToRadians(turned);
  if (!radians) {
    record(surface, revolved);
    return revolved;
  }
  return finishExactSurface(surface, radians, trim);
}

ox::Reference<oxModelDefn::surface> C5K_Surface::convertSupportBSpline(CC5GeomSurface* surface, bool trim) {
  auto* procedural = dynamic_cast<CC5GeomProceduralSurface*>(surface);
  if (!procedural) return nullptr;
  std::unique_ptr<CC5GeomSurface> support = procedural->createSupportSurface();
  if (!support || support->getType() != 231) return nullptr;
  ox::Reference<oxModelDefn::surface> converted = buildBSplineSurface(support.get(), trim);
  if (converted) record(surface, converted);
  return converted;
}

}  // namespace oxTranslatorCATIA5
