/*
 * Inverts dense matrices by exchanging one unknown with one right-hand side per row, and passes
 * systems with several right-hand sides on to Gauss-Jordan elimination. The inversion works on a
 * copy and writes its result only after every row has found a pivot.
 */
#include "reader/numerics/linear_solver.h"

#include <cmath>
#include <vector>

#include "reader/numerics/gauss_jordan.h"

int32_t invertMatrixExchange(int32_t n, const double* in, double* out) {
  if (n > kExchangeInverseMaxOrder) return 5;
  if (n <= 0) return 0;
  std::vector<double> work(in, in + n * n);
  auto A = [&work, n](int32_t r, int32_t c) -> double& { return work[r * n + c]; };
  std::vector<int32_t> rowPivot(n), colPivot(n);
  std::vector<bool> used(n, false);

  for (int32_t i = 0; i < n; ++i) {
    // The first of equal candidates wins; a row without a non-zero candidate has no pivot.
    double best = 0.0;
    int32_t p = -1;
    for (int32_t j = 0; j < n; ++j) {
      if (!used[j] && std::fabs(A(i, j)) > best) {
        best = std::fabs(A(i, j));
        p = j;
      }
    }
    if (p < 0) return 5;

    const double a = A(i, p);
    // The other rows are updated first, while the pivot row and pivot column still hold their old
    // values; the two loops after this one overwrite those.
    for (int32_t k = 0; k < n; ++k) {
      if (k == i) continue;
      for (int32_t j = 0; j < n; ++j) {
        if (j != p) A(k, j) = A(k, j) - A(i, j) * A(k, p) / a;
      }
    }
    for (int32_t k = 0; k < n; ++k) {
      if (k != i) A(k, p) = A(k, p) / a;
    }
    for (int32_t j = 0; j < n; ++j) {
      if (j != p) A(i, j) = -A(i, j) / a;
    }
    A(i, p) = 1.0 / a;
    rowPivot[i] = p;
    colPivot[p] = i;
    used[p] = true;
  }

  // Row r of the tableau now expresses unknown rowPivot[r]; column j right-hand side colPivot[j].
  for (int32_t r = 0; r < n; ++r) {
    // Undoes both permutations: for rows (0, 2) and (4, 0) the pivots are columns 1 and 0, and the
    // 0.5 in tableau row 0, column 1 lands in out row 1, column 0.
    for (int32_t j = 0; j < n; ++j) out[rowPivot[r] * n + colPivot[j]] = A(r, j);
  }
  return 0;
}

int32_t gaussJordanSolve(double* const* a, int32_t n, double* const* b, int32_t m) {
  if (n <= 0) return 0;
  std::vector<int32_t> scratch(3 * static_cast<size_t>(n));
  return gaussJordanEliminate(a, n, b, m, 1e-40, scratch.data()) ? 0 : kNullId;
}
