#pragma once
// Interpolation by power-basis polynomials: a quintic through six equally spaced samples, a
// polynomial surface through a grid of points, and the surface that interpolates the offset of
// a polynomial surface at its grid. Surfaces are m x n coefficients stored as X, then Y, then
// Z (m n doubles each; coefficient b m + a multiplies u^a v^b). The grid of a surface needs
// m >= 2 and n >= 2: its parameters are u_i = i / (m - 1) and v_j = j / (n - 1).
//
// A singular system is not reported: the output is then whatever the elimination left.
// All return 0.

#include <cstdint>

// samples: 6 groups of count doubles, taken at s = 0, 0.2, .., 1. out: count groups of 6
// power coefficients in s, one group per component.
int32_t interpolateQuintic(const double* samples, double* out, int32_t count);

// points: m n points of three doubles, point i n + j at (u_i, v_j). out: 3 m n coefficients.
int32_t interpolatePolySurfaceGrid(int32_t m, int32_t n, const double* points, double* out);

// out interpolates, at the grid of coeffs, the points moved by d along the unit normal
// Su x Sv. Where Su (or Sv) vanishes, the tangent is taken slightly inside the surface, at
// steps from 1e-11 up to about 0.1 in the other parameter.
int32_t offsetPolySurface(double d, int32_t m, int32_t n, const double* coeffs, double* out);
