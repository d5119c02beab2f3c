#pragma once
// Cartesian point and derivatives of a rational curve or surface from its homogeneous ones
// (four doubles: w x, w y, w z, w), by the quotient rule.
//
// Every output may be null and is then skipped; the homogeneous inputs that an output
// needs must be given (D1w for D1, D1w and D2w for D2). A zero weight gives infinite or NaN
// values, as computed. Results are 0.

#include <cstdint>

// Curve: Pw, D1w, D2w four doubles each; P, D1, D2 three doubles each.
int32_t rationalDerivs(const double* Pw, const double* D1w, const double* D2w, double* P,
                       double* D1, double* D2);

// Surface: D1w = (Su, Sv) and D2w = (Suu, Suv, Svv) as four-double vectors; D1 (six
// doubles) and D2 (nine doubles) in the same orders.
int32_t rationalDerivsUV(const double* Pw, const double* D1w, const double* D2w, double* P,
                         double* D1, double* D2);
