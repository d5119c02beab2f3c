/*
 * Evaluates a quintic and its first two derivatives from powers of t that are computed once, and
 * runs that scalar routine on the three coordinates in turn for a space curve.
 */
#include "reader/numerics/quintic_eval.h"

int32_t evalQuintic(const double c[6], double t, double* v, double* d1, double* d2) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  const double t5 = t4 * t;
  if (v) *v = c[0] + c[1] * t + c[2] * t2 + c[3] * t3 + c[4] * t4 + c[5] * t5;
  if (d1) *d1 = c[1] + 2.0 * t * c[2] + 3.0 * t2 * c[3] + 4.0 * t3 * c[4] + 5.0 * t4 * c[5];
  if (d2) *d2 = 2.0 * c[2] + 6.0 * t * c[3] + 12.0 * t2 * c[4] + 20.0 * t3 * c[5];
  return 0;
}

int32_t evalQuintic3d(const double cx[6], const double cy[6], const double cz[6], double t,
                      double P[3], double D1[3], double D2[3]) {
  const double* coords[3] = {cx, cy, cz};
  for (int32_t k = 0; k < 3; ++k) {
    // Null is tested before the offset is added, since evalQuintic skips an output only if it
    // arrives as null.
    evalQuintic(coords[k], t, P ? P + k : nullptr, D1 ? D1 + k : nullptr, D2 ? D2 + k : nullptr);
  }
  return 0;
}
