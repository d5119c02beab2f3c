#pragma once
// Five-point central differences for numerical first derivatives. f1..f4 are the samples at
// t - 2h, t - h, t + h and t + 2h; h = 0 gives infinities or NaN.

#include <cstdint>

// (f1 - 8 f2 + 8 f3 - f4) / (12 h).
double fivePointDerivativeScalar(double h, double f1, double f2, double f3, double f4);

// The same per coordinate of three-double samples; 0.
int32_t fivePointDerivative(double h, const double f1[3], const double f2[3], const double f3[3],
                            const double f4[3], double out[3]);
