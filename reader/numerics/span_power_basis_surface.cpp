/*
 * Evaluates a tensor-product spline surface patch by patch, a patch being one knot span in u
 * paired with one in v. The public functions pack their arguments into a struct of borrowed
 * pointers, whose check has to pass before spans are looked up. The patch is then converted to a
 * coefficient grid in local parameters and evaluated, and a rational surface goes through the
 * quotient rule as well. The list form resolves all parameter pairs first and then converts a
 * patch when a pair first falls into it.
 */
#include "reader/numerics/span_power_basis_surface.h"

#include <cstddef>
#include <vector>

#include "reader/numerics/bspline_power_eval.h"
#include "reader/numerics/bspline_power_form.h"
#include "reader/numerics/knot_span.h"
#include "reader/numerics/rational_derivs.h"

namespace {

constexpr int32_t kNoOutput = -2;

// The surface arguments of one call. It owns nothing, so the arrays must outlive it. The public
// functions fill it by position, and the u and v fields have the same types, so a changed field
// order would still compile there while mixing up the directions.
struct Surface {
  const double* const* poles;
  int32_t nku;
  const double* uKnots;
  int32_t ku;
  int32_t nkv;
  const double* vKnots;
  int32_t kv;
  bool rational;

  // A patch needs a usable span in both directions, so one failing knot vector rules out the whole
  // surface.
  bool applies() const {
    return powerFormApplies(nku, uKnots, ku) && powerFormApplies(nkv, vKnots, kv);
  }
};

// Coefficient grid of one pair of spans in its local parameters.
int32_t convertPatch(const Surface& s, int32_t spanU, int32_t spanV, SpanCoeffs& grid) {
  // The two directions are made local separately, each with its own span; evaluation must subtract
  // the starting knots of the same two spans.
  const std::vector<double> uLocal = localSpanKnots(s.nku, s.uKnots, s.ku, spanU);
  const std::vector<double> vLocal = localSpanKnots(s.nkv, s.vKnots, s.kv, spanV);
  return s.rational ? rationalSurfacePatchToPower(s.poles, s.nku, uLocal.data(), s.ku, spanU, s.nkv,
                                                  vLocal.data(), s.kv, spanV, grid)
                    : bsplineSurfacePatchToPower(s.poles, s.nku, uLocal.data(), s.ku, spanU, s.nkv,
                                                 vLocal.data(), s.kv, spanV, grid);
}

// Point and derivatives of one patch at the local parameters (su, sv).
void evalPatch(const Surface& s, const SpanCoeffs& grid, double su, double sv, double* P,
               double* D1, double* D2) {
  if (!s.rational) {
    evalPowerSurface(s.ku, s.kv, grid.data(), su, sv, P, D1, D2);
    return;
  }
  double pw[4];
  // Homogeneous vectors take four doubles: the two first derivatives fill 8 and the three second
  // derivatives fill 12. rationalDerivsUV reduces them to the 6 and 9 doubles of D1 and D2.
  double d1w[8];
  double d2w[12];
  // D2 alone still needs the first derivatives, because the quotient rule for second derivatives
  // contains them.
  double* d1 = (D1 || D2) ? d1w : nullptr;
  double* d2 = D2 ? d2w : nullptr;
  evalRationalPowerSurface(s.ku, s.kv, grid.data(), su, sv, pw, d1, d2);
  rationalDerivsUV(pw, d1, d2, P, D1, D2);
}

int32_t evalAt(const Surface& s, double u, double v, double* P, double* D1, double* D2) {
  // This comes before the knot check, so a rational call without outputs gives kNoOutput even when
  // the knots are unusable.
  if (s.rational && !P && !D1 && !D2) return kNoOutput;
  if (!s.applies()) return kNullId;
  const int32_t spanU = locateKnotSpan(s.nku, s.uKnots, u);
  const int32_t spanV = locateKnotSpan(s.nkv, s.vKnots, v);
  SpanCoeffs grid;
  const int32_t rc = convertPatch(s, spanU, spanV, grid);
  if (rc != 0) return rc;
  // With spans that start at u = 1 and v = 0, the point (1.5, 0.2) is evaluated at the local
  // parameters (0.5, 0.2).
  evalPatch(s, grid, u - s.uKnots[spanU], v - s.vKnots[spanV], P, D1, D2);
  return 0;
}

// The size is the number of doubles per entry: 3 for points, 6 for first and 9 for second
// derivatives. Entry 2 of D2 thus starts at double 18. A null array stays null, so that it is
// still skipped.
double* entryOf(double* array, int32_t size, int32_t n) {
  return array ? array + size * n : nullptr;
}

int32_t evalAtParams(const Surface& s, int32_t count, const double* u, const double* v, double* P,
                     double* D1, double* D2) {
  if (s.rational && !P && !D1 && !D2) return kNoOutput;
  if (!s.applies()) return kNullId;
  std::vector<int32_t> uSpans;
  std::vector<int32_t> vSpans;
  const int32_t mu = knotSpanIndices(s.nku, s.uKnots, uSpans);
  const int32_t mv = knotSpanIndices(s.nkv, s.vKnots, vSpans);
  const std::size_t n0 = static_cast<std::size_t>(count > 0 ? count : 0);
  // Positions count within the lists of non-empty spans. They serve twice: to look up the knot
  // index and to address the cache.
  std::vector<int32_t> uPositions(n0);
  std::vector<int32_t> vPositions(n0);
  for (int32_t n = 0; n < count; ++n) {
    uPositions[n] = findKnotSpan(s.uKnots, mu, uSpans.data(), u[n]);
    vPositions[n] = findKnotSpan(s.vKnots, mv, vSpans.data(), v[n]);
    // One coordinate without a span rejects the whole list, and this happens before any output is
    // written.
    if (uPositions[n] == kNullId || vPositions[n] == kNullId) {
      return kNullId;
    }
  }
  // One coefficient grid per pair of non-empty spans, converted when first needed.
  std::vector<SpanCoeffs> cache(uSpans.size() * vSpans.size());
  for (int32_t n = 0; n < count; ++n) {
    const int32_t spanU = uSpans[uPositions[n]];
    const int32_t spanV = vSpans[vPositions[n]];
    // The cache is laid out by u position, then v position. With 3 spans in v, the pair (1, 2) is
    // entry 1 * 3 + 2 = 5; a stride other than the number of v spans would make different patches
    // share a grid or run past the end.
    SpanCoeffs& grid = cache[uPositions[n] * vSpans.size() + vPositions[n]];
    // Entries begin empty and are filled on first use, so patches that no parameter pair reaches
    // are never converted.
    if (grid.empty()) {
      const int32_t rc = convertPatch(s, spanU, spanV, grid);
      // Entries before n already hold their results when a conversion fails here.
      if (rc != 0) return rc;
    }
    evalPatch(s, grid, u[n] - s.uKnots[spanU], v[n] - s.vKnots[spanV], entryOf(P, 3, n),
              entryOf(D1, 6, n), entryOf(D2, 9, n));
  }
  return 0;
}

}  // namespace

int32_t evalSurfaceByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                const double* uKnots, int32_t uOrder, int32_t vKnotCount,
                                const double* vKnots, int32_t vOrder, double u, double v, double* P,
                                double* D1, double* D2) {
  // The last field is all that separates this from the rational version; it decides how the poles
  // are converted and whether the weight is divided out.
  const Surface s{poles, uKnotCount, uKnots, uOrder, vKnotCount, vKnots, vOrder, false};
  return evalAt(s, u, v, P, D1, D2);
}

int32_t evalRationalSurfaceByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                        const double* uKnots, int32_t uOrder, int32_t vKnotCount,
                                        const double* vKnots, int32_t vOrder, double u, double v,
                                        double* P, double* D1, double* D2) {
  const Surface s{poles, uKnotCount, uKnots, uOrder, vKnotCount, vKnots, vOrder, true};
  return evalAt(s, u, v, P, D1, D2);
}

int32_t evalSurfaceAtParamsByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                        const double* uKnots, int32_t uOrder, int32_t vKnotCount,
                                        const double* vKnots, int32_t vOrder, int32_t count,
                                        const double* u, const double* v, double* P, double* D1,
                                        double* D2) {
  const Surface s{poles, uKnotCount, uKnots, uOrder, vKnotCount, vKnots, vOrder, false};
  // The parameters are taken in pairs, u[n] with v[n], not as a grid: 10 values in each array give
  // 10 points, not 100.
  return evalAtParams(s, count, u, v, P, D1, D2);
}

int32_t evalRationalSurfaceAtParamsByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                                const double* uKnots, int32_t uOrder,
                                                int32_t vKnotCount, const double* vKnots,
                                                int32_t vOrder, int32_t count, const double* u,
                                                const double* v, double* P, double* D1,
                                                double* D2) {
  const Surface s{poles, uKnotCount, uKnots, uOrder, vKnotCount, vKnots, vOrder, true};
  return evalAtParams(s, count, u, v, P, D1, D2);
}
