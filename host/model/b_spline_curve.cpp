/*
 * Builds B-spline curves and evaluates them. The creation functions check their own input and then
 * go through make, which constructs the curve and returns null unless it is valid. The constructor
 * itself never refuses: it expands the knots into the basis, lets agrees compare the counts and
 * records the outcome in valid_. evalPoint and getParametricDomain test that flag first, because
 * the basis reads its knots by index without checks.
 */
#include "host/model/b_spline_curve.h"

#include <cmath>

#include "host/model/compact_geometry.h"

namespace oxModelDefn {

std::vector<double> expandKnots(const ox::vector<double>& knots, const ox::vector<int32_t>& multiplicities) {
  std::vector<double> expanded;
  if (knots.size() != multiplicities.size()) return expanded;
  for (size_t i = 0; i < knots.size(); ++i) {
    // The test for finite values is needed besides the order test, since a NaN compares false and
    // would pass as not decreasing. A returned empty vector later fails the count check in agrees.
    if (multiplicities[i] < 1 || (i > 0 && knots[i] < knots[i - 1]) || !std::isfinite(knots[i])) return {};
    // Knots 0, 1, 2 with multiplicities 4, 3, 4 expand to 0 0 0 0 1 1 1 2 2 2 2.
    expanded.insert(expanded.end(), static_cast<size_t>(multiplicities[i]), knots[i]);
  }
  return expanded;
}

namespace {

bool agrees(const std::vector<double>& expanded, int32_t degree, size_t pointCount, const ox::vector<double>& weights) {
  if (degree < 1 || pointCount < static_cast<size_t>(degree) + 1) return false;
  // A B-spline needs points + degree + 1 knots: 7 points of degree 3 need 11. This test also keeps
  // the two indexes used next within range.
  if (expanded.size() != pointCount + static_cast<size_t>(degree) + 1) return false;
  // These two knots bound the parameter domain, which must have positive length.
  if (expanded[static_cast<size_t>(degree)] >= expanded[pointCount]) return false;
  if (!weights.isEmpty()) {
    if (weights.size() != pointCount) return false;
    // Written as a negated comparison so that a NaN weight is refused as well.
    for (double w : weights)
      if (!(w > 0.0)) return false;
  }
  return true;
}

}  // namespace

b_spline_curve::b_spline_curve(int32_t degree, const ox::vector<ox::Reference<cartesian_point>>& points,
                               const ox::vector<int32_t>& multiplicities, const ox::vector<double>& knots,
                               const ox::vector<double>& weights, b_spline_curve_form form, logical closed,
                               logical selfIntersect, knot_type knotSpec)
    : degree_(degree),
      points_(points),
      multiplicities_(multiplicities),
      knots_(knots),
      weights_(weights),
      form_(form),
      closed_(closed),
      self_intersect_(selfIntersect),
      knot_spec_(knotSpec),
      basis_(expandKnots(knots, multiplicities), degree) {
  valid_ = agrees(basis_.getKnots(), degree, points.size(), weights);
  // agrees sees only the number of points, so null entries are caught here; evalPoint dereferences
  // the points without a test.
  for (const auto& p : points_)
    if (!p) valid_ = false;
}

namespace {

bool endsCoincide(const oxVX::vxCompactSpline& spline) {
  if (spline.isEmpty()) return false;
  const double* first = spline.getPole(0);
  // The comparison below is exact, without a tolerance: end poles that differ by rounding do not
  // count as coinciding.
  const double* last = spline.getPole(spline.getPoleCount() - 1);
  for (int c = 0; c < spline.getDimension(); ++c)
    if (first[c] != last[c]) return false;
  return true;
}

}  // namespace

// Delegates to the main constructor with an empty weight list, so the result is polynomial. A
// periodic spline is marked closed without a look at its end poles.
b_spline_curve::b_spline_curve(const oxVX::vxCompactSpline& spline, int32_t form, int32_t knotSpec,
                               int32_t selfIntersect)
    : b_spline_curve(spline.getDegree(), polesAsPoints(spline.getPoles(), spline.getDimension()),
                     gatherKnots(spline.getKnots()).multiplicities, gatherKnots(spline.getKnots()).knots, {},
                     static_cast<b_spline_curve_form>(form),
                     spline.isPeriodic() || endsCoincide(spline) ? logical::logical_true : logical::logical_false,
                     selfIntersectionOf(selfIntersect), static_cast<knot_type>(knotSpec)) {
  // The delegated constructor has already set valid_ by now, so this can only withdraw validity.
  if (spline.isEmpty()) valid_ = false;
}

// Sums the weighted points and the weights separately, then divides. With points 0 and 10, weights
// 1 and 3, degree 1 and knots 0 0 1 1, t = 0.5 gives a = 15 and w = 2, so the point is 7.5. On
// failure the outputs are left untouched.
bool b_spline_curve::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  if (!valid_) return false;
  std::vector<double> n(static_cast<size_t>(degree_ + 1)), dn(static_cast<size_t>(degree_ + 1));
  int32_t first = 0;
  // A t outside the domain is clamped by the basis, so the result is the point and derivative at
  // the nearer end.
  basis_.evaluate(t, first, n.data(), dn.data());
  oxLinear::Vector a, da;
  double w = 0.0, dw = 0.0;
  for (int32_t r = 0; r <= degree_; ++r) {
    size_t i = static_cast<size_t>(first + r);
    double weight = isRational() ? weights_[i] : 1.0;
    oxLinear::Point p = points_[i]->getPoint();
    oxLinear::Vector v(p.x, p.y, p.z);
    a = a + v * (n[static_cast<size_t>(r)] * weight);
    da = da + v * (dn[static_cast<size_t>(r)] * weight);
    w += n[static_cast<size_t>(r)] * weight;
    dw += dn[static_cast<size_t>(r)] * weight;
  }
  if (w == 0.0) return false;
  oxLinear::Vector p = a * (1.0 / w);
  point = oxLinear::Point(p.x, p.y, p.z);
  // Quotient rule for a / w, with p already divided. In the example above da = 30 and dw = 2,
  // giving (30 - 7.5 * 2) / 2 = 7.5. Without weights w is 1 and dw is 0 up to rounding, which
  // leaves da.
  if (derivative) *derivative = (da - p * dw) * (1.0 / w);
  return true;
}

void b_spline_curve::getParametricDomain(parametric_domain& domain) const {
  if (valid_) domain.set(basis_.getLow(), basis_.getHigh(), false);
  else domain.set(0.0, 0.0, false);
}

// The first point speaks for the whole curve; 3 is the answer when it is null or there are no
// points.
int32_t b_spline_curve::getDimension() const { return points_.isEmpty() || !points_[0] ? 3 : points_[0]->getDimension(); }

namespace {

ox::Reference<b_spline_curve> make(const ox::vector<ox::Reference<cartesian_point>>& points,
                                   const ox::vector<double>& weights, const ox::vector<int32_t>& multiplicities,
                                   const ox::vector<double>& knots, int32_t degree, bool closed,
                                   int32_t selfIntersect) {
  ox::Reference<b_spline_curve> c =
      new b_spline_curve(degree, points, multiplicities, knots, weights, b_spline_curve_form::unspecified,
                         closed ? logical::logical_true : logical::logical_false, selfIntersectionOf(selfIntersect),
                         knot_type::unspecified);
  // c holds the sole reference, so an invalid curve is freed when the function returns null.
  return c->isValid() ? c : nullptr;
}

}  // namespace

ox::Reference<b_spline_curve> create_b_spline_curve_with_knots(const ox::vector<ox::Reference<cartesian_point>>& points,
                                                               const ox::vector<int32_t>& multiplicities,
                                                               const ox::vector<double>& knots, int32_t degree,
                                                               bool closed, int32_t selfIntersect) {
  return make(points, {}, multiplicities, knots, degree, closed, selfIntersect);
}

ox::Reference<b_spline_curve> create_b_spline_curve_with_knots(const ox::vector<ox::Reference<cartesian_point>>& points,
                                                               const ox::vector<double>& weights,
                                                               const ox::vector<int32_t>& multiplicities,
                                                               const ox::vector<double>& knots, int32_t degree,
                                                               bool closed, int32_t selfIntersect) {
  // Without this test an empty weight list would pass as a polynomial curve, since the constructor
  // takes it that way.
  if (weights.size() != points.size()) return nullptr;
  return make(points, weights, multiplicities, knots, degree, closed, selfIntersect);
}

// Each piece [t_i, t_i+1] is a Bezier curve whose control points follow from
// the end data (h = t_i+1 - t_i):
//   cubic:   P0, P0 + h D0 / 3, P1 - h D1 / 3, P1
//   quintic: P0, P0 + h D0 / 5, P0 + 2h D0 / 5 + h^2 A0 / 20,
//            P1 - 2h D1 / 5 + h^2 A1 / 20, P1 - h D1 / 5, P1
ox::Reference<b_spline_curve> create_b_spline_curve_interpolating_points_derivatives(
    int32_t degree, bool closed, int32_t dimension, const ox::vector<oxLinear::Point>& points,
    const ox::vector<oxLinear::Vector>& firstDerivatives, const ox::vector<oxLinear::Vector>& secondDerivatives,
    const ox::vector<double>& parameters, int32_t selfIntersect) {
  const size_t n = points.size();
  if (degree < 3 || n < 2 || firstDerivatives.size() != n || parameters.size() != n) return nullptr;
  // The degree selects the kind of piece and is not kept: 4 yields a cubic curve and 7 a quintic
  // one. Second derivatives are ignored for cubic pieces.
  const bool quintic = degree >= 5;
  if (quintic && secondDerivatives.size() != n) return nullptr;
  if (dimension != 2 && dimension != 3) return nullptr;
  // Strict increase keeps h positive and the knots distinct; a NaN fails the test too. An infinite
  // last parameter passes here but is refused by expandKnots, so the result is still null.
  for (size_t i = 1; i < n; ++i)
    if (!(parameters[i] > parameters[i - 1])) return nullptr;

  const int32_t p = quintic ? 5 : 3;
  // In dimension 2 the z of points and derivatives is dropped here, after the poles are computed.
  auto point = [&](const oxLinear::Point& q) -> ox::Reference<cartesian_point> {
    return dimension == 2 ? new cartesian_point(q.x, q.y) : new cartesian_point(q.x, q.y, q.z);
  };
  ox::vector<ox::Reference<cartesian_point>> poles;
  ox::vector<double> knots;
  ox::vector<int32_t> multiplicities;
  // Neighbouring pieces share their joint pole, so the first pole is added once and the loop adds
  // p poles per piece. Three points with cubic pieces give 1 + 2 * 3 = 7 poles.
  poles.append(point(points[0]));
  for (size_t i = 0; i + 1 < n; ++i) {
    double h = parameters[i + 1] - parameters[i];
    const oxLinear::Point& p0 = points[i];
    const oxLinear::Point& p1 = points[i + 1];
    const oxLinear::Vector& d0 = firstDerivatives[i];
    const oxLinear::Vector& d1 = firstDerivatives[i + 1];
    if (quintic) {
      const oxLinear::Vector& a0 = secondDerivatives[i];
      const oxLinear::Vector& a1 = secondDerivatives[i + 1];
      poles.append(point(p0 + d0 * (h / 5.0)));
      poles.append(point(p0 + d0 * (2.0 * h / 5.0) + a0 * (h * h / 20.0)));
      poles.append(point(p1 - d1 * (2.0 * h / 5.0) + a1 * (h * h / 20.0)));
      poles.append(point(p1 - d1 * (h / 5.0)));
    } else {
      // With h = 2, p0 = 0 and d0 = 3 this pole is 2. A cubic piece starts with derivative 3 * (2
      // - 0) / h = 3, which is d0 again.
      poles.append(point(p0 + d0 * (h / 3.0)));
      poles.append(point(p1 - d1 * (h / 3.0)));
    }
    poles.append(point(p1));
    knots.append(parameters[i]);
    // An inner knot of multiplicity p makes the curve pass through the joint pole. The end knots
    // need p + 1 so that the curve starts and ends on its outer poles. Three points with p = 3
    // give 4 + 3 + 4 = 11 knots, matching 7 poles + 3 + 1.
    multiplicities.append(i == 0 ? p + 1 : p);
  }
  knots.append(parameters[n - 1]);
  multiplicities.append(p + 1);
  // closed is passed on as a flag; the poles are not altered to make the ends meet.
  return make(poles, {}, multiplicities, knots, p, closed, selfIntersect);
}

}  // namespace oxModelDefn
