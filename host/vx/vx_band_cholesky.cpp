/*
 * Factorises a symmetric band matrix into a lower triangular L times its transpose, then solves by
 * forward and back substitution. Only the lower band is stored and L overwrites it, so every entry
 * must be added before factorize, and solve needs a factorize that returned true.
 */
#include "host/vx/vx_band_cholesky.h"

#include <algorithm>
#include <cmath>

namespace oxVX {

BandMatrix::BandMatrix(int n, int halfWidth)
    : n_(n),
      half_width_(std::max(0, std::min(halfWidth, n - 1))),
      band_(static_cast<size_t>(n) * (half_width_ + 1), 0.0) {}

double BandMatrix::get(int i, int j) const {
  if (i < j) std::swap(i, j);
  return i - j > half_width_ ? 0.0 : at(i, j);
}

bool BandMatrix::factorize() {
  for (int j = 0; j < n_; ++j) {
    int first = std::max(0, j - half_width_);
    double diagonal = at(j, j);
    for (int k = first; k < j; ++k) diagonal -= at(j, k) * at(j, k);
    // The negated test also stops on a NaN pivot. Columns before j are already overwritten by
    // then, so the matrix cannot be reused after false.
    if (!(diagonal > 0.0)) return false;
    double root = std::sqrt(diagonal);
    at(j, j) = root;
    int last = std::min(n_ - 1, j + half_width_);
    for (int i = j + 1; i <= last; ++i) {
      double s = at(i, j);
      for (int k = std::max(0, i - half_width_); k < j; ++k) s -= at(i, k) * at(j, k);
      at(i, j) = s / root;
    }
  }
  return true;
}

void BandMatrix::solve(std::vector<double>& rhs, int columns) const {
  auto x = [&](int row, int c) -> double& { return rhs[static_cast<size_t>(row) * columns + c]; };
  for (int i = 0; i < n_; ++i) {
    for (int k = std::max(0, i - half_width_); k < i; ++k)
      for (int c = 0; c < columns; ++c) x(i, c) -= at(i, k) * x(k, c);
    for (int c = 0; c < columns; ++c) x(i, c) /= at(i, i);
  }
  // Back substitution reads the transpose of L as at(k, i), since only the lower triangle is
  // stored.
  for (int i = n_ - 1; i >= 0; --i) {
    for (int k = i + 1; k <= std::min(n_ - 1, i + half_width_); ++k)
      for (int c = 0; c < columns; ++c) x(i, c) -= at(k, i) * x(k, c);
    for (int c = 0; c < columns; ++c) x(i, c) /= at(i, i);
  }
}

}  // namespace oxVX
