/*
 * Builds a rotated copy of a curve by finding its concrete type and rebuilding it from turned
 * geometry. turnCurve works out the cosine and sine once, and turned carries them down its
 * recursion: a trimmed or reparametrised curve has its basis turned first and then gets its own
 * parameters back. A null from a basis makes the curve around it null too.
 */
#include "translator/adapters/c5k_turned_curve.h"

#include <cmath>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/model/placements.h"
#include "host/model/points.h"

namespace oxTranslatorCATIA5 {

namespace {

using namespace oxModelDefn;

// The rotation of Rodrigues about the line through origin along k.
struct Turn {
  oxLinear::Point origin;
  oxLinear::Vector k;
  double c, s;

  // k must have unit length, or the result is distorted as well as turned. With k = (0, 0, 1), c =
  // 0 and s = 1, the vector (1, 0, 0) becomes (0, 1, 0).
  oxLinear::Vector vector(const oxLinear::Vector& v) const {
    return v * c + oxLinear::cross(k, v) * s + k * (oxLinear::dot(k, v) * (1 - c));
  }
  // Only the offset from origin is turned, so a point on the axis maps to itself.
  oxLinear::Point point(const oxLinear::Point& p) const { return origin + vector(p - origin); }
};

ox::Reference<curve> turned(const ox::Reference<curve>& c, const Turn& turn) {
  // A wrapper without a basis curve ends here as well, since the recursion then passes null.
  if (!c || c->getDimension() != 3) return nullptr;
  if (auto spline = c.dynamicCast<b_spline_curve>()) {
    ox::vector<ox::Reference<cartesian_point>> points;
    points.reserve(spline->getControlPoints().size());
    for (const auto& p : spline->getControlPoints()) {
      // Skipping a missing point would leave fewer points than the knots account for, so the whole
      // spline is refused.
      if (!p) return nullptr;
      points.append(new cartesian_point(turn.point(p->getPoint())));
    }
    ox::Reference<b_spline_curve> copy =
        new b_spline_curve(spline->getDegree(), points, spline->getMultiplicities(), spline->getKnots(),
                           spline->getWeights(), spline->getCurveForm(), spline->getClosedCurve(),
                           spline->getSelfIntersect(), spline->getKnotSpec());
    return copy->isValid() ? copy : nullptr;
  }
  if (auto piece = c.dynamicCast<trimmed_curve>()) {
    ox::Reference<curve> basis = turned(piece->getBasisCurve(), turn);
    if (!basis) return nullptr;
    // The trims by parameter stand for the trims by point too: a turn keeps
    // the parameters.
    ox::Reference<trimmed_curve> copy =
        new trimmed_curve(basis, piece->getStartParam(), piece->getEndParam(), piece->getSense());
    return copy->isValid() ? copy : nullptr;
  }
  if (auto mapped = c.dynamicCast<reparametrised_curve>()) {
    ox::Reference<curve> basis = turned(mapped->getBasisCurve(), turn);
    if (!basis) return nullptr;
    ox::Reference<reparametrised_curve> copy = new reparametrised_curve(basis);
    if (mapped->isMapped()) {
      double d0, d1, r0, r1;
      mapped->getMapping(d0, d1, r0, r1);
      copy->mapDomain(d0, d1, r0, r1);
    }
    copy->reverse(mapped->isReversed());
    return copy;
  }
  if (auto straight = c.dynamicCast<line>()) {
    if (!straight->getPoint() || !straight->getDirection() || !straight->getDirection()->getOrientation())
      return nullptr;
    // A line's parameter counts in multiples of its vector, so the magnitude is passed on
    // unchanged; otherwise trims on the line would move.
    const oxLinear::Vector along = straight->getDirection()->getOrientation()->getRatios();
    return new line(new cartesian_point(turn.point(straight->getPoint()->getPoint())),
                    new oxModelDefn::vector(new direction(turn.vector(along)),
                                            straight->getDirection()->getMagnitude()));
  }
  auto conicCurve = c.dynamicCast<conic>();
  if (!conicCurve || !conicCurve->getPosition() || conicCurve->getPosition()->getDimension() != 3) return nullptr;
  const frame f = conicCurve->getPosition()->getFrame();
  // The x direction fixes where a conic's parameter starts, so it has to turn together with the
  // origin and z.
  ox::Reference<axis2_placement> position =
      create_axis2_placement_3d(turn.point(f.origin), turn.vector(f.z), turn.vector(f.x));
  if (auto round = c.dynamicCast<circle>()) return new circle(position, round->getRadius());
  if (auto oval = c.dynamicCast<ellipse>()) return new ellipse(position, oval->getSemiAxis1(), oval->getSemiAxis2());
  return nullptr;
}

}  // namespace

ox::Reference<oxModelDefn::curve> turnCurve(const ox::Reference<oxModelDefn::curve>& c, const oxLinear::Point& origin,
                                            const oxLinear::Vector& axis, double angle) {
  return turned(c, Turn{origin, axis, std::cos(angle), std::sin(angle)});
}

}  // namespace oxTranslatorCATIA5
