#pragma once
// Shapes and checks shared by the tests of the knot-span, NURBS and span power-basis
// evaluators: a few curves and surfaces with interior knots, and central differences.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace nurbs_test {

using Vec3 = std::array<double, 3>;

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }

inline void expectNear(const double* actual, const double* expected, int n, double tol,
                       const char* what) {
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(actual[i], expected[i], tol) << what << " component " << i;
  }
}

// Central difference of a three-component function of one parameter.
inline Vec3 centralDifference(const std::function<Vec3(double)>& f, double t, double h) {
  const Vec3 a = f(t + h);
  const Vec3 b = f(t - h);
  return {(a[0] - b[0]) / (2 * h), (a[1] - b[1]) / (2 * h), (a[2] - b[2]) / (2 * h)};
}

// Value at s of a curve's span coefficients (order vectors of dim doubles, vector j the
// coefficient of s^j), by Horner's rule.
inline std::vector<double> horner(const std::vector<double>& coeffs, int order, int dim, double s) {
  std::vector<double> value(dim, 0.0);
  for (int j = order - 1; j >= 0; --j) {
    for (int c = 0; c < dim; ++c) value[c] = value[c] * s + coeffs[j * dim + c];
  }
  return value;
}

// A curve given by its poles (three or four doubles each), knots and order.
struct CurveShape {
  std::vector<double> poles;
  std::vector<double> knots;
  int order;
  bool rational;

  int knotCount() const { return static_cast<int>(knots.size()); }
};

// Cubic with two interior knots, one of them double (C1 there).
inline CurveShape cubicWithInteriorKnots() {
  return {{0, 0, 0, 1, 2, 0, 2, 3, 1, 4, 2, -1, 5, 0, 0, 6, 1, 2, 7, 3, 1},
          {0, 0, 0, 0, 1, 2.5, 2.5, 4, 4, 4, 4},
          4,
          false};
}

// The same poles with weights other than 1.
inline CurveShape rationalCubicWithInteriorKnots() {
  const CurveShape c = cubicWithInteriorKnots();
  const double weights[] = {1.0, 0.5, 2.0, 1.5, 0.8, 1.2, 1.0};
  CurveShape r{{}, c.knots, c.order, true};
  for (int i = 0; i < 7; ++i) {
    for (int k = 0; k < 3; ++k) r.poles.push_back(c.poles[i * 3 + k]);
    r.poles.push_back(weights[i]);
  }
  return r;
}

// Rational quadratic of the unit quarter circle in the xy plane.
inline CurveShape quarterCircle() {
  const double w = std::sqrt(2.0) / 2.0;
  return {{1, 0, 0, 1, 1, 1, 0, w, 0, 1, 0, 1}, {0, 0, 0, 1, 1, 1}, 3, true};
}

// A surface: poles in rows along u, each row along v.
struct SurfaceShape {
  std::vector<std::vector<double>> rows;
  std::vector<double> uKnots;
  int uOrder;
  std::vector<double> vKnots;
  int vOrder;
  bool rational;
  std::vector<const double*> rowPointers;

  void bindRows() {
    rowPointers.clear();
    for (const auto& r : rows) rowPointers.push_back(r.data());
  }
  const double* const* poles() const { return rowPointers.data(); }
  int uKnotCount() const { return static_cast<int>(uKnots.size()); }
  int vKnotCount() const { return static_cast<int>(vKnots.size()); }
};

// Cubic in u with an interior knot, quadratic in v with an interior knot; a wavy height
// field, with varied weights when rational.
inline SurfaceShape wavySurface(bool rational) {
  SurfaceShape s;
  s.uKnots = {0, 0, 0, 0, 0.4, 1, 1, 1, 1};
  s.uOrder = 4;
  s.vKnots = {-1, -1, -1, 0.5, 2, 2, 2};
  s.vOrder = 3;
  s.rational = rational;
  const int mu = 5;
  const int mv = 4;
  for (int i = 0; i < mu; ++i) {
    std::vector<double> row;
    for (int j = 0; j < mv; ++j) {
      row.push_back(i + 0.1 * j);
      row.push_back(j - 0.2 * i);
      row.push_back(std::sin(1.0 + i * 1.3 + j * 0.7));
      if (rational) row.push_back(0.6 + 0.25 * ((i * 3 + j * 5) % 4));
    }
    s.rows.push_back(row);
  }
  s.bindRows();
  return s;
}

// Quarter cylinder of radius 1 about the z axis: rational quadratic in u, linear in v from
// z = 0 to z = 1.
inline SurfaceShape quarterCylinder() {
  const double w = std::sqrt(2.0) / 2.0;
  SurfaceShape s;
  s.uKnots = {0, 0, 0, 1, 1, 1};
  s.uOrder = 3;
  s.vKnots = {0, 0, 1, 1};
  s.vOrder = 2;
  s.rational = true;
  s.rows = {{1, 0, 0, 1, 1, 0, 1, 1}, {1, 1, 0, w, 1, 1, 1, w}, {0, 1, 0, 1, 0, 1, 1, 1}};
  s.bindRows();
  return s;
}

}  // namespace nurbs_test
