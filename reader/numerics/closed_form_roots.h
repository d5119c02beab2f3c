#pragma once
// Closed-form roots of real polynomials of degree 1 to 4 (c[k] multiplies t^k), written as
// complex numbers from roots[0] on; the result is the number written. Roots are never dropped
// or merged: a double root comes out twice.
//
// Two families differ in how they treat a vanishing leading coefficient:
// - the scaled family (solve...Scaled) tests it on a copy normalised to a largest magnitude
//   of 1 (thresholds 1e-30, 1e-14, 1e-11, 1e-9 for degrees 1 to 4) and then solves the lower
//   degree, repeating its last root so that the count stays equal to the degree;
// - the direct family (solveQuadratic, solveCubic, solveQuartic) tests it as passed against
//   1e-14 and returns the lower degree's roots as they are.
// Roots are computed from the coefficients as passed. The quartics use their four root slots
// as scratch for the resolvent cubic.

#include <cstdint>

#include "reader/numerics/complex_number.h"

// Divides c[0..n] by its largest magnitude M and returns n; returns 0 with c unchanged when
// M < 1e-15.
int32_t normalizePolyCoeffs(int32_t n, double* c);

int32_t solveLinearScaled(const double c[2], CxNumber* roots);
int32_t solveQuadraticScaled(const double c[3], CxNumber* roots);
int32_t solveCubicScaled(const double c[4], CxNumber* roots);
int32_t solveQuarticScaled(const double c[5], CxNumber* roots);

int32_t solveQuadratic(const double c[3], CxNumber* roots);
int32_t solveCubic(const double c[4], CxNumber* roots);
int32_t solveQuartic(const double c[5], CxNumber* roots);
