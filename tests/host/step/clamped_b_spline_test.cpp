/*
 * Converts unclamped B-spline curves with clampedBSplineCurve and compares each result with the
 * curve it came from. A Case holds plain numbers, curveOf turns them into a model curve, and the
 * loop then checks the unchanged properties, the end knots and finally points and first
 * derivatives over the domain. The last test covers the other answer, a null reference for a curve
 * that is clamped already.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/base/ox_linear.h"
#include "host/model/b_spline_curve.h"
#include "host/step/clamped_b_spline.h"

namespace {

using namespace oxModelDefn;

// The knots number poles + degree + 1, and the domain runs from knots[degree] to
// knots[poles.size()]. The cubic unclamped at its start has 5 poles and 9 knots, so its domain
// goes from knots[3] = 3 to knots[5] = 5.
struct Case {
  const char* name;
  int32_t degree;
  std::vector<double> knots;  // expanded
  std::vector<oxLinear::Point> poles;
  std::vector<double> weights;  // none for a polynomial curve
  int32_t dimension;
  bool closed;
};

ox::Reference<b_spline_curve> curveOf(const Case& c) {
  ox::vector<ox::Reference<cartesian_point>> points;
  // A case of dimension 2 gets points without z, so the curve itself is made in the parameter
  // plane.
  for (const oxLinear::Point& p : c.poles)
    points.append(c.dimension == 2 ? new cartesian_point(p.x, p.y) : new cartesian_point(p.x, p.y, p.z));
  ox::vector<double> knots, weights;
  ox::vector<int32_t> multiplicities;
  for (double k : c.knots) {
    knots.append(k);
    // Each knot goes in with multiplicity 1, repeated values too: 5, 5, 5, 5 becomes four entries
    // and not one entry of multiplicity 4.
    multiplicities.append(1);
  }
  for (double w : c.weights) weights.append(w);
  return c.weights.empty()
             ? create_b_spline_curve_with_knots(points, multiplicities, knots, c.degree, c.closed, 0)
             : create_b_spline_curve_with_knots(points, weights, multiplicities, knots, c.degree, c.closed, 0);
}

// The closed uniform B-spline of degree 7 over the 6 corners of a hexagon
// (13 poles, the first 7 again at the end), as a periodic fit is kept.
Case closedProfile() {
  Case c{"closed uniform profile of degree 7 over 6 poles", 7, {}, {}, {}, 3, true};
  for (int i = 0; i < 13; ++i) {
    // The remainder makes poles 6 to 12 repeat poles 0 to 6, which closes the curve smoothly. The
    // corners lie on an ellipse with half axes 100 and 50.
    const double a = oxLinear::pi / 3 * (i % 6);
    c.poles.push_back({100 * std::cos(a), 50 * std::sin(a), 5});
  }
  // From -7 to 13 there are 21 knots, which is 13 poles + 7 + 1. The domain starts at knots[7] = 0
  // and ends at knots[13], one full turn of 2 pi.
  for (int i = -7; i <= 13; ++i) c.knots.push_back(oxLinear::pi / 3 * i);
  return c;
}

// Unclamped ends are clamped by knot insertion: the same points at the same
// parameters over the same domain, the ends at the end poles, each end knot
// degree + 1 times; weights, dimension and closure stay.
TEST(ClampedBSplineCurve, UnclampedEndsBecomeClampedWithTheSamePoints) {
  // The cases cover one or both ends, weights, dimension 2 and a start knot that is partly
  // repeated. In the double knot case 3 is there twice, so a cubic needs it just two more times.
  const Case cases[] = {
      closedProfile(),
      {"cubic unclamped at its start", 3, {0, 1, 2, 3, 4, 5, 5, 5, 5},
       {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 2}}, {}, 3, false},
      {"quadratic unclamped at its end", 2, {0, 0, 0, 1, 2, 3, 4}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 2, 2}}, {}, 3,
       false},
      {"cubic with a double knot at its domain's start", 3, {0, 1, 2, 3, 3, 4, 5, 6, 7},
       {{0, 0, 0}, {1, 3, 0}, {2, 1, 1}, {3, 4, 0}, {5, 0, 2}}, {}, 3, false},
      {"rational quadratic unclamped at both ends", 2, {0, 1, 2, 3, 4, 5, 6},
       {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 1}}, {1, 0.5, 2, 1}, 3, false},
      {"parameter-plane cubic unclamped at both ends", 3, {-3, -2, -1, 0, 1, 2, 3, 4, 5},
       {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 3, 0}, {4, 1, 0}}, {}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ox::Reference<b_spline_curve> original = curveOf(c);
    ASSERT_TRUE(original);
    ox::Reference<b_spline_curve> clamped = cv5step::clampedBSplineCurve(*original);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->getDegree(), c.degree);
    EXPECT_EQ(clamped->getDimension(), c.dimension);
    EXPECT_EQ(clamped->isRational(), !c.weights.empty());
    EXPECT_EQ(clamped->getClosedCurve(), original->getClosedCurve());

    parametric_domain before, after;
    original->getParametricDomain(before);
    clamped->getParametricDomain(after);
    EXPECT_EQ(after.getLow(), before.getLow());
    EXPECT_EQ(after.getHigh(), before.getHigh());
    // Expanding by multiplicity first lets the checks count knots, however the result groups equal
    // values.
    const std::vector<double> knots = expandKnots(clamped->getKnots(), clamped->getMultiplicities());
    const size_t p = static_cast<size_t>(c.degree);
    for (size_t i = 0; i <= p; ++i) {
      EXPECT_EQ(knots[i], before.getLow());
      EXPECT_EQ(knots[knots.size() - 1 - i], before.getHigh());
    }
    // The next knot inward must differ, so the end knot occurs exactly degree + 1 times. For a
    // cubic, knots[0] to knots[3] are the start and knots[4] lies beyond it.
    EXPECT_GT(knots[p + 1], before.getLow());
    EXPECT_LT(knots[knots.size() - 2 - p], before.getHigh());

    double scale = 0;
    // The farthest pole from the origin sets the scale, so the rounding margin grows with the
    // curve. For the hexagon it is about 100, which gives a tolerance near 1e-10.
    for (const oxLinear::Point& q : c.poles) scale = std::max(scale, oxLinear::distance(q, {}));
    const double tolerance = 1e-12 * scale;
    // Equal points at equal parameters are a stricter test than equal shape, since a changed
    // parametrisation would fail it. The derivatives get a wider margin, 1e-9 of the scale.
    for (int i = 0; i <= 40; ++i) {
      const double t = before.getLow() + (before.getHigh() - before.getLow()) * i / 40;
      oxLinear::Point a, b;
      oxLinear::Vector da, db;
      ASSERT_TRUE(original->evalPoint(t, a, &da));
      ASSERT_TRUE(clamped->evalPoint(t, b, &db));
      EXPECT_LE(oxLinear::distance(a, b), tolerance) << "at " << t;
      EXPECT_LE((da - db).length(), 1e-9 * scale) << "at " << t;
    }
    oxLinear::Point start, end;
    ASSERT_TRUE(original->evalPoint(before.getLow(), start));
    ASSERT_TRUE(original->evalPoint(before.getHigh(), end));
    // A clamped curve starts and ends on its outer poles, so these must match the points of the
    // unclamped curve at the ends of its domain.
    const auto& poles = clamped->getControlPoints();
    EXPECT_LE(oxLinear::distance(poles[0]->getPoint(), start), tolerance);
    EXPECT_LE(oxLinear::distance(poles[poles.size() - 1]->getPoint(), end), tolerance);
  }
}

TEST(ClampedBSplineCurve, ClampedCurveNeedsNoOtherForm) {
  const Case clamped{"clamped cubic", 3, {0, 0, 0, 0, 1, 2, 2, 2, 2},
                     {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 2}}, {}, 3, false};
  ox::Reference<b_spline_curve> curve = curveOf(clamped);
  ASSERT_TRUE(curve);
  // The end knots 0 and 2 already occur 3 + 1 = 4 times. The null result tells the caller to keep
  // using the curve it has.
  EXPECT_FALSE(cv5step::clampedBSplineCurve(*curve));
}

}  // namespace
