/*
 * Counts the non-empty spans of a knot vector and evaluates the basis functions at a parameter.
 * The constructor checks nothing, so the caller must make sure the knots fit the degree before
 * calling evaluate.
 */
#include "host/model/b_spline_basis.h"

#include <algorithm>

#include "host/vx/vx_bspline_basis.h"

namespace oxModelDefn {

b_spline_basis::b_spline_basis(std::vector<double> knots, int32_t degree) : knots_(std::move(knots)), degree_(degree) {}

int32_t b_spline_basis::getSpanCount() const {
  int32_t spans = 0;
  // Knots 0 0 0 0 1 1 1 2 2 2 2 with degree 3 give i = 3 to 6, of which 0-1 and 1-2 count. Adding
  // on the left side avoids wrap-around when the vector is too short.
  for (size_t i = static_cast<size_t>(degree_); i + 1 + static_cast<size_t>(degree_) < knots_.size(); ++i) {
    if (knots_[i + 1] > knots_[i]) ++spans;
  }
  return spans;
}

// The basis itself is the geometry library's.
void b_spline_basis::evaluate(double t, int32_t& first, double* values, double* derivatives) const {
  t = std::min(std::max(t, getLow()), getHigh());
  const int32_t span = oxVX::findKnotSpan(knots_, degree_, getCount(), t);
  oxVX::evalBasis(knots_, degree_, span, t, values, derivatives);
  // On knot span k the functions k - degree to k are the ones that can differ from zero.
  first = span - degree_;
}

}  // namespace oxModelDefn
