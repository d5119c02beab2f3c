/*
 * Weighted sums of four samples around t in which even powers of the offset cancel; t^2 at t = 1
 * with h = 1 gives (1 - 0 + 32 - 9) / 12 = 2.
 */
#include "reader/numerics/finite_difference.h"

double fivePointDerivativeScalar(double h, double f1, double f2, double f3, double f4) {
  return (f1 - 8.0 * f2 + 8.0 * f3 - f4) / (12.0 * h);
}

int32_t fivePointDerivative(double h, const double f1[3], const double f2[3], const double f3[3],
                            const double f4[3], double out[3]) {
  const double scale = 1.0 / (12.0 * h);
  for (int32_t i = 0; i < 3; ++i) out[i] = (f1[i] - 8.0 * f2[i] + 8.0 * f3[i] - f4[i]) * scale;
  return 0;
}
