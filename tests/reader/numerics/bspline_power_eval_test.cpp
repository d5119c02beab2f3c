/*
 * Checks the evaluation of curves and surfaces given by power coefficients, and the step from
 * homogeneous to cartesian derivatives. The polynomial tests compare with values worked out by
 * hand. The rational tests use constant weights, where the result is a plain division, and varying
 * weights, where central differences serve as reference. Several cases pass null for some outputs
 * to show that each result can be asked for alone.
 */
#include "reader/numerics/bspline_power_eval.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reader/numerics/rational_derivs.h"
#include "tests/reader/numerics/nurbs_test_shapes.h"

namespace {

using nurbs_test::expectNear;

// Coefficients are stored as one xyz triple per power, lowest first, so c is the curve (t, t^2,
// 0). At t = 2 that gives the point (2, 4, 0), the first derivative (1, 2t, 0) = (1, 4, 0) and the
// second (0, 2, 0). The tolerance is 0 because such small whole numbers are exact in a double.
TEST(EvalPowerCurve, EvaluatesThePolynomialAndItsDerivatives) {
  const double c[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  double P[3];
  double D1[3];
  double D2[3];
  ASSERT_EQ(evalPowerCurve(3, c, 2.0, P, D1, D2), 0);
  const double eP[3] = {2, 4, 0};
  const double eD1[3] = {1, 4, 0};
  const double eD2[3] = {0, 2, 0};
  expectNear(P, eP, 3, 0, "P");
  expectNear(D1, eD1, 3, 0, "D1");
  expectNear(D2, eD2, 3, 0, "D2");

  // Outputs not asked for are skipped; the others are unchanged by their absence.
  double only[3] = {-7, -7, -7};
  ASSERT_EQ(evalPowerCurve(3, c, 2.0, nullptr, nullptr, only), 0);
  expectNear(only, eD2, 3, 0, "D2 alone");
}

TEST(EvalPowerCurve, ConstantsAndLinesHaveZeroHigherDerivatives) {
  const double c[6] = {1, 2, 3, 4, 5, 6};
  struct Case {
    int32_t k;
    double P[3], D1[3];
  };
  // The order k is the number of triples used. With k = 1 the second triple is ignored; with k = 2
  // the first component is 1 + 4 * 2 = 9.
  const Case cases[] = {{1, {1, 2, 3}, {0, 0, 0}}, {2, {9, 12, 15}, {4, 5, 6}}};
  for (const Case& cs : cases) {
    double P[3];
    double D1[3];
    // Filled with nines so that the check for zero fails if the evaluator leaves this output
    // unwritten.
    double D2[3] = {9, 9, 9};
    ASSERT_EQ(evalPowerCurve(cs.k, c, 2.0, P, D1, D2), 0);
    const double zero[3] = {0, 0, 0};
    expectNear(P, cs.P, 3, 0, "P");
    expectNear(D1, cs.D1, 3, 0, "D1");
    expectNear(D2, zero, 3, 0, "D2");
  }
}

TEST(EvalRationalPowerCurve, EvaluatesFourComponents) {
  // (t, t^2, 1 + t, 1 + t^2) at t = 3.
  const double c[12] = {0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1};
  double P[4];
  double D1[4];
  double D2[4];
  ASSERT_EQ(evalRationalPowerCurve(3, c, 3.0, P, D1, D2), 0);
  const double eP[4] = {3, 9, 4, 10};
  const double eD1[4] = {1, 6, 1, 6};
  const double eD2[4] = {0, 2, 0, 2};
  expectNear(P, eP, 4, 0, "P");
  expectNear(D1, eD1, 4, 0, "D1");
  expectNear(D2, eD2, 4, 0, "D2");
}

TEST(EvalPowerSurface, EvaluatesMixedPowers) {
  // S(u, v) = (u^2 v, u v^2, 1 + u + v): orders 3 x 3, grid[(a * 3 + b) * 3 + c].
  double grid[27] = {};
  // a is the power of u, b the power of v and c the component. The term u^2 v in x goes to index
  // (2 * 3 + 1) * 3 + 0 = 21.
  auto set = [&](int a, int b, int c, double value) { grid[(a * 3 + b) * 3 + c] = value; };
  set(2, 1, 0, 1);
  set(1, 2, 1, 1);
  set(0, 0, 2, 1);
  set(1, 0, 2, 1);
  set(0, 1, 2, 1);
  const double u = 1.5;
  const double v = -2.0;
  double P[3];
  double D1[6];
  double D2[9];
  ASSERT_EQ(evalPowerSurface(3, 3, grid, u, v, P, D1, D2), 0);
  const double eP[3] = {u * u * v, u * v * v, 1 + u + v};
  // First derivatives come as the u triple and then the v triple; second derivatives as uu, uv,
  // vv. For the x component u^2 v these are 2uv and u^2, then 2v, 2u and 0.
  const double eD1[6] = {2 * u * v, v * v, 1, u * u, 2 * u * v, 1};
  const double eD2[9] = {2 * v, 0, 0, 2 * u, 2 * v, 0, 0, 2 * u, 0};
  expectNear(P, eP, 3, 1e-14, "P");
  expectNear(D1, eD1, 6, 1e-14, "D1");
  expectNear(D2, eD2, 9, 1e-14, "D2");

  double onlyD1[6];
  ASSERT_EQ(evalPowerSurface(3, 3, grid, u, v, nullptr, onlyD1, nullptr), 0);
  expectNear(onlyD1, eD1, 6, 1e-14, "D1 alone");
}

// With weight 1 and zero weight derivatives, each extra term of the quotient rule vanishes and the
// numerators come through exactly.
TEST(RationalDerivs, UnitWeightWithoutDerivativesKeepsTheValues) {
  const double Pw[4] = {1, 2, 3, 1};
  const double D1w[4] = {4, 5, 6, 0};
  const double D2w[4] = {7, 8, 9, 0};
  double P[3];
  double D1[3];
  double D2[3];
  ASSERT_EQ(rationalDerivs(Pw, D1w, D2w, P, D1, D2), 0);
  expectNear(P, Pw, 3, 0, "P");
  expectNear(D1, D1w, 3, 0, "D1");
  expectNear(D2, D2w, 3, 0, "D2");
}

TEST(RationalDerivs, MatchesTheQuotientOfTheHomogeneousCurve) {
  // Homogeneous curve A(t) = (t^2, 1 + t, 2 - t^3), W(t) = 2 + t + t^2, at t = 0.7; the
  // second derivative alone still needs W^2 and W^3.
  auto homogeneous = [](double t, double out[4], double d1[4], double d2[4]) {
    out[0] = t * t, out[1] = 1 + t, out[2] = 2 - t * t * t, out[3] = 2 + t + t * t;
    d1[0] = 2 * t, d1[1] = 1, d1[2] = -3 * t * t, d1[3] = 1 + 2 * t;
    d2[0] = 2, d2[1] = 0, d2[2] = -6 * t, d2[3] = 2;
  };
  auto cartesian = [&](double t) {
    double pw[4], d1[4], d2[4];
    homogeneous(t, pw, d1, d2);
    return nurbs_test::Vec3{pw[0] / pw[3], pw[1] / pw[3], pw[2] / pw[3]};
  };
  const double t = 0.7;
  double pw[4], d1w[4], d2w[4];
  homogeneous(t, pw, d1w, d2w);
  double D1[3];
  double D2[3];
  ASSERT_EQ(rationalDerivs(pw, d1w, d2w, nullptr, D1, nullptr), 0);
  // The reference divides the position by its weight and differences that, so it does not go
  // through the function under test.
  const nurbs_test::Vec3 fd1 = nurbs_test::centralDifference(cartesian, t, 1e-5);
  expectNear(D1, fd1.data(), 3, 1e-8, "D1");
  ASSERT_EQ(rationalDerivs(pw, d1w, d2w, nullptr, nullptr, D2), 0);
  // The second derivative is checked by differencing the first, which was verified just above. A
  // second difference of the position would divide by h squared, 1e-10, and rounding would swamp
  // the 1e-8 tolerance.
  auto firstDeriv = [&](double s) {
    double a[4], b[4], c[4];
    homogeneous(s, a, b, c);
    nurbs_test::Vec3 out;
    rationalDerivs(a, b, c, nullptr, out.data(), nullptr);
    return out;
  };
  const nurbs_test::Vec3 fd2 = nurbs_test::centralDifference(firstDeriv, t, 1e-5);
  expectNear(D2, fd2.data(), 3, 1e-8, "D2");
}

// Inputs hold four numbers per vector, outputs three, so the weight slots must be dropped. With
// weight 2 everything is halved: the first v derivative 14 becomes 7 and lands at index 3.
TEST(RationalDerivsUV, ConstantWeightDividesEveryInput) {
  const double Pw[4] = {2, 4, 6, 2};
  const double D1w[8] = {8, 10, 12, 0, 14, 16, 18, 0};
  const double D2w[12] = {20, 22, 24, 0, 26, 28, 30, 0, 32, 34, 36, 0};
  double P[3];
  double D1[6];
  double D2[9];
  ASSERT_EQ(rationalDerivsUV(Pw, D1w, D2w, P, D1, D2), 0);
  const double eP[3] = {1, 2, 3};
  const double eD1[6] = {4, 5, 6, 7, 8, 9};
  const double eD2[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  expectNear(P, eP, 3, 0, "P");
  expectNear(D1, eD1, 6, 0, "D1");
  expectNear(D2, eD2, 9, 0, "D2 (uu, uv, vv)");
}

TEST(RationalDerivsUV, MatchesTheQuotientOfTheHomogeneousSurface) {
  // A(u, v) = (u v, u + v^2, 1), W(u, v) = 1 + u^2 + u v.
  auto homogeneous = [](double u, double v, double pw[4], double d1[8], double d2[12]) {
    // The fourth entry of each array is the weight or its derivative: W = 1 + u^2 + uv, with Wu =
    // 2u + v, Wv = u, Wuu = 2, Wuv = 1 and Wvv = 0. At the point tested W is 1.04, well away from
    // zero.
    const double a[4] = {u * v, u + v * v, 1, 1 + u * u + u * v};
    const double au[4] = {v, 1, 0, 2 * u + v};
    const double av[4] = {u, 2 * v, 0, u};
    const double auu[4] = {0, 0, 0, 2};
    const double auv[4] = {1, 0, 0, 1};
    const double avv[4] = {0, 2, 0, 0};
    for (int c = 0; c < 4; ++c) {
      pw[c] = a[c], d1[c] = au[c], d1[4 + c] = av[c];
      d2[c] = auu[c], d2[4 + c] = auv[c], d2[8 + c] = avv[c];
    }
  };
  // The reference for the second derivatives comes from the first derivatives of the same
  // function, so this test shows that the two agree with each other.
  auto firstDerivs = [&](double u, double v, double out[6]) {
    double pw[4], d1[8], d2[12];
    homogeneous(u, v, pw, d1, d2);
    rationalDerivsUV(pw, d1, d2, nullptr, out, nullptr);
  };
  const double u = 0.4;
  const double v = -0.3;
  const double h = 1e-5;
  double pw[4], d1w[8], d2w[12];
  homogeneous(u, v, pw, d1w, d2w);
  double D2[9];
  ASSERT_EQ(rationalDerivsUV(pw, d1w, d2w, nullptr, nullptr, D2), 0);
  double up[6], um[6], vp[6], vm[6];
  firstDerivs(u + h, v, up);
  firstDerivs(u - h, v, um);
  firstDerivs(u, v + h, vp);
  firstDerivs(u, v - h, vm);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(D2[c], (up[c] - um[c]) / (2 * h), 1e-8) << "Suu " << c;
    // The mixed derivative differences the u derivative along v, while the vv line takes the v
    // derivative, three places further on. The step of 1e-5 leaves an error of the order of 1e-10,
    // below the tolerance.
    EXPECT_NEAR(D2[3 + c], (vp[c] - vm[c]) / (2 * h), 1e-8) << "Suv " << c;
    EXPECT_NEAR(D2[6 + c], (vp[3 + c] - vm[3 + c]) / (2 * h), 1e-8) << "Svv " << c;
  }
}

}  // namespace
