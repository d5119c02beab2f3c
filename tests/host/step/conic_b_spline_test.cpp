/*
 * Turns pieces of circles, ellipses, hyperbolas and parabolas into quadratic B-splines under an
 * affine map of the parameter plane, and checks the result point by point. Each case pairs a conic
 * and its range with the implicit equation and the inverse parameter formula of that conic. Spline
 * points are carried back through the inverse map into the conic's own frame, where both formulas
 * apply. A second test covers ranges for which no spline is returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "host/base/ox_linear.h"
#include "host/model/conics.h"
#include "host/model/placements.h"
#include "host/step/conic_b_spline.h"

namespace {

using namespace oxModelDefn;

// (s, t) = M (u, v) + c
cv5step::SurfaceParameterMap affine(double m00, double m01, double m10, double m11, double c0, double c1) {
  cv5step::SurfaceParameterMap map;
  map.m[0][0] = m00;
  map.m[0][1] = m01;
  map.m[1][0] = m10;
  map.m[1][1] = m11;
  map.c[0] = c0;
  map.c[1] = c1;
  return map;
}

// The direction need not have unit length: the turned ellipse passes (1, 1). The projection onto
// f.x and f.y in the test relies on the frame's axes being unit vectors.
ox::Reference<axis2_placement_2d> placementAt(double x, double y, double dx, double dy) {
  double location[2] = {x, y}, direction[2] = {dx, dy};
  return create_axis2_placement_2d(location, direction);
}

// A point of the conic's own frame: its distance from the conic in the
// implicit form, and the conic's parameter there.
struct OnConic {
  std::function<double(double a, double b)> residual;
  std::function<double(double a, double b)> parameter;
};

TEST(ConicPieceAsBSpline, PiecesCarriedByStretchesAndMirrorsStayOnTheirConic) {
  struct Case {
    const char* name;
    ox::Reference<conic> c;
    double low, high;
    cv5step::SurfaceParameterMap map;
    OnConic on;
    bool closed;
  };
  const double pi = oxLinear::pi;
  // atan2 gives angles from -180 to 180 only, so the sampling loop has to unwrap them for ranges
  // that go past 180.
  const auto angle = [pi](double a, double b) { return std::atan2(b, a) * 180.0 / pi; };
  // The mirrored and transposed maps have determinant -1, for example 0 * 0 - 4 * 0.25 for the
  // parabola, so they reverse orientation. The circle from 30 to 400 covers 370 degrees and ends
  // past its start, so it is not closed; the ellipse over exactly 360 is.
  const Case cases[] = {
      {"quarter circle, mirrored", new circle(placementAt(1, 1, 1, 0), 2.0), 0.0, 90.0, affine(0, 1, 1, 0, 0, 0),
       {[](double a, double b) { return std::hypot(a, b) / 2.0 - 1.0; }, angle}, false},
      {"circle past its seam, stretched", new circle(placementAt(0, 0, 0, 1), 1.0), 30.0, 400.0,
       affine(2, 0, 0, 0.5, 3, -1), {[](double a, double b) { return std::hypot(a, b) - 1.0; }, angle}, false},
      {"whole turned ellipse, stretched", new ellipse(placementAt(1, 2, 1, 1), 3.0, 1.0), 0.0, 360.0,
       affine(1, 0, 0, 3, 0, 0),
       {[](double a, double b) { return std::hypot(a / 3.0, b) - 1.0; },
        [&](double a, double b) { return angle(a / 3.0, b); }},
       true},
      {"hyperbola, mirrored", new hyperbola(placementAt(0, 0, 1, 0), 1.0, 2.0), -1.5, 2.5, affine(-1, 0, 0, 1, 0, 0),
       {[](double a, double b) { return a * a - b * b / 4.0 - 1.0; }, [](double, double b) { return std::asinh(b / 2.0); }},
       false},
      {"parabola, transposed and stretched", new parabola(placementAt(0, 1, 0, -1), 0.5), -2.0, 3.0,
       affine(0, 4, 0.25, 0, 1, 1),
       {[](double a, double b) { return b * b - 2.0 * a; }, [](double, double b) { return b; }}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ox::Reference<b_spline_curve> spline = cv5step::conicPieceAsBSpline(*c.c, c.low, c.high, c.map);
    ASSERT_TRUE(spline && spline->isValid());
    EXPECT_EQ(spline->getDegree(), 2);
    // Compared without tolerance: the spline runs over the very range asked for. Inside it the
    // spline's parameter need not agree with the conic's, so the samples below are checked for
    // order, not for equality.
    EXPECT_EQ(spline->getKnots()[0], c.low);
    EXPECT_EQ(spline->getKnots()[spline->getKnots().size() - 1], c.high);
    EXPECT_EQ(spline->getClosedCurve() == logical::logical_true, c.closed);

    frame f = c.c->getPosition()->getFrame();
    double det = c.map.m[0][0] * c.map.m[1][1] - c.map.m[0][1] * c.map.m[1][0];
    // The conic's own coordinates of a point of the spline.
    auto local = [&](const oxLinear::Point& q, double& a, double& b) {
      double s = q.x - c.map.c[0], t = q.y - c.map.c[1];
      oxLinear::Point p(( c.map.m[1][1] * s - c.map.m[0][1] * t) / det, (-c.map.m[1][0] * s + c.map.m[0][0] * t) / det, 0);
      a = oxLinear::dot(p - f.origin, f.x);
      b = oxLinear::dot(p - f.origin, f.y);
    };
    // The ends are the conic's own points at low and high, carried by the map.
    for (double end : {c.low, c.high}) {
      oxLinear::Point expected, got;
      ASSERT_TRUE(c.c->evalPoint(end, expected));
      double s, t;
      c.map.apply(expected.x, expected.y, s, t);
      ASSERT_TRUE(spline->evalPoint(end, got));
      EXPECT_NEAR(got.x, s, 1e-12 * (1 + std::fabs(s)));
      EXPECT_NEAR(got.y, t, 1e-12 * (1 + std::fabs(t)));
    }
    // Between them every point lies on the conic, running from low to high.
    double previous = c.low, a, b;
    for (int i = 1; i <= 200; ++i) {
      oxLinear::Point q;
      ASSERT_TRUE(spline->evalPoint(c.low + (c.high - c.low) * i / 200, q));
      local(q, a, b);
      EXPECT_NEAR(c.on.residual(a, b), 0.0, 1e-12) << i;
      double parameter = c.on.parameter(a, b);
      // Adds whole turns until the angle follows the last one: after 179, an atan2 result of -179
      // lies below 179 - 180 and becomes 181. The margin of half a turn keeps a small step
      // backwards from being lifted too, so the order check still catches it.
      if (c.c.dynamicCast<circle>() || c.c.dynamicCast<ellipse>()) {
        while (parameter < previous - 180.0) parameter += 360.0;
      }
      EXPECT_GT(parameter, previous) << i;
      previous = parameter;
    }
    EXPECT_NEAR(previous, c.high, 1e-9 * (1 + std::fabs(c.high)));
  }
}

TEST(ConicPieceAsBSpline, EmptyUnboundedOrEndlessPieceHasNone) {
  ox::Reference<circle> c = new circle(placementAt(0, 0, 1, 0), 1.0);
  cv5step::SurfaceParameterMap identity;
  EXPECT_FALSE(cv5step::conicPieceAsBSpline(*c, 10.0, 10.0, identity));
  EXPECT_FALSE(cv5step::conicPieceAsBSpline(*c, 0.0, HUGE_VAL, identity));
  // 1e9 degrees is finite but about 2.8 million turns, so a finite range alone does not earn a
  // spline.
  EXPECT_FALSE(cv5step::conicPieceAsBSpline(*c, 0.0, 1e9, identity)) << "millions of turns";
}

}  // namespace
