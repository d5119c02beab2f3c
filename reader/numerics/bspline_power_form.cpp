/*
 * Converts B-spline curves and surfaces, span by span, into polynomial coefficients in ascending
 * powers of the parameter. For one span the basis functions are first expanded into polynomials,
 * which are then summed with the control points as weights; a surface patch does this in u and v.
 * The whole-curve and whole-surface conversions list the spans, shift the knots near each one so
 * that it starts at 0, and call the single-span functions. Those use the knots as given, so the
 * caller decides where the parameter has its origin. A failing span or patch empties the list or
 * table being built.
 */
#include "reader/numerics/bspline_power_form.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "reader/numerics/knot_span.h"

namespace {

bool isSpanStart(int32_t nk, int32_t k, int32_t span) {
  // The knot after the span is read as its end, so the last knot cannot start a span.
  return k >= 1 && span >= 0 && span <= nk - 2;
}

// Control point indices whose basis functions can be non-zero on the span: [lo, hi).
void controlPointRange(int32_t nk, int32_t k, int32_t span, int32_t& lo, int32_t& hi) {
  // With 10 knots and order 3 there are 7 points: span 4 uses points 2 to 4, and span 8 only point
  // 6. The upper limit also keeps out table rows at nk - k and above, which
  // bsplineBasisPolynomials does not raise to full degree.
  lo = std::max(span - k + 1, 0);
  hi = std::min(span + 1, nk - k);
}

// out += s * (x, y, z) for three-double points; weighted (w x, w y, w z, w) for four-double
// points, whose coordinates are Cartesian.
void addScaledPoint(double* out, const double* point, int32_t dim, double s) {
  if (dim == 3) {
    for (int32_t c = 0; c < 3; ++c) out[c] += s * point[c];
  } else {
    // The weight multiplies the coordinates here, so the sums are homogeneous: point (2, 0, 0)
    // with weight 0.5 and s = 1 adds (1, 0, 0, 0.5).
    const double sw = s * point[3];
    for (int32_t c = 0; c < 3; ++c) out[c] += sw * point[c];
    out[3] += sw;
  }
}

int32_t curveSpanToPower(const double* points, int32_t dim, int32_t nk, const double* knots,
                         int32_t k, int32_t span, SpanCoeffs& coeffs) {
  BasisPolynomials basis;
  const int32_t rc = bsplineBasisPolynomials(nk, knots, k, span, basis);
  // Returns before coeffs is touched, so a failed call leaves the caller's old coefficients in
  // place.
  if (rc != 0) return rc;
  coeffs.assign(static_cast<std::size_t>(k) * dim, 0.0);
  int32_t lo = 0;
  int32_t hi = 0;
  controlPointRange(nk, k, span, lo, hi);
  for (int32_t i = lo; i < hi; ++i) {
    const double* b = basis.row(i);
    // Coefficient j of the span is the sum over the points of point i times coefficient j of basis
    // function i.
    for (int32_t j = 0; j < k; ++j) addScaledPoint(&coeffs[j * dim], points + i * dim, dim, b[j]);
  }
  return 0;
}

int32_t surfacePatchToPower(const double* const* rows, int32_t dim, int32_t nku,
                            const double* uKnots, int32_t ku, int32_t uSpan, int32_t nkv,
                            const double* vKnots, int32_t kv, int32_t vSpan, SpanCoeffs& grid) {
  BasisPolynomials bu;
  BasisPolynomials bv;
  int32_t rc = bsplineBasisPolynomials(nku, uKnots, ku, uSpan, bu);
  if (rc == 0) rc = bsplineBasisPolynomials(nkv, vKnots, kv, vSpan, bv);
  if (rc != 0) return rc;
  int32_t uLo = 0;
  int32_t uHi = 0;
  int32_t vLo = 0;
  int32_t vHi = 0;
  controlPointRange(nku, ku, uSpan, uLo, uHi);
  controlPointRange(nkv, kv, vSpan, vLo, vHi);
  grid.assign(static_cast<std::size_t>(ku) * kv * dim, 0.0);
  // An empty range can have its end below its start; a negative count would turn into a huge size.
  const int32_t vCount = std::max(vHi - vLo, 0);
  // For one u power, the u sum over the control points of every v index in range.
  std::vector<double> partial(static_cast<std::size_t>(vCount) * dim);
  // Summing over u first and v second saves work: for orders 4 x 4 the two stages take 4 * (16 +
  // 16) = 128 scaled additions of a point, where a direct sum takes 256.
  for (int32_t a = 0; a < ku; ++a) {
    std::fill(partial.begin(), partial.end(), 0.0);
    for (int32_t iu = uLo; iu < uHi; ++iu) {
      const double s = bu.row(iu)[a];
      for (int32_t jv = vLo; jv < vHi; ++jv) {
        addScaledPoint(&partial[(jv - vLo) * dim], rows[iu] + jv * dim, dim, s);
      }
    }
    for (int32_t jv = vLo; jv < vHi; ++jv) {
      const double* bvRow = bv.row(jv);
      const double* t = &partial[(jv - vLo) * dim];
      for (int32_t b = 0; b < kv; ++b) {
        double* c = &grid[(a * kv + b) * dim];
        // The partial sums already carry the weights, so all components are added alike;
        // addScaledPoint would apply the weight a second time.
        for (int32_t comp = 0; comp < dim; ++comp) c[comp] += bvRow[b] * t[comp];
      }
    }
  }
  return 0;
}

void breakpointsOf(const double* knots, const std::vector<int32_t>& spans,
                   std::vector<double>& breakpoints) {
  breakpoints.clear();
  if (spans.empty()) return;
  // Each span gives its start and the last one also its end, so n spans give n + 1 breakpoints.
  // Knots 0, 0, 1, 1, 3, 3 with spans 1 and 3 give 0, 1, 3.
  for (int32_t s : spans) breakpoints.push_back(knots[s]);
  breakpoints.push_back(knots[spans.back() + 1]);
}

int32_t surfaceToPower(const double* const* rows, int32_t nku, const double* uKnots, int32_t ku,
                       int32_t nkv, const double* vKnots, int32_t kv, int32_t& uSpanCount,
                       std::vector<double>& uBreakpoints, int32_t& vSpanCount,
                       std::vector<double>& vBreakpoints, int32_t firstU, int32_t lastU,
                       int32_t firstV, int32_t lastV, bool wholeSurface,
                       std::vector<std::vector<SpanCoeffs>>& table) {
  table.clear();
  if (ku < 1 || kv < 1) return kNullId;
  std::vector<int32_t> uSpans;
  std::vector<int32_t> vSpans;
  uSpanCount = knotSpanIndices(nku, uKnots, uSpans);
  vSpanCount = knotSpanIndices(nkv, vKnots, vSpans);
  breakpointsOf(uKnots, uSpans, uBreakpoints);
  breakpointsOf(vKnots, vSpans, vBreakpoints);
  // The window arguments are ignored for a whole surface. A direction without spans is then no
  // error: the table stays empty and the result is 0.
  if (wholeSurface) {
    firstU = 1;
    lastU = uSpanCount;
    firstV = 1;
    lastV = vSpanCount;
    if (uSpanCount == 0 || vSpanCount == 0) return 0;
  } else if (firstU < 1 || lastU > uSpanCount || firstU > lastU || firstV < 1 ||
             lastV > vSpanCount || firstV > lastV) {
    // By now the span counts and breakpoints are set, so a caller with a window out of range still
    // receives them.
    return kNullId;
  }
  std::vector<std::vector<double>> vLocals;
  // Window numbers are 1-based and inclusive, hence iv - 1 as index. The shifted v knots are built
  // once here because each u span uses them again.
  for (int32_t iv = firstV; iv <= lastV; ++iv) {
    vLocals.push_back(localSpanKnots(nkv, vKnots, kv, vSpans[iv - 1]));
  }
  table.resize(static_cast<std::size_t>(lastU - firstU + 1));
  for (int32_t iu = firstU; iu <= lastU; ++iu) {
    const int32_t su = uSpans[iu - 1];
    const std::vector<double> uLocal = localSpanKnots(nku, uKnots, ku, su);
    auto& row = table[iu - firstU];
    row.resize(static_cast<std::size_t>(lastV - firstV + 1));
    for (int32_t iv = firstV; iv <= lastV; ++iv) {
      const int32_t rc = bsplineSurfacePatchToPower(rows, nku, uLocal.data(), ku, su, nkv,
                                                    vLocals[iv - firstV].data(), kv, vSpans[iv - 1],
                                                    row[iv - firstV]);
      if (rc != 0) {
        // A partly filled table is never handed out.
        table.clear();
        return rc;
      }
    }
  }
  return 0;
}

}  // namespace

bool powerFormApplies(int32_t nk, const double* knots, int32_t k) {
  // nk - k is the number of control points, so at least one is required.
  if (k < 1 || nk < k + 1) return false;
  for (int32_t i = 1; i < nk; ++i) {
    // Comparing with the first knot is enough: if no knot differs from it by more than the
    // tolerance, the form does not apply.
    if (std::fabs(knots[i] - knots[0]) > kKnotTolerance) return true;
  }
  return false;
}

std::vector<double> localSpanKnots(int32_t nk, const double* knots, int32_t k, int32_t span) {
  std::vector<double> local(knots, knots + std::max(nk, 0));
  if (span < 0 || span >= nk) return local;
  const double origin = knots[span];
  const int32_t end = std::min(span + k, nk);
  // Moves the knots that matter for the span and leaves the rest global. Knots 0, 0, 0, 5, 7, 7, 7
  // with order 3 and span 3 become -5, -5, -5, 0, 2, 2, 7. The unshifted knot at span + k does no
  // harm, because bsplineBasisPolynomials multiplies it by a zero polynomial.
  for (int32_t i = std::max(span - k, 0); i < end; ++i) local[i] -= origin;
  return local;
}

// Builds the basis functions by the Cox-de Boor recurrence on polynomial coefficients instead of
// on values at one parameter. Row i of the table holds function first + i, with k coefficients
// from the constant term upwards.
int32_t bsplineBasisPolynomials(int32_t nk, const double* knots, int32_t k, int32_t span,
                                BasisPolynomials& table) {
  if (!isSpanStart(nk, k, span)) return kNullId;
  const int32_t first = std::max(span - k + 1, 0);
  const int32_t count = std::min(span + 1, nk - 1) - first;
  // Polynomials of the indices first .. first + count; index first + count stays zero and
  // serves as the right neighbour of the last one.
  std::vector<double> work(static_cast<std::size_t>(count + 1) * k, 0.0);
  auto poly = [&](int32_t index) { return work.data() + (index - first) * k; };
  // At degree 0 the function of the span itself is 1 on it and the others are 0.
  poly(span)[0] = 1.0;
  std::vector<double> next(static_cast<std::size_t>(k));
  // Each pass raises the polynomials from degree d - 1 to d and reaches one function further to
  // the left.
  for (int32_t d = 1; d < k; ++d) {
    // There are nk - 1 - d functions of degree d; the limit also keeps knots[i + d + 1] inside the
    // array.
    const int32_t iEnd = std::min(span + 1, nk - 1 - d);
    // Increasing i: polynomial i + 1 is still of degree d - 1 when polynomial i is rebuilt.
    for (int32_t i = std::max(span - d, 0); i < iEnd; ++i) {
      std::fill(next.begin(), next.end(), 0.0);
      const double d1 = knots[i + d] - knots[i];
      // Repeated knots make the denominator zero; the term is then left out, as the recurrence
      // takes 0 / 0 as 0.
      if (d1 > kKnotTolerance) {
        // (t - knot[i]) / d1 * P(t), as (1/d1) t P(t) - (knot[i]/d1) P(t).
        const double* p = poly(i);
        const double scale = 1.0 / d1;
        const double shift = knots[i] / d1;
        for (int32_t j = 0; j < k; ++j) {
          // The guard drops nothing: before this pass the degree is at most k - 2, so the top
          // coefficient is 0.
          if (j + 1 < k) next[j + 1] += scale * p[j];
          next[j] -= shift * p[j];
        }
      }
      const double d2 = knots[i + d + 1] - knots[i + 1];
      if (d2 > kKnotTolerance) {
        // (knot[i + d + 1] - t) / d2 * P(t) for the next basis function.
        const double* p = poly(i + 1);
        const double scale = 1.0 / d2;
        const double shift = knots[i + d + 1] / d2;
        for (int32_t j = 0; j < k; ++j) {
          next[j] += shift * p[j];
          if (j + 1 < k) next[j + 1] -= scale * p[j];
        }
      }
      // Written back only now, since both terms read the old polynomials. For order 2, knots 0, 0,
      // 1, 1 and span 1, function 0 becomes 1 - t from its second term and function 1 becomes t
      // from its first.
      std::copy(next.begin(), next.end(), poly(i));
    }
  }
  table.first = first;
  table.count = count;
  table.order = k;
  // Cuts off the zero row that served as right neighbour, so the table holds exactly count rows.
  work.resize(static_cast<std::size_t>(count) * k);
  table.coeffs = std::move(work);
  return 0;
}

int32_t bsplineSpanToPower(const double* points, int32_t nk, const double* knots, int32_t k,
                           int32_t span, SpanCoeffs& coeffs) {
  // The powers are in the parameter of the given knots; for one that starts at 0 on the span, pass
  // the result of localSpanKnots.
  return curveSpanToPower(points, 3, nk, knots, k, span, coeffs);
}

int32_t rationalSpanToPower(const double* points, int32_t nk, const double* knots, int32_t k,
                            int32_t span, SpanCoeffs& coeffs) {
  return curveSpanToPower(points, 4, nk, knots, k, span, coeffs);
}

int32_t bsplineCurveToPower(const double* points, int32_t nk, const double* knots, int32_t k,
                            int32_t& spanCount, std::vector<double>& breakpoints,
                            std::vector<SpanCoeffs>& coeffList) {
  coeffList.clear();
  if (k < 1) return kNullId;
  std::vector<int32_t> spans;
  spanCount = knotSpanIndices(nk, knots, spans);
  breakpointsOf(knots, spans, breakpoints);
  coeffList.resize(spans.size());
  // Each span has its own origin, so coefficients of neighbouring spans cannot be compared
  // directly. To evaluate at a global t, subtract the breakpoint of the same index first.
  for (std::size_t n = 0; n < spans.size(); ++n) {
    const std::vector<double> local = localSpanKnots(nk, knots, k, spans[n]);
    const int32_t rc = bsplineSpanToPower(points, nk, local.data(), k, spans[n], coeffList[n]);
    if (rc != 0) {
      coeffList.clear();
      return rc;
    }
  }
  return 0;
}

int32_t bsplineSurfacePatchToPower(const double* const* rows, int32_t nku, const double* uKnots,
                                   int32_t ku, int32_t uSpan, int32_t nkv, const double* vKnots,
                                   int32_t kv, int32_t vSpan, SpanCoeffs& grid) {
  return surfacePatchToPower(rows, 3, nku, uKnots, ku, uSpan, nkv, vKnots, kv, vSpan, grid);
}

int32_t rationalSurfacePatchToPower(const double* const* rows, int32_t nku, const double* uKnots,
                                    int32_t ku, int32_t uSpan, int32_t nkv, const double* vKnots,
                                    int32_t kv, int32_t vSpan, SpanCoeffs& grid) {
  return surfacePatchToPower(rows, 4, nku, uKnots, ku, uSpan, nkv, vKnots, kv, vSpan, grid);
}

int32_t bsplineSurfaceToPower(const double* const* rows, int32_t nku, const double* uKnots,
                              int32_t ku, int32_t nkv, const double* vKnots, int32_t kv,
                              int32_t& uSpanCount, std::vector<double>& uBreakpoints,
                              int32_t& vSpanCount, std::vector<double>& vBreakpoints,
                              std::vector<std::vector<SpanCoeffs>>& table) {
  // The four zeros are placeholders that the whole-surface flag causes to be replaced by the full
  // span range.
  return surfaceToPower(rows, nku, uKnots, ku, nkv, vKnots, kv, uSpanCount, uBreakpoints,
                        vSpanCount, vBreakpoints, 0, 0, 0, 0, true, table);
}

int32_t bsplineSurfaceWindowToPower(const double* const* rows, int32_t nku, const double* uKnots,
                                    int32_t ku, int32_t nkv, const double* vKnots, int32_t kv,
                                    int32_t& uSpanCount, std::vector<double>& uBreakpoints,
                                    int32_t& vSpanCount, std::vector<double>& vBreakpoints,
                                    int32_t firstU, int32_t lastU, int32_t firstV, int32_t lastV,
                                    std::vector<std::vector<SpanCoeffs>>& table) {
  // Counts and breakpoints describe the full surface, while table[0][0] is the patch at firstU,
  // firstV.
  return surfaceToPower(rows, nku, uKnots, ku, nkv, vKnots, kv, uSpanCount, uBreakpoints,
                        vSpanCount, vBreakpoints, firstU, lastU, firstV, lastV, false, table);
}
