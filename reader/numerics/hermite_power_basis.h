#pragma once
// Conversion of one Hermite span of a polynomial curve coordinate into power-basis
// coefficients. p0, p1 are the values at t0 and t1, d0, d1 the first and q0, q1 the second
// derivatives with respect to t; h = t1 - t0 (t0 = t1 gives infinities or NaN in the offset
// form). All return 0.

#include <cstdint>

// c0..c3 in the local parameter s = (t - t0) / h.
int32_t cubicHermiteToPowerBasis(double t0, double t1, double p0, double p1, double d0, double d1,
                                 double out[4]);

// c0..c5 in the local parameter s = (t - t0) / h; they sum to p1 by construction.
int32_t quinticHermiteToPowerBasis(double t0, double t1, double p0, double p1, double d0, double d1,
                                   double q0, double q1, double out[6]);

// e0..e5 in powers of (t - t0): e_k = c_k / h^k.
int32_t quinticHermiteToOffsetPowerBasis(double t0, double t1, double p0, double p1, double d0,
                                         double d1, double q0, double q1, double out[6]);
