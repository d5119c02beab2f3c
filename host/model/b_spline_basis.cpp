#include "host/model/b_spline_basis.h"

#include <algorithm>

namespace oxModelDefn {

b_spline_basis::b_spline_basis(std::vector<double> knots, int32_t degree) : knots_(std::move(knots)), degree_(degree) {}

int32_t b_spline_basis::getSpanCount() const {
  int32_t spans = 0;
  for (size_t i = static_cast<size_t>(degree_); i + 1 + static_cast<size_t>(degree_) < knots_.size(); ++i) {
    if (knots_[i + 1] > knots_[i]) ++spans;
  }
  return spans;
}

// The index i with knots[i] <= t < knots[i+1] inside the domain; the last
// non-empty span for t at the end.
int32_t b_spline_basis::findSpan(double t) const {
  int32_t n = getCount() - 1;
  int32_t p = degree_;
  if (t >= knots_[static_cast<size_t>(n + 1)]) {
    int32_t span = n;
    while (span > p && knots_[static_cast<size_t>(span)] >= knots_[static_cast<size_t>(span + 1)]) --span;
    return span;
  }
  auto it = std::upper_bound(knots_.begin() + p, knots_.begin() + n + 1, t);
  return static_cast<int32_t>(it - knots_.begin()) - 1;
}

// The triangular scheme of de Boor and Cox with the derivative taken from the
// functions of one degree less.
void b_spline_basis::evaluate(double t, int32_t& first, double* values, double* derivatives) const {
  t = std::min(std::max(t, getLow()), getHigh());
  const int32_t p = degree_;
  const int32_t span = findSpan(t);
  std::vector<double> left(static_cast<size_t>(p + 1)), right(static_cast<size_t>(p + 1));
  std::vector<double> n(static_cast<size_t>(p + 1), 0.0), lower(static_cast<size_t>(p + 1), 0.0);
  n[0] = 1.0;
  for (int32_t j = 1; j <= p; ++j) {
    left[static_cast<size_t>(j)] = t - knots_[static_cast<size_t>(span + 1 - j)];
    right[static_cast<size_t>(j)] = knots_[static_cast<size_t>(span + j)] - t;
    double saved = 0.0;
    for (int32_t r = 0; r < j; ++r) {
      double denominator = right[static_cast<size_t>(r + 1)] + left[static_cast<size_t>(j - r)];
      double term = denominator != 0.0 ? n[static_cast<size_t>(r)] / denominator : 0.0;
      n[static_cast<size_t>(r)] = saved + right[static_cast<size_t>(r + 1)] * term;
      saved = left[static_cast<size_t>(j - r)] * term;
    }
    n[static_cast<size_t>(j)] = saved;
    if (j == p - 1) lower = n;
  }
  if (p == 1) {
    lower.assign(static_cast<size_t>(p + 1), 0.0);
    lower[0] = 1.0;
  }
  first = span - p;
  for (int32_t r = 0; r <= p; ++r) {
    values[r] = n[static_cast<size_t>(r)];
    // N'_{r,p} = p (N_{r,p-1} / (u_{r+p} - u_r) - N_{r+1,p-1} / (u_{r+p+1} - u_{r+1}))
    int32_t i = first + r;
    double a = r >= 1 ? lower[static_cast<size_t>(r - 1)] : 0.0;
    double b = r <= p - 1 ? lower[static_cast<size_t>(r)] : 0.0;
    double da = knots_[static_cast<size_t>(i + p)] - knots_[static_cast<size_t>(i)];
    double db = knots_[static_cast<size_t>(i + p + 1)] - knots_[static_cast<size_t>(i + 1)];
    derivatives[r] = p * ((da != 0.0 ? a / da : 0.0) - (db != 0.0 ? b / db : 0.0));
  }
}

}  // namespace oxModelDefn
