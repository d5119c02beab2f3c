/*
 * Tests the conversion of B-spline and NURBS shapes into power-basis coefficients, from single
 * basis functions up to whole surfaces. Small knot vectors are checked against polynomials worked
 * out by hand, while larger shapes are converted and then evaluated at sample points beside the
 * direct curve and surface evaluators. The basis table is written in the global parameter, whereas
 * converted spans are evaluated at the offset from their own start, so the tests subtract a
 * breakpoint before evaluating. Other tests pin down degenerate knots, refused arguments and the
 * clearing of output containers.
 */
#include "reader/numerics/bspline_power_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/numerics/bspline_power_eval.h"
#include "reader/numerics/knot_span.h"
#include "reader/numerics/nurbs_curve.h"
#include "reader/numerics/nurbs_surface.h"
#include "reader/numerics/rational_derivs.h"
#include "tests/reader/numerics/nurbs_test_shapes.h"

namespace {

using nurbs_test::expectNear;

// Rows hold ascending powers of the global parameter t, not of the offset from the span start. In
// the third case the span is [1, 2] and its first row 2 - 2t + 0.5t^2 equals (2 - t)^2 / 2, which
// gives 0.5 at t = 1 and 0 at t = 2.
TEST(BsplineBasisPolynomials, GivesThePowerFormOfEachBasisFunctionOnTheSpan) {
  struct Case {
    std::vector<double> knots;
    int32_t order;
    int32_t span;
    // Index of the first basis function that is non-zero on the span, equal to span - order + 1:
    // span 3 with order 3 gives 1.
    int32_t first;
    std::vector<double> rows;  // count x order
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, 2, 1, 0, {1, -1, 0, 1}},
      {{0, 0, 0, 1, 1, 1}, 3, 2, 0, {1, -2, 1, 0, 2, -2, 0, 0, 1}},
      {{0, 0, 0, 1, 2, 2, 2}, 3, 3, 1, {2, -2, 0.5, -2, 4, -1.5, 1, -2, 1}},
      {{0, 0, 0, 1, 2, 2, 2}, 3, 2, 0, {1, -2, 1, 0, 2, -1.5, 0, 0, 0.5}},
  };
  for (const Case& c : cases) {
    BasisPolynomials table;
    ASSERT_EQ(bsplineBasisPolynomials(static_cast<int32_t>(c.knots.size()), c.knots.data(), c.order,
                                      c.span, table),
              0);
    EXPECT_EQ(table.first, c.first);
    EXPECT_EQ(table.count * c.order, static_cast<int32_t>(c.rows.size()));
    // Fatal on a mismatch, because the comparison below reads c.rows.size() values from the table
    // through a raw pointer.
    ASSERT_EQ(table.coeffs.size(), c.rows.size());
    expectNear(table.coeffs.data(), c.rows.data(), static_cast<int>(c.rows.size()), 1e-14,
               "basis coefficient");
  }
}

// The basis functions sum to the constant polynomial 1, so in power form the constant column must
// add up to 1 and each higher power must cancel to 0. This holds coefficient by coefficient and so
// needs no sample points.
TEST(BsplineBasisPolynomials, FormAPartitionOfUnityOnEverySpan) {
  const nurbs_test::CurveShape c = nurbs_test::cubicWithInteriorKnots();
  std::vector<int32_t> spans;
  knotSpanIndices(c.knotCount(), c.knots.data(), spans);
  ASSERT_EQ(spans.size(), 3u);
  for (int32_t span : spans) {
    BasisPolynomials table;
    ASSERT_EQ(bsplineBasisPolynomials(c.knotCount(), c.knots.data(), c.order, span, table), 0);
    ASSERT_EQ(table.count, c.order);
    for (int32_t power = 0; power < c.order; ++power) {
      double sum = 0.0;
      // row() takes the global index of the basis function, which is why the loop starts at
      // table.first and not at 0.
      for (int32_t i = table.first; i < table.first + table.count; ++i) sum += table.row(i)[power];
      EXPECT_NEAR(sum, power == 0 ? 1.0 : 0.0, 1e-12) << "span " << span << " power " << power;
    }
    // Non-negative inside the span.
    const double t = 0.3 * c.knots[span] + 0.7 * c.knots[span + 1];
    for (int32_t i = table.first; i < table.first + table.count; ++i) {
      double value = 0.0;
      // Horner's scheme from the highest power down, in the global t. The bound below allows a
      // tiny negative value for rounding.
      for (int32_t power = c.order - 1; power >= 0; --power)
        value = value * t + table.row(i)[power];
      EXPECT_GE(value, -1e-14);
    }
  }
}

// On this span the two functions are (width - t) / width and t / width, so their constant terms
// add up to 1 + 0. A knot difference of 1e-10 or less drops its term instead of being divided by,
// which leaves a sum of 0. The middle width sits exactly on the limit and shows that the limit
// itself counts as zero.
TEST(BsplineBasisPolynomials, KnotDifferencesUpTo1e10ContributeNoTerm) {
  // Span 2 runs from 0 to the width; order 2.
  for (double width : {0.0, 1e-10, 2e-10}) {
    const std::vector<double> knots = {-1, -1, 0, width, 1, 1};
    BasisPolynomials table;
    ASSERT_EQ(bsplineBasisPolynomials(6, knots.data(), 2, 2, table), 0);
    double sumOfConstants = 0.0;
    bool finite = true;
    // A division by the zero width would show up here as an infinity or a NaN.
    for (double v : table.coeffs) finite = finite && std::isfinite(v);
    for (int32_t i = table.first; i < table.first + table.count; ++i)
      sumOfConstants += table.row(i)[0];
    EXPECT_TRUE(finite) << "width " << width;
    EXPECT_DOUBLE_EQ(sumOfConstants, width > 1e-10 ? 1.0 : 0.0) << "width " << width;
  }
}

TEST(BsplineBasisPolynomials, RefusesASpanOutsideTheKnotVector) {
  const std::vector<double> knots = {0, 0, 1, 1};
  BasisPolynomials table;
  // A span needs a knot on both sides, so with 4 knots the last usable index is 2. Span 3 has a
  // left knot but no knots[4] to end it.
  for (int32_t span : {-1, 3, 4}) {
    EXPECT_EQ(bsplineBasisPolynomials(4, knots.data(), 2, span, table), kNullId);
  }
  // The span is valid here, so the refusal comes from the order 0 alone.
  EXPECT_EQ(bsplineBasisPolynomials(4, knots.data(), 0, 1, table), kNullId);
}

// Coefficients are grouped by power, with x, y, z together: c[3 * power + k]. For x the poles 0,
// 1, 3, 4 give 0, 3, 3, -2, and these add up to the end pole 4 at parameter 1.
TEST(BsplineSpanToPower, GivesThePowerFormOfABezierSpan) {
  const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  const double p[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}};
  SpanCoeffs c;
  ASSERT_EQ(bsplineSpanToPower(&p[0][0], 8, knots.data(), 4, 3, c), 0);
  ASSERT_EQ(c.size(), 12u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(c[0 + k], p[0][k], 1e-14);
    EXPECT_NEAR(c[3 + k], 3 * (p[1][k] - p[0][k]), 1e-14);
    EXPECT_NEAR(c[6 + k], 3 * (p[0][k] - 2 * p[1][k] + p[2][k]), 1e-14);
    EXPECT_NEAR(c[9 + k], p[3][k] - 3 * p[2][k] + 3 * p[1][k] - p[0][k], 1e-14);
  }
}

// Each power holds four values, wx, wy, wz and w, so order 3 gives 12 numbers. No division by the
// weight takes place in the conversion. Adding the three rows gives (0, 1, 0, 1), the end point of
// the arc with weight 1.
TEST(RationalSpanToPower, GivesHomogeneousCoefficients) {
  const nurbs_test::CurveShape arc = nurbs_test::quarterCircle();
  SpanCoeffs c;
  ASSERT_EQ(rationalSpanToPower(arc.poles.data(), 6, arc.knots.data(), 3, 2, c), 0);
  ASSERT_EQ(c.size(), 12u);
  // W(t) = (1-t)^2 + 2 w t (1-t) + t^2; w x(t) = (1-t)^2 + 2 w t (1-t); w y(t) = 2 w t (1-t) + t^2.
  const double w = std::sqrt(2.0) / 2.0;
  const double expected[12] = {1, 0,         0,         1,         2 * w - 2, 2 * w,
                               0, 2 * w - 2, 1 - 2 * w, 1 - 2 * w, 0,         2 - 2 * w};
  expectNear(c.data(), expected, 12, 1e-14, "homogeneous coefficient");
}

// The converted spans must agree with the direct evaluator in position and in both derivatives.
// Because a span's parameter is only shifted and not rescaled to [0, 1], the derivatives can be
// compared without a factor for the span length.
TEST(BsplineCurveToPower, ConvertsEverySpanInItsLocalParameter) {
  const nurbs_test::CurveShape c = nurbs_test::cubicWithInteriorKnots();
  int32_t count = -1;
  std::vector<double> breakpoints;
  std::vector<SpanCoeffs> list;
  ASSERT_EQ(bsplineCurveToPower(c.poles.data(), c.knotCount(), c.knots.data(), c.order, count,
                                breakpoints, list),
            0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(breakpoints, (std::vector<double>{0, 1, 2.5, 4}));
  ASSERT_EQ(list.size(), 3u);
  for (int32_t n = 0; n < count; ++n) {
    for (double f : {0.1, 0.5, 0.9}) {
      const double t = breakpoints[n] + f * (breakpoints[n + 1] - breakpoints[n]);
      double P[3];
      double D1[3];
      double D2[3];
      ASSERT_EQ(curveDerivs(c.poles.data(), c.knotCount(), c.knots.data(), c.order, t, P, D1, D2),
                0);
      double Q[3];
      double E1[3];
      double E2[3];
      // Each span's polynomial expects the offset from its own breakpoint; passing the global t
      // would be right only for the first span, which starts at 0. The tolerances widen with the
      // derivative order.
      evalPowerCurve(c.order, list[n].data(), t - breakpoints[n], Q, E1, E2);
      expectNear(Q, P, 3, 1e-12, "point");
      expectNear(E1, D1, 3, 1e-11, "first derivative");
      expectNear(E2, D2, 3, 1e-10, "second derivative");
    }
  }
}

TEST(BsplineCurveToPower, AKnotVectorWithoutSpansGivesNoCoefficients) {
  const std::vector<double> knots = {0, 0, 0};
  const double poles[3] = {1, 2, 3};
  int32_t count = -1;
  // The outputs start with stale contents so that the test can tell clearing them from leaving
  // them alone. Three equal knots enclose no interval, and that counts as success with zero spans.
  std::vector<double> breakpoints = {5};
  std::vector<SpanCoeffs> list(2);
  ASSERT_EQ(bsplineCurveToPower(poles, 3, knots.data(), 2, count, breakpoints, list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(breakpoints.empty());
  EXPECT_TRUE(list.empty());
}

// Point and derivatives of a converted patch, against the direct evaluation of the surface.
void expectPatchMatchesSurface(const nurbs_test::SurfaceShape& s, const SpanCoeffs& grid, double u,
                               double v, double su, double sv) {
  double P[3];
  double D1[6];
  double D2[9];
  double Q[3];
  double E1[6];
  double E2[9];
  if (s.rational) {
    // A fatal assertion in a helper leaves only the helper, so the caller goes on with its next
    // sample.
    ASSERT_EQ(rationalSurfaceDerivs(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder,
                                    s.vKnotCount(), s.vKnots.data(), s.vOrder, u, v, P, D1, D2),
              0);
    double pw[4];
    double d1w[8];
    double d2w[12];
    // The patch yields homogeneous values and derivatives, four numbers each. The quotient rule in
    // rationalDerivsUV has to turn them into Cartesian ones before they can be compared with the
    // direct result.
    evalRationalPowerSurface(s.uOrder, s.vOrder, grid.data(), su, sv, pw, d1w, d2w);
    rationalDerivsUV(pw, d1w, d2w, Q, E1, E2);
  } else {
    ASSERT_EQ(surfaceDerivs(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder, s.vKnotCount(),
                            s.vKnots.data(), s.vOrder, u, v, P, D1, D2),
              0);
    evalPowerSurface(s.uOrder, s.vOrder, grid.data(), su, sv, Q, E1, E2);
  }
  expectNear(Q, P, 3, 1e-12, "point");
  expectNear(E1, D1, 6, 1e-10, "first derivatives");
  expectNear(E2, D2, 9, 1e-9, "second derivatives");
}

// table[iu][iv] is indexed by u span first, and the breakpoint lists hold one entry more than
// there are spans.
TEST(BsplineSurfaceToPower, ConvertsEveryPairOfSpansInLocalParameters) {
  const nurbs_test::SurfaceShape s = nurbs_test::wavySurface(false);
  int32_t nu = 0;
  int32_t nv = 0;
  std::vector<double> ub;
  std::vector<double> vb;
  std::vector<std::vector<SpanCoeffs>> table;
  ASSERT_EQ(bsplineSurfaceToPower(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder,
                                  s.vKnotCount(), s.vKnots.data(), s.vOrder, nu, ub, nv, vb, table),
            0);
  ASSERT_EQ(nu, 2);
  ASSERT_EQ(nv, 2);
  EXPECT_EQ(ub, (std::vector<double>{0, 0.4, 1}));
  EXPECT_EQ(vb, (std::vector<double>{-1, 0.5, 2}));
  ASSERT_EQ(table.size(), 2u);
  for (int32_t iu = 0; iu < nu; ++iu) {
    ASSERT_EQ(table[iu].size(), 2u);
    for (int32_t iv = 0; iv < nv; ++iv) {
      for (double f : {0.2, 0.7}) {
        const double u = ub[iu] + f * (ub[iu + 1] - ub[iu]);
        // Running v against u keeps the samples off the patch diagonal, where swapped parameters
        // could go unnoticed. In the first patch f = 0.2 gives u = 0.08 and v = 0.2.
        const double v = vb[iv] + (1 - f) * (vb[iv + 1] - vb[iv]);
        expectPatchMatchesSurface(s, table[iu][iv], u, v, u - ub[iu], v - vb[iv]);
      }
    }
  }
}

// The single-patch routine takes the knots prepared by localSpanKnots in place of the full
// vectors, yet still takes the full knot counts and the original span indices. Its result is
// evaluated at u - 0.4 and v - 0.5, the offsets from the span starts.
TEST(RationalSurfacePatchToPower, GivesHomogeneousPatchCoefficients) {
  const nurbs_test::SurfaceShape s = nurbs_test::wavySurface(true);
  // Span pair (u span 4, v span 3): u from 0.4 to 1, v from 0.5 to 2.
  const std::vector<double> uLocal = localSpanKnots(s.uKnotCount(), s.uKnots.data(), s.uOrder, 4);
  const std::vector<double> vLocal = localSpanKnots(s.vKnotCount(), s.vKnots.data(), s.vOrder, 3);
  SpanCoeffs grid;
  ASSERT_EQ(rationalSurfacePatchToPower(s.poles(), s.uKnotCount(), uLocal.data(), s.uOrder, 4,
                                        s.vKnotCount(), vLocal.data(), s.vOrder, 3, grid),
            0);
  ASSERT_EQ(grid.size(), static_cast<size_t>(s.uOrder * s.vOrder * 4));
  for (double u : {0.45, 0.8}) {
    for (double v : {0.6, 1.9}) expectPatchMatchesSurface(s, grid, u, v, u - 0.4, v - 0.5);
  }
}

// Window bounds are 1-based and inclusive, so 2, 2, 1, 2 selects the second u span with both v
// spans. The result is indexed from 0 again: window[0][0] corresponds to whole[1][0]. The span
// counts still describe the entire surface, not the window.
TEST(BsplineSurfaceWindowToPower, ConvertsOnlyTheSpansOfTheWindow) {
  const nurbs_test::SurfaceShape s = nurbs_test::wavySurface(false);
  int32_t nu = 0;
  int32_t nv = 0;
  std::vector<double> ub;
  std::vector<double> vb;
  std::vector<std::vector<SpanCoeffs>> whole;
  ASSERT_EQ(bsplineSurfaceToPower(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder,
                                  s.vKnotCount(), s.vKnots.data(), s.vOrder, nu, ub, nv, vb, whole),
            0);
  std::vector<std::vector<SpanCoeffs>> window;
  ASSERT_EQ(bsplineSurfaceWindowToPower(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder,
                                        s.vKnotCount(), s.vKnots.data(), s.vOrder, nu, ub, nv, vb,
                                        2, 2, 1, 2, window),
            0);
  EXPECT_EQ(nu, 2);
  EXPECT_EQ(nv, 2);
  ASSERT_EQ(window.size(), 1u);
  ASSERT_EQ(window[0].size(), 2u);
  // Compared without a tolerance: converting a window must give the same bits as converting the
  // whole surface.
  EXPECT_EQ(window[0][0], whole[1][0]);
  EXPECT_EQ(window[0][1], whole[1][1]);

  struct Window {
    int32_t firstU, lastU, firstV, lastV;
  };
  // In order: a first index below 1, a last u index beyond the 2 spans, a reversed u range, a
  // reversed v range, and a last v index beyond the 2 spans.
  const Window refused[] = {{0, 1, 1, 1}, {1, 3, 1, 1}, {2, 1, 1, 1}, {1, 1, 2, 1}, {1, 1, 1, 3}};
  for (const Window& w : refused) {
    // Starts with one element so that the check below proves the table is emptied even when the
    // window is refused.
    std::vector<std::vector<SpanCoeffs>> table(1);
    EXPECT_EQ(bsplineSurfaceWindowToPower(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder,
                                          s.vKnotCount(), s.vKnots.data(), s.vOrder, nu, ub, nv, vb,
                                          w.firstU, w.lastU, w.firstV, w.lastV, table),
              kNullId);
    EXPECT_TRUE(table.empty());
  }
}

}  // namespace
