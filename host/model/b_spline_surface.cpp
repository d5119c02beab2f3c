/*
 * Builds tensor-product B-spline surfaces from knots, points and optional weights, and evaluates
 * points and first derivatives on them. The main constructor expands each direction's knots into a
 * basis and then settles the validity flag that evaluation and the domain queries depend on. The
 * constructor for compact surfaces gathers repeated knots first and passes through the same
 * checks. The creators go through one helper that turns an invalid surface into null, while direct
 * construction leaves an object whose validity the caller must ask for.
 */
#include "host/model/b_spline_surface.h"

#include "host/model/b_spline_curve.h"
#include "host/model/compact_geometry.h"

namespace oxModelDefn {

namespace {

// The expanded vector must hold count + degree + 1 knots, and the domain between the knots at
// indices degree and count must not be empty. Degree 3 with 4 points needs 8 knots: 0 0 0 0 1 1 1
// 1 passes, since knot 3 is 0 and knot 4 is 1.
bool directionAgrees(const b_spline_surface::knots_in_one_direction& d, const std::vector<double>& expanded) {
  if (d.degree < 1 || d.count < d.degree + 1) return false;
  // The size test has to come before the indexing below, which it keeps inside the vector.
  if (expanded.size() != static_cast<size_t>(d.count + d.degree + 1)) return false;
  return expanded[static_cast<size_t>(d.degree)] < expanded[static_cast<size_t>(d.count)];
}

}  // namespace

b_spline_surface::b_spline_surface(const knots_in_one_direction& u, const knots_in_one_direction& v,
                                   const ox::vector<ox::Reference<cartesian_point>>& points,
                                   const ox::vector<double>& weights, b_spline_surface_form form, logical uClosed,
                                   logical vClosed, logical selfIntersect, knot_type knotSpec)
    : u_(u),
      v_(v),
      points_(points),
      weights_(weights),
      form_(form),
      u_closed_(uClosed),
      v_closed_(vClosed),
      self_intersect_(selfIntersect),
      knot_spec_(knotSpec),
      u_basis_(expandKnots(u.knots, u.multiplicities), u.degree),
      v_basis_(expandKnots(v.knots, v.multiplicities), v.degree) {
  // The direction checks run first, so both counts are known to be at least 2 before they are cast
  // to unsigned and multiplied. Empty weights are accepted and mean a polynomial surface.
  valid_ = directionAgrees(u_, u_basis_.getKnots()) && directionAgrees(v_, v_basis_.getKnots()) &&
           points_.size() == static_cast<size_t>(u_.count) * static_cast<size_t>(v_.count) &&
           (weights_.isEmpty() || weights_.size() == points_.size());
  // Evaluation dereferences the points without a test, so one null point makes the whole surface
  // invalid.
  for (const auto& p : points_)
    if (!p) valid_ = false;
  // Written as a negated comparison so that a NaN weight is refused along with zero and negative
  // ones.
  for (double w : weights_)
    if (!(w > 0.0)) valid_ = false;
}

namespace {

// Gathering undoes the expansion that the main constructor performs again, so the basis is built
// from the same knot sequence the compact surface held.
b_spline_surface::knots_in_one_direction compactDirection(const std::vector<double>& expanded, int32_t degree,
                                                          int32_t count) {
  b_spline_surface::knots_in_one_direction d;
  gathered_knots g = gatherKnots(expanded);
  d.degree = degree;
  d.count = count;
  d.knots = g.knots;
  d.multiplicities = g.multiplicities;
  return d;
}

// Whether the first and last pole rows of a direction coincide.
bool rowsCoincide(const oxVX::vxCompactSurface& s, bool inU) {
  // Must precede the pole reads, because an empty surface has no first or last row to compare.
  if (s.isEmpty()) return false;
  int lines = inU ? s.getVCount() : s.getUCount();
  for (int k = 0; k < lines; ++k) {
    // In u the fixed rows are the first and last u index and k walks along v; in v the roles swap.
    const double* a = inU ? s.getPole(0, k) : s.getPole(k, 0);
    const double* b = inU ? s.getPole(s.getUCount() - 1, k) : s.getPole(k, s.getVCount() - 1);
    // The comparison is exact, without a tolerance: rows that differ only by rounding count as
    // open.
    if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return false;
  }
  return true;
}

logical asLogical(bool value) { return value ? logical::logical_true : logical::logical_false; }

}  // namespace

// No weights are passed on, so the result is polynomial. Closure is derived from the poles here,
// whereas the other constructor takes it from its caller.
b_spline_surface::b_spline_surface(const oxVX::vxCompactSurface& compact, int32_t form, int32_t knotSpec,
                                   int32_t selfIntersect)
    : b_spline_surface(compactDirection(compact.getUKnots(), compact.getUDegree(), compact.getUCount()),
                       compactDirection(compact.getVKnots(), compact.getVDegree(), compact.getVCount()),
                       polesAsPoints(compact.getPoles(), 3), {}, static_cast<b_spline_surface_form>(form),
                       asLogical(rowsCoincide(compact, true)), asLogical(rowsCoincide(compact, false)),
                       selfIntersectionOf(selfIntersect), static_cast<knot_type>(knotSpec)) {
  // Runs after the delegated constructor has set the flag, and can only lower it.
  if (compact.isEmpty()) valid_ = false;
}

// On failure false is returned before the point or either derivative is written. Both derivatives
// are optional.
bool b_spline_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                 oxLinear::Vector* dv) const {
  if (!valid_) return false;
  const int32_t p = u_.degree, q = v_.degree;
  // Only degree + 1 basis functions per direction can be nonzero at a parameter, so the sums cover
  // (p + 1)(q + 1) points instead of the whole net.
  std::vector<double> nu(static_cast<size_t>(p + 1)), dnu(static_cast<size_t>(p + 1));
  std::vector<double> nv(static_cast<size_t>(q + 1)), dnv(static_cast<size_t>(q + 1));
  int32_t iu = 0, iv = 0;
  u_basis_.evaluate(u, iu, nu.data(), dnu.data());
  v_basis_.evaluate(v, iv, nv.data(), dnv.data());
  // Homogeneous sums: A = sum N M w P, W = sum N M w, and their u and v derivatives.
  oxLinear::Vector a, au, av;
  double w = 0.0, wu = 0.0, wv = 0.0;
  for (int32_t r = 0; r <= p; ++r) {
    for (int32_t s = 0; s <= q; ++s) {
      // iu and iv are the indices of the first contributing point in each direction, and a step in
      // u skips a full row of v points. With 5 points in v, u index 2 and v index 3 give 2 * 5 + 3
      // = 13.
      size_t index = static_cast<size_t>(iu + r) * static_cast<size_t>(v_.count) + static_cast<size_t>(iv + s);
      // A weight of 1 lets polynomial surfaces share the rational path.
      double weight = isRational() ? weights_[index] : 1.0;
      oxLinear::Point c = points_[index]->getPoint();
      oxLinear::Vector cv(c.x, c.y, c.z);
      double b = nu[static_cast<size_t>(r)] * nv[static_cast<size_t>(s)] * weight;
      double bu = dnu[static_cast<size_t>(r)] * nv[static_cast<size_t>(s)] * weight;
      double bv = nu[static_cast<size_t>(r)] * dnv[static_cast<size_t>(s)] * weight;
      a = a + cv * b;
      au = au + cv * bu;
      av = av + cv * bv;
      w += b;
      wu += bu;
      wv += bv;
    }
  }
  // Guards the divisions below.
  if (w == 0.0) return false;
  oxLinear::Vector pv = a * (1.0 / w);
  point = oxLinear::Point(pv.x, pv.y, pv.z);
  // Quotient rule for S = A / W: the derivative is (A' - S W') / W, which is why the point is
  // computed first.
  if (du) *du = (au - pv * wu) * (1.0 / w);
  if (dv) *dv = (av - pv * wv) * (1.0 / w);
  return true;
}

// An invalid surface reports the empty range 0 to 0. The domain is not marked periodic even when
// the surface is flagged closed.
void b_spline_surface::getUDomain(parametric_domain& domain) const {
  if (valid_) domain.set(u_basis_.getLow(), u_basis_.getHigh(), false);
  else domain.set(0.0, 0.0, false);
}

void b_spline_surface::getVDomain(parametric_domain& domain) const {
  if (valid_) domain.set(v_basis_.getLow(), v_basis_.getHigh(), false);
  else domain.set(0.0, 0.0, false);
}

namespace {

ox::Reference<b_spline_surface> make(const ox::vector<ox::Reference<cartesian_point>>& points,
                                     const ox::vector<double>& weights, const ox::vector<int32_t>& uMultiplicities,
                                     const ox::vector<double>& uKnots, const ox::vector<int32_t>& vMultiplicities,
                                     const ox::vector<double>& vKnots, int32_t uDegree, int32_t vDegree, int32_t nu,
                                     int32_t nv, int32_t uClosed, int32_t vClosed, int32_t selfIntersect) {
  b_spline_surface::knots_in_one_direction u{uDegree, nu, uMultiplicities, uKnots};
  b_spline_surface::knots_in_one_direction v{vDegree, nv, vMultiplicities, vKnots};
  // The reference takes ownership before the validity test, so a rejected surface is released on
  // return.
  ox::Reference<b_spline_surface> s =
      new b_spline_surface(u, v, points, weights, b_spline_surface_form::unspecified, toLogical(uClosed),
                           toLogical(vClosed), selfIntersectionOf(selfIntersect), knot_type::unspecified);
  return s->isValid() ? s : nullptr;
}

}  // namespace

ox::Reference<b_spline_surface> create_b_spline_surface_with_knots(
    const ox::vector<ox::Reference<cartesian_point>>& points, const ox::vector<int32_t>& uMultiplicities,
    const ox::vector<double>& uKnots, const ox::vector<int32_t>& vMultiplicities, const ox::vector<double>& vKnots,
    int32_t uDegree, int32_t vDegree, int32_t nu, int32_t nv, int32_t uClosed, int32_t vClosed,
    int32_t selfIntersect) {
  return make(points, {}, uMultiplicities, uKnots, vMultiplicities, vKnots, uDegree, vDegree, nu, nv, uClosed,
              vClosed, selfIntersect);
}

ox::Reference<b_spline_surface> create_b_spline_surface_with_knots(
    const ox::vector<ox::Reference<cartesian_point>>& points, const ox::vector<double>& weights,
    const ox::vector<int32_t>& uMultiplicities, const ox::vector<double>& uKnots,
    const ox::vector<int32_t>& vMultiplicities, const ox::vector<double>& vKnots, int32_t uDegree, int32_t vDegree,
    int32_t nu, int32_t nv, int32_t uClosed, int32_t vClosed, int32_t selfIntersect) {
  // Checked here because the constructor reads empty weights as polynomial; without this test a
  // rational request lacking weights would succeed as a polynomial surface.
  if (weights.size() != points.size()) return nullptr;
  return make(points, weights, uMultiplicities, uKnots, vMultiplicities, vKnots, uDegree, vDegree, nu, nv, uClosed,
              vClosed, selfIntersect);
}

}  // namespace oxModelDefn
