#pragma once
// Symmetric positive definite band matrix with in-place Cholesky
// factorisation, solving for several right-hand sides at once: the normal
// equations of the spline fits are banded because each sample touches only
// degree+1 neighbouring poles.

#include <cstddef>
#include <utility>
#include <vector>

namespace oxVX {

class BandMatrix {
 public:
  // An n x n zero matrix whose entries (i, j) with |i - j| > halfWidth are 0.
  BandMatrix(int n, int halfWidth);

  int size() const { return n_; }
  int halfWidth() const { return half_width_; }
  // Adds value to (i, j) (and so to (j, i)); |i - j| must be <= halfWidth.
  void add(int i, int j, double value) {
    if (i < j) std::swap(i, j);
    at(i, j) += value;
  }
  double get(int i, int j) const;

  // Replaces the matrix by its Cholesky factor; false when it is not
  // positive definite.
  bool factorize();
  // Solves with the factor for the columns of rhs (n rows of columns
  // values), in place.
  void solve(std::vector<double>& rhs, int columns) const;

 private:
  double& at(int i, int j) { return band_[static_cast<size_t>(i) * (half_width_ + 1) + (i - j)]; }
  double at(int i, int j) const {
    return band_[static_cast<size_t>(i) * (half_width_ + 1) + (i - j)];
  }

  int n_;
  int half_width_;
  std::vector<double> band_;  // row i holds (i, i), (i, i-1), ... (i, i-halfWidth)
};

}  // namespace oxVX
