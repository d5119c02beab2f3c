/*
 * Finds extrema by building the coefficients of the derivative, solving for its roots inside the
 * interval and evaluating the function there and at both ends. For a quotient the numerator of the
 * derivative is enough, because dividing by the squared denominator does not move its zeros. The
 * stationary-point functions stop at the list of roots; the range functions go on to a shared
 * helper that takes the function as a callable and the solvers as a list.
 */
#include "reader/numerics/polynomial_range.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "reader/numerics/power_polynomial.h"
#include "reader/numerics/real_roots.h"

namespace {

using RootSolver = int32_t (*)(int32_t, const double*, CxNumber*);

// The ends are left out because rangeOver evaluates them itself. A NaN root fails the comparisons
// and is dropped.
bool isInteriorRealRoot(const CxNumber& r, double t0, double t1) {
  return r.re > t0 && r.re < t1 && std::fabs(r.im) < 1e-12;
}

// Needs outMin <= outMax on entry; a value below the minimum then cannot also exceed the maximum,
// so one branch is enough. A NaN value changes nothing.
void widenRange(double v, double& outMin, double& outMax) {
  if (v < outMin) {
    outMin = v;
  } else if (v > outMax) {
    outMax = v;
  }
}

// The interior real roots of d (degree) found by solve, in the solver's order.
std::vector<double> interiorRoots(RootSolver solve, int32_t degree, const std::vector<double>& d,
                                  double t0, double t1) {
  // The derivative of a constant has degree -1; the array still gets one element, and the solvers
  // return 0 for it.
  std::vector<CxNumber> roots(static_cast<size_t>(std::max(degree, 0)) + 1);
  const int32_t count = solve(degree, d.data(), roots.data());
  std::vector<double> inside;
  for (int32_t k = 0; k < count; ++k) {
    if (isInteriorRealRoot(roots[k], t0, t1)) inside.push_back(roots[k].re);
  }
  return inside;
}

// Numerator of the derivative of num / den: num' den - num den'.
std::vector<double> quotientDerivativeNumerator(const double* num, const double* den, int32_t n,
                                                int32_t& degree) {
  // Both products have degree 2n - 1, and their leading terms cancel up to rounding, so the
  // returned degree is an upper bound. For t / (1 + t^2), with n = 2, the products are (1, 0, 1,
  // 0) and (0, 0, 2, 0); the result (1, 0, -1, 0) is reported as degree 3 but has the roots of 1 -
  // t^2.
  int32_t dn = 0, dd = 0, left = 0, right = 0;
  std::vector<double> numDeriv, denDeriv, leftProduct, rightProduct, result;
  polyDerivative(n, num, dn, numDeriv);
  polyDerivative(n, den, dd, denDeriv);
  polyMultiply(dn, numDeriv.data(), n, den, left, leftProduct);
  polyMultiply(n, num, dd, denDeriv.data(), right, rightProduct);
  polySubtract(left, leftProduct.data(), right, rightProduct.data(), degree, result);
  return result;
}

// The range of f over the ends and the interior roots of d that each solver finds.
void rangeOver(const std::function<double(double)>& f, int32_t degree, const std::vector<double>& d,
               std::initializer_list<RootSolver> solvers, double t0, double t1, double& outMin,
               double& outMax) {
  // Starting both bounds from the same value gives widenRange the order it relies on.
  outMin = outMax = f(t0);
  widenRange(f(t1), outMin, outMax);
  for (RootSolver solve : solvers) {
    // A root found by more than one solver is evaluated again, which leaves the range as it was.
    for (double r : interiorRoots(solve, degree, d, t0, t1)) widenRange(f(r), outMin, outMax);
  }
}

}  // namespace

int32_t polyRange(const double* c, int32_t n, double t0, double t1, double& outMin,
                  double& outMax) {
  // For t^2 - t over [0, 1] both ends give 0; the derivative 2t - 1 adds the root 0.5 with value
  // -0.25, so the range is [-0.25, 0].
  int32_t degree = 0;
  std::vector<double> d;
  polyDerivative(n, c, degree, d);
  // The two solvers treat nearly degenerate derivatives differently; each may find an
  // extremum that the other misses.
  rangeOver([c, n](double t) { return polyEval(c, n, t); }, degree, d, {polyRealRoots, polyRoots},
            t0, t1, outMin, outMax);
  return 0;
}

int32_t rationalRange(const double* num, const double* den, int32_t n, double t0, double t1,
                      double& outMin, double& outMax) {
  int32_t degree = 0;
  const std::vector<double> d = quotientDerivativeNumerator(num, den, n, degree);
  rangeOver([num, den, n](double t) { return rationalEval(num, den, n, t); }, degree, d,
            {polyRealRoots}, t0, t1, outMin, outMax);
  return 0;
}

int32_t polyStationaryPoints(const double* c, int32_t n, double t0, double t1,
                             std::vector<double>& out) {
  int32_t degree = 0;
  std::vector<double> d;
  polyDerivative(n, c, degree, d);
  // The assignment discards what out held. A repeated root stays in the list as often as the
  // solver returns it.
  out = interiorRoots(polyRealRoots, degree, d, t0, t1);
  return static_cast<int32_t>(out.size());
}

int32_t rationalStationaryPoints(const double* num, const double* den, int32_t n, double t0,
                                 double t1, std::vector<double>& out) {
  int32_t degree = 0;
  const std::vector<double> d = quotientDerivativeNumerator(num, den, n, degree);
  out = interiorRoots(polyRealRoots, degree, d, t0, t1);
  return static_cast<int32_t>(out.size());
}
