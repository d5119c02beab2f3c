/*
 * Exercises polynomial surfaces whose coordinates are power series in u and v. Evaluation comes
 * first, checked against known values and then against differences of itself. The evaluator then
 * serves as the reference for the rest: it samples surfaces for the interpolation to recover, and
 * supplies the points and normals that offset surfaces must pass through. Coefficients and sampled
 * points are laid out differently, so the indexing in the helpers and test data matters.
 */
#include "reader/numerics/poly_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/numerics/poly_surface_fit.h"

namespace {

// Reads as many entries of got as want holds, so got must be at least that long. A tol of 0
// demands equality, which suits results such as 0.5 and 0.25 that binary doubles hold exactly.
void expectVec(const double* got, std::initializer_list<double> want, double tol,
               const char* what) {
  int i = 0;
  for (double w : want) {
    EXPECT_NEAR(got[i], w, tol) << what << "[" << i << "]";
    ++i;
  }
}

// Entry i + m * j is the coefficient of u^i v^j, so the single ones at 1, 2 and 3 give X = u, Y =
// v and Z = u v. At (0.5, 0.5), Z is 0.25, its u derivative is v = 0.5 and its mixed derivative is
// 1.
TEST(EvalPolySurface, BilinearPatch) {
  const double X[4] = {0, 1, 0, 0}, Y[4] = {0, 0, 1, 0}, Z[4] = {0, 0, 0, 1};
  double P[3], Su[3], Sv[3], Suu[3], Suv[3], Svv[3];
  EXPECT_EQ(evalPolySurface(2, 2, X, Y, Z, 0.5, 0.5, P, Su, Sv, Suu, Suv, Svv), 0);
  expectVec(P, {0.5, 0.5, 0.25}, 0, "P");
  expectVec(Su, {1, 0, 0.5}, 0, "Su");
  expectVec(Sv, {0, 1, 0.5}, 0, "Sv");
  expectVec(Suu, {0, 0, 0}, 0, "Suu");
  expectVec(Suv, {0, 0, 1}, 0, "Suv");
  expectVec(Svv, {0, 0, 0}, 0, "Svv");
  // Each output is optional: with all six null the call must still return 0.
  EXPECT_EQ(evalPolySurface(2, 2, X, Y, Z, 0.5, 0.5, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
            0);
}

// A 6 x 6 surface with every coefficient in use, compared against differences of itself.
TEST(EvalPolySurface, DerivativesMatchCentralDifferences) {
  struct Case {
    int m, n;
  };
  // Sizes with m different from n show up a mix-up of the two directions, which a square grid
  // could hide.
  for (const Case& c : {Case{6, 6}, Case{3, 4}, Case{2, 5}, Case{1, 3}}) {
    const int size = c.m * c.n;
    std::vector<double> X(size), Y(size), Z(size);
    for (int k = 0; k < size; ++k) {
      X[k] = std::sin(k + 1.0);
      Y[k] = std::cos(2.0 * k);
      Z[k] = 1.0 / (k + 1);
    }
    auto eval = [&](double u, double v, double* P, double* Su, double* Sv, double* Suu, double* Suv,
                    double* Svv) {
      // The 6 x 6 evaluator takes no sizes; running it through the same lambda holds it to the
      // same checks as the general one.
      if (c.m == 6 && c.n == 6) {
        evalBiquinticSurface(X.data(), Y.data(), Z.data(), u, v, P, Su, Sv, Suu, Suv, Svv);
      } else {
        evalPolySurface(c.m, c.n, X.data(), Y.data(), Z.data(), u, v, P, Su, Sv, Suu, Suv, Svv);
      }
    };
    // The truncation error of a central difference goes with h^2, here 1e-8, and rounding adds
    // roughly 1e-16 / 2e-4, so the 1e-6 tolerance leaves room for both.
    const double u = 0.3, v = 0.7, h = 1e-4;
    double P[3], Su[3], Sv[3], Suu[3], Suv[3], Svv[3];
    eval(u, v, P, Su, Sv, Suu, Suv, Svv);
    // Second derivatives are checked by differencing first derivatives once, which loses less to
    // rounding than differencing P twice. Su_v1 and Su_v0 are Su at v + h and v - h, so their
    // difference gives Suv.
    double Pu1[3], Pu0[3], Pv1[3], Pv0[3], Su_v1[3], Su_v0[3], Su1[3], Su0[3], Sv1[3], Sv0[3];
    eval(u + h, v, Pu1, Su1, nullptr, nullptr, nullptr, nullptr);
    eval(u - h, v, Pu0, Su0, nullptr, nullptr, nullptr, nullptr);
    eval(u, v + h, Pv1, Su_v1, Sv1, nullptr, nullptr, nullptr);
    eval(u, v - h, Pv0, Su_v0, Sv0, nullptr, nullptr, nullptr);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(Su[k], (Pu1[k] - Pu0[k]) / (2 * h), 1e-6) << c.m << "x" << c.n;
      EXPECT_NEAR(Sv[k], (Pv1[k] - Pv0[k]) / (2 * h), 1e-6) << c.m << "x" << c.n;
      EXPECT_NEAR(Suu[k], (Su1[k] - Su0[k]) / (2 * h), 1e-6) << c.m << "x" << c.n;
      EXPECT_NEAR(Suv[k], (Su_v1[k] - Su_v0[k]) / (2 * h), 1e-6) << c.m << "x" << c.n;
      EXPECT_NEAR(Svv[k], (Sv1[k] - Sv0[k]) / (2 * h), 1e-6) << c.m << "x" << c.n;
    }
    if (c.m == 1) {
      // A single column of coefficients: no u dependence at all.
      expectVec(Su, {0, 0, 0}, 0, "Su");
      expectVec(Suu, {0, 0, 0}, 0, "Suu");
    }
  }
}

// Six samples at s = 0, 0.2, ..., 1 fix a quintic uniquely, so its coefficients must come back.
// The first component, 1 + s^5, runs from 1 at s = 0 to 2 at s = 1.
TEST(InterpolateQuintic, RecoversQuinticsFromSixSamples) {
  struct Case {
    double c[6];
  };
  const Case components[] = {
      {{1, 0, 0, 0, 0, 1}}, {{0.5, -2, 3, 1, -0.25, 4}}, {{0, 0, 7, 0, 0, 0}}};
  const int count = 3;
  double samples[6 * count];
  for (int i = 0; i < 6; ++i) {
    const double s = i / 5.0;
    for (int k = 0; k < count; ++k) {
      double v = 0;
      for (int j = 5; j >= 0; --j) v = v * s + components[k].c[j];
      // Samples are interleaved by component, whereas the output keeps the six coefficients of a
      // component together: the s^5 term of component 1 lands in out[11].
      samples[i * count + k] = v;
    }
  }
  double out[6 * count];
  EXPECT_EQ(interpolateQuintic(samples, out, count), 0);
  for (int k = 0; k < count; ++k)
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(out[6 * k + j], components[k].c[j], 1e-12) << k << " " << j;
}

// Samples a surface on an even m x n grid over the unit square. Both sizes must be at least 2,
// because the steps divide by m - 1 and n - 1. Points run fastest along v, as xyz triples, while
// coefficients run fastest along u in separate X, Y and Z blocks.
std::vector<double> sampleGrid(int m, int n, const std::vector<double>& coeffs) {
  const int size = m * n;
  std::vector<double> points(3 * size);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      evalPolySurface(m, n, coeffs.data(), coeffs.data() + size, coeffs.data() + 2 * size,
                      double(i) / (m - 1), double(j) / (n - 1), &points[3 * (i * n + j)], nullptr,
                      nullptr, nullptr, nullptr, nullptr);
  return points;
}

TEST(InterpolatePolySurfaceGrid, RecoversTheCoefficientsOfASampledSurface) {
  struct Case {
    int m, n;
  };
  for (const Case& c : {Case{2, 2}, Case{3, 2}, Case{4, 5}, Case{6, 6}}) {
    const int size = c.m * c.n;
    std::vector<double> coeffs(3 * size);
    // Varied values in every slot make a transposed or shifted coefficient visible.
    for (int k = 0; k < 3 * size; ++k) coeffs[k] = std::sin(3.0 * k + 0.5);
    const std::vector<double> points = sampleGrid(c.m, c.n, coeffs);
    std::vector<double> out(3 * size);
    // An m x n grid determines the m * n coefficients of each coordinate, so interpolation must
    // return the originals up to rounding.
    EXPECT_EQ(interpolatePolySurfaceGrid(c.m, c.n, points.data(), out.data()), 0);
    for (int k = 0; k < 3 * size; ++k)
      EXPECT_NEAR(out[k], coeffs[k], 1e-8) << c.m << "x" << c.n << " " << k;
  }
}

TEST(OffsetPolySurface, PlaneMovesAlongItsNormal) {
  // X = u, Y = v, Z = 0 over 2 x 2 coefficients.
  const std::vector<double> plane = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  std::vector<double> out(12);
  EXPECT_EQ(offsetPolySurface(1.0, 2, 2, plane.data(), out.data()), 0);
  // The normal is (1, 0, 0) x (0, 1, 0) = (0, 0, 1), so only the constant term of Z, entry 8,
  // changes, from 0 to 1.
  const std::vector<double> expected = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(out[k], expected[k], 1e-15) << k;
}

TEST(OffsetPolySurface, PoleTakesTheTangentFromInsideTheSurface) {
  // X = u v, Y = v, Z = 0: Su = (v, 0, 0) vanishes along v = 0, the normal is +z elsewhere.
  const std::vector<double> pole = {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0};
  std::vector<double> out(12);
  // Su x Sv is (0, 0, v), which has no direction at v = 0. With +z used there too, the whole
  // surface drops by 2 and X and Y keep their coefficients.
  offsetPolySurface(-2.0, 2, 2, pole.data(), out.data());
  const std::vector<double> expected = {0, 0, 0, 1, 0, 0, 1, 0, -2, 0, 0, 0};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(out[k], expected[k], 1e-12) << k;

  // Sv vanishes along u = 1 for X = u, Y = (1 - u) v: the step is taken towards smaller u.
  const std::vector<double> fan = {0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0};
  offsetPolySurface(1.0, 2, 2, fan.data(), out.data());
  // X and Y must stay put while Z becomes the constant 1, which also requires the normal at u = 1
  // to keep the +z sign it has elsewhere.
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(out[k], fan[k], 1e-12) << k;
  EXPECT_NEAR(out[8], 1.0, 1e-12);
  for (int k = 9; k < 12; ++k) EXPECT_NEAR(out[k], 0.0, 1e-12) << k;
}

TEST(OffsetPolySurface, GridPointsLieAtTheOffsetDistance) {
  // A bicubic bump: the offset surface passes through P + d N at every grid point.
  const int m = 4, n = 4, size = 16;
  std::vector<double> coeffs(3 * size, 0.0);
  coeffs[1] = 1;             // X = u
  coeffs[size + 4] = 1;      // Y = v
  coeffs[2 * size + 5] = 1;  // Z = u v + 0.5 u^2 v^3 - u^3
  // Entry 14 is 2 + 4 * 3, hence u^2 v^3; entry 3 is u^3.
  coeffs[2 * size + 14] = 0.5;
  coeffs[2 * size + 3] = -1;
  const double d = 0.25;
  std::vector<double> out(3 * size);
  offsetPolySurface(d, m, n, coeffs.data(), out.data());
  // An exact offset is generally not polynomial, so agreement is only required at the grid
  // parameters i / 3 and j / 3, where the result interpolates.
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      const double u = i / 3.0, v = j / 3.0;
      double P[3], Su[3], Sv[3], Q[3];
      evalPolySurface(m, n, coeffs.data(), coeffs.data() + size, coeffs.data() + 2 * size, u, v, P,
                      Su, Sv, nullptr, nullptr, nullptr);
      // With X = u and Y = v the z component of this cross product is 1, so len is at least 1 and
      // the division below is well defined.
      double N[3] = {Su[1] * Sv[2] - Su[2] * Sv[1], Su[2] * Sv[0] - Su[0] * Sv[2],
                     Su[0] * Sv[1] - Su[1] * Sv[0]};
      const double len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
      evalPolySurface(m, n, out.data(), out.data() + size, out.data() + 2 * size, u, v, Q, nullptr,
                      nullptr, nullptr, nullptr, nullptr);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(Q[k], P[k] + d * N[k] / len, 1e-9) << i << "," << j;
    }
  }
}

}  // namespace
