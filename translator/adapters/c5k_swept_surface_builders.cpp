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
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/adapters/c5k_turned_curve.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The u and v closure that the creation is given: unknown.
constexpr int32_t kClosureUnknown = 2;
constexpr double kZeroLength = 1e-12;
// Relative to the size of the point: rounding, not geometry.
constexpr double kSameSurfaceTolerance = 1e-9;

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

ox::Reference<oxModelDefn::surface> revolve(const ox::Reference<oxModelDefn::curve>& profile, const double origin[3],
                                            const oxLinear::Vector& axis) {
  return new oxModelDefn::surface_of_revolution(
      profile, new oxModelDefn::axis1_placement(new oxModelDefn::cartesian_point(origin),
                                                new oxModelDefn::direction(axis)));
}

// The revolution in the reader's parameters: the profile's parameter in u
// and the angle in v (the neutral one has them the other way about), in
// radians from the angle at which the revolution's profile stands.
ox::Reference<oxModelDefn::surface> inReaderAngles(const ox::Reference<oxModelDefn::surface>& revolved,
                                                   double profileAngle) {
  ox::Reference<oxModelDefn::reparametrised_surface> turned = new oxModelDefn::reparametrised_surface(revolved);
  turned->transposeSurface(true);
  if (profileAngle == 0) return oxModelDefn::reparameteriseToRadians(turned);
  oxModelDefn::parametric_domain degrees;
  turned->getVDomain(degrees);
  ox::Reference<oxModelDefn::reparametrised_surface> radians = new oxModelDefn::reparametrised_surface(turned);
  radians->mapVDomain(degrees.getLow(), degrees.getHigh(), profileAngle + oxLinear::toRadians(degrees.getLow()),
                      profileAngle + oxLinear::toRadians(degrees.getHigh()));
  return radians;
}

// Whether the neutral surface stands where the reader's does, at points
// across its angles [vmin, vmax].
bool sameSurface(CC5GeomSurface& reader, const oxModelDefn::surface& neutral, double vmin, double vmax) {
  const double umin = reader.getUMin(), umax = reader.getUMax();
  if (!std::isfinite(umin) || !std::isfinite(umax)) return false;
  for (double fu : {0.25, 0.75})
    for (double fv : {0.0, 0.5, 1.0}) {
      const double u = umin + fu * (umax - umin), v = vmin + fv * (vmax - vmin);
      double P[3];
      oxLinear::Point q;
      if (reader.evalPoint(u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr) != 1 || !neutral.evalPoint(u, v, q))
        return false;
      const oxLinear::Point p(P[0], P[1], P[2]);
      if (oxLinear::distance(p, q) > kSameSurfaceTolerance * (1 + oxLinear::distance(p, oxLinear::Point()))) return false;
    }
  return true;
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
                     static_cast<int32_t>(nv), kClosureUnknown, kClosureUnknown, kSelfIntersectionUnchecked)
               : oxModelDefn::create_b_spline_surface_with_knots(
                     points, uMults, uList, vMults, vList, p, q, static_cast<int32_t>(nu), static_cast<int32_t>(nv),
                     kClosureUnknown, kClosureUnknown, kSelfIntersectionUnchecked);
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
  ox::Reference<oxModelDefn::surface> revolved = revolve(curve, origin, unit);
  ox::Reference<oxModelDefn::surface> radians = inReaderAngles(revolved, 0);
  if (!radians) {
    record(surface, revolved);
    return revolved;
  }
  // The seam of the surface written runs along its profile. The faces of a
  // revolution short of a turn lie within its angles, and those that end on
  // the profile would have their boundary on the seam, where a curve in
  // space does not tell on which side its face lies: the surface is written
  // with its profile turned to the middle of the angles it leaves out (half
  // a turn back from the middle of its own, so that those run from the seam
  // within the surface's first turn), its angle carried back onto the
  // reader's, when the turned surface is the reader's.
  const double vmin = surface->getVMin(), vmax = surface->getVMax();
  if (revolution->isClosedV() == 0 && std::isfinite(vmin) && std::isfinite(vmax) && vmin < vmax) {
    const double seam = (vmin + vmax) / 2 - oxLinear::pi;
    ox::Reference<oxModelDefn::curve> turnedProfile = turnCurve(curve, oxLinear::Point(origin), unit, seam);
    ox::Reference<oxModelDefn::surface> moved = turnedProfile ? inReaderAngles(revolve(turnedProfile, origin, unit), seam)
                                                              : nullptr;
    if (moved && sameSurface(*surface, *moved, vmin, vmax)) radians = moved;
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
