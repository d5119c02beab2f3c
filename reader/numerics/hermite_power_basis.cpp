/*
 * Turns end values and derivatives into polynomial coefficients, constant term first. The first
 * two functions use the parameter (t - t0) / (t1 - t0), which runs from 0 to 1, so first
 * derivatives are scaled by h and second ones by h^2.
 */
#include "reader/numerics/hermite_power_basis.h"

int32_t cubicHermiteToPowerBasis(double t0, double t1, double p0, double p1, double d0, double d1,
                                 double out[4]) {
  const double h = t1 - t0;
  out[0] = p0;
  out[1] = h * d0;
  // Values 0 and 1 with zero slopes give {0, 0, 3, -2}, which sums to 1 at the end.
  out[2] = 3.0 * p1 - 3.0 * p0 - 2.0 * h * d0 - h * d1;
  out[3] = 2.0 * p0 - 2.0 * p1 + h * d1 + h * d0;
  return 0;
}

int32_t quinticHermiteToPowerBasis(double t0, double t1, double p0, double p1, double d0, double d1,
                                   double q0, double q1, double out[6]) {
  const double h = t1 - t0;
  const double hh = h * h;
  out[0] = p0;
  out[1] = h * d0;
  out[2] = 0.5 * hh * q0;
  out[3] = 10.0 * p1 - 10.0 * p0 - 6.0 * h * d0 - 4.0 * h * d1 - 1.5 * hh * q0 + 0.5 * hh * q1;
  out[4] = 15.0 * p0 - 15.0 * p1 + 7.0 * h * d1 + 8.0 * h * d0 + 1.5 * hh * q0 - hh * q1;
  // The last coefficient closes the sum onto p1 rather than using its own closed form.
  out[5] = p1 - p0 - out[1] - out[2] - out[3] - out[4];
  return 0;
}

int32_t quinticHermiteToOffsetPowerBasis(double t0, double t1, double p0, double p1, double d0,
                                         double d1, double q0, double q1, double out[6]) {
  quinticHermiteToPowerBasis(t0, t1, p0, p1, d0, d1, q0, q1, out);
  const double h = t1 - t0;
  // Dividing coefficient k by h^k changes the parameter to t - t0, which requires t1 != t0.
  double power = 1.0;
  for (int32_t k = 1; k < 6; ++k) {
    power *= h;
    out[k] /= power;
  }
  return 0;
}
