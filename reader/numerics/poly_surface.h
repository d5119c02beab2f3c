#pragma once
// Evaluation of polynomial surfaces in the power basis. A surface of m x n coefficients is
// held as three arrays X, Y and Z of m n doubles; coefficient b m + a multiplies u^a v^b.
// Each output is three doubles and may be null. Both return 0.

#include <cstdint>

int32_t evalPolySurface(int32_t m, int32_t n, const double* X, const double* Y, const double* Z,
                        double u, double v, double P[3], double Su[3], double Sv[3], double Suu[3],
                        double Suv[3], double Svv[3]);

// The biquintic case m = n = 6 (36 coefficients per coordinate).
int32_t evalBiquinticSurface(const double X[36], const double Y[36], const double Z[36], double u,
                             double v, double P[3], double Su[3], double Sv[3], double Suu[3],
                             double Suv[3], double Svv[3]);
