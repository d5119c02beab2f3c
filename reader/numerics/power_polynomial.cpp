/*
 * Evaluates and combines polynomials with plain loops over the power of t. The functions that
 * build a polynomial resize and clear the output before they read the operands, so the output
 * vector must not be the storage of an operand. Leading zeros are not trimmed, which makes a
 * resulting degree an upper bound.
 */
#include "reader/numerics/power_polynomial.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Without the test, a degree of -2 would wrap round to a huge size.
size_t coefficientCount(int32_t degree) { return degree < 0 ? 0 : static_cast<size_t>(degree) + 1; }

}  // namespace

double polyEval(const double* c, int32_t n, double t) {
  if (n < 0) return 0.0;
  double v = c[n];
  for (int32_t k = n - 1; k >= 0; --k) v = v * t + c[k];
  return v;
}

double rationalEval(const double* num, const double* den, int32_t n, double t) {
  if (n < 0) return std::numeric_limits<double>::quiet_NaN();
  // One loop serves both arrays, so the one of lower degree must be padded with zeros up to n.
  double p = num[n];
  double q = den[n];
  for (int32_t k = n - 1; k >= 0; --k) {
    p = p * t + num[k];
    q = q * t + den[k];
  }
  return p / q;
}

int32_t polyAdd(int32_t n, const double* a, int32_t m, const double* b, int32_t& outDegree,
                std::vector<double>& out) {
  outDegree = std::max(n, m);
  out.assign(coefficientCount(outDegree), 0.0);
  for (int32_t k = 0; k <= outDegree; ++k) {
    // These tests stop the shorter operand from being read past its end.
    if (k <= n) out[k] += a[k];
    if (k <= m) out[k] += b[k];
  }
  return 0;
}

int32_t polySubtract(int32_t n, const double* a, int32_t m, const double* b, int32_t& outDegree,
                     std::vector<double>& out) {
  outDegree = std::max(n, m);
  out.assign(coefficientCount(outDegree), 0.0);
  for (int32_t k = 0; k <= outDegree; ++k) {
    if (k <= n) out[k] += a[k];
    if (k <= m) out[k] -= b[k];
  }
  return 0;
}

int32_t polyMultiply(int32_t n, const double* a, int32_t m, const double* b, int32_t& outDegree,
                     std::vector<double>& out) {
  outDegree = n + m;
  out.assign(coefficientCount(outDegree), 0.0);
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j <= m; ++j) out[i + j] += a[i] * b[j];
  }
  return 0;
}

int32_t polyDerivative(int32_t n, const double* a, int32_t& outDegree, std::vector<double>& out) {
  outDegree = n - 1;
  out.assign(coefficientCount(outDegree), 0.0);
  // The constant term drops out: 5 + 3t + 2t^2 gives (3, 4).
  for (int32_t k = 1; k <= n; ++k) out[k - 1] = k * a[k];
  return 0;
}
