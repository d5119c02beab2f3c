#pragma once
// All roots of a real polynomial c[0..n] (c[k] multiplies t^k) as complex numbers. The
// coefficients are scaled to a largest magnitude of 1 on a copy (the caller's array is not
// changed); degrees 1 to 4 are solved in closed form and every other degree by the complex
// root finder, which also takes over from a closed form whose roots do not solve the
// polynomial (a backward error above 1e-9). roots needs room for n + 1 numbers; the result
// is the number written.
// Callers count a root as real when |im| < 1e-12. Coefficients all below 1e-15 in
// magnitude, or a negative degree, give no roots.

#include <cstdint>

#include "reader/numerics/complex_number.h"

// The general solver behind ranges and stationary points: the direct closed forms, which
// return the roots of the lower degree when the leading coefficient vanishes.
int32_t polyRealRoots(int32_t n, const double* c, CxNumber* roots);

// The closed forms of the scaled family, which keep the count equal to the degree.
int32_t polyRoots(int32_t n, const double* c, CxNumber* roots);
