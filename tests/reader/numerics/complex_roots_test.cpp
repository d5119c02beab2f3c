/*
 * Tests a complex polynomial root finder together with its arithmetic, deflation and Newton
 * polishing steps. Most polynomials are built by multiplying out known roots, solved through a
 * small wrapper that supplies the buffers, and matched against those roots regardless of order.
 * Coefficients are stored with the constant term first. The flag passed to the solver is 0 when
 * the coefficients are real, which makes it treat conjugate roots as pairs, and 1 for the general
 * complex case. Further tests cover zero roots, degree reduction, failure codes and what happens
 * to the caller's buffers.
 */
#include "reader/numerics/complex_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

using Cx = std::complex<double>;
const double kPi = 3.14159265358979323846;
// This is 2^-52, the spacing of doubles just above 1. The quadratic test compares against it
// exactly.
const double kEpsilon = 2.220446049250313e-16;

CxNumber toCx(Cx z) { return cxMake(z.real(), z.imag()); }
Cx fromCx(CxNumber z) { return Cx(z.re, z.im); }

// Coefficients (constant term first) of lead * prod (z - r).
std::vector<CxNumber> fromRoots(const std::vector<Cx>& roots, Cx lead = 1.0) {
  std::vector<Cx> c = {lead};
  for (Cx r : roots) {
    // Multiplying by (z - r) moves each coefficient up one power and subtracts r times it at its
    // own power. With lead 1 and the roots 2 and 3 the list grows from {1} to {-2, 1} and then to
    // {6, -5, 1}.
    std::vector<Cx> next(c.size() + 1, 0.0);
    for (size_t k = 0; k < c.size(); ++k) {
      next[k + 1] += c[k];
      next[k] -= r * c[k];
    }
    c = next;
  }
  std::vector<CxNumber> out;
  for (Cx v : c) out.push_back(toCx(v));
  return out;
}

struct Result {
  uint8_t status;
  int32_t n;
  double maxErr;
  std::vector<CxNumber> roots;
};

// Takes the coefficients by value because the solver rescales them in place, so callers can reuse
// theirs. The degree goes in through r.n and comes back lowered if leading coefficients are zero.
// Unwritten root slots keep the marker -99.
Result solve(std::vector<CxNumber> a, uint8_t flag) {
  const int32_t degree = static_cast<int32_t>(a.size()) - 1;
  std::vector<CxNumber> work(a.size());
  Result r;
  r.n = degree;
  // At least one slot, so that a constant polynomial still passes a valid pointer.
  r.roots.assign(std::max(degree, 1), cxMake(-99, -99));
  r.status = polyComplexRoots(a.data(), work.data(), r.n, r.roots.data(), r.maxErr, flag);
  return r;
}

// Every expected root is matched by a distinct found root within tol.
void expectRoots(const Result& r, std::vector<Cx> expected, double tol, const std::string& what) {
  ASSERT_EQ(r.status, kRootsOk) << what;
  ASSERT_EQ(r.n, static_cast<int32_t>(expected.size())) << what;
  // Each expected root can be used once, so a triple root must be found three times. Together with
  // the equal counts checked above, this makes the matching one to one.
  std::vector<bool> used(expected.size(), false);
  for (int32_t i = 0; i < r.n; ++i) {
    const Cx z = fromCx(r.roots[i]);
    size_t bestJ = expected.size();
    double bestD = 1e300;
    for (size_t j = 0; j < expected.size(); ++j) {
      if (!used[j] && std::abs(z - expected[j]) < bestD) {
        bestD = std::abs(z - expected[j]);
        bestJ = j;
      }
    }
    // No candidate is picked if the distances are NaN, since comparisons with NaN are false; the
    // index then stays at the end and the test stops before using it.
    ASSERT_LT(bestJ, expected.size()) << what;
    used[bestJ] = true;
    EXPECT_LT(bestD, tol) << what << ": root " << i << " = " << z << ", nearest "
                          << expected[bestJ];
  }
}

// The pair near 1e200 checks that division and modulus avoid squaring the parts directly, since
// 1e400 does not fit in a double. The values on the axes and in the left half plane exercise the
// branch choices of the square root and the argument.
TEST(ComplexArithmetic, MatchesTheStandardComplexType) {
  const Cx values[] = {{3, -4}, {-1e-3, 2}, {0, 5}, {-7, 0}, {1e200, 1e199}, {-2.5, -0.5}, {1, 1}};
  for (Cx a : values) {
    for (Cx b : values) {
      const Cx q = fromCx(cxDiv(toCx(a), toCx(b)));
      EXPECT_NEAR(std::abs(q - a / b), 0.0, 1e-15 * std::abs(a / b)) << a << " / " << b;
      const Cx p = fromCx(cxMul(toCx(a), toCx(b)));
      // Products with a huge operand are skipped because two of them overflow, and infinities or
      // NaNs cannot be compared by distance.
      if (std::abs(a) < 1e100 && std::abs(b) < 1e100) {
        EXPECT_NEAR(std::abs(p - a * b), 0.0, 1e-15 * std::abs(a * b)) << a << " * " << b;
      }
    }
    EXPECT_NEAR(cxAbs(toCx(a)), std::abs(a), 1e-15 * std::abs(a)) << a;
    const Cx s = fromCx(cxSqrt(toCx(a)));
    EXPECT_NEAR(std::abs(s - std::sqrt(a)), 0.0, 1e-15 * std::abs(std::sqrt(a))) << "sqrt " << a;
    // Of the two square roots, the one with a non-negative real part must be returned; for -7 that
    // is the root on the positive imaginary axis.
    EXPECT_GE(s.real(), 0.0);
    EXPECT_DOUBLE_EQ(cxArg(toCx(a)), std::arg(a)) << a;
  }
  EXPECT_EQ(cxAbs(cxMake(0, -3)), 3.0);
  EXPECT_EQ(cxAbs(cxMake(-3, 0)), 3.0);
  const CxNumber zero = cxSqrt(cxMake(0, 0));
  EXPECT_EQ(zero.re, 0.0);
  EXPECT_EQ(zero.im, 0.0);
  EXPECT_EQ(cxArg(cxMake(0, 2)), kPi / 2);
  EXPECT_EQ(cxArg(cxMake(0, -2)), -kPi / 2);
  EXPECT_EQ(cxArg(cxMake(0, 0)), 0.0);
  EXPECT_EQ(cxConj(cxMake(1, 2)).im, -2.0);
  EXPECT_EQ(cxAddReal(cxMake(1, 2), 3).re, 4.0);
  EXPECT_EQ(cxScale(2, cxMake(1, -2)).im, -4.0);
  EXPECT_EQ(cxSub(cxMake(1, 2), cxMake(3, 5)).im, -3.0);
}

// For z^2 + 1 the order of the two roots and the reported error are fixed exactly, not just within
// a tolerance.
TEST(PolyComplexRoots, QuadraticInClosedForm) {
  const Result r = solve({cxMake(1, 0), cxMake(0, 0), cxMake(1, 0)}, 1);
  ASSERT_EQ(r.status, kRootsOk);
  EXPECT_EQ(r.n, 2);
  EXPECT_EQ(r.maxErr, kEpsilon);
  EXPECT_EQ(r.roots[0].re, 0.0);
  EXPECT_EQ(r.roots[0].im, 1.0);
  EXPECT_EQ(r.roots[1].re, 0.0);
  EXPECT_EQ(r.roots[1].im, -1.0);

  // Declared as degree 3, but the two top coefficients are zero, leaving (1 + i) + (1 + i)z with
  // the single root -1.
  const Result linear = solve({cxMake(1, 1), cxMake(1, 1), cxMake(0, 0), cxMake(0, 0)}, 1);
  ASSERT_EQ(linear.status, kRootsOk);
  EXPECT_EQ(linear.n, 1);  // trailing zero leading coefficients lower the degree
  EXPECT_EQ(linear.roots[0].re, -1.0);
  EXPECT_EQ(linear.roots[0].im, 0.0);
}

// Vanishing low coefficients mean roots at exactly zero. When nothing else remains, the reported
// error is exactly 0.
TEST(PolyComplexRoots, RootsAtZeroAreSplitOff) {
  const Result squared = solve({cxMake(0, 0), cxMake(0, 0), cxMake(1, 0)}, 1);
  ASSERT_EQ(squared.status, kRootsOk);
  EXPECT_EQ(squared.n, 2);
  EXPECT_EQ(squared.maxErr, 0.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(squared.roots[i].re, 0.0);
    EXPECT_EQ(squared.roots[i].im, 0.0);
  }
  const Result fifth = solve(fromRoots({0, 0, 0, 0, 0}), 1);
  ASSERT_EQ(fifth.status, kRootsOk);
  EXPECT_EQ(fifth.n, 5);
  EXPECT_EQ(fifth.maxErr, 0.0);
  for (const CxNumber& z : fifth.roots) EXPECT_TRUE(z.re == 0.0 && z.im == 0.0);

  // z^2 (z - 3)(z + 1)(z - 2i): the non-zero roots fill the low slots.
  const Result mixed = solve(fromRoots({0, 0, 3, -1, Cx(0, 2)}), 1);
  expectRoots(mixed, {0, 0, 3, -1, Cx(0, 2)}, 1e-14, "mixed");
  EXPECT_EQ(mixed.roots[3].re, 0.0);
  EXPECT_EQ(mixed.roots[4].re, 0.0);
}

// Starts at 3 because degrees 1 and 2 have their own test above. The coefficients are real, so
// both flag values are valid and must give the same set of roots.
TEST(PolyComplexRoots, UnitRootsOfZToTheNMinusOne) {
  for (int n = 3; n <= 12; ++n) {
    for (uint8_t flag : {uint8_t{1}, uint8_t{0}}) {
      std::vector<CxNumber> a(n + 1, cxMake(0, 0));
      a[0] = cxMake(-1, 0);
      a[n] = cxMake(1, 0);
      const Result r = solve(a, flag);
      std::vector<Cx> expected;
      for (int k = 0; k < n; ++k) expected.push_back(std::polar(1.0, 2 * kPi * k / n));
      const std::string what = "z^" + std::to_string(n) + " - 1, flag " + std::to_string(flag);
      expectRoots(r, expected, 1e-14, what);
      for (const CxNumber& z : r.roots) EXPECT_NEAR(cxAbs(z), 1.0, 1e-15) << what;
      EXPECT_LT(r.maxErr, 1e-14) << what;
    }
  }
  std::vector<CxNumber> a(6, cxMake(0, 0));
  a[0] = cxMake(-1, 0);
  a[5] = cxMake(1, 0);
  const Result r = solve(a, 1);
  EXPECT_LT(r.maxErr, 1e-15);
  // For n = 5 only the root 1 has a real part near 1; the next largest is cos(72 degrees), about
  // 0.31. The search therefore finds one specific root whatever order they come in.
  const auto one = std::find_if(r.roots.begin(), r.roots.end(),
                                [](const CxNumber& z) { return std::fabs(z.re - 1) < 1e-12; });
  ASSERT_NE(one, r.roots.end());
  EXPECT_LT(std::fabs(one->im), 1e-12);
}

TEST(PolyComplexRoots, SixRealRootsOfTheProduct) {
  for (uint8_t flag : {uint8_t{1}, uint8_t{0}}) {
    const Result r = solve(fromRoots({1, 2, 3, 4, 5, 6}), flag);
    expectRoots(r, {1, 2, 3, 4, 5, 6}, 1e-12, "(z-1)...(z-6)");
    for (const CxNumber& z : r.roots) EXPECT_LT(std::fabs(z.im), 1e-12);
    EXPECT_LT(r.maxErr, 1e-12);
  }
}

// Each complex root is listed with its conjugate, so the product has real coefficients and flag 0
// applies. Conjugates must then sit in neighbouring slots and match bit for bit, not merely to
// within the tolerance.
TEST(PolyComplexRoots, RealCoefficientsGiveConjugatePairs) {
  const std::vector<Cx> roots = {Cx(-1, 2), Cx(-1, -2), 2,           Cx(0, 1),
                                 Cx(0, -1), 0.5,        Cx(3, 0.25), Cx(3, -0.25)};
  const Result r = solve(fromRoots(roots, 2.5), 0);
  expectRoots(r, roots, 1e-12, "real polynomial");
  for (int32_t i = 0; i < r.n; ++i) {
    if (r.roots[i].im == 0.0) continue;
    // The conjugate is stored below the root found, exactly.
    const CxNumber z = r.roots[i];
    const bool pairedAbove = i + 1 < r.n && r.roots[i + 1].re == z.re && r.roots[i + 1].im == -z.im;
    const bool pairedBelow = i > 0 && r.roots[i - 1].re == z.re && r.roots[i - 1].im == -z.im;
    EXPECT_TRUE(pairedAbove || pairedBelow) << "root " << i;
  }
  int real = 0;
  for (const CxNumber& z : r.roots) real += z.im == 0.0 ? 1 : 0;
  EXPECT_EQ(real, 2);  // 2 and 0.5 come out exactly real
}

TEST(PolyComplexRoots, ComplexCoefficients) {
  const std::vector<Cx> roots = {Cx(1, 2), Cx(-3, 0.5), Cx(0, 2), 0.5, Cx(-0.25, -1), Cx(4, 4)};
  const Result r = solve(fromRoots(roots, Cx(0.5, -3)), 1);
  expectRoots(r, roots, 1e-12, "complex coefficients");
  EXPECT_LT(r.maxErr, 1e-12);
}

// Near a triple root, a coefficient error of about 2e-16 can move the roots by its cube root,
// roughly 6e-6. Hence the loose tolerance of 1e-4, and the demand that the reported error admits
// the lower accuracy.
TEST(PolyComplexRoots, MultipleRootsConvergeWithALargerError) {
  const Result r = solve(fromRoots({1, 1, 1, -2}), 1);
  expectRoots(r, {1, 1, 1, -2}, 1e-4, "triple root");
  EXPECT_GT(r.maxErr, 1e-12);
}

// The coefficients are divided by the modulus of the leading one, not by the complex number
// itself. Here 4i becomes i and the constant term -24i becomes -6i. Callers who still need the
// original values must keep a copy.
TEST(PolyComplexRoots, ScalesTheCallersCoefficients) {
  std::vector<CxNumber> a = fromRoots({1, 2, 3}, Cx(0, 4));
  std::vector<CxNumber> work(4), roots(3);
  int32_t n = 3;
  double maxErr;
  ASSERT_EQ(polyComplexRoots(a.data(), work.data(), n, roots.data(), maxErr, 1), kRootsOk);
  EXPECT_NEAR(cxAbs(a[3]), 1.0, 1e-16);
  EXPECT_NEAR(a[3].im, 1.0, 1e-16);
  EXPECT_NEAR(a[0].im, -6.0, 1e-15);
}

TEST(PolyComplexRoots, FailuresWriteNothing) {
  struct Case {
    const char* name;
    std::vector<CxNumber> a;
    int32_t n;
    uint8_t status;
  };
  // In the second case the only non-zero coefficient is the constant 2 while the declared degree
  // is 5: an equation without solutions, which is reported as a failure.
  const Case cases[] = {
      {"all zero", std::vector<CxNumber>(4, cxMake(0, 0)), 3, kRootsAllZero},
      {"constant only",
       {cxMake(2, 0), cxMake(0, 0), cxMake(0, 0), cxMake(0, 0), cxMake(0, 0), cxMake(0, 0)},
       5,
       kRootsConstantOnly},
      {"negative degree", {cxMake(1, 0)}, -1, kRootsNegativeDegree},
  };
  for (const Case& c : cases) {
    std::vector<CxNumber> a = c.a;
    std::vector<CxNumber> work(a.size()), roots(a.size(), cxMake(-99, -99));
    int32_t n = c.n;
    double maxErr = 5.0;
    EXPECT_EQ(polyComplexRoots(a.data(), work.data(), n, roots.data(), maxErr, 1), c.status)
        << c.name;
    // The degree is left as passed in, even for the case whose leading coefficients are all zero.
    EXPECT_EQ(n, c.n) << c.name;
    // The error output is the one value that does change on failure: it goes from 5 to 0.
    EXPECT_EQ(maxErr, 0.0) << c.name;
    for (const CxNumber& z : roots) EXPECT_TRUE(z.re == -99 && z.im == -99) << c.name;
  }
  // A constant with declared degree 0 is a success with no roots, unlike the same kind of
  // polynomial declared with a higher degree.
  std::vector<CxNumber> constant = {cxMake(3, 0)};
  CxNumber work[1], root[1] = {cxMake(-99, -99)};
  int32_t n = 0;
  double maxErr = 1;
  EXPECT_EQ(polyComplexRoots(constant.data(), work, n, root, maxErr, 1), kRootsOk);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(root[0].re, -99.0);
}

// Solving another polynomial in between must not influence the result, so the two runs are
// compared bit for bit. State kept between calls, such as a step counter or a starting point,
// would show up here.
TEST(PolyComplexRoots, CallsAreIndependent) {
  const std::vector<CxNumber> first = fromRoots({Cx(1, 1), -2, 3, Cx(0.5, -4), 7});
  const std::vector<CxNumber> second = fromRoots({10, 20, -30, Cx(0, 0.001)});
  const Result alone = solve(first, 1);
  solve(second, 1);
  const Result again = solve(first, 1);
  ASSERT_EQ(alone.n, again.n);
  for (int32_t i = 0; i < alone.n; ++i) {
    EXPECT_EQ(alone.roots[i].re, again.roots[i].re);
    EXPECT_EQ(alone.roots[i].im, again.roots[i].im);
  }
  EXPECT_EQ(alone.maxErr, again.maxErr);
}

TEST(DeflateByRoot, DividesOutARootOrAConjugatePair) {
  // (z - 2)(z + 1)(z - 3) = z^3 - 4 z^2 + z + 6, divided by z - 3 gives z^2 - z - 2.
  std::vector<CxNumber> w = fromRoots({2, -1, 3});
  CxNumber roots[3] = {};
  // The root to divide out is read from the slot of the current degree, roots[degree - 1].
  roots[2] = cxMake(3, 0);
  // The return value is the number of roots removed. The quotient stays one slot up, in w[1] to
  // w[3]: working down from 1, the division gives -4 + 3 = -1, then 1 - 3 = -2, with the remainder
  // 6 - 6 = 0.
  EXPECT_EQ(deflateByRoot(w.data(), 3, roots, 1), 1);
  EXPECT_EQ(w[1].re, -2.0);
  EXPECT_EQ(w[2].re, -1.0);
  EXPECT_EQ(w[3].re, 1.0);

  // (z^2 + 1)(z - 5) with the root i and real coefficients: the pair goes at once.
  std::vector<CxNumber> v = fromRoots({Cx(0, 1), Cx(0, -1), 5});
  roots[2] = cxMake(0, 1);
  // Two roots go at once, so the quotient z - 5 begins at v[2], and the conjugate is written into
  // the slot below the given root.
  EXPECT_EQ(deflateByRoot(v.data(), 3, roots, 0), 2);
  EXPECT_EQ(roots[1].re, 0.0);
  EXPECT_EQ(roots[1].im, -1.0);
  EXPECT_EQ(v[2].re, -5.0);
  EXPECT_EQ(v[3].re, 1.0);
}

// The polynomial is z^3 - 2z^2 + z - 2, whose only real root is 2. The reported error must shrink
// along with the distance to the root.
TEST(PolishRootNewton, ConvergesFromANearbyPoint) {
  const std::vector<CxNumber> a = fromRoots({2, Cx(0, 1), Cx(0, -1)});
  double err = 0;
  const CxNumber z = polishRootNewton(a.data(), 3, cxMake(2.1, 0.05), err, 1);
  EXPECT_NEAR(z.re, 2.0, 1e-15);
  EXPECT_NEAR(z.im, 0.0, 1e-15);
  EXPECT_LT(err, 1e-15);
  // With real coefficients a small imaginary part is dropped.
  const CxNumber real = polishRootNewton(a.data(), 3, cxMake(2.0, 1e-9), err, 0);
  EXPECT_EQ(real.im, 0.0);

  CxNumber f, df;
  complexPolyEval(a.data(), 3, &f, &df, cxMake(3, 0), true);
  EXPECT_EQ(f.re, 10.0);   // (3 - 2)(9 + 1)
  EXPECT_EQ(df.re, 16.0);  // 27 - 12 + 1
  // With the last argument false the derivative output must be left alone, so the marker has to
  // survive. The point i is a root, which makes the value exactly 0.
  CxNumber untouched = cxMake(-99, 0);
  complexPolyEval(a.data(), 3, &f, &untouched, cxMake(0, 1), false);
  EXPECT_EQ(f.re, 0.0);
  EXPECT_EQ(untouched.re, -99.0);
}

}  // namespace
