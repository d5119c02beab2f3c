/*
 * Builds host curves from reader curves and hands finished items to the parent's adapter.
 * convertCurveGeometry picks a builder by the curve's type code: lines, conics and splines are
 * rebuilt from their own data, while spirals and procedural curves are sampled through
 * C5K_CurveEvaluator and fitted. When trimming is asked for, trimRange takes the range from the
 * bounded parent, so the curve must be linked to that parent beforehand. Fits made by
 * fitCurveGeometry are registered untrimmed under the basis curve's id, which lets later trims
 * share one fit. A builder that fails returns null.
 */
#include "translator/adapters/c5k_curve.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/base/ox_os_output.h"
#include "host/base/ox_os_stopwatch.h"
#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/points.h"
#include "host/model/representation.h"
#include "host/model/spline_fitting.h"
#include "host/vx/vx_compact_spline.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_analytic_curves.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_spline_curves.h"
#include "reader/entities/c5_geom_values.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_loop.h"
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/c5_fit_times.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// These are types of the bounded parent, not of the basis curve. The basis reports the bare code,
// so a circle of type 101 is expected under a parent of type kEntityBoundedCurveBase + 101.
constexpr int kLineEntity = kEntityBoundedCurveBase + 100;
constexpr int kCircleEntity = kEntityBoundedCurveBase + 101;
constexpr int kEllipseEntity = kEntityBoundedCurveBase + 102;
constexpr int kPolynomialEntity = kEntityBoundedCurveBase + 120;
constexpr int kBSplineEntity = kEntityBoundedCurveBase + 130;
// Any bounded parent's range trims a fitted curve.
constexpr int kAnyCurveEntity = 0;

oxLinear::Vector toVector(const double v[3]) { return {v[0], v[1], v[2]}; }

// Turns an invalid trimmed curve into null, so callers have one failure value to test and never
// pass on a piece the host rejects.
ox::Reference<oxModelDefn::curve> trimmed(const ox::Reference<oxModelDefn::curve>& basis, const C5K_TrimRange& r) {
  ox::Reference<oxModelDefn::trimmed_curve> piece = new oxModelDefn::trimmed_curve(basis, r.t0, r.t1, r.sense);
  if (!piece->isValid()) return nullptr;
  return piece;
}

}  // namespace

// Expects a full entity type with the base included, unlike curveTypeName, which takes the bare
// code. Passing a bare 101 here would subtract the base from it and miss the circle case.
bool isCurveEntityType(int code) {
  switch (code - kEntityBoundedCurveBase) {
    case 100:
    case 101:
    case 102:
    case 105:
    case 110:
    case 120:
    case 130:
      return true;
    default:
      return false;
  }
}

// Used for messages only. Edge codes from 150 up have no name here and print as "Unknown",
// although convertCurveGeometry accepts several of them.
const char* curveTypeName(int code) {
  switch (code) {
    case 100:
      return "Line";
    case 101:
      return "Circular Arc";
    case 102:
      return "Elliptical Arc";
    case 105:
      return "Spiral Curve";
    case 110:
      return "Procedural Curve";
    case 120:
      return "Polynomial Curve";
    case 130:
      return "BSpline Curve";
    default:
      return "Unknown";
  }
}

// The comparison is strict: a difference equal to the tolerance is not near, and with a tolerance
// of 0 not even equal values are.
bool isNear(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

double clampToRange(double value, const oxLinear::Range1d& range) {
  if (value < range.low) return range.low;
  if (value > range.high) return range.high;
  return value;
}

C5K_Curve::C5K_Curve() = default;
C5K_Curve::~C5K_Curve() = default;

ox::Reference<oxModelDefn::curve> C5K_Curve::convertCurveGeometry(CC5GeomCurve* curve, bool trim) {
  if (!curve) return nullptr;
  switch (curve->getType()) {
    case 100:
      return buildLine(curve, trim);
    case 101:
      return buildCircle(curve, trim);
    case 102:
      return buildEllipse(curve, trim);
    case 105:
      return buildSpiral(curve, trim, 0.01);
    case 110:
      return buildProceduralCurve(curve, trim, 0.01);
    case 120:
      return buildPolynomialCurve(curve, trim);
    case 130:
      return buildBSplineCurve(curve, trim);
    case 150:
      return buildEdgeLine(curve);
    case 151:
      return buildEdgeArc(curve);
    case 152:
      return buildEdgeEllipse(curve);
    case 153:
      return buildEdgeParabola(curve);
    case 154:
      return buildEdgeHyperbola(curve);
    case 155:
      return buildEquationalEdge(curve, 0.01);
    case 160:
      return buildEdgePolynomialCurve(curve);
    case 170:
      return buildEdgeBSplineCurve(curve);
    default:
      return nullptr;
  }
}

// Starts from the curve's own range and replaces it only if the parent is a bounded curve of the
// expected type with both ends known; otherwise the sense keeps its default as well. The curve
// itself must not be null.
C5K_TrimRange C5K_Curve::trimRange(CC5GeomCurve* curve, int expectedType) {
  C5K_TrimRange range;
  range.t0 = curve->getStartParam();
  range.t1 = curve->getEndParam();
  CC5Entity* parent = curve->getParent();
  if (!parent || !isCurveEntityType(parent->getType())) return range;
  if (expectedType != kAnyCurveEntity && parent->getType() != expectedType) return range;
  auto* bounded = dynamic_cast<CC5GeomBoundedCurve*>(parent);
  if (!bounded) return range;
  double t0 = bounded->getStartParam();
  double t1 = bounded->getEndParam();
  // An end the reader could not locate keeps the basis's own range.
  if (isGeomMissingValue(t0) || isGeomMissingValue(t1)) return range;
  // Both ends may be rewritten here, so the sense has to be worked out afterwards. Ends of 5 and 2
  // give a false sense and stay in that order; equal ends give true.
  bounded->adjustParamRange(&t0, &t1);
  range.t0 = t0;
  range.t1 = t1;
  range.sense = !(t0 > t1);
  return range;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildLine(CC5GeomCurve* curve, bool trim) {
  auto* line = dynamic_cast<CC5GeomLine*>(curve);
  if (!line) return nullptr;
  double O[3], D[3];
  if (line->getOrigin(O) != 1 || line->getDirection(D) != 1) return nullptr;
  // The reader's D already carries the speed, so the neutral line keeps the
  // reader's parameter.
  oxLinear::Vector U = toVector(D);
  // The length must be read before normalize overwrites U. For D = (0, 3, 4) the direction becomes
  // (0, 0.6, 0.8) and the vector's magnitude 5, so parameter 2 still lies 10 units from the
  // origin.
  double length = U.length();
  U.normalize();
  ox::Reference<oxModelDefn::curve> neutral = new oxModelDefn::line(
      new oxModelDefn::cartesian_point(O), new oxModelDefn::vector(new oxModelDefn::direction(U), length));
  if (!trim) return neutral;
  return trimmed(neutral, trimRange(curve, kLineEntity));
}

// Passes the range on unchanged, in radians, since reparametriseConic gives the circle a radian
// parameter. Frame data that cannot be read, or a frame that yields no placement, gives null.
ox::Reference<oxModelDefn::curve> C5K_Curve::buildCircle(CC5GeomCurve* curve, bool trim) {
  auto* arc = dynamic_cast<CC5GeomCircularArc*>(curve);
  if (!arc) return nullptr;
  double C[3], X[3], Y[3];
  if (arc->getCenter(C) != 1 || arc->getXAxis(X) != 1 || arc->getYAxis(Y) != 1) return nullptr;
  C5K_TrimRange range = trimRange(curve, kCircleEntity);
  ox::Reference<oxModelDefn::axis2_placement_3d> placement = createPlacementFromFrame(C, X, Y);
  if (!placement) return nullptr;
  return reparametriseConic(new oxModelDefn::circle(placement, arc->getRadius()), range.t0, range.t1, trim,
                            range.sense);
}

// Follows the same course as buildCircle, with two semi-axes in place of the radius and
// kEllipseEntity as the parent type whose range counts.
ox::Reference<oxModelDefn::curve> C5K_Curve::buildEllipse(CC5GeomCurve* curve, bool trim) {
  auto* arc = dynamic_cast<CC5GeomEllipticalArc*>(curve);
  if (!arc) return nullptr;
  double C[3], X[3], Y[3];
  if (arc->getCenter(C) != 1 || arc->getXAxis(X) != 1 || arc->getYAxis(Y) != 1) return nullptr;
  C5K_TrimRange range = trimRange(curve, kEllipseEntity);
  ox::Reference<oxModelDefn::axis2_placement_3d> placement = createPlacementFromFrame(C, X, Y);
  if (!placement) return nullptr;
  return reparametriseConic(new oxModelDefn::ellipse(placement, arc->getSemiAxisX(), arc->getSemiAxisY()),
                            range.t0, range.t1, trim, range.sense);
}

// The host conic runs in degrees while t0 and t1 are in radians, so the conic is wrapped in a
// curve whose parameter is in radians before any trimming. With the full 0 to 360 domain, a trim
// from 0 to 3.14159 thus covers about 0 to 180 degrees of the conic. Trimming the bare conic would
// take those numbers as degrees.
ox::Reference<oxModelDefn::curve> C5K_Curve::reparametriseConic(const ox::Reference<oxModelDefn::conic>& conic,
                                                                double t0, double t1, bool trim, bool sense) {
  if (!conic) return nullptr;
  oxModelDefn::parametric_domain domain;
  conic->getParametricDomain(domain);
  double d0 = domain.getLow(), d1 = domain.getHigh();
  ox::Reference<oxModelDefn::reparametrised_curve> rc = new oxModelDefn::reparametrised_curve(conic);
  // The full turn maps onto exactly 2 pi, not the rounded product of 360 and pi/180.
  if (domain.isPeriodic() && d0 == 0.0 && d1 == 360.0)
    rc->mapDomain(0.0, 360.0, 0.0, 6.283185307179586);
  else
    rc->mapDomain(d0, d1, oxLinear::toRadians(d0), oxLinear::toRadians(d1));
  if (!trim) return rc;
  return trimmed(rc, {t0, t1, sense});
}

ox::Reference<oxModelDefn::curve> C5K_Curve::trimSpline(const ox::Reference<oxModelDefn::curve>& spline,
                                                        C5K_TrimRange range) {
  oxModelDefn::parametric_domain domain;
  spline->getParametricDomain(domain);
  if (!domain.isPeriodic()) {
    range.t0 = clampToRange(range.t0, domain.getRange());
    range.t1 = clampToRange(range.t1, domain.getRange());
  }
  // Ends this close together leave no piece to cut, so the spline is returned whole. The test
  // comes after clamping because clamping can bring the ends together.
  if (std::fabs(range.t0 - range.t1) < oxLinear::epsilonTol) return spline;
  return trimmed(spline, range);
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildPolynomialCurve(CC5GeomCurve* curve, bool trim) {
  auto* polynomial = dynamic_cast<CC5GeomPolynomialCurve*>(curve);
  if (!polynomial) return nullptr;
  int spans = curve->getSpanCount();
  if (spans <= 0) return nullptr;
  bool closed = curve->isClosed() == 1;
  int degree = polynomial->getDegree();
  ox::vector<double> parameters;
  ox::vector<oxLinear::Point> points;
  ox::vector<oxLinear::Vector> first, second;
  // Span i + 1 starts where span i ends, so the starts of spans 1 .. n + 1
  // are every boundary, the last one the curve's end.
  for (int i = 1; i <= spans + 1; ++i) {
    // Spans are numbered from 1 and 0.0 is the start within the span. Three spans therefore give
    // four boundaries, i = 1 to 4.
    double t = curve->spanToCurveParam(0.0, i);
    double P[3], D1[3], D2[3];
    // A boundary that cannot be evaluated is left out of all four lists at once, which keeps
    // parameters, points and derivatives matched by index.
    if (curve->evalPoint(t, P, D1, D2) != 1) continue;
    parameters.append(t);
    points.append(oxLinear::Point(P[0], P[1], P[2]));
    first.append(toVector(D1));
    second.append(toVector(D2));
  }
  ox::Reference<oxModelDefn::curve> spline = oxModelDefn::create_b_spline_curve_interpolating_points_derivatives(
      degree, closed, 3, points, first, second, parameters, kSelfIntersectionUnchecked);
  if (!spline) return nullptr;
  if (!trim) return spline;
  return trimSpline(spline, trimRange(curve, kPolynomialEntity));
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildBSplineCurve(CC5GeomCurve* curve, bool trim) {
  auto* bspline = dynamic_cast<CC5GeomBSplineCurve*>(curve);
  if (!bspline) return nullptr;
  int degree = bspline->getDegree();
  // A periodic curve is passed to the host as closed, even if the reader does not report it
  // closed.
  bool closed = curve->isClosed() == 1 || curve->isPeriodic() == 1;
  std::vector<double> storedKnots, storedPoles, storedWeights;
  bspline->getKnots(storedKnots);
  bspline->getControlPoints(storedPoles);
  bspline->getWeights(storedWeights);
  // Stored knots go over one by one: a repeated knot stays repeated entries.
  ox::vector<double> knots;
  ox::vector<int32_t> multiplicities;
  // Each stored knot gets multiplicity 1, so 0, 0, 0, 0, 1, 1, 1, 1 goes over as eight entries and
  // not as two knots of multiplicity 4. Both lists must stay the same length.
  for (double k : storedKnots) {
    knots.append(k);
    multiplicities.append(1);
  }
  bool rational = bspline->isRational() == 1;
  ox::vector<double> weights;
  for (double w : storedWeights) {
    weights.append(w);
    // One weight other than 1 is enough to choose the rational form, even when the reader's flag
    // says otherwise; without this the weights would be dropped.
    if (w != 1.0) rational = true;
  }
  ox::vector<ox::Reference<oxModelDefn::cartesian_point>> points;
  // Poles are stored flat as x, y, z. Testing i + 2 keeps the reads inside the array, so seven
  // numbers give two points and the odd one is ignored.
  for (size_t i = 0; i + 2 < storedPoles.size(); i += 3)
    points.append(new oxModelDefn::cartesian_point(storedPoles[i], storedPoles[i + 1], storedPoles[i + 2]));
  ox::Reference<oxModelDefn::curve> spline =
      rational ? oxModelDefn::create_b_spline_curve_with_knots(points, weights, multiplicities, knots, degree, closed,
                                                               kSelfIntersectionUnchecked)
               : oxModelDefn::create_b_spline_curve_with_knots(points, multiplicities, knots, degree, closed,
                                                               kSelfIntersectionUnchecked);
  if (!spline) return nullptr;
  if (!trim) return spline;
  return trimSpline(spline, trimRange(curve, kBSplineEntity));
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildSpiral(CC5GeomCurve* curve, bool trim, double tolerance) {
  return fitCurveGeometry(curve, trim, tolerance);
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildProceduralCurve(CC5GeomCurve* curve, bool trim, double tolerance) {
  if (!curve) return nullptr;
  // A curve without spans is reported and turned away here, before a costly fit is tried on it.
  if (curve->getSpanCount() == 0) {
    catia5Import::getImporter()->output()("Procedural curve %s has 0 segments!.\n", curve->getName());
    return nullptr;
  }
  return fitCurveGeometry(curve, trim, tolerance);
}

// Samples the whole basis curve through the evaluator and returns an untrimmed spline. It neither
// looks up nor registers anything, so each call fits anew; fitCurveGeometry adds the reuse.
ox::Reference<oxModelDefn::curve> C5K_Curve::fitCurve(CC5GeomCurve* curve, double tolerance) {
  if (!curve) return nullptr;
  oxVX::vxCompactSpline spline;
  C5K_CurveEvaluator evaluator(curve);
  oxOS::StopWatch watch;
  watch.start();
  bool ok = oxModelDefn::sample_and_fit_spline_curve_to_points(evaluator, tolerance, spline);
  const double seconds = watch.stop();
  // The time is recorded before the result is tested, so failed fits count in the totals too.
  addFitTime(C5K_FitKind::curve, seconds);
  std::string elapsed = oxOS::AppOutputStream::elapsed(seconds);
  oxOS::AppOutputStream& out = catia5Import::getImporter()->output();
  out(1, "Fit curve %s (type: %s) in %s\n", curve->getName(), curveTypeName(curve->getType()), elapsed.c_str());
  if (!ok) {
    out("Could not evaluate Curve %s.\n", curve->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::b_spline_curve> fit =
      new oxModelDefn::b_spline_curve(spline, 7, 5, kSelfIntersectionUnchecked);
  if (!fit->isValid()) {
    out("Could not evaluate Curve %s.\n", curve->getName());
    return nullptr;
  }
  return fit;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::trimFit(CC5GeomCurve* curve, const ox::Reference<oxModelDefn::curve>& fit,
                                                     const C5K_TrimRange& range) {
  ox::Reference<oxModelDefn::curve> piece = trimmed(fit, range);
  if (!piece) catia5Import::getImporter()->output()("Could not evaluate Curve %s.\n", curve->getName());
  return piece;
}

// Fits afresh on each call and trims to the given ends, bypassing the importer's registered items.
// A failed fit has already been reported by fitCurve, and a failed trim by trimFit.
ox::Reference<oxModelDefn::curve> C5K_Curve::trimFittedCurve(CC5GeomCurve* curve, double t0, double t1, bool sense,
                                                             double tolerance) {
  ox::Reference<oxModelDefn::curve> fit = fitCurve(curve, tolerance);
  if (!fit) return nullptr;
  return trimFit(curve, fit, {t0, t1, sense});
}

ox::Reference<oxModelDefn::curve> C5K_Curve::fitAndTrimCurve(CC5GeomCurve* curve, double tolerance) {
  if (!curve) return nullptr;
  C5K_TrimRange range = trimRange(curve, kAnyCurveEntity);
  return trimFittedCurve(curve, range.t0, range.t1, range.sense, tolerance);
}

// Reuses the curve registered under this id if there is one, whatever tolerance it was made with,
// and otherwise fits and registers one.
ox::Reference<oxModelDefn::curve> C5K_Curve::fitCurveGeometry(CC5GeomCurve* curve, bool trim, double tolerance) {
  if (!curve) return nullptr;
  catia5Import* importer = catia5Import::getImporter();
  int32_t id = curve->getId();
  ox::Reference<oxModelDefn::curve> fit = getProcessedCurve(importer, id);
  if (!fit) {
    fit = fitCurve(curve, tolerance);
    if (!fit) return nullptr;
    // The fit is registered before trimming. Registering a trimmed piece instead would hand its
    // limits to the next user of the same basis.
    importer->markProcessedID(id, fit);
  }
  if (!trim) return fit;
  return trimFit(curve, fit, trimRange(curve, kAnyCurveEntity));
}

// An id registered with an item that is not a curve gives null, just like an id with no item, so
// fitCurveGeometry then makes its own fit.
ox::Reference<oxModelDefn::curve> C5K_Curve::getProcessedCurve(catia5Import* importer, int32_t id) {
  if (!importer) return nullptr;
  return importer->getProcessedItem(id).dynamicCast<oxModelDefn::curve>();
}

ox::Reference<oxModelDefn::geometric_representation_item> C5K_Curve::getProcessedItem(catia5Import* importer,
                                                                                      int32_t id) {
  if (!importer) return nullptr;
  return importer->getProcessedItem(id).dynamicCast<oxModelDefn::geometric_representation_item>();
}

// Returns 0 when the item, the entity or its parent is null. A parent without an adapter, or of a
// type not listed below, still gives 1, since there is nobody to hand the item to.
int C5K_Curve::addToParent(const ox::Reference<oxModelDefn::geometric_representation_item>& item) {
  CC5Entity* entity = getEntity();
  if (!item || !entity) return 0;
  // Outside a loop the orientation is 0, so the sense is true.
  auto* bounded = dynamic_cast<CC5GeomBoundedCurve*>(entity);
  // Only an orientation of -1 reverses the sense; an entity that is not a bounded curve counts as
  // forward.
  bool sense = !bounded || bounded->getOrientationInLoop() != -1;
  CC5Entity* parent = entity->getParent();
  if (!parent) return 0;
  CC5ExportEntity* hook = parent->getExportEntity();
  if (!hook) return 1;
  switch (parent->getType()) {
    case kEntityCurveGroup: {
      ox::Reference<oxModelDefn::shape_representation> rep = catia5Import::getImporter()->getShapeRepresentation();
      // The presence test keeps an item that arrives more than once from being listed twice in the
      // representation.
      if (rep && !rep->isItemPresent(item)) rep->addItem(item);
      break;
    }
    case kEntityCompositeCurve:
      if (auto* composite = dynamic_cast<C5K_CompositeCurve*>(hook)) composite->addSegment(item, sense);
      break;
    case kEntityLoop:
      if (auto* loop = dynamic_cast<C5K_Loop*>(hook)) loop->addLoopEdge(entity, item.dynamicCast<oxModelDefn::curve>(), sense);
      break;
    default:
      // The members of other containers are handed nowhere.
      break;
  }
  return 1;
}

// Both derivatives leave as unit vectors, so the fitter receives directions without magnitudes: a
// first derivative of (0, 3, 4) is passed as (0, 0.6, 0.8). On failure the output arrays are left
// untouched.
bool C5K_CurveEvaluator::evaluate(double t, double point[3], double firstDerivative[3], double secondDerivative[3]) {
  double P[3], D1[3], D2[3];
  if (curve_->evalPoint(t, P, D1, D2) != 1) return false;
  oxLinear::Vector first = toVector(D1), second = toVector(D2);
  first.normalize();
  second.normalize();
  for (int i = 0; i < 3; ++i) point[i] = P[i];
  firstDerivative[0] = first.x;
  firstDerivative[1] = first.y;
  firstDerivative[2] = first.z;
  secondDerivative[0] = second.x;
  secondDerivative[1] = second.y;
  secondDerivative[2] = second.z;
  return true;
}

// Gives 0 for open, 1 for closed and 2 for periodic, with periodic winning over closed. A bounded
// parent whose start and end points agree within 0.001 then overrides this with 1, even on a
// periodic basis. If its ends differ or cannot be read, the basis's own answer stands.
int C5K_CurveEvaluator::closure() {
  int r = 0;
  if (curve_->isClosed() != 0) r = 1;
  if (curve_->isPeriodic() != 0) r = 2;
  CC5Entity* parent = curve_->getParent();
  auto* bounded = dynamic_cast<CC5GeomBoundedCurve*>(parent);
  if (bounded && isCurveEntityType(parent->getType())) {
    double S[3], E[3];
    if (bounded->getStartPoint(S) == 1 && bounded->getEndPoint(E) == 1 &&
        oxLinear::equivalent(oxLinear::Point(S[0], S[1], S[2]), oxLinear::Point(E[0], E[1], E[2]), 0.001))
      return 1;
  }
  return r;
}

// Takes the basis curve's own range and not the parent's, so the fit covers the full curve and can
// serve different trims.
void C5K_CurveEvaluator::domain(oxModelDefn::parametric_domain& domain) {
  domain.set(curve_->getStartParam(), curve_->getEndParam(), false);
}

}  // namespace oxTranslatorCATIA5
