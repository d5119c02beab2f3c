/*
 * Stores and evaluates a tensor-product B-spline surface. The set method empties the object first
 * and fills it only after all parts pass, so the fields are either all empty or consistent with
 * each other. Evaluation relies on that: it finds one knot span per direction, computes the basis
 * functions there and sums the poles they weight.
 */
#include "host/vx/vx_compact_surface.h"

#include <cmath>
#include <utility>

#include "host/vx/vx_bspline_basis.h"

namespace oxVX {

namespace {

// Degree 3 with 5 poles needs 9 knots, and the domain runs from knots[3] to knots[5]. The size
// test must precede the indexing in the last line.
bool validKnots(const std::vector<double>& knots, int degree, int count) {
  if (degree < 1 || degree > vxCompactSurface::kMaxDegree || count < degree + 1) return false;
  if (knots.size() != static_cast<size_t>(count) + degree + 1) return false;
  for (size_t i = 0; i < knots.size(); ++i)
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
  return knots[count] > knots[degree];
}

// Repeated knots add no span: degree 1, 4 poles and knots 0 0 1 1 2 2 give 2.
int countSpans(const std::vector<double>& knots, int degree, int count) {
  int spans = 0;
  for (int i = degree; i < count; ++i)
    if (knots[i + 1] > knots[i]) ++spans;
  return spans;
}

}  // namespace

bool vxCompactSurface::set(int uDegree, int vDegree, std::vector<double> uKnots,
                           std::vector<double> vKnots, int uCount, int vCount,
                           std::vector<double> poles) {
  clear();
  if (!validKnots(uKnots, uDegree, uCount) || !validKnots(vKnots, vDegree, vCount)) return false;
  if (poles.size() != static_cast<size_t>(uCount) * vCount * 3) return false;
  for (double c : poles)
    if (!std::isfinite(c)) return false;
  u_degree_ = uDegree;
  v_degree_ = vDegree;
  u_count_ = uCount;
  v_count_ = vCount;
  u_knots_ = std::move(uKnots);
  v_knots_ = std::move(vKnots);
  poles_ = std::move(poles);
  return true;
}

void vxCompactSurface::clear() {
  u_degree_ = v_degree_ = u_count_ = v_count_ = 0;
  u_knots_.clear();
  v_knots_.clear();
  poles_.clear();
}

int vxCompactSurface::getUSpans() const { return countSpans(u_knots_, u_degree_, u_count_); }
int vxCompactSurface::getVSpans() const { return countSpans(v_knots_, v_degree_, v_count_); }

bool vxCompactSurface::evaluate(double u, double v, double point[3], double du[3],
                                double dv[3]) const {
  if (isEmpty()) return false;
  // With only one of du and dv given, neither is written.
  bool derivatives = du && dv;
  int su = findKnotSpan(u_knots_, u_degree_, u_count_, u);
  int sv = findKnotSpan(v_knots_, v_degree_, v_count_, v);
  double nu[kMaxDegree + 1], dnu[kMaxDegree + 1], nv[kMaxDegree + 1], dnv[kMaxDegree + 1];
  evalBasis(u_knots_, u_degree_, su, u, nu, derivatives ? dnu : nullptr);
  evalBasis(v_knots_, v_degree_, sv, v, nv, derivatives ? dnv : nullptr);
  for (int c = 0; c < 3; ++c) {
    point[c] = 0.0;
    if (derivatives) du[c] = dv[c] = 0.0;
  }
  for (int a = 0; a <= u_degree_; ++a) {
    for (int b = 0; b <= v_degree_; ++b) {
      // Only degree+1 rows and columns carry weight: at degree 3 and su = 5, rows 2 to 5.
      const double* pole = getPole(su - u_degree_ + a, sv - v_degree_ + b);
      for (int c = 0; c < 3; ++c) {
        point[c] += nu[a] * nv[b] * pole[c];
        if (derivatives) {
          du[c] += dnu[a] * nv[b] * pole[c];
          dv[c] += nu[a] * dnv[b] * pole[c];
        }
      }
    }
  }
  return true;
}

}  // namespace oxVX
