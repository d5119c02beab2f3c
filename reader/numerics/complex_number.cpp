/*
 * Implements complex arithmetic as functions on values, with no shared state. Sums and products
 * follow the plain formulas, while division, modulus and square root work from a ratio of
 * components no greater than 1, so that squaring it cannot overflow.
 */
#include "reader/numerics/complex_number.h"

#include <cmath>

CxNumber cxMake(double x, double y) { return CxNumber{x, y}; }

CxNumber cxAdd(CxNumber a, CxNumber b) { return CxNumber{a.re + b.re, a.im + b.im}; }

CxNumber cxSub(CxNumber a, CxNumber b) { return CxNumber{a.re - b.re, a.im - b.im}; }

CxNumber cxMul(CxNumber a, CxNumber b) {
  return CxNumber{a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

CxNumber cxScale(double s, CxNumber a) { return CxNumber{s * a.re, s * a.im}; }

CxNumber cxAddReal(CxNumber a, double s) { return CxNumber{a.re + s, a.im}; }

CxNumber cxConj(CxNumber a) { return CxNumber{a.re, -a.im}; }

CxNumber cxDiv(CxNumber a, CxNumber b) {
  // Dividing by the larger component of b keeps r within 1. (1 + 2i) / (3 + 4i) takes the second
  // form: r = 0.75, d = 6.25, result 0.44 + 0.08i. A zero b yields NaN.
  if (std::fabs(b.im) <= std::fabs(b.re)) {
    const double r = b.im / b.re;
    const double d = b.re + r * b.im;
    return CxNumber{(a.re + r * a.im) / d, (a.im - r * a.re) / d};
  }
  const double r = b.re / b.im;
  const double d = b.im + r * b.re;
  return CxNumber{(r * a.re + a.im) / d, (r * a.im - a.re) / d};
}

double cxAbs(CxNumber a) {
  if (a.re == 0.0) return std::fabs(a.im);
  if (a.im == 0.0) return std::fabs(a.re);
  const double u = std::fabs(a.re);
  const double v = std::fabs(a.im);
  if (u > v) {
    const double q = v / u;
    return u * std::sqrt(1.0 + q * q);
  }
  const double q = u / v;
  return v * std::sqrt(1.0 + q * q);
}

CxNumber cxSqrt(CxNumber a) {
  if (a.re == 0.0 && a.im == 0.0) return CxNumber{0.0, 0.0};
  const double u = std::fabs(a.re);
  const double v = std::fabs(a.im);
  double w;
  if (u >= v) {
    const double q = v / u;
    w = std::sqrt(u) * std::sqrt(0.5 * (1.0 + std::sqrt(1.0 + q * q)));
  } else {
    const double q = u / v;
    w = std::sqrt(v) * std::sqrt(0.5 * (q + std::sqrt(1.0 + q * q)));
  }
  // w is the larger part of the root in magnitude, and the other part follows from im = 2 x y
  // without cancellation. 3 + 4i gives w = 2 and the root 2 + i; -3 + 4i gives 1 + 2i.
  if (a.re >= 0.0) return CxNumber{w, a.im / (2.0 * w)};
  const double t = a.im >= 0.0 ? w : -w;
  return CxNumber{a.im / (2.0 * t), t};
}

double cxArg(CxNumber a) {
  if (a.re == 0.0) {
    const double halfPi = 1.5707963267948966;
    if (a.im > 0.0) return halfPi;
    if (a.im < 0.0) return -halfPi;
    return 0.0;
  }
  return std::atan2(a.im, a.re);
}
