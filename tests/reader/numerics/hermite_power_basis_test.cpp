/*
 * Tests the conversion of end values and derivatives into cubic and quintic power coefficients,
 * and the evaluators for quintics. Known polynomials supply the end data; since that data
 * determines a polynomial of the matching degree uniquely, the converted result must agree with
 * the original over the whole span. Two parameter forms occur: the local one runs from 0 to 1, the
 * offset one measures t - t0.
 */
#include "reader/numerics/hermite_power_basis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reader/numerics/quintic_eval.h"

namespace {

// A polynomial of degree 5 at most, with its first and second derivatives.
struct Poly {
  double c[6];
  double value(double t) const {
    double v = 0;
    for (int i = 5; i >= 0; --i) v = v * t + c[i];
    return v;
  }
  double d1(double t) const {
    double v = 0;
    // Horner's scheme on the derivative: c[i] enters as i * c[i] at power i - 1, so the loop ends
    // at 1. The second derivative ends at 2 in the same way.
    for (int i = 5; i >= 1; --i) v = v * t + i * c[i];
    return v;
  }
  double d2(double t) const {
    double v = 0;
    for (int i = 5; i >= 2; --i) v = v * t + i * (i - 1) * c[i];
    return v;
  }
};

double horner(const double* c, int n, double s) {
  double v = 0;
  for (int i = n; i >= 0; --i) v = v * s + c[i];
  return v;
}

struct SpanCase {
  Poly f;
  double t0, t1;
};

// The last two coefficients are zero, which keeps these polynomials cubic. Most spans have a
// length other than 1, so a missing factor of h would be noticed.
const SpanCase kCubics[] = {
    {{{1, 0, 0, 0, 0, 0}}, 0, 1},           {{{0, 1, 0, 0, 0, 0}}, -2, 3},
    {{{2, -1, 0.5, 0.25, 0, 0}}, 0, 1},     {{{-3, 4, -2, 1.5, 0, 0}}, 1.5, 4},
    {{{0.1, 0.2, -7, 3, 0, 0}}, -1, -0.25}, {{{5, 0, 0, -1, 0, 0}}, 10, 10.5},
};

const SpanCase kQuintics[] = {
    {{{1, -1, 2, 0.5, -0.25, 0.125}}, 0, 1}, {{{0, 0, 0, 0, 0, 1}}, -1, 2},
    {{{3, 2, 1, 0, -1, -2}}, 0.5, 1.25},     {{{-2, 0.3, 4, -3, 1, 0.2}}, 2, 5},
    {{{1, 1, 1, 0, 0, 0}}, -3, -1},  // a quadratic is a quintic too
};

TEST(CubicHermite, ReproducesCubics) {
  for (const SpanCase& c : kCubics) {
    double out[4];
    EXPECT_EQ(cubicHermiteToPowerBasis(c.t0, c.t1, c.f.value(c.t0), c.f.value(c.t1), c.f.d1(c.t0),
                                       c.f.d1(c.t1), out),
              0);
    const double h = c.t1 - c.t0;
    for (int k = 0; k <= 10; ++k) {
      const double t = c.t0 + h * k / 10.0;
      const double expected = c.f.value(t);
      // The coefficients belong to s = (t - t0) / h, hence the division by the span length.
      EXPECT_NEAR(horner(out, 3, (t - c.t0) / h), expected, 1e-12 * (1 + std::fabs(expected)))
          << "span [" << c.t0 << ", " << c.t1 << "] t = " << t;
    }
  }
}

// With h = 2 and slope 0.5 the linear coefficient is 2 * 0.5 = 1. The higher terms cancel without
// rounding, so exact comparison works.
TEST(CubicHermite, StraightLineHasOnlyLinearCoefficients) {
  double out[4];
  cubicHermiteToPowerBasis(0, 2, 0, 1, 0.5, 0.5, out);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 1.0);
  EXPECT_EQ(out[2], 0.0);
  EXPECT_EQ(out[3], 0.0);
}

TEST(QuinticHermite, LocalAndOffsetFormsReproduceQuintics) {
  for (const SpanCase& c : kQuintics) {
    const double p0 = c.f.value(c.t0), p1 = c.f.value(c.t1);
    const double d0 = c.f.d1(c.t0), d1 = c.f.d1(c.t1);
    const double q0 = c.f.d2(c.t0), q1 = c.f.d2(c.t1);
    double local[6], offset[6];
    EXPECT_EQ(quinticHermiteToPowerBasis(c.t0, c.t1, p0, p1, d0, d1, q0, q1, local), 0);
    EXPECT_EQ(quinticHermiteToOffsetPowerBasis(c.t0, c.t1, p0, p1, d0, d1, q0, q1, offset), 0);
    const double h = c.t1 - c.t0;
    for (int k = 0; k <= 10; ++k) {
      const double t = c.t0 + h * k / 10.0;
      // Includes the size of the second derivative because one tolerance serves the value and both
      // derivatives.
      const double tol = 1e-11 * (1 + std::fabs(c.f.value(t)) + std::fabs(c.f.d2(t)));
      EXPECT_NEAR(horner(local, 5, (t - c.t0) / h), c.f.value(t), tol) << t;
      double v, dv, ddv;
      // The offset form keeps the scale of t, so its derivatives compare directly with those of
      // the source polynomial.
      evalQuintic(offset, t - c.t0, &v, &dv, &ddv);
      EXPECT_NEAR(v, c.f.value(t), tol) << t;
      EXPECT_NEAR(dv, c.f.d1(t), tol) << t;
      EXPECT_NEAR(ddv, c.f.d2(t), tol) << t;
    }
  }
}

// By the chain rule, derivatives in the local parameter carry a factor h, and second derivatives
// h^2. With h = 2 the end slope -0.75 becomes -1.5 and the end second derivative 4 becomes 16.
TEST(QuinticHermite, EndConditionsOfTheLocalForm) {
  const double t0 = 1, t1 = 3, h = 2;
  const double p0 = 0.5, p1 = -1.25, d0 = 3, d1 = -0.75, q0 = 2.5, q1 = 4;
  double c[6];
  quinticHermiteToPowerBasis(t0, t1, p0, p1, d0, d1, q0, q1, c);
  // The coefficients sum to p1 exactly: the last one is defined as the remainder.
  EXPECT_EQ(c[0] + c[1] + c[2] + c[3] + c[4] + c[5], p1);
  EXPECT_EQ(c[1], h * d0);
  EXPECT_EQ(2 * c[2], h * h * q0);
  double v, dv, ddv;
  evalQuintic(c, 1.0, &v, &dv, &ddv);
  EXPECT_NEAR(dv, h * d1, 1e-12);
  EXPECT_NEAR(ddv, h * h * q1, 1e-12);
}

TEST(EvalQuintic, SkipsNullOutputs) {
  const double c[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(evalQuintic(c, 2.0, nullptr, nullptr, nullptr), 0);
  double d2 = 0;
  evalQuintic(c, 2.0, nullptr, nullptr, &d2);
  // The terms are 6 + 48 + 240 + 960 = 1254, from the factors i * (i - 1) and the powers of 2.
  EXPECT_EQ(d2, 2 * 3 + 6 * 2 * 4 + 12 * 4 * 5 + 20 * 8 * 6);
}

TEST(EvalQuintic3d, EvaluatesEachCoordinate) {
  const double cx[6] = {1, 0, 0, 0, 0, 0};
  const double cy[6] = {0, 1, 0, 0, 0, 0};
  // z = t^5, so at t = 2 the value is 32, the slope 5 * 16 = 80 and the second derivative 20 * 8 =
  // 160.
  const double cz[6] = {0, 0, 0, 0, 0, 1};
  double P[3], D1[3], D2[3];
  EXPECT_EQ(evalQuintic3d(cx, cy, cz, 2.0, P, D1, D2), 0);
  EXPECT_EQ(P[0], 1.0);
  EXPECT_EQ(P[1], 2.0);
  EXPECT_EQ(P[2], 32.0);
  EXPECT_EQ(D1[0], 0.0);
  EXPECT_EQ(D1[1], 1.0);
  EXPECT_EQ(D1[2], 80.0);
  EXPECT_EQ(D2[0], 0.0);
  EXPECT_EQ(D2[1], 0.0);
  EXPECT_EQ(D2[2], 160.0);

  double onlyD1[3] = {-1, -1, -1};
  // Each output is optional on its own; here only the first derivative is requested, and at t = 1
  // it is 5.
  evalQuintic3d(cx, cy, cz, 1.0, nullptr, onlyD1, nullptr);
  EXPECT_EQ(onlyD1[2], 5.0);
}

}  // namespace
