/*
 * Carries a parameter-plane curve through a linear map by building a new curve from moved points
 * and vectors. transformParameterCurve chooses by curve type and recurses into bases and segments.
 * Curves that use a bounded part of a basis go through movedBasis, since a conic there may turn
 * into a B-spline of just that part; movedConic first tries to keep it a conic. Trim bounds and
 * mappings are copied unchanged, so a moved basis must agree with the old one at its bounds.
 */
#include "host/step/parameter_curve_transform.h"

#include <cmath>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/step/conic_b_spline.h"
#include "host/step/step_write_error.h"

namespace cv5step {

namespace {

using namespace oxModelDefn;

oxLinear::Point movePoint(const oxLinear::Point& p, const SurfaceParameterMap& map) {
  double s, t;
  map.apply(p.x, p.y, s, t);
  return {s, t, 0.0};
}

// A vector is a difference of two points, so the map's offset c drops out and only the matrix
// applies.
oxLinear::Vector moveVector(const oxLinear::Vector& v, const SurfaceParameterMap& map) {
  return {map.m[0][0] * v.x + map.m[0][1] * v.y, map.m[1][0] * v.x + map.m[1][1] * v.y, 0.0};
}

ox::Reference<cartesian_point> movedPoint(const ox::Reference<cartesian_point>& p, const SurfaceParameterMap& map) {
  if (!p) return nullptr;
  oxLinear::Point q = movePoint(p->getPoint(), map);
  return new cartesian_point(q.x, q.y);
}

// The images of a conic's axes, which must stay perpendicular and keep
// their turning sense for the conic to keep its parameter.
struct MovedAxes {
  ox::Reference<axis2_placement_2d> placement;
  double xLength, yLength;
};

bool moveAxes(const conic& c, const SurfaceParameterMap& map, MovedAxes& moved) {
  frame f = c.getPosition() ? c.getPosition()->getFrame() : frame();
  oxLinear::Vector x = moveVector(f.x, map), y = moveVector(f.y, map);
  double xl = x.length(), yl = y.length();
  // The 1e-12 is relative: it bounds the cosine of the angle between the moved axes. The last term
  // is negative for a mirror: a map that swaps u and v takes x = (1, 0) to (0, 1) and y = (0, 1)
  // to (1, 0), which gives 0 * 0 - 1 * 1 = -1.
  if (xl == 0.0 || yl == 0.0 || std::fabs(oxLinear::dot(x, y)) > 1e-12 * xl * yl || x.x * y.y - x.y * y.x < 0.0) {
    return false;
  }
  oxLinear::Point o = movePoint(f.origin, map);
  // Only x is stored, as the placement's y is x turned a quarter counterclockwise; that is why
  // mirrored axes must be refused above.
  moved = {new axis2_placement_2d(new cartesian_point(o.x, o.y), new direction(x.x, x.y)), xl, yl};
  return true;
}

bool isUniform(const MovedAxes& axes) { return std::fabs(axes.xLength - axes.yLength) <= 1e-12 * axes.xLength; }

// The conic moved by map as a conic of the same parameter; null when the
// map stretches a circle or parabola unevenly, skews the axes or mirrors.
ox::Reference<curve> movedConic(const conic& c, const SurfaceParameterMap& map) {
  MovedAxes axes;
  if (!moveAxes(c, map, axes)) return nullptr;
  if (const auto* k = dynamic_cast<const circle*>(&c)) {
    return isUniform(axes) ? new circle(axes.placement, k->getRadius() * axes.xLength) : nullptr;
  }
  if (const auto* e = dynamic_cast<const ellipse*>(&c)) {
    // An ellipse point is (a cos, b sin) on its axes, so scaling each semi-axis by its own length
    // keeps the angle of every point.
    return new ellipse(axes.placement, e->getSemiAxis1() * axes.xLength, e->getSemiAxis2() * axes.yLength);
  }
  if (const auto* p = dynamic_cast<const parabola*>(&c)) {
    // Both coordinates of a parabola point, f t^2 and 2 f t, scale with the one focal distance, so
    // unequal lengths leave no parabola with the same t.
    return isUniform(axes) ? new parabola(axes.placement, p->getFocalDistance() * axes.xLength) : nullptr;
  }
  if (const auto* h = dynamic_cast<const hyperbola*>(&c)) {
    return new hyperbola(axes.placement, h->getSemiAxis() * axes.xLength, h->getSemiImagAxis() * axes.yLength);
  }
  return nullptr;
}

// The basis of a bounded piece, from its parameter low to high, moved by
// map. A conic that the map would not leave a conic becomes the exact
// B-spline of that piece, which meets the conic's parameter at low and high
// (what the bounds of the piece use).
ox::Reference<curve> movedBasis(const ox::Reference<curve>& basis, double low, double high,
                                const SurfaceParameterMap& map) {
  const auto* c = dynamic_cast<const conic*>(basis.get());
  if (!c) return transformParameterCurve(basis, map);
  if (ox::Reference<curve> moved = movedConic(*c, map)) return moved;
  // The bounds may arrive in descending order, for instance when toBasis runs backwards, while the
  // piece needs low < high.
  ox::Reference<curve> piece = conicPieceAsBSpline(*c, std::fmin(low, high), std::fmax(low, high), map);
  if (!piece) throw StepWriteError("an empty piece of a conic in a parameter plane");
  return piece;
}

}  // namespace

ox::Reference<curve> transformParameterCurve(const ox::Reference<curve>& c, const SurfaceParameterMap& map) {
  if (!c) return nullptr;
  if (const auto* l = dynamic_cast<const line*>(c.get())) {
    if (!l->getDirection()) return nullptr;
    oxLinear::Vector v = moveVector(l->getDirection()->getVector(), map);
    // The vector's magnitude is the line's speed, so the moved length goes with it to keep the
    // parameter: (2, 0) with u scaled by 3 gives direction (6, 0) and magnitude 6.
    return new line(movedPoint(l->getPoint(), map), new vector(new direction(v.x, v.y), v.length()));
  }
  if (const auto* k = dynamic_cast<const conic*>(c.get())) {
    parametric_domain d;
    k->getParametricDomain(d);
    if (!d.isBounded()) {
      if (ox::Reference<curve> moved = movedConic(*k, map)) return moved;
      throw StepWriteError("an unbounded conic in a parameter plane cannot follow the parameters of its STEP surface");
    }
    // A whole bounded conic counts as a piece over its full domain; over 0 to 360 degrees, an
    // unevenly stretched circle becomes four arcs.
    return movedBasis(c, d.getLow(), d.getHigh(), map);
  }
  if (const auto* b = dynamic_cast<const b_spline_curve*>(c.get())) {
    ox::vector<ox::Reference<cartesian_point>> points;
    for (const auto& q : b->getControlPoints()) points.append(movedPoint(q, map));
    // Moving the poles by the map moves every curve point the same way, with or without weights,
    // because the basis functions sum to one; knots and weights therefore stay.
    return new b_spline_curve(b->getDegree(), points, b->getMultiplicities(), b->getKnots(), b->getWeights(),
                              b->getCurveForm(), b->getClosedCurve(), b->getSelfIntersect(), b->getKnotSpec());
  }
  if (const auto* t = dynamic_cast<const trimmed_curve*>(c.get())) {
    return new trimmed_curve(movedBasis(t->getBasisCurve(), t->getStartParam(), t->getEndParam(), map),
                             t->getStartParam(), t->getEndParam(), t->getSense());
  }
  if (const auto* r = dynamic_cast<const reparametrised_curve*>(c.get())) {
    // The basis is needed over the part the new parameter's domain covers.
    parametric_domain d;
    r->getParametricDomain(d);
    double low = d.isBounded() ? r->toBasis(d.getLow()) : -parametric_domain::kUnbounded;
    double high = d.isBounded() ? r->toBasis(d.getHigh()) : parametric_domain::kUnbounded;
    ox::Reference<reparametrised_curve> moved = new reparametrised_curve(movedBasis(r->getBasisCurve(), low, high, map));
    // The mapping is copied as it stands, because the moved basis still has the old parameters at
    // low and high.
    if (r->isMapped()) {
      double d0, d1, r0, r1;
      r->getMapping(d0, d1, r0, r1);
      moved->mapDomain(d0, d1, r0, r1);
    }
    moved->reverse(r->isReversed());
    return moved;
  }
  if (const auto* cc = dynamic_cast<const composite_curve*>(c.get())) {
    ox::vector<ox::Reference<composite_curve_segment>> segments;
    for (const auto& s : cc->getSegments()) {
      segments.append(new composite_curve_segment(transformParameterCurve(s->getParentCurve(), map), s->getSameSense(),
                                                  s->getTransition()));
    }
    return new composite_curve(segments, cc->getSelfIntersect());
  }
  throw StepWriteError("a curve of this kind cannot lie in a parameter plane");
}

}  // namespace cv5step
