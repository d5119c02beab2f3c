/*
 * Solves real polynomials of degree 1 to 4 by direct formulas. Each public solver checks its
 * leading coefficient, then either applies the formula of that degree or falls back to a lower one
 * on the same array. The formulas divide by the leading coefficient, so that check has to come
 * first. The quartic is split into two quadratics with the help of a cubic, and it receives both
 * solvers as function pointers so that one formula serves both families.
 */
#include "reader/numerics/closed_form_roots.h"

#include <algorithm>
#include <cmath>

namespace {

using Solver = int32_t (*)(const double*, CxNumber*);

// Magnitude of the leading coefficient of c[0..n] once normalised.
double normalisedLead(int32_t n, const double* c) {
  // Five slots limit n to 4. When the coefficients are all below 1e-15 the copy stays unscaled,
  // and the raw magnitude returned is then under the limits of degrees 2 to 4.
  double copy[5];
  std::copy(c, c + n + 1, copy);
  normalizePolyCoeffs(n, copy);
  return std::fabs(copy[n]);
}

int32_t quadraticRoots(const double* c, CxNumber* roots) {
  // With c = {2, -3, 1}, d and s are both 1 and the roots come out as 2, then 1. For a positive
  // c[2] the larger real root is written first.
  const double d = c[1] * c[1] - c[0] * c[2] * 4.0;
  if (d >= 0.0) {
    const double s = std::sqrt(d);
    roots[0] = cxMake((c[1] - s) * -0.5 / c[2], 0.0);
    roots[1] = cxMake((c[1] + s) * -0.5 / c[2], 0.0);
  } else {
    const double s = std::sqrt(std::fabs(d));
    const double re = c[1] * -0.5 / c[2];
    const double im = s * 0.5 / c[2];
    roots[0] = cxMake(re, im);
    roots[1] = cxMake(re, -im);
  }
  return 2;
}

int32_t cubicRoots(const double* c, CxNumber* roots) {
  const double a2 = c[2] / c[3];
  const double a1 = c[1] / c[3];
  const double a0 = c[0] / c[3];
  // Substituting t = y - h removes the square term and leaves y^3 - 3 Q y + 2 R = 0, whose root
  // pattern follows from the sign of D.
  const double h = a2 / 3.0;
  const double R = ((a2 * h / 1.5 - a1) * h + a0) * 0.5;
  const double Q = (a2 * h - a1) / 3.0;
  const double D = R * R - Q * Q * Q;
  const double sqrt075 = std::sqrt(0.75);
  if (D >= 0.0) {
    // One real root and a conjugate pair (Cardano, with the cube root of the larger term).
    double S = std::cbrt(std::fabs(R) + std::sqrt(D));
    // S T = Q holds, so T follows by division. S is 0 only when R and Q both vanish, a triple root
    // at -h. For t^3 - 1, R = -0.5 and D = 0.25 give S = 1, T = 0 and the real root 1.
    double T = 0.0;
    if (S != 0.0) {
      if (R > 0.0) S = -S;
      T = Q / S;
    }
    const double re = -(S + T) / 2.0 - h;
    const double im = sqrt075 * (S - T);
    roots[0] = cxMake(S + T - h, 0.0);
    roots[1] = cxMake(re, im);
    roots[2] = cxMake(re, -im);
    return 3;
  }
  // Three real roots (trigonometric form).
  const double phi =
      R == 0.0 ? std::atan(1.0) / 1.5 : std::atan2(std::sqrt(-D), std::fabs(R)) / 3.0;
  // A negative D implies Q > 0, so the square root is real.
  const double M = R >= 0.0 ? -2.0 * std::sqrt(Q) : 2.0 * std::sqrt(Q);
  const double X = M * std::cos(phi);
  const double x1 = X - h;
  const double x2 = -(sqrt075 * M * std::sin(phi)) - X / 2.0 - h;
  // The three y values sum to zero, which yields the third. Since phi lies between 0 and pi/6, x3
  // falls between x1 and x2, so the largest magnitude belongs to x1 or x2 and the roots are stored
  // by ascending magnitude. For t^3 - 6 t^2 + 11 t - 6, x1, x2, x3 are 1, 3, 2, stored as 1, 2, 3.
  const double x3 = -(x2 + h) - X - h;
  const double largest = std::fabs(x1) > std::fabs(x2) ? x1 : x2;
  const double rest = std::fabs(x1) > std::fabs(x2) ? x2 : x1;
  const bool x3Larger = std::fabs(x3) > std::fabs(rest);
  roots[0] = cxMake(x3Larger ? rest : x3, 0.0);
  roots[1] = cxMake(x3Larger ? x3 : rest, 0.0);
  roots[2] = cxMake(largest, 0.0);
  return 3;
}

// The monic quadratic factor t^2 + c1 t + c0.
void setFactor(double* factor, double c0, double c1) {
  factor[0] = c0;
  factor[1] = c1;
  factor[2] = 1.0;
}

// Ferrari's method on the depressed quartic y^4 + p y^2 + q y + r (x = y - s), split into two
// quadratic factors through a positive real root of the resolvent cubic.
int32_t quarticRoots(const double* c, CxNumber* roots, Solver cubic, Solver quadratic) {
  const double a3 = c[3] / c[4];
  const double a2 = c[2] / c[4];
  const double a1 = c[1] / c[4];
  const double a0 = c[0] / c[4];
  const double s = a3 / 4.0;
  const double g = (2.0 * s) * (2.0 * s);
  const double p = a2 - 0.75 * g - 0.75 * g;
  const double q = (g - a2) * 2.0 * s + a1;
  const double r = ((a2 - 0.75 * g) * s - a1) * s + a0;

  double first[3], second[3];
  bool split = false;
  // The factors sought are y^2 + w y + r/u and y^2 - w y + u with w^2 = 4 z, z being a root of
  // this cubic. A negative constant term guarantees a positive real root.
  const double resolvent[4] = {-q * q / 64.0, (p * p / 4.0 - r) / 4.0, p / 2.0, 1.0};
  if (resolvent[0] < 0.0) {
    const int32_t count = cubic(resolvent, roots);
    for (int32_t k = 0; k < count && !split; ++k) {
      const double z = roots[k].re;
      if (roots[k].im != 0.0 || !(z > 0.0)) continue;
      const double P = p + 4.0 * z;
      double w = std::sqrt(4.0 * z);
      // The sign of w makes q / w agree in sign with P, so the sum for u does not cancel.
      const bool sameSign = (P >= 0.0 && q >= 0.0) || (P < 0.0 && q < 0.0);
      if (!sameSign) w = -w;
      const double u = (q / w + P) * 0.5;
      setFactor(first, r / u, w);
      setFactor(second, u, -w);
      split = true;
    }
  }
  if (!split) {
    // Biquadratic (q = 0), or no usable resolvent root.
    const double E = (p * p / 4.0 - r) / 4.0;
    double m, v;
    if (E >= 0.0) {
      // The square root is added with the sign of p to avoid cancellation. For t^4 - 5 t^2 + 4, E
      // = 0.5625 and m = -4, so the factors are y^2 - 1 and y^2 - 4.
      m = p / 2.0 > 0.0 ? p / 2.0 + 2.0 * std::sqrt(E) : p / 2.0 - 2.0 * std::sqrt(E);
      // This needs p = r = 0, a quadruple root; returning here avoids the division r / m.
      if (m == 0.0) {
        for (int32_t k = 0; k < 4; ++k) roots[k] = cxMake(-s, 0.0);
        return 4;
      }
      v = 0.0;
    } else {
      m = std::sqrt(r);
      v = 2.0 * m - p > 0.0 ? std::sqrt(2.0 * m - p) : 0.0;
    }
    setFactor(first, r / m, v);
    setFactor(second, m, -v);
  }
  int32_t count = quadratic(first, roots);
  count += quadratic(second, roots + count);
  // The quadratics were solved in y, so the shift is undone last.
  for (int32_t k = 0; k < count; ++k) roots[k].re -= s;
  return count;
}

}  // namespace

int32_t normalizePolyCoeffs(int32_t n, double* c) {
  double largest = 0.0;
  for (int32_t k = 0; k <= n; ++k) largest = std::max(largest, std::fabs(c[k]));
  if (largest < 1e-15) return 0;
  for (int32_t k = 0; k <= n; ++k) c[k] /= largest;
  return n;
}

int32_t solveLinearScaled(const double c[2], CxNumber* roots) {
  if (normalisedLead(1, c) < 1e-30) return 0;
  roots[0] = cxMake(-(c[0] / c[1]), 0.0);
  return 1;
}

int32_t solveQuadraticScaled(const double c[3], CxNumber* roots) {
  if (normalisedLead(2, c) >= 1e-14) return quadraticRoots(c, roots);
  if (solveLinearScaled(c, roots) == 0) return 0;
  roots[1] = roots[0];
  return 2;
}

int32_t solveCubicScaled(const double c[4], CxNumber* roots) {
  if (normalisedLead(3, c) >= 1e-11) return cubicRoots(c, roots);
  if (solveQuadraticScaled(c, roots) == 0) return 0;
  roots[2] = roots[1];
  return 3;
}

int32_t solveQuarticScaled(const double c[5], CxNumber* roots) {
  if (normalisedLead(4, c) >= 1e-9) {
    return quarticRoots(c, roots, solveCubicScaled, solveQuadraticScaled);
  }
  // With c = {-2, 1, 0, 0, 0} the linear solver finds 2, and each level on the way back repeats it
  // until four are written.
  if (solveCubicScaled(c, roots) == 0) return 0;
  roots[3] = roots[2];
  return 4;
}

int32_t solveQuadratic(const double c[3], CxNumber* roots) {
  if (std::fabs(c[2]) >= 1e-14) return quadraticRoots(c, roots);
  if (std::fabs(c[1]) < 1e-14) return 0;
  roots[0] = cxMake(-c[0] / c[1], 0.0);
  return 1;
}

int32_t solveCubic(const double c[4], CxNumber* roots) {
  if (std::fabs(c[3]) >= 1e-14) return cubicRoots(c, roots);
  return solveQuadratic(c, roots);
}

int32_t solveQuartic(const double c[5], CxNumber* roots) {
  if (std::fabs(c[4]) >= 1e-14) return quarticRoots(c, roots, solveCubic, solveQuadratic);
  return solveCubic(c, roots);
}
