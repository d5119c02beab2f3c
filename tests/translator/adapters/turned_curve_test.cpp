/*
 * Checks turnCurve against an independent rotation formula. One fixed axis, through (1, 2, 3)
 * along the unit diagonal, and one angle of 0.7 radians serve all the curve kinds in the table.
 * The loop evaluates the original and the turned curve at equal parameters, so a copy with the
 * right shape but another parametrisation fails too. A kind that cannot be turned and a null curve
 * must both give an empty reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "translator/adapters/c5k_turned_curve.h"

// Curves turned about an axis: each point of the copy is the turned point of
// the curve at the same parameter.
namespace {

using namespace oxModelDefn;

// Knots 0 and 2 with multiplicity 3 each give 6 knots, which is 3 points + degree 2 + 1. The end
// knots clamp the curve to its end points and make 0 to 2 its range.
ox::Reference<b_spline_curve> rationalArc() {
  ox::vector<ox::Reference<cartesian_point>> points;
  for (const auto& p : {oxLinear::Point(1, 0, 0), oxLinear::Point(1, 1, 0.5), oxLinear::Point(0, 1, 1)})
    points.append(new cartesian_point(p));
  ox::vector<double> weights, knots;
  ox::vector<int32_t> multiplicities;
  for (double w : {1.0, std::sqrt(0.5), 1.0}) weights.append(w);
  knots.append(0), knots.append(2);
  multiplicities.append(3), multiplicities.append(3);
  return create_b_spline_curve_with_knots(points, weights, multiplicities, knots, 2, false, 1);
}

ox::Reference<axis2_placement> placementAt(const oxLinear::Point& origin) {
  return create_axis2_placement_3d(origin, oxLinear::Vector(0, 1, 1), oxLinear::Vector(1, 0, 0));
}

TEST(TurnedCurves, EachKindTurnsPointForPointAndOthersAreRefused) {
  const oxLinear::Point origin(1, 2, 3);
  oxLinear::Vector axis(1, 1, 1);
  axis.normalize();
  const double angle = 0.7;
  // Rodrigues' rotation formula, which holds only for a unit axis; hence the normalize above.
  auto turn = [&](const oxLinear::Point& p) {
    const oxLinear::Vector v = p - origin;
    return origin + v * std::cos(angle) + oxLinear::cross(axis, v) * std::sin(angle) +
           axis * (oxLinear::dot(axis, v) * (1 - std::cos(angle)));
  };
  ox::Reference<reparametrised_curve> mapped =
      new reparametrised_curve(new line(new cartesian_point(0, 0, 0), new vector(new direction(1, 2, 0), 3)));
  mapped->mapDomain(0, 1, 10, 20);
  mapped->reverse(true);
  const struct {
    std::string what;
    ox::Reference<curve> c;
    double t0, t1;
  } cases[] = {
      {"rational B-spline", rationalArc(), 0, 2},
      {"line", new line(new cartesian_point(4, 0, -1), new vector(new direction(0, 0, 1), 2)), -1, 1},
      {"circle", new circle(placementAt({1, 1, 1}), 2), 0, 360},
      {"ellipse", new ellipse(placementAt({0, -1, 2}), 3, 1), 0, 360},
      {"trimmed circle", new trimmed_curve(new circle(placementAt({1, 1, 1}), 2), 30, 200, false), 30, -160},
      {"reparametrised line", mapped, 10, 20},
  };
  for (const auto& c : cases) {
    ox::Reference<curve> turned = oxTranslatorCATIA5::turnCurve(c.c, origin, axis, angle);
    ASSERT_TRUE(turned) << c.what;
    for (double f : {0.0, 0.3, 1.0}) {
      // Also works for a falling range: the trimmed circle goes from 30 to -160, so f = 0.3 gives
      // 30 - 57 = -27.
      const double t = c.t0 + f * (c.t1 - c.t0);
      oxLinear::Point p, q;
      ASSERT_TRUE(c.c->evalPoint(t, p)) << c.what;
      ASSERT_TRUE(turned->evalPoint(t, q)) << c.what;
      EXPECT_LE(oxLinear::distance(q, turn(p)), 1e-12) << c.what << " at " << t;
    }
  }
  // A parabola is a valid curve, but its kind is refused rather than returned unturned.
  EXPECT_FALSE(oxTranslatorCATIA5::turnCurve(new parabola(placementAt({0, 0, 0}), 1), origin, axis, angle));
  EXPECT_FALSE(oxTranslatorCATIA5::turnCurve(nullptr, origin, axis, angle));
}

}  // namespace
