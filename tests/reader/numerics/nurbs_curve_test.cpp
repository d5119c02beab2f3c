/*
 * Evaluates plain and rational B-spline curves and compares points and derivatives with closed
 * forms, finite differences, a power-form polynomial or a second evaluation of the same curve.
 * Most tests build a CurveShape and go through evalShape, which picks the evaluator from the
 * shape's rational flag; others call the evaluators directly with raw poles and knots, or fill a
 * derivative table with one row per order. The number of poles is not passed anywhere: it follows
 * as knot count minus order, which the refusal cases depend on. Tolerances widen with the
 * derivative order because rounding errors grow with each differentiation.
 */
#include "reader/numerics/nurbs_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/numerics/bspline_power_eval.h"
#include "reader/numerics/bspline_power_form.h"
#include "reader/numerics/knot_span.h"
#include "tests/reader/numerics/nurbs_test_shapes.h"

namespace {

using nurbs_test::CurveShape;
using nurbs_test::expectNear;
using nurbs_test::Vec3;

// A null output pointer means that this result is not wanted; the other results must not depend on
// it. Poles take four doubles each when rational, with the weight last, and three otherwise.
int32_t evalShape(const CurveShape& c, double t, double* P, double* D1, double* D2) {
  return c.rational
             ? rationalCurveDerivs(c.poles.data(), c.knotCount(), c.knots.data(), c.order, t, P, D1,
                                   D2)
             : curveDerivs(c.poles.data(), c.knotCount(), c.knots.data(), c.order, t, P, D1, D2);
}

Vec3 pointOf(const CurveShape& c, double t) {
  Vec3 P;
  evalShape(c, t, P.data(), nullptr, nullptr);
  return P;
}

Vec3 firstDerivOf(const CurveShape& c, double t) {
  Vec3 D1;
  evalShape(c, t, nullptr, D1.data(), nullptr);
  return D1;
}

TEST(CurveDerivs, BezierEndsGiveTheEndPolesAndTangents) {
  const double p[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}};
  const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  struct Case {
    double t;
    Vec3 P, D1, D2;
  };
  Vec3 d1Start, d1End, d2Start, d2End;
  // A cubic Bezier curve has C'(0) = 3(p1 - p0) and C''(0) = 6(p0 - 2p1 + p2), here (3, 6, 0) and
  // (6, -6, 6). The end at t = 1 mirrors this with the last three poles and gives (3, -9, 3) and
  // (-6, -24, 0).
  for (int k = 0; k < 3; ++k) {
    d1Start[k] = 3 * (p[1][k] - p[0][k]);
    d1End[k] = 3 * (p[3][k] - p[2][k]);
    d2Start[k] = 6 * (p[0][k] - 2 * p[1][k] + p[2][k]);
    d2End[k] = 6 * (p[1][k] - 2 * p[2][k] + p[3][k]);
  }
  const Case cases[] = {
      {0.0, {0, 0, 0}, d1Start, d2Start},
      // The last knot evaluates on the last non-empty span.
      {1.0, {4, 0, 2}, d1End, d2End},
  };
  for (const Case& c : cases) {
    double P[3];
    double D1[3];
    double D2[3];
    ASSERT_EQ(curveDerivs(&p[0][0], 8, knots.data(), 4, c.t, P, D1, D2), 0);
    expectNear(P, c.P.data(), 3, 1e-14, "P");
    expectNear(D1, c.D1.data(), 3, 1e-13, "D1");
    expectNear(D2, c.D2.data(), 3, 1e-12, "D2");
  }
}

TEST(RationalCurveDerivs, QuarterCircleStaysOnTheUnitCircle) {
  const CurveShape arc = nurbs_test::quarterCircle();
  const double h = std::sqrt(0.5);
  struct Case {
    double t;
    Vec3 P;  // NaN components: only the circle conditions are checked
  };
  // NaN in the first component marks a parameter with no tabulated point; the isnan check below
  // then skips the comparison, and the zeros beside it are never read.
  const double nan = std::nan("");
  const Case cases[] = {{0.0, {1, 0, 0}},    {0.5, {h, h, 0}},    {1.0, {0, 1, 0}},
                        {0.1, {nan, 0, 0}},  {0.37, {nan, 0, 0}}, {0.8, {nan, 0, 0}},
                        {0.999, {nan, 0, 0}}};
  for (const Case& c : cases) {
    double P[3];
    double D1[3];
    double D2[3];
    ASSERT_EQ(rationalCurveDerivs(arc.poles.data(), 6, arc.knots.data(), 3, c.t, P, D1, D2), 0);
    const Vec3 p = {P[0], P[1], P[2]};
    const Vec3 d1 = {D1[0], D1[1], D1[2]};
    EXPECT_NEAR(nurbs_test::norm(p), 1.0, 1e-14) << "t = " << c.t;
    EXPECT_NEAR(nurbs_test::dot(p, d1), 0.0, 1e-14) << "t = " << c.t;
    // A zero derivative would pass the perpendicularity check above, so the speed needs a lower
    // bound of its own.
    EXPECT_GT(nurbs_test::norm(d1), 1.0) << "t = " << c.t;
    EXPECT_EQ(P[2], 0.0);
    if (!std::isnan(c.P[0])) expectNear(P, c.P.data(), 3, 1e-15, "P");
    // Along the circle, the curvature vector points at the centre: the radial part of C''
    // is -|C'|^2 (from |C| = 1 differentiated twice).
    EXPECT_NEAR(nurbs_test::dot(p, {D2[0], D2[1], D2[2]}), -nurbs_test::dot(d1, d1), 1e-12);
  }
}

TEST(RationalCurveDerivs, UnitWeightsGiveTheNonRationalCurve) {
  const CurveShape plain = nurbs_test::cubicWithInteriorKnots();
  CurveShape weighted = nurbs_test::rationalCubicWithInteriorKnots();
  // Weights sit at indices 3, 7, 11 and so on. The comparison relies on both shapes having the
  // same knots and the same x, y, z poles.
  for (size_t i = 3; i < weighted.poles.size(); i += 4) weighted.poles[i] = 1.0;
  // The step 0.125 is exact in binary, so t reaches whole numbers such as 1 and 2 without drift,
  // and both curves are also compared exactly there.
  for (double t = -0.5; t <= 4.5; t += 0.125) {
    double P[3], D1[3], D2[3], Q[3], E1[3], E2[3];
    ASSERT_EQ(evalShape(plain, t, P, D1, D2), 0);
    ASSERT_EQ(evalShape(weighted, t, Q, E1, E2), 0);
    expectNear(Q, P, 3, 1e-13, "P");
    expectNear(E1, D1, 3, 1e-12, "D1");
    expectNear(E2, D2, 3, 1e-11, "D2");
  }
}

TEST(CurveDerivs, DerivativesMatchFiniteDifferences) {
  const CurveShape shapes[] = {nurbs_test::cubicWithInteriorKnots(),
                               nurbs_test::rationalCubicWithInteriorKnots(),
                               nurbs_test::quarterCircle()};
  const double h = 1e-5;
  for (const CurveShape& c : shapes) {
    const double t0 = c.knots.front();
    const double t1 = c.knots.back();
    for (int n = 1; n < 24; ++n) {
      // Samples run from about 5% to 93% of the range, so t - h and t + h stay inside it. The 0.37
      // keeps them off round fractions, where a knot is likely: a difference taken across a knot
      // can mix two polynomial pieces.
      const double t = t0 + (t1 - t0) * (n + 0.37) / 25.0;
      double D1[3];
      double D2[3];
      ASSERT_EQ(evalShape(c, t, nullptr, D1, D2), 0);
      // The second derivative is differenced from computed first derivatives. A second difference
      // of points would divide rounding errors near 1e-16 by h * h = 1e-10, leaving noise near
      // 1e-6, as large as the tolerance.
      const Vec3 fd1 = nurbs_test::centralDifference([&](double s) { return pointOf(c, s); }, t, h);
      const Vec3 fd2 =
          nurbs_test::centralDifference([&](double s) { return firstDerivOf(c, s); }, t, h);
      expectNear(D1, fd1.data(), 3, 1e-7, c.rational ? "rational D1" : "D1");
      expectNear(D2, fd2.data(), 3, 1e-6, c.rational ? "rational D2" : "D2");
    }
  }
}

TEST(CurveDerivs, SecondDerivativeAloneEqualsTheFullRequest) {
  for (const CurveShape& c :
       {nurbs_test::cubicWithInteriorKnots(), nurbs_test::rationalCubicWithInteriorKnots()}) {
    for (double t : {0.3, 1.7, 3.2}) {
      double full[3][3];
      // The fill of -1 shows whether the result was written. A rational second derivative needs
      // the point and the first derivative for its quotient rule, so those must still be worked
      // out when their outputs are null; tolerance 0 then demands identical numbers.
      double only[3] = {-1, -1, -1};
      ASSERT_EQ(evalShape(c, t, full[0], full[1], full[2]), 0);
      ASSERT_EQ(evalShape(c, t, nullptr, nullptr, only), 0);
      expectNear(only, full[2], 3, 0, "D2");
    }
  }
}

TEST(CurveDerivs, InteriorKnotsEvaluateOnTheSpanTheSearchChooses) {
  // Quadratics whose derivative jumps at t = 1: the evaluation at t = 1 must agree with the
  // span chosen by the span search (left or right), seen from a parameter inside it.
  struct Case {
    std::vector<double> knots;
    double inside;    // a parameter inside the expected span
    bool secondOnly;  // C1 at the knot: only D2 tells the sides apart
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 2, 2, 2}, 0.5, true},      // left span
      {{0, 0, 0, 1, 2, 3, 3, 3}, 1.5, true},   // right span
      {{0, 0, 0, 1, 1, 2, 2, 2}, 1.5, false},  // double knot: right span
  };
  // Five poles, enough for the longest knot vectors, which have 8 - 3 = 5. The first case has
  // seven knots and uses four of them.
  const double poles[] = {0, 0, 0, 1, 3, 0, 2, -1, 1, 4, 2, 0, 5, 5, 5};
  for (const Case& c : cases) {
    const int32_t nk = static_cast<int32_t>(c.knots.size());
    double D1[3], D2[3], D2inside[3];
    ASSERT_EQ(curveDerivs(poles, nk, c.knots.data(), 3, 1.0, nullptr, D1, D2), 0);
    // The second derivative at a parameter well inside the expected span serves as that span's
    // signature, so a wrong choice at t = 1 shows up in D2.
    ASSERT_EQ(curveDerivs(poles, nk, c.knots.data(), 3, c.inside, nullptr, nullptr, D2inside), 0);
    // A quadratic has a constant second derivative on each span.
    expectNear(D2, D2inside, 3, 1e-12, "D2 at the knot");
    if (!c.secondOnly) {
      // The first derivative at the start of the right span, from its Bezier poles 2, 3.
      double expected[3];
      // The double knot makes poles 2, 3, 4 a Bezier piece on [1, 2], so its starting slope is 2 *
      // ((4, 2, 0) - (2, -1, 1)) = (4, 6, -2). The left piece would end with 2 * (pole 2 - pole 1)
      // = (2, -8, 2).
      for (int k = 0; k < 3; ++k) expected[k] = 2 * (poles[9 + k] - poles[6 + k]);
      expectNear(D1, expected, 3, 1e-12, "D1 at the knot");
    }
  }
}

TEST(CurveDerivTable, RowsAboveTheDegreeAreZero) {
  // Poles evenly spaced on a line: a Bezier curve of any degree is then C(t) = t (1, 2, -1).
  for (int32_t order : {2, 5, 29}) {
    std::vector<double> poles;
    std::vector<double> knots(order, 0.0);
    // resize keeps the leading zeros and appends ones, giving order zeros and then order ones: a
    // single span over [0, 1].
    knots.resize(2 * order, 1.0);
    for (int32_t i = 0; i < order; ++i) {
      // Order 5 places the poles at s = 0, 0.25, 0.5, 0.75 and 1. The even spacing is what makes
      // the curve linear in t at any degree; order 1 would divide by zero.
      const double s = static_cast<double>(i) / (order - 1);
      poles.insert(poles.end(), {s, 2 * s, -s});
    }
    const NurbsCurveDef curve{poles.data(), 2 * order, knots.data(), order};
    double table[6][3];
    for (double t : {0.0, 0.25, 0.6, 1.0}) {
      ASSERT_EQ(curveDerivTable(curve, t, 5, table), 0) << "order " << order;
      const double point[3] = {t, 2 * t, -t};
      const double tangent[3] = {1, 2, -1};
      const double zero[3] = {0, 0, 0};
      expectNear(table[0], point, 3, 1e-13, "point");
      expectNear(table[1], tangent, 3, 1e-11, "tangent");
      // At order 2, rows 2 to 5 all lie above the degree; at higher orders they vanish because the
      // poles are evenly spaced. The fifth derivative at degree 28 carries the factor
      // 28*27*26*25*24 = 11793600, which magnifies rounding, hence the wide 1e-4.
      for (int k = 2; k <= 5; ++k)
        expectNear(table[k], zero, 3, order < 10 ? 1e-12 : 1e-4, "higher row");
    }
  }
}

TEST(CurveDerivTable, ThirdDerivativeMatchesFiniteDifferences) {
  const CurveShape shapes[] = {nurbs_test::cubicWithInteriorKnots(),
                               nurbs_test::rationalCubicWithInteriorKnots()};
  for (const CurveShape& c : shapes) {
    const NurbsCurveDef curve{c.poles.data(), c.knotCount(), c.knots.data(), c.order};
    auto table = [&](double t, double out[4][3]) {
      return c.rational ? rationalCurveDerivTable(curve, t, 3, out)
                        : curveDerivTable(curve, t, 3, out);
    };
    for (double t : {0.4, 1.8, 3.3}) {
      double here[4][3], plus[4][3], minus[4][3];
      const double h = 1e-5;
      ASSERT_EQ(table(t, here), 0);
      ASSERT_EQ(table(t + h, plus), 0);
      ASSERT_EQ(table(t - h, minus), 0);
      for (int k = 0; k < 3; ++k) {
        // Row 3 is checked against the change in row 2 between t - h and t + h, so both parameters
        // must lie in the same span as t.
        EXPECT_NEAR(here[3][k], (plus[2][k] - minus[2][k]) / (2 * h), 1e-5) << "t = " << t;
      }
    }
  }
}

TEST(CurveDerivs, BasisFunctionsSumToOne) {
  // Every pole at one point: the (rational) basis functions sum to one everywhere, so the
  // curve is that point and does not move.
  for (CurveShape c :
       {nurbs_test::cubicWithInteriorKnots(), nurbs_test::rationalCubicWithInteriorKnots()}) {
    const size_t dim = c.rational ? 4 : 3;
    for (size_t i = 0; i < c.poles.size(); i += dim) {
      // The weight at i + 3 keeps its value. Since the result must be exactly this point whatever
      // the weights, x, y and z are stored as plain coordinates, not multiplied by the weight.
      c.poles[i] = 1.5, c.poles[i + 1] = -2, c.poles[i + 2] = 0.25;
    }
    for (double t = -0.25; t <= 4.25; t += 0.1) {
      double P[3], D1[3], D2[3];
      ASSERT_EQ(evalShape(c, t, P, D1, D2), 0);
      const double point[3] = {1.5, -2, 0.25};
      const double zero[3] = {0, 0, 0};
      expectNear(P, point, 3, 1e-14, "P");
      expectNear(D1, zero, 3, 1e-13, "D1");
      expectNear(D2, zero, 3, 1e-12, "D2");
    }
  }
}

TEST(CurveDerivs, LinearCurveHasNoSecondDerivative) {
  const double poles[] = {0, 0, 0, 2, 4, 6, 3, 3, 3};
  const double knots[] = {0, 0, 1, 3, 3};
  double D1[3];
  double D2[3] = {9, 9, 9};
  ASSERT_EQ(curveDerivs(poles, 5, knots, 2, 2.0, nullptr, D1, D2), 0);
  // t = 2 lies in [1, 3], between the last two poles: ((3, 3, 3) - (2, 4, 6)) / 2 = (0.5, -0.5,
  // -1.5). D2 was filled with 9, so its zeros have to be written even though the degree is 1.
  const double slope[3] = {0.5, -0.5, -1.5};
  const double zero[3] = {0, 0, 0};
  expectNear(D1, slope, 3, 1e-15, "D1");
  expectNear(D2, zero, 3, 0, "D2");
}

TEST(CurveDerivs, KnotsNotClampedExtrapolateTheOutermostFullSpans) {
  // Uniform cubic with 4 poles: only span 3 has a full set of knots around it.
  const double poles[] = {0, 0, 0, 1, 2, 0, 3, 2, 1, 4, 0, 1};
  const std::vector<double> knots = {0, 1, 2, 3, 4, 5, 6, 7};
  SpanCoeffs global;
  ASSERT_EQ(bsplineSpanToPower(poles, 8, knots.data(), 4, 3, global), 0);
  // With order 4 and four poles, span 3, [3, 4], is the sole one with four poles to blend. Every
  // t, including 0.5 and 5.5, which fall in other knot intervals, must therefore give the value of
  // that span's polynomial.
  for (double t : {-1.0, 0.5, 2.0, 3.5, 5.5, 8.0}) {
    double P[3], D1[3], Q[3], E1[3];
    ASSERT_EQ(curveDerivs(poles, 8, knots.data(), 4, t, P, D1, nullptr), 0) << "t = " << t;
    evalPowerCurve(4, global.data(), t, Q, E1, nullptr);
    expectNear(P, Q, 3, 1e-9, "P");
    expectNear(D1, E1, 3, 1e-9, "D1");
  }
}

TEST(CurveDerivs, RefusesWhatTheTablesCannotHold) {
  const std::vector<double> poles(3 * 40, 1.0);
  const std::vector<double> rationalPoles(4 * 40, 1.0);
  struct Case {
    std::vector<double> knots;
    int32_t order;
    int32_t d;
    bool accepted;
  };
  const std::vector<double> cubic = {0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> order29(29, 0.0);
  order29.resize(58, 1.0);
  std::vector<double> order30(30, 0.0);
  order30.resize(60, 1.0);
  // Each refused row breaks one condition. The run of six ones has 6 - 3 = 3 poles, enough for
  // order 3, and fails for want of a non-empty span; order 30 has 60 - 30 = 30 poles and fails on
  // the order itself, while 29 is accepted.
  const Case cases[] = {
      {cubic, 4, 0, true},
      {cubic, 4, 5, true},
      {cubic, 4, 6, false},
      {cubic, 4, -1, false},
      {cubic, 0, 0, false},
      {cubic, 5, 0, false},               // fewer poles than the order
      {{0, 0, 0, 1, 1}, 3, 0, false},     // two poles for a quadratic
      {{1, 1, 1, 1, 1, 1}, 3, 0, false},  // no span to evaluate on
      {order29, 29, 2, true},
      {order30, 30, 0, false},
  };
  for (const Case& c : cases) {
    const int32_t nk = static_cast<int32_t>(c.knots.size());
    const NurbsCurveDef plain{poles.data(), nk, c.knots.data(), c.order};
    const NurbsCurveDef rational{rationalPoles.data(), nk, c.knots.data(), c.order};
    // Seven rows hold orders 0 to 6, so even the largest order asked for would fit in the array.
    double table[7][3];
    const int32_t expected = c.accepted ? 0 : kNullId;
    EXPECT_EQ(curveDerivTable(plain, 0.5, c.d, table), expected)
        << "order " << c.order << " d " << c.d;
    EXPECT_EQ(rationalCurveDerivTable(rational, 0.5, c.d, table), expected)
        << "order " << c.order << " d " << c.d;
    // The pointer-based functions take no derivative order, so rows that are refused because of d
    // say nothing about them.
    if (c.d == 0) {
      double P[3];
      EXPECT_EQ(curveDerivs(poles.data(), nk, c.knots.data(), c.order, 0.5, P, nullptr, nullptr),
                expected);
      EXPECT_EQ(rationalCurveDerivs(rationalPoles.data(), nk, c.knots.data(), c.order, 0.5, P,
                                    nullptr, nullptr),
                expected);
    }
  }
}

}  // namespace
