#pragma once
// Gauss-Jordan elimination with full pivoting, shared by the 4x4 matrix inverse and the dense
// linear solver. a (n rows of n doubles) is replaced by its inverse; b (n rows of m doubles,
// may be null with m = 0) by the solutions of a x = b.
//
// The pivot of each pass is the element of largest magnitude among the rows and columns not
// yet pivoted; among equal candidates the last in row-major order wins. A pivot whose
// magnitude is below pivotFloor stops the elimination: a and b stay as far as they were
// reduced, without the final column exchanges. A floor of the smallest denormal stops only at
// an exact zero. A pass that finds no candidate at all (NaN entries) stops the same way.

#include <cstdint>

// scratch holds 3 n ints. Returns true when all n passes completed.
bool gaussJordanEliminate(double* const* a, int32_t n, double* const* b, int32_t m,
                          double pivotFloor, int32_t* scratch);
