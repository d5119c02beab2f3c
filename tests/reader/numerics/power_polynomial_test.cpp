/*
 * Checks polynomials stored as coefficients in ascending powers with the degree passed separately,
 * and quotients of two such polynomials. Evaluation is pinned to hand-computed values first,
 * because the range tests then use it to sample functions densely and compare the extremes.
 * Arithmetic results are compared coefficient by coefficient, and the derivative is also checked
 * against products and sums. Ranges and stationary points share one rule: only roots of the
 * derivative strictly inside the interval count.
 */
#include "reader/numerics/power_polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "reader/numerics/polynomial_range.h"

namespace {

using Poly = std::vector<double>;

// An empty vector has degree -1, the same convention the derivative of a constant follows below.
int32_t degreeOf(const Poly& p) { return static_cast<int32_t>(p.size()) - 1; }

// 1 + 2 * 2 + 3 * 4 = 17, and the denominator 1 + 2^2 gives 17 / 5. Degree 0 reads just the
// constant, degree -1 is the zero polynomial, and a zero denominator yields an infinity.
TEST(PolyEval, HornerAndQuotients) {
  const Poly c = {1, 2, 3};
  EXPECT_EQ(polyEval(c.data(), 2, 2.0), 17.0);
  EXPECT_EQ(polyEval(c.data(), 0, 5.0), 1.0);
  EXPECT_EQ(polyEval(c.data(), -1, 5.0), 0.0);
  const Poly den = {1, 0, 1};
  EXPECT_EQ(rationalEval(c.data(), den.data(), 2, 2.0), 17.0 / 5.0);
  EXPECT_TRUE(std::isinf(rationalEval(c.data(), Poly{0, 0, 0}.data(), 2, 1.0)));
}

// Sums and differences take the larger of the two degrees and products the sum of the degrees.
// Leading zeros are kept: (1 + t) + (1 - t) is {2, 0} of degree 1, not {2}.
TEST(PolyArithmetic, DegreesAndCoefficients) {
  struct Case {
    const char* name;
    Poly a, b;
    Poly sum, difference, product;
  };
  const Case cases[] = {
      {"(1, 2) and (1, 2, 3)", {1, 2}, {1, 2, 3}, {2, 4, 3}, {0, 0, -3}, {1, 4, 7, 6}},
      {"(1 + t)(1 - t)", {1, 1}, {1, -1}, {2, 0}, {0, 2}, {1, 0, -1}},
      {"constant and cubic", {2}, {0, 0, 0, 1}, {2, 0, 0, 1}, {2, 0, 0, -1}, {0, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    // The outputs start with junk, and each later call inherits the previous result, so a function
    // that appended or left the degree alone would fail.
    int32_t degree = -5;
    Poly out = {99};
    EXPECT_EQ(polyAdd(degreeOf(c.a), c.a.data(), degreeOf(c.b), c.b.data(), degree, out), 0);
    EXPECT_EQ(degree, degreeOf(c.sum)) << c.name;
    EXPECT_EQ(out, c.sum) << c.name;
    EXPECT_EQ(polySubtract(degreeOf(c.a), c.a.data(), degreeOf(c.b), c.b.data(), degree, out), 0);
    EXPECT_EQ(degree, degreeOf(c.difference)) << c.name;
    EXPECT_EQ(out, c.difference) << c.name;
    EXPECT_EQ(polyMultiply(degreeOf(c.a), c.a.data(), degreeOf(c.b), c.b.data(), degree, out), 0);
    EXPECT_EQ(degree, degreeOf(c.product)) << c.name;
    EXPECT_EQ(out, c.product) << c.name;
  }
}

// Compares (a b)' with a' b + a b'. The product has degree 5, so both sides have degree 4.
TEST(PolyArithmetic, DerivativeFollowsTheProductRule) {
  const Poly a = {0.5, -1, 2, 0.25}, b = {3, 0, -1};
  int32_t dp = 0, dpd = 0, da = 0, db = 0, l = 0, r = 0, s = 0;
  Poly p, pd, ad, bd, left, right, sum;
  polyMultiply(3, a.data(), 2, b.data(), dp, p);
  polyDerivative(dp, p.data(), dpd, pd);
  polyDerivative(3, a.data(), da, ad);
  polyDerivative(2, b.data(), db, bd);
  polyMultiply(da, ad.data(), 2, b.data(), l, left);
  polyMultiply(3, a.data(), db, bd.data(), r, right);
  polyAdd(l, left.data(), r, right.data(), s, sum);
  EXPECT_EQ(dpd, 4);
  EXPECT_EQ(s, 4);
  for (int k = 0; k <= 4; ++k) EXPECT_DOUBLE_EQ(pd[k], sum[k]) << k;
  EXPECT_EQ(ad, (Poly{-1, 4, 0.75}));

  int32_t degree = 7;
  Poly out = {1, 2};
  // Degree 0 makes only a[0] count. The derivative is then the empty polynomial of degree -1, and
  // the old contents of out must go.
  EXPECT_EQ(polyDerivative(0, a.data(), degree, out), 0);
  EXPECT_EQ(degree, -1);
  EXPECT_TRUE(out.empty());
}

// Extremes of f over [t0, t1] from 20001 samples.
template <typename F>
void sampledRange(F f, double t0, double t1, double& lo, double& hi) {
  // Starting from reversed infinities lets the first sample set both bounds.
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  for (int k = 0; k <= 20000; ++k) {
    const double v = f(t0 + (t1 - t0) * k / 20000.0);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

// The computed range holds every sample and lies within tol of the sampled extremes.
void expectRangeMatchesSampling(double lo, double hi, double sLo, double sHi, double tol,
                                const std::string& what) {
  // Samples can only fall short of the true extremes, so the computed range must enclose them,
  // apart from rounding. The two-sided check with tol then keeps it from being too wide.
  EXPECT_LE(lo, sLo + 1e-12) << what;
  EXPECT_GE(hi, sHi - 1e-12) << what;
  EXPECT_NEAR(lo, sLo, tol) << what;
  EXPECT_NEAR(hi, sHi, tol) << what;
}

TEST(PolyRange, AgreesWithDenseSampling) {
  struct Case {
    const char* name;
    Poly c;
    double t0, t1;
  };
  // The cases include t^3, whose stationary point at 0 is no extreme, and an interval holding one
  // of two stationary points: on (-1.5, 0.5), t^3 - 3t peaks at 2 for t = -1, while its minimum is
  // the end value -1.375.
  const Case cases[] = {
      {"t^2 - t", {0, -1, 1}, 0, 1},
      {"t^3", {0, 0, 0, 1}, -1, 1},
      {"t^3 - 3t", {0, -3, 0, 1}, -2, 2},
      {"t^3 - 3t on (-1.5, 0.5)", {0, -3, 0, 1}, -1.5, 0.5},
      {"(t-1)...(t-6)", {720, -1764, 1624, -735, 175, -21, 1}, 0.5, 6.5},
      {"quartic", {1, -2, -3, 0.5, 1}, -3, 2.5},
      {"degree 7", {0.1, 1, -0.5, -2, 0.3, 1, -0.05, -0.1}, -2, 2},
      {"constant", {4}, -1, 1},
      {"line", {1, -2}, 0, 3},
  };
  for (const Case& c : cases) {
    double lo = 0, hi = 0, sLo = 0, sHi = 0;
    EXPECT_EQ(polyRange(c.c.data(), degreeOf(c.c), c.t0, c.t1, lo, hi), 0);
    sampledRange([&](double t) { return polyEval(c.c.data(), degreeOf(c.c), t); }, c.t0, c.t1, sLo,
                 sHi);
    // The sampling error grows with the size of the function, so the tolerance scales with the
    // sampled span; the added 1 keeps it above zero for a constant.
    expectRangeMatchesSampling(lo, hi, sLo, sHi, 1e-6 * (1 + std::fabs(sHi - sLo)), c.name);
  }
  double lo, hi;
  polyRange(Poly{0, -1, 1}.data(), 2, 0, 1, lo, hi);
  // The minimum is at t = 0.5, where 0.25 - 0.5 = -0.25; both ends give 0.
  EXPECT_DOUBLE_EQ(lo, -0.25);
  EXPECT_EQ(hi, 0.0);
  polyRange(Poly{4}.data(), 0, -1, 1, lo, hi);
  EXPECT_EQ(lo, 4.0);
  EXPECT_EQ(hi, 4.0);
}

TEST(PolyRange, OnlyInteriorRootsCount) {
  double lo, hi;
  // A reversed interval holds no root: the range is the two end values, -2 and 2 for t^3 - 3t.
  polyRange(Poly{0, -3, 0, 1}.data(), 3, 2, -2, lo, hi);
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 2.0);
  // The stationary point 1 of t^3 - 3t as the left end: it is an end value, not a root.
  polyRange(Poly{0, -3, 0, 1}.data(), 3, 1, 3, lo, hi);
  EXPECT_EQ(lo, -2.0);
  // 27 - 9 = 18 at the right end; the other stationary point, -1, lies outside.
  EXPECT_EQ(hi, 18.0);
}

TEST(RationalRange, AgreesWithDenseSampling) {
  struct Case {
    const char* name;
    Poly num, den;
    double t0, t1;
    double expectedMin, expectedMax;
  };
  // NaN marks the cases without hand-computed extremes, which are checked by sampling alone.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"1 / (1 + t^2)", {1, 0, 0}, {1, 0, 1}, -1, 1, 0.5, 1.0},
      {"t / (1 + t^2)", {0, 1, 0}, {1, 0, 1}, -3, 3, -0.5, 0.5},
      {"(1 + t) / (1 + t)", {1, 1}, {1, 1}, 0, 3, 1.0, 1.0},
      {"(t^2 - 1) / (t^2 + t + 1)", {-1, 0, 1}, {1, 1, 1}, -4, 4, nan, nan},
      {"rational cubic", {1, -2, 0.5, 1}, {2, 0.5, 0.25, 0.1}, -1, 2, nan, nan},
  };
  for (const Case& c : cases) {
    // One degree serves both polynomials, so the shorter one is padded with zeros, as 1 is in {1,
    // 0, 0}.
    const int32_t n = degreeOf(c.num);
    double lo = 0, hi = 0, sLo = 0, sHi = 0;
    EXPECT_EQ(rationalRange(c.num.data(), c.den.data(), n, c.t0, c.t1, lo, hi), 0);
    sampledRange([&](double t) { return rationalEval(c.num.data(), c.den.data(), n, t); }, c.t0,
                 c.t1, sLo, sHi);
    expectRangeMatchesSampling(lo, hi, sLo, sHi, 1e-6, c.name);
    if (!std::isnan(c.expectedMin)) {
      EXPECT_NEAR(lo, c.expectedMin, 1e-15) << c.name;
      EXPECT_NEAR(hi, c.expectedMax, 1e-15) << c.name;
    }
  }
}

TEST(StationaryPoints, InteriorRootsOfTheDerivative) {
  std::vector<double> out = {42};
  const Poly c = {0, -3, 0, 1};
  // The derivative 3t^2 - 3 has roots 1 and -1, expected in that order. The return value is the
  // count, and the 42 already in out must be replaced.
  EXPECT_EQ(polyStationaryPoints(c.data(), 3, -2, 2, out), 2);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], -1.0);
  // The root at 1 is now an end of the interval and is not reported.
  EXPECT_EQ(polyStationaryPoints(c.data(), 3, 1, 2, out), 0);
  EXPECT_TRUE(out.empty());
  // t^3 + t has no real stationary point; a constant has none either.
  EXPECT_EQ(polyStationaryPoints(Poly{0, 1, 0, 1}.data(), 3, -5, 5, out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(polyStationaryPoints(Poly{7}.data(), 0, -5, 5, out), 0);

  const Poly num = {0, 1, 0}, den = {1, 0, 1};
  // The numerator of the derivative is (1 + t^2) - t * 2t = 1 - t^2, with roots -1 and 1. Sorting
  // makes the check independent of the order they are returned in.
  EXPECT_EQ(rationalStationaryPoints(num.data(), den.data(), 2, -3, 3, out), 2);
  std::sort(out.begin(), out.end());
  EXPECT_NEAR(out[0], -1.0, 1e-15);
  EXPECT_NEAR(out[1], 1.0, 1e-15);
  EXPECT_EQ(rationalStationaryPoints(num.data(), den.data(), 2, 1, 3, out), 0);
  // For a constant quotient the derivative's numerator vanishes identically; no points are
  // reported, rather than the whole interval.
  EXPECT_EQ(rationalStationaryPoints(Poly{1, 1}.data(), Poly{1, 1}.data(), 1, 0, 3, out), 0);
}

}  // namespace
