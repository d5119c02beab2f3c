/*
 * Checks free numeric helpers that work on plain double arrays: vector tests and products,
 * distances to points and lines, inverse hyperbolic functions and a five-point derivative. Most
 * tests run tables of small cases whose answers can be worked out by hand. Degenerate input, such
 * as a zero vector or a line through two equal points, is not reported by a code but shows up as
 * NaN, and callers have to reckon with that.
 */
#include "reader/numerics/vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reader/numerics/finite_difference.h"
#include "reader/numerics/inverse_hyperbolic.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The magnitudes of the components are added and the sum must be below 1e-14. Two components of
// 5e-15 reach the bound together and so are not null, though each alone would be. A NaN sum is not
// below the bound either.
TEST(IsNullVector, StrictBoundOnTheComponentSum) {
  struct Case {
    double v[3];
    int32_t expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, 1},      {{1e-15, 1e-15, 1e-15}, 1}, {{-3e-15, 3e-15, -3e-15}, 1},
      {{1e-14, 0, 0}, 0},  // the bound itself is not null
      {{0, -1e-14, 0}, 0}, {{5e-15, 5e-15, 0}, 0},     {{1, 0, 0}, 0},
      {{kNaN, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isNullVector(c.v), c.expected) << c.v[0] << " " << c.v[1] << " " << c.v[2];
  }
}

// For (1, 2, 3) and (4, 5, 6) the product is (-3, 6, -3). Its dot product with the third vector is
// 54 in one case and -54 in the other, and only the negative one is left-handed. A NaN triple
// product is not negative, so it gives 1.
TEST(CrossProduct, HandednessFollowsTheTripleProduct) {
  struct Case {
    double a[3], b[3], c[3];
    double cross[3];
    int32_t rightHanded;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, 1},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, 0},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, 1},
      // Coplanar vectors: the triple product is 0, which counts as right-handed.
      {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, 1},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, {-3, 6, -3}, 1},
      {{1, 2, 3}, {4, 5, 6}, {3, -6, 3}, {-3, 6, -3}, 0},
      {{kNaN, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, kNaN, kNaN}, 1},
  };
  for (const Case& c : cases) {
    double out[3];
    EXPECT_EQ(crossProduct(c.a, c.b, out), 0);
    for (int i = 0; i < 3; ++i) {
      // NaN never equals itself, so an expected NaN needs its own check.
      if (std::isnan(c.cross[i])) {
        EXPECT_TRUE(std::isnan(out[i]));
      } else {
        EXPECT_EQ(out[i], c.cross[i]) << "component " << i;
      }
    }
    EXPECT_EQ(isRightHandedTriple(c.a, c.b, c.c), c.rightHanded);
  }
}

TEST(NormalizeComponents, GivesUnitLengthAndLeavesZeroUnguarded) {
  // The components are changed in place. The squares 9 + 16 + 144 make 169, so each is divided by
  // 13.
  double x = 3, y = -4, z = 12;
  EXPECT_EQ(normalizeComponents(&x, &y, &z), 0);
  EXPECT_DOUBLE_EQ(x, 3.0 / 13.0);
  EXPECT_DOUBLE_EQ(y, -4.0 / 13.0);
  EXPECT_DOUBLE_EQ(z, 12.0 / 13.0);

  // The length is 0, and 0 / 0 gives NaN in each component. A caller that may hold a zero vector
  // has to test for it first.
  double zx = 0, zy = 0, zz = 0;
  normalizeComponents(&zx, &zy, &zz);
  EXPECT_TRUE(std::isnan(zx) && std::isnan(zy) && std::isnan(zz));
}

TEST(PointDistance, MeasuresAnyDimension) {
  // The differences are 1, 2, 2 and 4, so the squares add up to 1, 5, 9 and 25 as the dimension
  // grows. Dimension 0 adds nothing and gives 0.
  const double a[4] = {1, 2, 3, 4};
  const double b[4] = {2, 4, 5, 8};
  EXPECT_DOUBLE_EQ(pointDistance(1, a, b), 1.0);
  EXPECT_DOUBLE_EQ(pointDistance(2, a, b), std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(pointDistance(3, a, b), 3.0);
  EXPECT_DOUBLE_EQ(pointDistance(4, a, b), 5.0);
  EXPECT_EQ(pointDistance(0, a, b), 0.0);
}

TEST(PointLineDistance, MeasuresToTheInfiniteLine) {
  struct Case {
    double p[3], a[3], b[3];
    double distance;
  };
  const Case cases[] = {
      {{0, 3, 0}, {0, 0, 0}, {2, 0, 0}, 3.0},
      {{10, 3, 4}, {0, 0, 0}, {2, 0, 0}, 5.0},  // beyond the end point: the line, not the segment
      {{-7, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0.0},
      {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 0.0},
      {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, std::sqrt(0.5)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(pointLineDistance(c.p, c.a, c.b), c.distance, 1e-15);
  }
  // Two equal points define no direction, so the distance becomes 0 / 0.
  const double same[3] = {1, 1, 1};
  const double p[3] = {0, 0, 0};
  EXPECT_TRUE(std::isnan(pointLineDistance(p, same, same)));
}

TEST(ProjectPointOnLine, FindsTheFootOfThePerpendicular) {
  const double p[3] = {3, 4, 5};
  const double a[3] = {1, 1, 1};
  // The offset from a is (2, 3, 4), and its dot product with d is 6. Dividing by d . d = 4 gives
  // 1.5, and a + 1.5 d is (1, 4, 1). Dividing by the length instead would be right only for a unit
  // direction.
  const double d[3] = {0, 2, 0};  // the direction need not be unit
  double out[3];
  EXPECT_EQ(projectPointOnLine(p, a, d, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 1.0);
  EXPECT_DOUBLE_EQ(out[1], 4.0);
  EXPECT_DOUBLE_EQ(out[2], 1.0);

  // Here the dot product is 2 + 6 - 8 = 0, so the foot is the point a itself.
  const double skew[3] = {1, 2, -2};
  projectPointOnLine(p, a, skew, out);
  const double foot[3] = {p[0] - out[0], p[1] - out[1], p[2] - out[2]};
  EXPECT_NEAR(foot[0] * skew[0] + foot[1] * skew[1] + foot[2] * skew[2], 0.0, 1e-14);
}

TEST(InverseHyperbolic, AgreesWithTheStandardFunctions) {
  for (double x : {-20.0, -2.5, -0.3, 0.0, 1e-6, 0.7, 3.0, 50.0}) {
    // The tolerance is absolute near 0 and relative for large values, because of the added 1.
    EXPECT_NEAR(arcSinh(x), std::asinh(x), 1e-12 * (1 + std::fabs(std::asinh(x)))) << x;
    EXPECT_NEAR(std::sinh(arcSinh(x)), x, 1e-12 * (1 + std::fabs(x))) << x;
  }
  for (double x : {1.0, 1.5, 10.0, 1e4}) {
    EXPECT_NEAR(arcCosh(x), std::acosh(x), 1e-12 * (1 + std::acosh(x))) << x;
  }
  for (double x : {-0.99, -0.5, 0.0, 0.25, 0.9}) {
    EXPECT_NEAR(arcTanh(x), std::atanh(x), 1e-14 * (1 + std::fabs(std::atanh(x)))) << x;
  }
  // Below 1 the inverse cosine has no real value, and at 1 the inverse tangent has its pole. Both
  // come out as floating-point special values.
  EXPECT_TRUE(std::isnan(arcCosh(0.5)));
  EXPECT_TRUE(std::isinf(arcTanh(1.0)));
}

TEST(FivePointDerivative, IsExactForPolynomialsUpToDegreeFour) {
  // f(t) = 2 - t + 3 t^2 - 0.5 t^3 + 0.25 t^4, f'(t) = -1 + 6 t - 1.5 t^2 + t^3
  auto f = [](double t) { return 2 - t + 3 * t * t - 0.5 * t * t * t + 0.25 * t * t * t * t; };
  auto df = [](double t) { return -1 + 6 * t - 1.5 * t * t + t * t * t; };
  for (double t : {-1.5, 0.0, 0.3, 2.0}) {
    // The error of the formula starts with the fifth derivative, which is zero for this
    // polynomial. Even a coarse step therefore leaves only rounding errors.
    const double h = 0.01;
    const double d = fivePointDerivativeScalar(h, f(t - 2 * h), f(t - h), f(t + h), f(t + 2 * h));
    EXPECT_NEAR(d, df(t), 1e-10) << t;

    // The three components are the polynomial, t itself and a constant, with derivatives f'(t), 1
    // and 0. The weights 1, -8, 8, -1 cancel without rounding for the constant, so 0 is expected
    // exactly.
    const double s1[3] = {f(t - 2 * h), t - 2 * h, 1};
    const double s2[3] = {f(t - h), t - h, 1};
    const double s3[3] = {f(t + h), t + h, 1};
    const double s4[3] = {f(t + 2 * h), t + 2 * h, 1};
    double out[3];
    EXPECT_EQ(fivePointDerivative(h, s1, s2, s3, s4, out), 0);
    EXPECT_NEAR(out[0], df(t), 1e-10);
    EXPECT_NEAR(out[1], 1.0, 1e-12);
    EXPECT_EQ(out[2], 0.0);
  }
}

TEST(FivePointDerivative, StepUsedByTheProceduralCurveWrapper) {
  // With h = 1e-7 the difference still gives the derivative of a smooth curve to about 1e-8.
  const double t = 0.8, h = 1e-7;
  auto sample = [](double s, double out[3]) {
    out[0] = std::cos(s);
    out[1] = std::sin(s);
    out[2] = s * s;
  };
  double f1[3], f2[3], f3[3], f4[3], out[3];
  sample(t - 2 * h, f1);
  sample(t - h, f2);
  sample(t + h, f3);
  sample(t + 2 * h, f4);
  fivePointDerivative(h, f1, f2, f3, f4, out);
  EXPECT_NEAR(out[0], -std::sin(t), 1e-8);
  EXPECT_NEAR(out[1], std::cos(t), 1e-8);
  EXPECT_NEAR(out[2], 2 * t, 1e-8);
}

}  // namespace
