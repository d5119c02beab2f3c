/*
 * Evaluates a curve by locating the knot span of the parameter, converting that span to powers of
 * the distance from its first knot, and evaluating the polynomial. One flag carries the rational
 * case through the same path, where it selects the conversion and adds the quotient rule at the
 * end. Single evaluations convert the span on each call, while the list form locates all its
 * parameters first and then reuses converted spans. The knots must pass powerFormApplies before a
 * span is looked up.
 */
#include "reader/numerics/span_power_basis.h"

#include <cstddef>
#include <vector>

#include "reader/numerics/bspline_power_eval.h"
#include "reader/numerics/knot_span.h"
#include "reader/numerics/rational_derivs.h"

namespace {

constexpr int32_t kNoOutput = -2;

// Coefficients of one span in its local parameter.
int32_t convertSpan(bool rational, const double* poles, int32_t nk, const double* knots,
                    int32_t order, int32_t span, SpanCoeffs& coeffs) {
  // Conversion works on knots local to the span, so whoever evaluates the coefficients must
  // subtract knots[span] from the parameter.
  const std::vector<double> local = localSpanKnots(nk, knots, order, span);
  return rational ? rationalSpanToPower(poles, nk, local.data(), order, span, coeffs)
                  : bsplineSpanToPower(poles, nk, local.data(), order, span, coeffs);
}

int32_t coeffsAt(bool rational, const double* poles, int32_t nk, const double* knots, int32_t order,
                 double t, SpanCoeffs& coeffs, int32_t& span) {
  // On this return span keeps the value the caller gave it.
  if (!powerFormApplies(nk, knots, order)) return kNullId;
  span = locateKnotSpan(nk, knots, t);
  return convertSpan(rational, poles, nk, knots, order, span, coeffs);
}

// Point and derivatives of one span at the local parameter s.
void evalSpan(bool rational, int32_t order, const SpanCoeffs& coeffs, double s, double* P,
              double* D1, double* D2) {
  if (!rational) {
    evalPowerCurve(order, coeffs.data(), s, P, D1, D2);
    return;
  }
  double pw[4];
  double d1w[4];
  double d2w[4];
  // The quotient rule for the second derivative also uses the first, so a request for D2 alone
  // still needs d1w filled.
  double* d1 = (D1 || D2) ? d1w : nullptr;
  double* d2 = D2 ? d2w : nullptr;
  evalRationalPowerCurve(order, coeffs.data(), s, pw, d1, d2);
  rationalDerivs(pw, d1, d2, P, D1, D2);
}

int32_t evalAt(bool rational, const double* poles, int32_t nk, const double* knots, int32_t order,
               double t, double* P, double* D1, double* D2) {
  // Only the rational case is turned away here; a non-rational call without outputs still goes
  // through lookup and conversion and returns their result.
  if (rational && !P && !D1 && !D2) return kNoOutput;
  SpanCoeffs coeffs;
  int32_t span = 0;
  const int32_t rc = coeffsAt(rational, poles, nk, knots, order, t, coeffs, span);
  if (rc != 0) return rc;
  // In a span that starts at knot 2, t = 2.25 is evaluated at s = 0.25.
  evalSpan(rational, order, coeffs, t - knots[span], P, D1, D2);
  return 0;
}

// Keeps a null array null for all n; an offset added to it would defeat the null tests further
// down.
double* entryOf(double* array, int32_t n) { return array ? array + 3 * n : nullptr; }

int32_t evalAtParams(bool rational, const double* poles, int32_t nk, const double* knots,
                     int32_t order, int32_t count, const double* t, double* P, double* D1,
                     double* D2) {
  if (rational && !P && !D1 && !D2) return kNoOutput;
  if (!powerFormApplies(nk, knots, order)) return kNullId;
  std::vector<int32_t> spans;
  const int32_t m = knotSpanIndices(nk, knots, spans);
  // A negative count is treated as an empty list: neither loop runs and the result is 0.
  std::vector<int32_t> positions(static_cast<std::size_t>(count > 0 ? count : 0));
  // All parameters are located before any evaluation, so one without a span leaves the outputs
  // untouched. A position is an index into spans, not into the knots; spans turns it into the knot
  // index.
  for (int32_t n = 0; n < count; ++n) {
    positions[n] = findKnotSpan(knots, m, spans.data(), t[n]);
    if (positions[n] == kNullId) return kNullId;
  }
  // One coefficient set per non-empty span, converted when first needed.
  std::vector<SpanCoeffs> cache(spans.size());
  for (int32_t n = 0; n < count; ++n) {
    const int32_t span = spans[positions[n]];
    // The cache has its full size from the start and does not grow, so this reference stays valid
    // while it is filled.
    SpanCoeffs& coeffs = cache[positions[n]];
    // An empty set marks a span not yet converted. With spans [0, 0.5] and [0.5, 1], the
    // parameters 0.1, 0.9, 0.2 cause two conversions and the third reuses the first. The
    // parameters therefore need no sorting.
    if (coeffs.empty()) {
      const int32_t rc = convertSpan(rational, poles, nk, knots, order, span, coeffs);
      // Results for the parameters before n have already been written at this point.
      if (rc != 0) return rc;
    }
    evalSpan(rational, order, coeffs, t[n] - knots[span], entryOf(P, n), entryOf(D1, n),
             entryOf(D2, n));
  }
  return 0;
}

}  // namespace

int32_t curveSpanPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                            int32_t order, double t, SpanCoeffs& coeffs) {
  // The span index is not handed back, so a caller that evaluates the coefficients has to find the
  // starting knot itself.
  int32_t span = 0;
  return coeffsAt(false, poles, knotCount, knots, order, t, coeffs, span);
}

int32_t rationalCurveSpanPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                                    int32_t order, double t, SpanCoeffs& coeffs) {
  int32_t span = 0;
  return coeffsAt(true, poles, knotCount, knots, order, t, coeffs, span);
}

int32_t evalCurveByPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                              int32_t order, double t, double* P, double* D1, double* D2) {
  return evalAt(false, poles, knotCount, knots, order, t, P, D1, D2);
}

int32_t evalRationalCurveByPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                                      int32_t order, double t, double* P, double* D1, double* D2) {
  return evalAt(true, poles, knotCount, knots, order, t, P, D1, D2);
}

int32_t evalCurveAtParamsByPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                                      int32_t order, int32_t count, const double* t, double* P,
                                      double* D1, double* D2) {
  return evalAtParams(false, poles, knotCount, knots, order, count, t, P, D1, D2);
}

int32_t evalRationalCurveAtParamsByPowerBasis(const double* poles, int32_t knotCount,
                                              const double* knots, int32_t order, int32_t count,
                                              const double* t, double* P, double* D1, double* D2) {
  return evalAtParams(true, poles, knotCount, knots, order, count, t, P, D1, D2);
}
