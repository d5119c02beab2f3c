// The builders of the curve builder for edges stored in a face's parameter
// plane (reader codes 150-155, 160, 170). Each tries the fit in space first,
// which needs no surface; only then is the exact curve of the parameter plane
// made and put on the neutral support surface.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/base/ox_linear.h"
#include "host/base/ox_os_output.h"
#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/model/derived_surfaces.h"
#include "host/model/parametric_domain.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_edge_conics.h"
#include "reader/entities/c5_geom_edge_curve.h"
#include "reader/entities/c5_geom_edge_splines.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_geom_surface.h"
#include "reader/entities/c5_geom_swept_surfaces.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// Codes the builders pass to edgeTrimRange, which treats the line and arc codes apart and the
// others alike. The equational edge has no code here because its builder only fits and asks for no
// trim range.
constexpr int kLineEdge = kEntityBoundedCurveBase + 150;
constexpr int kArcEdge = kEntityBoundedCurveBase + 151;
constexpr int kEllipseEdge = kEntityBoundedCurveBase + 152;
constexpr int kParabolaEdge = kEntityBoundedCurveBase + 153;
constexpr int kHyperbolaEdge = kEntityBoundedCurveBase + 154;
constexpr int kPolynomialEdge = kEntityBoundedCurveBase + 160;
constexpr int kBSplineEdge = kEntityBoundedCurveBase + 170;
// Used both for the shape test and for the fit itself, so the test judges the tolerance the fit
// will really have. At 0.01 an edge is fitted only if its points span more than 0.02 and the
// support's curvature stays below 50, unless the edge is straight or cannot be measured.
constexpr double kEdgeFitTolerance = 0.01;

oxOS::AppOutputStream& out() { return catia5Import::getImporter()->output(); }

// The fitted edge, or null where the exact curve of the parameter plane is
// made: after a failed fit, or for an edge whose shape a fit cannot keep.
ox::Reference<oxModelDefn::curve> fitted(CC5GeomCurve* curve) {
  // The test also answers true when the edge or its support cannot be evaluated, so the fit still
  // gets its chance there; null from here always sends the caller on to the exact curve.
  if (!C5K_Edge::fitKeepsShape(curve, kEdgeFitTolerance)) return nullptr;
  return C5K_Edge::fitTrimmedEdgeCurve(curve, kEdgeFitTolerance);
}

// Null stands for a trim the model rejects. The line and spline builders then give up, while the
// parabola and hyperbola builders go on with the untrimmed curve.
ox::Reference<oxModelDefn::curve> trimmed(const ox::Reference<oxModelDefn::curve>& basis, const C5K_TrimRange& r) {
  ox::Reference<oxModelDefn::trimmed_curve> piece = new oxModelDefn::trimmed_curve(basis, r.t0, r.t1, r.sense);
  if (!piece->isValid()) return nullptr;
  return piece;
}

// The range clamped into a non-periodic spline's domain.
C5K_TrimRange clampedTo(const ox::Reference<oxModelDefn::curve>& spline, C5K_TrimRange range) {
  oxModelDefn::parametric_domain domain;
  spline->getParametricDomain(domain);
  // A periodic spline keeps its range, since a piece may run across the seam and clamping would
  // cut it there. Otherwise a range of 0 to 1.001 on a domain of 0 to 1 becomes 0 to 1; the sense
  // is left as it was.
  if (!domain.isPeriodic()) {
    range.t0 = clampToRange(range.t0, domain.getRange());
    range.t1 = clampToRange(range.t1, domain.getRange());
  }
  return range;
}

// Asks the curve for its support on each call and hands ownership to the caller. Null when the
// curve is no edge curve.
std::unique_ptr<CC5GeomSurface> readerSupport(CC5GeomCurve* curve) {
  auto* edgeCurve = dynamic_cast<CC5GeomEdgeCurve*>(curve);
  return edgeCurve ? edgeCurve->createSupportSurface() : nullptr;
}

// The neutral surface of a support record, converted on first use.
ox::Reference<oxModelDefn::surface> neutralSupport(CC5GeomSurface* support) {
  if (!support) return nullptr;
  catia5Import* importer = catia5Import::getImporter();
  // Edges with the same support id share one neutral surface, so the registry is asked before
  // anything is converted.
  ox::Reference<oxModelDefn::entity> item = importer->getProcessedItem(support->getId());
  if (!item) {
    item = C5K_Surface::convertSurfaceGeometry(support, support->getType() == 210, false, 0.01);
    if (!item) return nullptr;
    // Registered only after success, so a support that failed is tried again by the next edge that
    // lies on it.
    importer->markProcessedID(support->getId(), item);
  }
  // The registry holds plain entities; an id registered as something other than a surface gives
  // null here, which callers treat as a missing support.
  return item.dynamicCast<oxModelDefn::surface>();
}

}  // namespace

// Starts from the curve's own ends and replaces them with those of the bounded edge that is its
// parent. The ends may come back in descending order; they are not swapped, and the sense tells
// the direction.
C5K_TrimRange C5K_Curve::edgeTrimRange(CC5GeomCurve* curve, int edgeType) {
  C5K_TrimRange range;
  range.t0 = curve->getStartParam();
  range.t1 = curve->getEndParam();
  CC5Entity* parent = curve->getParent();
  // The type is tested as well as the class, so a curve under another kind of parent keeps its own
  // ends and the default sense.
  auto* edge = parent && isEdgeCurveEntityType(parent->getType()) ? dynamic_cast<CC5GeomBoundedCurve*>(parent) : nullptr;
  if (!edge) return range;
  double p0 = edge->getStartParam(), p1 = edge->getEndParam();
  // An end the reader could not locate (a damaged edge) keeps the curve's own.
  if (isGeomMissingValue(p0)) p0 = range.t0;
  if (isGeomMissingValue(p1)) p1 = range.t1;
  // With an own end of 10, an edge end of 10.0005 leaves 10 in place, while 10.002 replaces it.
  // The other kinds take the edge's ends without this test.
  if (edgeType == kLineEdge || edgeType == kArcEdge) {
    // A line or arc keeps its own end where the edge's lies on it anyway.
    if (!isNear(range.t0, p0, 0.001)) range.t0 = p0;
    if (!isNear(range.t1, p1, 0.001)) range.t1 = p1;
  } else {
    range.t0 = p0;
    range.t1 = p1;
  }
  // This can change both ends in place, so the sense must be worked out after it.
  edge->adjustParamRange(&range.t0, &range.t1);
  // Ends 5 and 2 give false, ends 2 and 5 give true, and equal ends count as forward.
  range.sense = !(range.t0 > range.t1);
  return range;
}

// The reader's support lives only for this call; the neutral surface stays registered under its
// id.
ox::Reference<oxModelDefn::surface> C5K_Curve::getSupportSurface(CC5GeomCurve* curve) {
  std::unique_ptr<CC5GeomSurface> support = readerSupport(curve);
  return neutralSupport(support.get());
}

// Last step of the exact path: puts a curve of the parameter plane on the edge's support. The
// curve must already be bounded, so an unlimited conic that was never trimmed can end as null
// here. No message is written; the builders do that with the edge's name.
ox::Reference<oxModelDefn::curve> C5K_Curve::buildBoundedPcurve(CC5GeomCurve* curve,
                                                                const ox::Reference<oxModelDefn::curve>& curve2d) {
  if (!curve || !curve2d) return nullptr;
  // Held until the end of the method, because the handedness and revolution tests below need the
  // reader's record and not the neutral surface.
  std::unique_ptr<CC5GeomSurface> reader = readerSupport(curve);
  ox::Reference<oxModelDefn::surface> support = neutralSupport(reader.get());
  if (!support) return nullptr;
  auto bounded = curve2d.dynamicCast<oxModelDefn::bounded_curve>();
  if (!bounded) return nullptr;
  if (C5K_Surface::isLeftHandedSurface(reader.get())) {
    // The neutral surface lies on the reader's Z and X, so on a left-handed
    // frame the reader's angle a is its 2 pi - a: u, or v on a revolution.
    ox::Reference<oxModelDefn::reparametrised_surface> turned = new oxModelDefn::reparametrised_surface(support);
    // The domain is mapped so that 2 pi pairs with 0 and 0 with 2 pi: the reader's angle pi/2
    // falls on the neutral 3 pi/2.
    if (dynamic_cast<CC5GeomRevolveSurface*>(reader.get()))
      turned->mapVDomain(2.0 * oxLinear::pi, 0.0, 0.0, 2.0 * oxLinear::pi);
    else
      turned->mapUDomain(2.0 * oxLinear::pi, 0.0, 0.0, 2.0 * oxLinear::pi);
    // Only this edge's curve refers to the turned wrapper. The surface in the registry stays as it
    // was converted, ready for other edges on the same support.
    support = turned;
  }
  return new oxModelDefn::bounded_pcurve(support, bounded);
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgeLine(CC5GeomCurve* curve) {
  auto* line = dynamic_cast<CC5GeomLinearEdge*>(curve);
  if (!line) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  C5K_TrimRange range = edgeTrimRange(curve, kLineEdge);
  double uv0[2], uv1[2];
  // Both ends are evaluated in travel order, so uv0 is the point at range.t0 even when t0 is the
  // larger parameter.
  if (line->evalUV(range.t0, uv0, nullptr, nullptr) != 1 || line->evalUV(range.t1, uv1, nullptr, nullptr) != 1) {
    out()("Could not convert Edge Line %s.\n", curve->getName());
    return nullptr;
  }
  // The neutral direction is unit on use, so the vector's magnitude carries
  // the length: parameter 1 then lies at uv1.
  oxLinear::Vector2 d(uv1[0] - uv0[0], uv1[1] - uv0[1]);
  // From (1, 1) to (4, 5) the difference is (3, 4) and the length 5, so the unit direction times 5
  // reaches (4, 5) at parameter 1.
  double length = d.length();
  // Written as a negation so that a length that is not a number fails along with zero, for which
  // no direction exists.
  if (!(length > 0.0)) {
    out()("Could not convert Edge Line %s.\n", curve->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::curve> basis =
      new oxModelDefn::line(new oxModelDefn::cartesian_point(uv0[0], uv0[1]),
                            new oxModelDefn::vector(new oxModelDefn::direction(d.x, d.y), length));
  ox::Reference<oxModelDefn::curve> piece = trimmed(basis, {0.0, 1.0, range.sense});
  if (!piece) return nullptr;
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, piece);
  if (!r) out()("Could not create parameter curve for Edge Line %s.\n", curve->getName());
  return r;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgeArc(CC5GeomCurve* curve) {
  auto* arc = dynamic_cast<CC5GeomCircularEdge*>(curve);
  if (!arc) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  double C[2];
  ox::Reference<oxModelDefn::axis2_placement_2d> placement;
  // A centre that cannot be read leaves the placement null, which is reported below. No x
  // direction is passed, as a circle's record supplies only its centre and radius here.
  if (arc->getCenter(C) == 1) placement = oxModelDefn::create_axis2_placement_2d(C, nullptr);
  C5K_TrimRange range = edgeTrimRange(curve, kArcEdge);
  if (!placement) {
    out()("Could not convert Edge Arc %s.\n", curve->getName());
    return nullptr;
  }
  // The range holds angles on the circle in the parameter plane, not on a circle in space. The
  // result goes straight to buildBoundedPcurve and so has to be a bounded curve.
  ox::Reference<oxModelDefn::curve> rc = reparametriseConic(new oxModelDefn::circle(placement, arc->getRadius()),
                                                            range.t0, range.t1, true, range.sense);
  if (!rc) return nullptr;
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, rc);
  if (!r) out()("Could not create parametr curve for surface for Edge Arc %s.\n", curve->getName());
  return r;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgeEllipse(CC5GeomCurve* curve) {
  auto* arc = dynamic_cast<CC5GeomEllipticalEdge*>(curve);
  if (!arc) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  double C[2];
  bool centred = arc->getCenter(C) == 1;
  double b = arc->getSemiAxisY(), a = arc->getSemiAxisX(), alpha = arc->getRotationAngle();
  C5K_TrimRange range = edgeTrimRange(curve, kEllipseEdge);
  if (!centred) {
    out()("Could not convert Edge Ellipse %s.\n", curve->getName());
    return nullptr;
  }
  // The first semi-axis follows the rotation angle: alpha = pi/2 gives the direction (0, 1), so a
  // is laid along the second surface parameter and b across it.
  ox::Reference<oxModelDefn::axis2_placement_2d> placement = new oxModelDefn::axis2_placement_2d(
      new oxModelDefn::cartesian_point(C[0], C[1]), new oxModelDefn::direction(std::cos(alpha), std::sin(alpha)));
  ox::Reference<oxModelDefn::curve> rc = reparametriseConic(new oxModelDefn::ellipse(placement, a, b), range.t0,
                                                            range.t1, true, range.sense);
  if (!rc) return nullptr;
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, rc);
  if (!r) out()("Could not create parameter curve for Edge Ellipse %s.\n", curve->getName());
  return r;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgeParabola(CC5GeomCurve* curve) {
  auto* parabola = dynamic_cast<CC5GeomParabolicEdge*>(curve);
  if (!parabola) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  double p = parabola->getFocalParam();
  double O[2], X[2], Y[2];
  ox::Reference<oxModelDefn::axis2_placement_2d> placement;
  // Reading stops at the first failure, so X and Y are used below only when frameRead holds and
  // they have been filled.
  bool frameRead = parabola->getOrigin(O) == 1 && parabola->getXAxis(X) == 1 && parabola->getYAxis(Y) == 1;
  if (frameRead) placement = oxModelDefn::create_axis2_placement_2d(O, X);
  // A 2D placement always turns its y axis left of x; a record whose Y runs
  // the other way is the neutral parabola travelled backwards.
  const double handedness = frameRead && X[0] * Y[1] - X[1] * Y[0] < 0 ? -1.0 : 1.0;
  C5K_TrimRange range = edgeTrimRange(curve, kParabolaEdge);
  // The mapping below divides by p, so zero is refused. The finite test is needed too, because a
  // value that is not a number compares as different from zero.
  if (!placement || !(p != 0.0) || !std::isfinite(p)) {
    out()("Could not convert Edge Parabola %s.\n", curve->getName());
    return nullptr;
  }
  // The reader runs O + t^2/(2p) X + t Y, the neutral parabola by its focal
  // distance p/2 at parameter t/p.
  ox::Reference<oxModelDefn::reparametrised_curve> rp =
      new oxModelDefn::reparametrised_curve(new oxModelDefn::parabola(placement, 0.5 * p));
  // The domain is mapped in ascending order, and the direction of travel is kept apart in
  // range.sense.
  double lo = std::min(range.t0, range.t1), hi = std::max(range.t0, range.t1);
  // Keeps the reader's parameters on the neutral curve. With p = 2 and a range of 1 to 4, the
  // neutral 0.5 to 2 is shown as 1 to 4; at t = 4 both forms give 4 X + 4 Y. With the opposite
  // handedness the neutral ends are -0.5 and -2.
  rp->mapDomain(handedness * lo / p, handedness * hi / p, lo, hi);
  if (!range.sense) rp->reverse(true);
  ox::Reference<oxModelDefn::curve> piece = rp;
  // An empty range, or a trim that fails, leaves the mapped parabola in place, and
  // buildBoundedPcurve then decides whether it can be used.
  if (std::fabs(hi - lo) >= oxLinear::epsilonTol) {
    if (ox::Reference<oxModelDefn::curve> tc = trimmed(rp, {lo, hi, range.sense})) piece = tc;
  }
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, piece);
  if (!r) out()("Could not create parameter curve for Edge Parabola %s.\n", curve->getName());
  return r;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgeHyperbola(CC5GeomCurve* curve) {
  auto* hyperbola = dynamic_cast<CC5GeomHyperbolicEdge*>(curve);
  if (!hyperbola) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  double C[2], X[2], Y[2];
  ox::Reference<oxModelDefn::axis2_placement_2d> placement;
  bool frameRead = hyperbola->getCenter(C) == 1 && hyperbola->getXAxis(X) == 1 && hyperbola->getYAxis(Y) == 1;
  if (frameRead) placement = oxModelDefn::create_axis2_placement_2d(C, X);
  // A 2D placement always turns its y axis left of x; on a record whose Y
  // runs the other way the reader's point at t is the neutral one at -t.
  const double handedness = frameRead && X[0] * Y[1] - X[1] * Y[0] < 0 ? -1.0 : 1.0;
  double b = hyperbola->getSemiAxisY(), a = hyperbola->getSemiAxisX();
  C5K_TrimRange range = edgeTrimRange(curve, kHyperbolaEdge);
  if (!placement) {
    out()("Could not convert Edge Hyperbola %s.\n", curve->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::curve> piece = new oxModelDefn::hyperbola(placement, a, b);
  if (std::fabs(range.t0 - range.t1) >= oxLinear::epsilonTol) {
    // Negating the ends turns their order round, so the sense must flip with them. A range of 1 to
    // 3 travelled forward becomes -1 to -3 with a false sense, which covers the same points in the
    // same direction.
    const C5K_TrimRange neutral{handedness * range.t0, handedness * range.t1,
                                handedness > 0 ? range.sense : !range.sense};
    if (ox::Reference<oxModelDefn::curve> tc = trimmed(piece, neutral)) piece = tc;
  }
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, piece);
  if (!r) out()("Could not create parameter curve for Edge Hyperbola %s.\n", curve->getName());
  return r;
}

// Has no exact form to fall back on: if the fit fails, so does the edge. The tolerance is the
// caller's, and the shape test is not applied.
ox::Reference<oxModelDefn::curve> C5K_Curve::buildEquationalEdge(CC5GeomCurve* curve, double tolerance) {
  if (!curve) return nullptr;
  ox::Reference<oxModelDefn::curve> r = C5K_Edge::fitTrimmedEdgeCurve(curve, tolerance);
  if (!r) out()("Could not convert Equational Edge %s.\n", curve->getName());
  return r;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgePolynomialCurve(CC5GeomCurve* curve) {
  auto* polynomial = dynamic_cast<CC5GeomPolynomialCurveEdge*>(curve);
  if (!polynomial) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  int spans = curve->getSpanCount();
  if (spans <= 0) {
    out()("Edge Polynomial curve %s has 0 segments!.\n", curve->getName());
    return nullptr;
  }
  bool closed = curve->isClosed() == 1;
  int degree = polynomial->getDegree();
  ox::vector<double> parameters;
  ox::vector<oxLinear::Point> points;
  ox::vector<oxLinear::Vector> first, second;
  // Spans count from 1, and one step past the last gives the curve's end. Three spans yield the
  // four parameters of i = 1 to 4, the boundaries where the pieces meet.
  for (int i = 1; i <= spans + 1; ++i) {
    double t = curve->spanToCurveParam(0.0, i);
    double uv[2], duv[2], d2uv[2];
    // A boundary that cannot be evaluated is left out before anything is appended, so the
    // parameters, points and both derivative lists keep equal lengths and matching positions.
    if (polynomial->evalUV(t, uv, duv, d2uv) != 1) continue;
    parameters.append(t);
    points.append(oxLinear::Point(uv[0], uv[1], 0.0));
    first.append(oxLinear::Vector(duv[0], duv[1], 0.0));
    second.append(oxLinear::Vector(d2uv[0], d2uv[1], 0.0));
  }
  // Interpolates position and first and second derivatives at the kept boundaries, with the stored
  // parameters, so the edge's trim range applies to the spline directly. The points have z = 0
  // because they lie in the parameter plane.
  ox::Reference<oxModelDefn::curve> spline = oxModelDefn::create_b_spline_curve_interpolating_points_derivatives(
      degree, closed, 2, points, first, second, parameters, kSelfIntersectionUnchecked);
  if (!spline) {
    out()("Could not convert Edge Polynomial Curve %s.\n", curve->getName());
    return nullptr;
  }
  // The edge's ends may lie slightly outside the interpolated domain, so they are clamped before
  // the trim.
  C5K_TrimRange range = clampedTo(spline, edgeTrimRange(curve, kPolynomialEdge));
  if (std::fabs(range.t0 - range.t1) < oxLinear::epsilonTol) return spline;
  ox::Reference<oxModelDefn::curve> piece = trimmed(spline, range);
  if (!piece) {
    out()("Could not trim Edge Polynomial Curve %s.\n", curve->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, piece);
  if (!r) out()("Could not create parameter curve for Edge Polynomial %s.\n", curve->getName());
  return r;
}

ox::Reference<oxModelDefn::curve> C5K_Curve::buildEdgeBSplineCurve(CC5GeomCurve* curve) {
  auto* bspline = dynamic_cast<CC5GeomBSplineCurveEdge*>(curve);
  if (!bspline) return nullptr;
  if (ox::Reference<oxModelDefn::curve> r = fitted(curve)) return r;
  if (curve->getSpanCount() <= 0) {
    out()("Edge BSpline curve %s has 0 segments!.\n", curve->getName());
    return nullptr;
  }
  // A periodic spline counts as closed even if the reader does not report it closed.
  bool closed = curve->isClosed() == 1 || curve->isPeriodic() == 1;
  int degree = bspline->getDegree();
  std::vector<double> storedKnots, storedPoles, storedWeights;
  bspline->getKnots(storedKnots);
  bspline->getControlPoints(storedPoles);
  bspline->getWeights(storedWeights);
  ox::vector<double> knots;
  ox::vector<int32_t> multiplicities;
  // Knots are passed on as stored, one entry each. A value stored four times becomes four entries
  // of multiplicity 1, not one entry of multiplicity 4.
  for (double k : storedKnots) {
    knots.append(k);
    multiplicities.append(1);
  }
  bool rational = bspline->isRational() == 1;
  ox::vector<double> weights;
  for (double w : storedWeights) {
    weights.append(w);
    // A single weight other than 1 makes the spline rational even when the record's flag says
    // otherwise, since the plain form would drop the weights and change the shape.
    if (w != 1.0) rational = true;
  }
  ox::vector<ox::Reference<oxModelDefn::cartesian_point>> points;
  // Poles are stored as u, v pairs. Testing i + 1 keeps an odd last number from being read as half
  // a pole and ends at once on an empty list.
  for (size_t i = 0; i + 1 < storedPoles.size(); i += 2)
    points.append(new oxModelDefn::cartesian_point(storedPoles[i], storedPoles[i + 1]));
  ox::Reference<oxModelDefn::curve> spline =
      rational ? oxModelDefn::create_b_spline_curve_with_knots(points, weights, multiplicities, knots, degree, closed,
                                                               kSelfIntersectionUnchecked)
               : oxModelDefn::create_b_spline_curve_with_knots(points, multiplicities, knots, degree, closed,
                                                               kSelfIntersectionUnchecked);
  if (!spline) {
    out()("Could not convert Edge BSPline Curve %s.\n", curve->getName());
    return nullptr;
  }
  C5K_TrimRange range = clampedTo(spline, edgeTrimRange(curve, kBSplineEdge));
  if (std::fabs(range.t0 - range.t1) < oxLinear::epsilonTol) return spline;
  ox::Reference<oxModelDefn::curve> piece = trimmed(spline, range);
  if (!piece) {
    out()("Could not convert Edge BSPline Curve %s.\n", curve->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::curve> r = buildBoundedPcurve(curve, piece);
  if (!r) out()("Could not create parameter curve for Edge BSpline %s.\n", curve->getName());
  return r;
}

}  // namespace oxTranslatorCATIA5
