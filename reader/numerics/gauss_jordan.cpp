/*
 * Inverts a matrix in place and solves for the right-hand sides in the same sweep. Each pass picks
 * a pivot, moves it to the diagonal, scales its row and clears its column in the other rows. The
 * recorded exchanges are undone on the inverse at the end.
 */
#include "reader/numerics/gauss_jordan.h"

#include <cmath>
#include <utility>

bool gaussJordanEliminate(double* const* a, int32_t n, double* const* b, int32_t m,
                          double pivotFloor, int32_t* scratch) {
  int32_t* pivotCount = scratch;
  int32_t* pivotRow = scratch + n;
  int32_t* pivotCol = scratch + 2 * n;
  for (int32_t j = 0; j < n; ++j) pivotCount[j] = 0;

  for (int32_t pass = 0; pass < n; ++pass) {
    // Rows are exchanged so that each pivot lands on the diagonal: the rows still free are
    // exactly those whose column has not been pivoted, and each pass pivots a fresh column.
    double best = 0.0;
    int32_t row = -1;
    int32_t col = -1;
    for (int32_t j = 0; j < n; ++j) {
      if (pivotCount[j] == 1) continue;
      for (int32_t k = 0; k < n; ++k) {
        if (pivotCount[k] == 0 && std::fabs(a[j][k]) >= best) {
          best = std::fabs(a[j][k]);
          row = j;
          col = k;
        }
      }
    }
    if (col < 0) return false;
    ++pivotCount[col];
    if (row != col) {
      for (int32_t l = 0; l < n; ++l) std::swap(a[row][l], a[col][l]);
      for (int32_t l = 0; l < m; ++l) std::swap(b[row][l], b[col][l]);
    }
    pivotRow[pass] = row;
    pivotCol[pass] = col;
    if (std::fabs(a[col][col]) < pivotFloor) return false;

    const double inverse = 1.0 / a[col][col];
    // The pivot's place takes the 1 of the identity before scaling, so the inverse grows inside a
    // without a second matrix.
    a[col][col] = 1.0;
    for (int32_t l = 0; l < n; ++l) a[col][l] *= inverse;
    for (int32_t l = 0; l < m; ++l) b[col][l] *= inverse;
    for (int32_t r = 0; r < n; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      a[r][col] = 0.0;
      for (int32_t l = 0; l < n; ++l) a[r][l] -= a[col][l] * f;
      for (int32_t l = 0; l < m; ++l) b[r][l] -= b[col][l] * f;
    }
  }

  // Row exchanges made on a become column exchanges of the inverse, undone in reverse order. The
  // solutions in b already stand in the order of the unknowns.
  for (int32_t pass = n - 1; pass >= 0; --pass) {
    if (pivotRow[pass] == pivotCol[pass]) continue;
    for (int32_t k = 0; k < n; ++k) std::swap(a[k][pivotRow[pass]], a[k][pivotCol[pass]]);
  }
  return true;
}
