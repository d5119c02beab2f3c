#include "reader/numerics/real_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "reader/numerics/closed_form_roots.h"

namespace {

using Cx = std::complex<double>;
using Driver = int32_t (*)(int32_t, const double*, CxNumber*);

struct DriverCase {
  const char* name;
  Driver solve;
};
const DriverCase kDrivers[] = {{"polyRoots", polyRoots}, {"polyRealRoots", polyRealRoots}};

std::vector<CxNumber> run(Driver solve, const std::vector<double>& c, int32_t& count) {
  std::vector<CxNumber> roots(c.size() + 1, cxMake(-99, -99));
  count = solve(static_cast<int32_t>(c.size()) - 1, c.data(), roots.data());
  return roots;
}

// Vieta: the monic polynomial rebuilt from the roots has the coefficients c / c[n].
void expectVieta(const std::vector<double>& c, const std::vector<CxNumber>& roots, int32_t count,
                 double tol, const std::string& what) {
  const int n = static_cast<int>(c.size()) - 1;
  ASSERT_EQ(count, n) << what;
  std::vector<Cx> p = {1.0};
  for (int i = 0; i < count; ++i) {
    std::vector<Cx> next(p.size() + 1, 0.0);
    for (size_t k = 0; k < p.size(); ++k) {
      next[k + 1] += p[k];
      next[k] -= Cx(roots[i].re, roots[i].im) * p[k];
    }
    p = next;
  }
  double scale = 0;
  for (double v : c) scale = std::max(scale, std::fabs(v / c[n]));
  for (int k = 0; k <= n; ++k) {
    EXPECT_NEAR(p[k].real(), c[k] / c[n], tol * scale) << what << ": coefficient " << k;
    EXPECT_NEAR(p[k].imag(), 0.0, tol * scale) << what << ": coefficient " << k;
  }
}

// Every root solves the polynomial: |p(z)| is small against the sum of |c[k]| |z|^k (the
// trigonometric cubic leaves 2e-10 on roots spread over six decades; a wrong root leaves ~1).
void expectResidual(const std::vector<double>& c, const std::vector<CxNumber>& roots,
                    int32_t count, const std::string& what) {
  for (int i = 0; i < count; ++i) {
    const Cx z(roots[i].re, roots[i].im);
    Cx value = 0.0;
    double bound = 0.0;
    for (size_t k = c.size(); k-- > 0;) {
      value = value * z + c[k];
      bound = bound * std::abs(z) + std::fabs(c[k]);
    }
    EXPECT_LE(std::abs(value), 1e-9 * bound) << what << ": root " << i << " = " << z;
  }
}

void expectRoot(const CxNumber& got, double re, double im, double tol, const std::string& what) {
  EXPECT_NEAR(got.re, re, tol) << what;
  EXPECT_NEAR(got.im, im, tol) << what;
}

struct PolyCase {
  const char* name;
  std::vector<double> c;
};

const std::vector<double> kSmallLeadQuartic = {-0.052032670446205395, 2.3301641706782728,
                                               1.051905867809917, -15.807224750891317,
                                               1.0552428366930066e-07};

// Quadratics, cubics with three and with one real root, quartics through the resolvent and
// biquadratic branches; last, cubics and quartics whose small leading coefficient makes the
// closed forms lose every root but the far one.
const PolyCase kClosedForms[] = {
    {"x^2 - 1", {-1, 0, 1}},
    {"x^2 + 1", {1, 0, 1}},
    {"(x - 3)(x + 5) * 2", {-30, 4, 2}},
    {"(x - 2)^2", {4, -4, 1}},
    {"x^2 + 2x + 5", {5, 2, 1}},
    {"(x - 1)(x - 2)(x - 3)", {-6, 11, -6, 1}},
    {"(x + 1)(x - 0.5)(x - 4) * -3", {-6, 10.5, 10.5, -3}},
    {"(x - 1e3)(x - 1)(x + 1e-3)", {1, 998.999, -1000.999, 1}},
    {"x^3 - 1", {-1, 0, 0, 1}},
    {"x^3 - 8", {-8, 0, 0, 1}},
    {"x^3 + x + 1", {1, 1, 0, 1}},
    {"5 x^3 - 2 x^2 + 7", {7, 0, -2, 5}},
    {"x^3", {0, 0, 0, 1}},
    {"x^4 - 5x^2 + 4", {4, 0, -5, 0, 1}},
    {"x^4 + 1", {1, 0, 0, 0, 1}},
    {"x^4", {0, 0, 0, 0, 1}},
    {"(x - 1)(x + 2)(x - 3)(x + 0.5)", {3, 5.5, -5.5, -1.5, 1}},
    {"(x^2 + 1)(x^2 + 2x + 5)", {5, 2, 6, 2, 1}},
    {"(x - 1)(x - 2)(x^2 + 1) * 0.25", {0.5, -0.75, 0.75, -0.75, 0.25}},
    {"(x - 10)(x - 20)(x + 1)(x + 0.1)", {20, 198, 169.1, -28.9, 1}},
    {"quartic, lead 1.06e-7", kSmallLeadQuartic},
    {"quartic, lead -3e-8", {0.03, -0.8, 0.5, 6, -3e-8}},
    {"cubic, lead 2e-8", {0.5, -3, 1, 2e-8}},
};

TEST(RealRoots, ClosedFormsSatisfyVieta) {
  for (const DriverCase& d : kDrivers) {
    for (const PolyCase& p : kClosedForms) {
      int32_t count = 0;
      const std::vector<CxNumber> roots = run(d.solve, p.c, count);
      const std::string what = std::string(d.name) + " " + p.name;
      // Repeated roots (x^3, x^4, (x - 2)^2) come out exactly, so one tolerance serves.
      expectVieta(p.c, roots, count, 1e-12, what);
      expectResidual(p.c, roots, count, what);
    }
  }
}

TEST(RealRoots, SmallLeadingCoefficientKeepsTheNearRoots) {
  // The true roots of that quartic: three near the cubic's, one at 1.5e8.
  const double expected[] = {-0.363677, 0.022182, 0.408041};
  for (const DriverCase& d : kDrivers) {
    int32_t count = 0;
    const std::vector<CxNumber> r = run(d.solve, kSmallLeadQuartic, count);
    ASSERT_EQ(count, 4) << d.name;
    for (double t : expected) {
      int found = 0;
      for (int k = 0; k < count; ++k) {
        found += std::fabs(r[k].re - t) < 1e-6 && std::fabs(r[k].im) < 1e-12 ? 1 : 0;
      }
      EXPECT_EQ(found, 1) << d.name << " root near " << t;
    }
  }
}

TEST(RealRoots, SlotOrderOfTheClosedForms) {
  for (const DriverCase& d : kDrivers) {
    const std::string who = d.name;
    int32_t count = 0;
    std::vector<CxNumber> r = run(d.solve, {-1, 0, 1}, count);
    ASSERT_EQ(count, 2);
    expectRoot(r[0], 1, 0, 0, who + " x^2 - 1");
    expectRoot(r[1], -1, 0, 0, who + " x^2 - 1");

    r = run(d.solve, {1, 0, 1}, count);
    expectRoot(r[0], 0, 1, 0, who + " x^2 + 1");
    expectRoot(r[1], 0, -1, 0, who + " x^2 + 1");

    r = run(d.solve, {-1, 0, 0, 1}, count);
    ASSERT_EQ(count, 3);
    expectRoot(r[0], 1, 0, 1e-15, who + " x^3 - 1");
    expectRoot(r[1], -0.5, std::sqrt(0.75), 1e-15, who + " x^3 - 1");
    expectRoot(r[2], -0.5, -std::sqrt(0.75), 1e-15, who + " x^3 - 1");

    // The cube root is a true cube root.
    r = run(d.solve, {-8, 0, 0, 1}, count);
    expectRoot(r[0], 2, 0, 1e-15, who + " x^3 - 8");

    r = run(d.solve, {-6, 11, -6, 1}, count);
    expectRoot(r[0], 1, 0, 1e-14, who + " (x-1)(x-2)(x-3)");
    expectRoot(r[1], 2, 0, 1e-14, who + " (x-1)(x-2)(x-3)");
    expectRoot(r[2], 3, 0, 1e-14, who + " (x-1)(x-2)(x-3)");

    r = run(d.solve, {4, 0, -5, 0, 1}, count);
    ASSERT_EQ(count, 4);
    const double biquadratic[4] = {1, -1, 2, -2};
    for (int k = 0; k < 4; ++k) expectRoot(r[k], biquadratic[k], 0, 1e-15, who + " x^4 - 5x^2 + 4");

    r = run(d.solve, {1, 0, 0, 0, 1}, count);
    const double h = std::sqrt(0.5);
    expectRoot(r[0], -h, h, 1e-15, who + " x^4 + 1");
    expectRoot(r[1], -h, -h, 1e-15, who + " x^4 + 1");
    expectRoot(r[2], h, h, 1e-15, who + " x^4 + 1");
    expectRoot(r[3], h, -h, 1e-15, who + " x^4 + 1");

    r = run(d.solve, {0, 0, 0, 0, 1}, count);
    ASSERT_EQ(count, 4);
    for (int k = 0; k < 4; ++k) expectRoot(r[k], 0, 0, 0, who + " x^4");
  }
}

TEST(RealRoots, VanishingLeadingCoefficientLowersTheDegree) {
  int32_t count = 0;
  // 2t + 4 written as a quadratic.
  std::vector<CxNumber> r = run(polyRoots, {4, 2, 0}, count);
  ASSERT_EQ(count, 2);
  expectRoot(r[0], -2, 0, 0, "scaled");
  expectRoot(r[1], -2, 0, 0, "scaled");
  r = run(polyRealRoots, {4, 2, 0}, count);
  ASSERT_EQ(count, 1);
  expectRoot(r[0], -2, 0, 0, "direct");

  // A leading 4e-10 is 1e-10 after normalising: below the quartic's 1e-9, above 1e-14.
  const std::vector<double> c = {1, 2, 3, 4, 4e-10};
  r = run(polyRoots, c, count);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(r[3].re, r[2].re);
  EXPECT_EQ(r[3].im, r[2].im);
  expectVieta({1, 2, 3, 4}, {r[0], r[1], r[2]}, 3, 1e-12, "cubic part");

  r = run(polyRealRoots, c, count);
  ASSERT_EQ(count, 4);
  expectResidual(c, r, count, "direct quartic");
  int farOut = 0;
  for (int k = 0; k < 4; ++k) {
    farOut += std::fabs(r[k].re + 1e10) < 1e4 && std::fabs(r[k].im) < 1e-12 ? 1 : 0;
  }
  EXPECT_EQ(farOut, 1);

  // The scaled cubic falls back below 1e-11, the scaled quadratic below 1e-14.
  r = run(polyRoots, {-2, 1, 1, 5e-12}, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(r[2].re, r[1].re);
  r = run(polyRealRoots, {-2, 1, 1, 5e-12}, count);
  EXPECT_EQ(count, 3);
  expectResidual({-2, 1, 1, 5e-12}, r, count, "direct cubic");
}

TEST(RealRoots, NothingToSolve) {
  const std::vector<std::vector<double>> cases = {
      {0, 0, 0}, {1e-16, -1e-16, 5e-16}, {3},
      {0},       {0, 0, 0, 0, 0, 0, 0},  {5, 0, 0, 0, 0, 0},  // degree 5, constant only
  };
  for (const DriverCase& d : kDrivers) {
    for (const std::vector<double>& c : cases) {
      int32_t count = -1;
      const std::vector<CxNumber> r = run(d.solve, c, count);
      EXPECT_EQ(count, 0) << d.name << " size " << c.size();
      for (const CxNumber& z : r) EXPECT_TRUE(z.re == -99 && z.im == -99) << d.name;
    }
    CxNumber slot = cxMake(-99, -99);
    const double one = 1;
    EXPECT_EQ(d.solve(-1, &one, &slot), 0) << d.name;
  }
  // The direct linear case needs a slope of 1e-14 after normalising.
  int32_t count = -1;
  run(polyRealRoots, {1, 1e-15}, count);
  EXPECT_EQ(count, 0);
}

TEST(RealRoots, HigherDegreesGoToTheComplexFinder) {
  const std::vector<double> sixRoots = {720, -1764, 1624, -735, 175, -21, 1};
  for (const DriverCase& d : kDrivers) {
    int32_t count = 0;
    const std::vector<CxNumber> r = run(d.solve, sixRoots, count);
    ASSERT_EQ(count, 6) << d.name;
    std::vector<bool> seen(7, false);
    for (int k = 0; k < 6; ++k) {
      const long nearest = std::lround(r[k].re);
      ASSERT_GE(nearest, 1);
      ASSERT_LE(nearest, 6);
      EXPECT_NEAR(r[k].re, nearest, 1e-12) << d.name;
      EXPECT_LT(std::fabs(r[k].im), 1e-12) << d.name;
      EXPECT_FALSE(seen[nearest]) << d.name;
      seen[nearest] = true;
    }
    // x^5 - x with a trailing zero coefficient; the caller's coefficients stay as they were.
    const std::vector<double> c = {0, -3, 0, 0, 0, 3};
    const std::vector<CxNumber> q = run(d.solve, c, count);
    expectVieta(c, q, count, 1e-14, std::string(d.name) + " 3x^5 - 3x");
    EXPECT_EQ(c[5], 3.0);
  }
}

TEST(NormalizePolyCoeffs, ScalesToUnitMaximum) {
  double c[3] = {2, -8, 4};
  EXPECT_EQ(normalizePolyCoeffs(2, c), 2);
  EXPECT_EQ(c[0], 0.25);
  EXPECT_EQ(c[1], -1.0);
  EXPECT_EQ(c[2], 0.5);
  double tiny[2] = {5e-16, -9e-16};
  EXPECT_EQ(normalizePolyCoeffs(1, tiny), 0);
  EXPECT_EQ(tiny[1], -9e-16);
}

TEST(ClosedFormRoots, ScaledSolversTestTheNormalisedLead) {
  CxNumber roots[4];
  // The linear lead 1e-31 survives as passed but vanishes against a constant of 1 ...
  const double flat[2] = {1, 1e-31};
  EXPECT_EQ(solveLinearScaled(flat, roots), 0);
  // ... and coefficients all below 1e-15 are tested unscaled: 1e-16 (1 + 2x + x^2) is taken
  // for the linear 1e-16 + 2e-16 x, its root written twice.
  const double small[3] = {1e-16, 2e-16, 1e-16};
  EXPECT_EQ(solveQuadraticScaled(small, roots), 2);
  expectRoot(roots[0], -0.5, 0, 0, "tiny quadratic");
  expectRoot(roots[1], -0.5, 0, 0, "tiny quadratic");
  const double scaled[3] = {1, 2, 1};
  EXPECT_EQ(solveQuadraticScaled(scaled, roots), 2);
  expectRoot(roots[0], -1, 0, 0, "unit quadratic");
  const double none[3] = {1, 0, 0};
  EXPECT_EQ(solveQuadraticScaled(none, roots), 0);
  const double constant[5] = {1, 0, 0, 0, 0};
  EXPECT_EQ(solveCubicScaled(constant, roots), 0);
  EXPECT_EQ(solveQuarticScaled(constant, roots), 0);
  EXPECT_EQ(solveQuartic(constant, roots), 0);
}

}  // namespace
