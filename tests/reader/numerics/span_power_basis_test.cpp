/*
 * Checks that evaluating curves and surfaces through the power coefficients of a knot span gives
 * the same points and derivatives as the direct evaluators. Small wrappers pick the rational or
 * plain function for a shape and unpack its poles, knots and orders, so one test body covers both
 * kinds. The parameter lists mix values off the knots, beyond the ends and on the knots, and
 * tolerances widen with the order of the derivative. The remaining tests fix the failure rules:
 * what is returned when no span or no output exists, and that the output arrays then stay as they
 * were.
 */
#include "reader/numerics/span_power_basis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "reader/numerics/knot_span.h"
#include "reader/numerics/nurbs_curve.h"
#include "reader/numerics/nurbs_surface.h"
#include "reader/numerics/span_power_basis_surface.h"
#include "tests/reader/numerics/nurbs_test_shapes.h"

namespace {

using nurbs_test::CurveShape;
using nurbs_test::expectNear;
using nurbs_test::SurfaceShape;

// Both candidates share one signature, so the conditional yields a single function pointer. P, D1
// and D2 are passed on unchanged, which lets a test hand in null for the results it does not want.
int32_t direct(const CurveShape& c, double t, double* P, double* D1, double* D2) {
  auto fn = c.rational ? rationalCurveDerivs : curveDerivs;
  return fn(c.poles.data(), c.knotCount(), c.knots.data(), c.order, t, P, D1, D2);
}

int32_t byPowerBasis(const CurveShape& c, double t, double* P, double* D1, double* D2) {
  auto fn = c.rational ? evalRationalCurveByPowerBasis : evalCurveByPowerBasis;
  return fn(c.poles.data(), c.knotCount(), c.knots.data(), c.order, t, P, D1, D2);
}

// The list length comes from t, so P, D1 and D2 must each be null or have room for 3 values per
// parameter.
int32_t atParams(const CurveShape& c, const std::vector<double>& t, double* P, double* D1,
                 double* D2) {
  auto fn = c.rational ? evalRationalCurveAtParamsByPowerBasis : evalCurveAtParamsByPowerBasis;
  return fn(c.poles.data(), c.knotCount(), c.knots.data(), c.order, static_cast<int32_t>(t.size()),
            t.data(), P, D1, D2);
}

int32_t directSurface(const SurfaceShape& s, double u, double v, double* P, double* D1,
                      double* D2) {
  auto fn = s.rational ? rationalSurfaceDerivs : surfaceDerivs;
  return fn(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder, s.vKnotCount(), s.vKnots.data(),
            s.vOrder, u, v, P, D1, D2);
}

int32_t surfaceByPowerBasis(const SurfaceShape& s, double u, double v, double* P, double* D1,
                            double* D2) {
  auto fn = s.rational ? evalRationalSurfaceByPowerBasis : evalSurfaceByPowerBasis;
  return fn(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder, s.vKnotCount(), s.vKnots.data(),
            s.vOrder, u, v, P, D1, D2);
}

// The parameter count is taken from u alone, so v must be at least as long. Each pair needs 3
// values in P, 6 in D1 and 9 in D2.
int32_t surfaceAtParams(const SurfaceShape& s, const std::vector<double>& u,
                        const std::vector<double>& v, double* P, double* D1, double* D2) {
  auto fn = s.rational ? evalRationalSurfaceAtParamsByPowerBasis : evalSurfaceAtParamsByPowerBasis;
  return fn(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder, s.vKnotCount(), s.vKnots.data(),
            s.vOrder, static_cast<int32_t>(u.size()), u.data(), v.data(), P, D1, D2);
}

// Parameters off the knots across every span, and a little beyond both ends.
std::vector<double> offKnotParams(double t0, double t1, int n) {
  // The first value falls 0.45 / n of the range below t0. The last factor is 1.1 - 0.45 / n, which
  // passes 1 once n is 5 or more: n = 12 ends at 12.75 / 12 = 1.0625 of the range.
  std::vector<double> t;
  for (int i = 0; i <= n; ++i) t.push_back(t0 + (t1 - t0) * (i * 1.1 - 0.45) / n);
  return t;
}

// The same with the knots themselves: the one-parameter evaluators search the span as the
// direct ones do, so they agree on the side of an interior knot too.
std::vector<double> paramsWithKnots(const std::vector<double>& knots, int n) {
  // A knot vector is in ascending order, so its first and last entries bound the range. Repeated
  // knots are added as often as they occur.
  std::vector<double> t = offKnotParams(knots.front(), knots.back(), n);
  t.insert(t.end(), knots.begin(), knots.end());
  return t;
}

// One span of length 1 starting at 0 makes the offset equal to t, so the coefficients can be
// checked against the textbook cubic. The 8 knots less order 4 leave 4 poles, and 4 coefficients
// of 3 components give the 12 numbers.
TEST(CurveSpanPowerBasis, BezierSpanIsThePowerFormOfTheCurve) {
  const double p[4][3] = {{1, 0, 0}, {2, 2, 1}, {4, 3, 1}, {5, 0, -1}};
  const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  SpanCoeffs c;
  ASSERT_EQ(curveSpanPowerBasis(&p[0][0], 8, knots.data(), 4, 0.3, c), 0);
  ASSERT_EQ(c.size(), 12u);
  // Coefficients are stored lowest power first, three components each. For x the poles 1, 2, 4, 5
  // give 1, 3, 3 and -2, whose sum 5 is the last pole, as it must be at t = 1.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(c[k], p[0][k], 1e-14);
    EXPECT_NEAR(c[3 + k], 3 * (p[1][k] - p[0][k]), 1e-14);
    EXPECT_NEAR(c[6 + k], 3 * (p[0][k] - 2 * p[1][k] + p[2][k]), 1e-14);
    EXPECT_NEAR(c[9 + k], p[3][k] - 3 * p[2][k] + 3 * p[1][k] - p[0][k], 1e-14);
  }
}

TEST(CurveSpanPowerBasis, CoefficientsAreInTheOffsetFromTheSpanStart) {
  for (const CurveShape& c :
       {nurbs_test::cubicWithInteriorKnots(), nurbs_test::rationalCubicWithInteriorKnots()}) {
    // Rational coefficients carry the weight as a fourth component, so both the expected size and
    // the stride used by horner depend on it.
    const int dim = c.rational ? 4 : 3;
    for (double t : {0.2, 1.3, 2.0, 3.9}) {
      SpanCoeffs coeffs;
      auto fn = c.rational ? rationalCurveSpanPowerBasis : curveSpanPowerBasis;
      ASSERT_EQ(fn(c.poles.data(), c.knotCount(), c.knots.data(), c.order, t, coeffs), 0);
      ASSERT_EQ(coeffs.size(), static_cast<size_t>(c.order * dim));
      // The start of the span has to be subtracted before the polynomial is evaluated. Passing t
      // itself would be right only for a span that begins at 0.
      const int32_t span = locateKnotSpan(c.knotCount(), c.knots.data(), t);
      const std::vector<double> value = nurbs_test::horner(coeffs, c.order, dim, t - c.knots[span]);
      double P[3];
      ASSERT_EQ(direct(c, t, P, nullptr, nullptr), 0);
      for (int k = 0; k < 3; ++k) {
        // The rational polynomial gives weighted coordinates, so each is divided by the weight
        // polynomial value[3] before it can be compared with a point.
        EXPECT_NEAR(c.rational ? value[k] / value[3] : value[k], P[k], 1e-12) << "t = " << t;
      }
    }
  }
}

TEST(EvalCurveByPowerBasis, AgreesWithTheDirectEvaluation) {
  for (const CurveShape& c :
       {nurbs_test::cubicWithInteriorKnots(), nurbs_test::rationalCubicWithInteriorKnots(),
        nurbs_test::quarterCircle()}) {
    // The list includes the knots, where the second derivative can jump between spans, so
    // agreement here also needs both evaluators to choose the same side.
    for (double t : paramsWithKnots(c.knots, 40)) {
      double P[3], D1[3], D2[3], Q[3], E1[3], E2[3];
      ASSERT_EQ(direct(c, t, P, D1, D2), 0);
      ASSERT_EQ(byPowerBasis(c, t, Q, E1, E2), 0);
      expectNear(Q, P, 3, 1e-12, "P");
      expectNear(E1, D1, 3, 1e-11, "D1");
      expectNear(E2, D2, 3, 1e-10, "D2");
      // Leaving out P and D1 must not change how D2 is computed. The tolerance 0 demands the same
      // number, not just a close one.
      double onlyD2[3];
      ASSERT_EQ(byPowerBasis(c, t, nullptr, nullptr, onlyD2), 0);
      expectNear(onlyD2, E2, 3, 0, "D2 alone");
    }
  }
}

TEST(EvalCurveAtParamsByPowerBasis, GivesEveryParameterTheOneParameterResult) {
  for (const CurveShape& c :
       {nurbs_test::cubicWithInteriorKnots(), nurbs_test::rationalCubicWithInteriorKnots()}) {
    // Out of order, repeated spans, and parameters below and above the knot range.
    const std::vector<double> t = {3.1, 0.2, -0.7, 1.6, 0.9, 2.6, 5.0, 0.4, 3.8};
    const size_t n = t.size();
    std::vector<double> P(3 * n), D1(3 * n), D2(3 * n);
    ASSERT_EQ(atParams(c, t, P.data(), D1.data(), D2.data()), 0);
    // The results must come back in the order of the input even when the evaluator groups
    // parameters by span. Each slot is compared with a direct evaluation of its own parameter.
    for (size_t k = 0; k < n; ++k) {
      double Q[3], E1[3], E2[3];
      ASSERT_EQ(direct(c, t[k], Q, E1, E2), 0);
      expectNear(&P[3 * k], Q, 3, 1e-12, "P");
      expectNear(&D1[3 * k], E1, 3, 1e-11, "D1");
      expectNear(&D2[3 * k], E2, 3, 1e-10, "D2");
    }
    // Asking for points alone has to give the very same doubles as asking for derivatives too,
    // hence the exact comparison.
    std::vector<double> pointsOnly(3 * n);
    ASSERT_EQ(atParams(c, t, pointsOnly.data(), nullptr, nullptr), 0);
    EXPECT_EQ(pointsOnly, P);
  }
}

TEST(EvalCurveAtParamsByPowerBasis, InteriorKnotsUseTheLeftSpan) {
  // C0 at t = 1: the list lookup keeps the left span, whose Bezier poles 0, 1, 2 end with
  // the tangent 2 (p2 - p1).
  const double poles[] = {0, 0, 0, 1, 3, 0, 2, -1, 1, 4, 2, 0, 5, 5, 5};
  const std::vector<double> knots = {0, 0, 0, 1, 1, 2, 2, 2};
  // The two sides differ clearly here: the left tangent is 2 (p2 - p1) = (2, -8, 2), while the
  // right one would be 2 (p3 - p2) = (4, 6, -2). A point would not tell them apart, since the
  // curve is continuous at the knot.
  const double t = 1.0;
  double D1[3];
  ASSERT_EQ(evalCurveAtParamsByPowerBasis(poles, 8, knots.data(), 3, 1, &t, nullptr, D1, nullptr),
            0);
  const double left[3] = {2 * (2 - 1), 2 * (-1 - 3), 2 * (1 - 0)};
  expectNear(D1, left, 3, 1e-12, "D1");
}

// The first parameter is valid and only the second is NaN. An evaluator that wrote results as it
// went would already have changed the first three values, so all spans must be found before
// anything is written.
TEST(EvalCurveAtParamsByPowerBasis, AParameterWithoutASpanWritesNothing) {
  const CurveShape shapes[] = {nurbs_test::cubicWithInteriorKnots(),
                               nurbs_test::rationalCubicWithInteriorKnots()};
  for (const CurveShape& c : shapes) {
    const std::vector<double> t = {0.5, std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> P(6, 7.0);
    EXPECT_EQ(atParams(c, t, P.data(), nullptr, nullptr), kNullId);
    EXPECT_EQ(P, std::vector<double>(6, 7.0));
  }
}

TEST(SpanPowerBasis, RefusesCurvesWithoutPolesOrSpans) {
  // Room for 8 poles of 4 components serves the plain and the rational functions alike. The
  // refusals below therefore come from the knots and the order.
  const std::vector<double> poles(4 * 8, 1.0);
  struct Case {
    std::vector<double> knots;
    int32_t order;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, 0},
      {{0, 0, 1}, 3},           // no pole
      {{2, 2, 2, 2, 2, 2}, 3},  // no non-empty span
  };
  for (const Case& c : cases) {
    const int32_t nk = static_cast<int32_t>(c.knots.size());
    SpanCoeffs coeffs;
    double P[3] = {7, 7, 7};
    // In the last case this equals the repeated knot, so the parameter is not outside the knots;
    // the span is missing because each interval has length zero.
    const double t = 2.0;
    EXPECT_EQ(curveSpanPowerBasis(poles.data(), nk, c.knots.data(), c.order, t, coeffs),
              kNullId);
    EXPECT_EQ(rationalCurveSpanPowerBasis(poles.data(), nk, c.knots.data(), c.order, t, coeffs),
              kNullId);
    EXPECT_EQ(
        evalCurveByPowerBasis(poles.data(), nk, c.knots.data(), c.order, t, P, nullptr, nullptr),
        kNullId);
    EXPECT_EQ(evalRationalCurveByPowerBasis(poles.data(), nk, c.knots.data(), c.order, t, P,
                                            nullptr, nullptr),
              kNullId);
    EXPECT_EQ(evalCurveAtParamsByPowerBasis(poles.data(), nk, c.knots.data(), c.order, 1, &t, P,
                                            nullptr, nullptr),
              kNullId);
    const double unchanged[3] = {7, 7, 7};
    expectNear(P, unchanged, 3, 0, "P");
  }
}

// A rational evaluation with nowhere to put a result is reported by its own code, for one
// parameter as well as for a list. The 6 knots at order 3 describe a curve of 3 poles.
TEST(SpanPowerBasis, RationalEvaluatorsWithoutOutputsReturnMinusTwo) {
  const CurveShape c = nurbs_test::quarterCircle();
  const double t = 0.5;
  EXPECT_EQ(evalRationalCurveByPowerBasis(c.poles.data(), 6, c.knots.data(), 3, t, nullptr, nullptr,
                                          nullptr),
            -2);
  EXPECT_EQ(evalRationalCurveAtParamsByPowerBasis(c.poles.data(), 6, c.knots.data(), 3, 1, &t,
                                                  nullptr, nullptr, nullptr),
            -2);
  const SurfaceShape s = nurbs_test::quarterCylinder();
  EXPECT_EQ(surfaceByPowerBasis(s, 0.5, 0.5, nullptr, nullptr, nullptr), -2);
  EXPECT_EQ(surfaceAtParams(s, {0.5}, {0.5}, nullptr, nullptr, nullptr), -2);
}

TEST(EvalSurfaceByPowerBasis, AgreesWithTheDirectEvaluation) {
  for (const SurfaceShape& s : {nurbs_test::wavySurface(false), nurbs_test::wavySurface(true),
                                nurbs_test::quarterCylinder()}) {
    for (double u : paramsWithKnots(s.uKnots, 12)) {
      for (double v : paramsWithKnots(s.vKnots, 9)) {
        // D1 holds two first partials and D2 three second partials, each of 3 components, which
        // gives the sizes 6 and 9.
        double P[3], D1[6], D2[9], Q[3], E1[6], E2[9];
        ASSERT_EQ(directSurface(s, u, v, P, D1, D2), 0);
        ASSERT_EQ(surfaceByPowerBasis(s, u, v, Q, E1, E2), 0);
        expectNear(Q, P, 3, 1e-11, "P");
        expectNear(E1, D1, 6, 1e-10, "D1");
        expectNear(E2, D2, 9, 1e-9, "D2");
      }
    }
  }
}

TEST(EvalSurfaceAtParamsByPowerBasis, GivesEveryPairTheOneParameterResult) {
  for (const SurfaceShape& s : {nurbs_test::wavySurface(false), nurbs_test::wavySurface(true)}) {
    // The lists are read as pairs u[k], v[k], not as a grid, so 7 entries give 7 points. The value
    // u = 0.1 occurs with v = 1.5 and with v = 1.6, so a result may not be reused on u alone.
    const std::vector<double> u = {0.1, 0.7, 0.1, -0.2, 0.95, 0.3, 1.3};
    const std::vector<double> v = {1.5, -0.9, 1.6, 0.2, 0.7, -1.4, 2.5};
    const size_t n = u.size();
    std::vector<double> P(3 * n), D1(6 * n), D2(9 * n);
    ASSERT_EQ(surfaceAtParams(s, u, v, P.data(), D1.data(), D2.data()), 0);
    for (size_t k = 0; k < n; ++k) {
      double Q[3], E1[6], E2[9];
      ASSERT_EQ(surfaceByPowerBasis(s, u[k], v[k], Q, E1, E2), 0);
      expectNear(&P[3 * k], Q, 3, 1e-14, "P");
      expectNear(&D1[6 * k], E1, 6, 1e-13, "D1");
      expectNear(&D2[9 * k], E2, 9, 1e-12, "D2");
    }
    std::vector<double> pointsOnly(3 * n);
    ASSERT_EQ(surfaceAtParams(s, u, v, pointsOnly.data(), nullptr, nullptr), 0);
    EXPECT_EQ(pointsOnly, P);

    // The first pair is valid and only v of the second is NaN, yet neither point may be written.
    std::vector<double> untouched(3 * 2, 7.0);
    EXPECT_EQ(
        surfaceAtParams(s, {0.5, 0.5}, {0.5, std::nan("")}, untouched.data(), nullptr, nullptr),
        kNullId);
    EXPECT_EQ(untouched, std::vector<double>(6, 7.0));
  }
}

}  // namespace
