#include "host/vx/vx_bspline_basis.h"

#include <cstddef>

namespace oxVX {

int findKnotSpan(const std::vector<double>& knots, int degree, int poleCount, double t) {
  int low = degree;
  int high = poleCount;  // knots[poleCount] is the domain's end
  if (t >= knots[high]) {
    // The last non-empty span ends the domain.
    int s = high - 1;
    while (s > low && knots[s] >= knots[high]) --s;
    return s;
  }
  if (t <= knots[low]) {
    int s = low;
    while (s < high - 1 && knots[s + 1] <= knots[low]) ++s;
    return s;
  }
  while (high - low > 1) {
    int mid = (low + high) / 2;
    if (t < knots[mid])
      high = mid;
    else
      low = mid;
  }
  return low;
}

void evalBasis(const std::vector<double>& knots, int degree, int span, double t, double* values,
               double* derivs) {
  // Cox-de Boor triangle, keeping the degree-1 row for the derivatives. The
  // work rows live on the stack for the degrees met in practice.
  constexpr int kStackOrder = 32;
  double stackRows[3 * kStackOrder];
  std::vector<double> heapRows;
  double* rows = stackRows;
  if (degree >= kStackOrder) {
    heapRows.resize(3 * static_cast<size_t>(degree + 1));
    rows = heapRows.data();
  }
  double* left = rows;
  double* right = rows + (degree >= kStackOrder ? degree + 1 : kStackOrder);
  double* lower = right + (degree >= kStackOrder ? degree + 1 : kStackOrder);
  values[0] = 1.0;
  for (int j = 1; j <= degree; ++j) {
    if (j == degree && derivs)
      for (int k = 0; k < degree; ++k) lower[k] = values[k];
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      double denominator = right[r + 1] + left[j - r];
      double temp = denominator != 0.0 ? values[r] / denominator : 0.0;
      values[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    values[j] = saved;
  }
  if (!derivs) return;
  if (degree == 0) {
    derivs[0] = 0.0;
    return;
  }
  // N'_{i,p} = p (N_{i,p-1} / (u_{i+p} - u_i) - N_{i+1,p-1} / (u_{i+p+1} - u_{i+1})).
  for (int r = 0; r <= degree; ++r) {
    int i = span - degree + r;
    double a = 0.0, b = 0.0;
    if (r > 0) {
      double d = knots[i + degree] - knots[i];
      if (d != 0.0) a = lower[r - 1] / d;
    }
    if (r < degree) {
      double d = knots[i + degree + 1] - knots[i + 1];
      if (d != 0.0) b = lower[r] / d;
    }
    derivs[r] = degree * (a - b);
  }
}

}  // namespace oxVX
