/*
 * Evaluates polynomial curves and surfaces, with up to two derivatives, by summing coefficients
 * times running powers of the parameter. The public functions fix the number of doubles per
 * coefficient, 3 or 4, and share one curve and one surface routine. Outputs are cleared first and
 * then accumulated, so their earlier contents do not matter.
 */
#include "reader/numerics/bspline_power_eval.h"

namespace {

// Factors of a coefficient of power n in the value and its first two derivatives:
// x^n, n x^(n-1), n (n-1) x^(n-2), advanced one power at a time.
struct PowerFactors {
  double x;
  int32_t n = 0;
  double pow0 = 1.0;  // x^n
  double pow1 = 0.0;  // x^(n-1), 0 for n = 0
  double pow2 = 0.0;  // x^(n-2), 0 for n < 2

  explicit PowerFactors(double value) : x(value) {}
  double value() const { return pow0; }
  double first() const { return n * pow1; }
  double second() const { return n * (n - 1) * pow2; }
  // The lower powers are shifted before pow0 is multiplied; another order would lose the old
  // values. For x = 3, two steps give n = 2 and powers 9, 3, 1, hence value 9, first derivative 6
  // and second derivative 2.
  void advance() {
    ++n;
    pow2 = pow1;
    pow1 = pow0;
    pow0 *= x;
  }
};

void addScaled(double* out, const double* c, double s, int32_t dim) {
  for (int32_t i = 0; i < dim; ++i) out[i] += s * c[i];
}

void clear(double* out, int32_t dim) {
  if (out) {
    for (int32_t i = 0; i < dim; ++i) out[i] = 0.0;
  }
}

void evalCurve(int32_t dim, int32_t k, const double* coeffs, double t, double* P, double* D1,
               double* D2) {
  clear(P, dim);
  clear(D1, dim);
  clear(D2, dim);
  PowerFactors f(t);
  for (int32_t j = 0; j < k; ++j, f.advance()) {
    const double* c = coeffs + j * dim;
    if (P) addScaled(P, c, f.value(), dim);
    // The constant term has no first derivative, and powers below 2 have no second one, so those
    // additions are skipped.
    if (D1 && j >= 1) addScaled(D1, c, f.first(), dim);
    if (D2 && j >= 2) addScaled(D2, c, f.second(), dim);
  }
}

void evalSurface(int32_t dim, int32_t ku, int32_t kv, const double* grid, double u, double v,
                 double* P, double* D1, double* D2) {
  clear(P, dim);
  clear(D1, 2 * dim);
  clear(D2, 3 * dim);
  PowerFactors fu(u);
  for (int32_t a = 0; a < ku; ++a, fu.advance()) {
    // The v powers start again at 0 for each u power.
    PowerFactors fv(v);
    for (int32_t b = 0; b < kv; ++b, fv.advance()) {
      // The v power runs fastest: with kv = 4 and dim = 3, the coefficient of u^2 v^1 starts at (2
      // * 4 + 1) * 3 = 27.
      const double* c = grid + (a * kv + b) * dim;
      if (P) addScaled(P, c, fu.value() * fv.value(), dim);
      if (D1) {
        if (a >= 1) addScaled(D1, c, fu.first() * fv.value(), dim);
        if (b >= 1) addScaled(D1 + dim, c, fu.value() * fv.first(), dim);
      }
      if (D2) {
        if (a >= 2) addScaled(D2, c, fu.second() * fv.value(), dim);
        if (a >= 1 && b >= 1) addScaled(D2 + dim, c, fu.first() * fv.first(), dim);
        if (b >= 2) addScaled(D2 + 2 * dim, c, fu.value() * fv.second(), dim);
      }
    }
  }
}

}  // namespace

// The parameter must be measured from the origin of the coefficients. For spans from
// bsplineCurveToPower that is the start of the span, so t is 0 there, not the knot value.
int32_t evalPowerCurve(int32_t k, const double* coeffs, double t, double* P, double* D1,
                       double* D2) {
  evalCurve(3, k, coeffs, t, P, D1, D2);
  return 0;
}

int32_t evalRationalPowerCurve(int32_t k, const double* coeffs, double t, double* P, double* D1,
                               double* D2) {
  // No division by the fourth component takes place; point and derivatives stay homogeneous.
  evalCurve(4, k, coeffs, t, P, D1, D2);
  return 0;
}

int32_t evalPowerSurface(int32_t ku, int32_t kv, const double* grid, double u, double v, double* P,
                         double* D1, double* D2) {
  evalSurface(3, ku, kv, grid, u, v, P, D1, D2);
  return 0;
}

int32_t evalRationalPowerSurface(int32_t ku, int32_t kv, const double* grid, double u, double v,
                                 double* P, double* D1, double* D2) {
  evalSurface(4, ku, kv, grid, u, v, P, D1, D2);
  return 0;
}
