#pragma once
// Evaluation of B-spline spans in power-basis form (coefficients as laid out by SpanCoeffs),
// and the conversion of homogeneous results into Cartesian ones.
//
// Every output may be null and is then skipped. Results are 0.

#include <cstdint>

// Curve of order k (k three-double coefficients) at t: P, D1 and D2, three doubles each.
int32_t evalPowerCurve(int32_t k, const double* coeffs, double t, double* P, double* D1,
                       double* D2);

// The same on four-double (homogeneous) coefficients; outputs of four doubles each.
int32_t evalRationalPowerCurve(int32_t k, const double* coeffs, double t, double* P, double* D1,
                               double* D2);

// Surface of orders ku x kv at (u, v): P (three doubles), D1 = Su then Sv (six),
// D2 = Suu, Suv, Svv (nine).
int32_t evalPowerSurface(int32_t ku, int32_t kv, const double* grid, double u, double v, double* P,
                         double* D1, double* D2);

// The same on four-double coefficients: P (four doubles), D1 (eight), D2 (twelve).
int32_t evalRationalPowerSurface(int32_t ku, int32_t kv, const double* grid, double u, double v,
                                 double* P, double* D1, double* D2);
