/*
 * Keeps a B-spline as an expanded knot vector and a flat pole array, and evaluates it through the
 * shared basis functions. The set method checks its input before storing it, and the queries index
 * knots and poles relying on those checks. A rejected set still discards the previous spline.
 */
#include "host/vx/vx_compact_spline.h"

#include <cmath>
#include <utility>

#include "host/vx/vx_bspline_basis.h"

namespace oxVX {

bool vxCompactSpline::set(int dimension, int degree, std::vector<double> knots,
                          std::vector<double> poles, bool periodic) {
  clear();
  if (dimension < 1 || dimension > 3 || degree < 1 || degree > kMaxDegree) return false;
  if (poles.size() % static_cast<size_t>(dimension) != 0) return false;
  size_t count = poles.size() / static_cast<size_t>(dimension);
  // For example, 5 poles of degree 3 need 9 knots.
  if (count < static_cast<size_t>(degree) + 1 || knots.size() != count + degree + 1) return false;
  for (size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
  }
  for (double c : poles)
    if (!std::isfinite(c)) return false;
  if (!(knots[count] > knots[static_cast<size_t>(degree)])) return false;
  if (periodic) {
    // The last degree poles must repeat the first ones exactly, with no tolerance: degree 2 in 3D
    // compares 6 coordinates.
    for (size_t i = 0; i < static_cast<size_t>(degree) * dimension; ++i)
      if (poles[poles.size() - static_cast<size_t>(degree) * dimension + i] != poles[i])
        return false;
  }
  dimension_ = dimension;
  degree_ = degree;
  periodic_ = periodic;
  knots_ = std::move(knots);
  poles_ = std::move(poles);
  return true;
}

void vxCompactSpline::clear() {
  dimension_ = 0;
  degree_ = 0;
  periodic_ = false;
  knots_.clear();
  poles_.clear();
}

int vxCompactSpline::getSpans() const {
  int spans = 0;
  // Repeated knots make empty spans, which are not counted: degree 2 with knots 0 0 0 1 1 2 2 2
  // gives 2.
  for (int i = degree_; i < getPoleCount(); ++i)
    if (knots_[i + 1] > knots_[i]) ++spans;
  return spans;
}

bool vxCompactSpline::evaluate(double t, double* point, double* derivative) const {
  if (isEmpty()) return false;
  // A t outside the domain is neither clamped nor wrapped, even when periodic; the end span's
  // polynomial is extended to it.
  int span = findKnotSpan(knots_, degree_, getPoleCount(), t);
  double values[kMaxDegree + 1], derivs[kMaxDegree + 1];
  evalBasis(knots_, degree_, span, t, values, derivative ? derivs : nullptr);
  for (int c = 0; c < dimension_; ++c) {
    point[c] = 0.0;
    if (derivative) derivative[c] = 0.0;
  }
  for (int r = 0; r <= degree_; ++r) {
    const double* pole = getPole(span - degree_ + r);
    for (int c = 0; c < dimension_; ++c) {
      point[c] += values[r] * pole[c];
      if (derivative) derivative[c] += derivs[r] * pole[c];
    }
  }
  return true;
}

// Bounds the poles, whose convex hull contains the curve over its domain, so the box can be larger
// than the curve. Unused dimensions stay 0.
bool vxCompactSpline::getBoundingBox(double low[3], double high[3]) const {
  if (isEmpty()) return false;
  for (int c = 0; c < 3; ++c) low[c] = high[c] = 0.0;
  for (int c = 0; c < dimension_; ++c) low[c] = high[c] = poles_[c];
  for (int i = 1; i < getPoleCount(); ++i) {
    const double* pole = getPole(i);
    for (int c = 0; c < dimension_; ++c) {
      low[c] = std::fmin(low[c], pole[c]);
      high[c] = std::fmax(high[c], pole[c]);
    }
  }
  return true;
}

}  // namespace oxVX
