#pragma once
// Dense linear solvers: matrix inversion by exchange steps, and Gauss-Jordan elimination with
// full pivoting for several right-hand sides at once.

#include <cstdint>

#include "reader/util/null_id.h"

// Largest order that invertMatrixExchange accepts.
constexpr int32_t kExchangeInverseMaxOrder = 40;

// out = inverse of in (both n x n, row-major). Returns 0; 5 when a row has no non-zero pivot
// among the columns not yet used, or when n exceeds kExchangeInverseMaxOrder (out is then
// partly or wholly unwritten).
int32_t invertMatrixExchange(int32_t n, const double* in, double* out);

// a (n row pointers of n doubles) becomes its inverse and b (n row pointers of m doubles) the
// solutions of a x = b. Returns 0, or kNullId when a pivot is below 1e-40 in
// magnitude; a and b are then left partly reduced.
int32_t gaussJordanSolve(double* const* a, int32_t n, double* const* b, int32_t m);
