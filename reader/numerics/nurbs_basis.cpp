/*
 * Supplies what curve and surface evaluation have in common: the derivative order check, the span
 * for a parameter, the basis functions acting there with their derivatives, and the binomials for
 * the quotient rule. nurbsBasisDerivs checks nothing itself, so callers first pass the order check
 * and take the span from nurbsEvalSpan.
 */
#include "reader/numerics/nurbs_basis.h"

#include <algorithm>
#include <utility>

#include "reader/numerics/knot_span.h"

bool nurbsDerivOrderFits(int32_t d) { return d >= 0 && d <= kNurbsMaxDerivOrder; }

int32_t nurbsEvalSpan(int32_t nk, const double* knots, int32_t order, double t) {
  if (order < 1 || order > kNurbsMaxOrder || nk < 2 * order) return kNullId;
  const int32_t p = order - 1;
  const int32_t lastPole = nk - order - 1;
  // The test nk >= 2 * order guarantees p <= lastPole, which std::clamp requires. For knots 0, 1,
  // 2, 3, 4, 5 and order 3, t = 0.5 lies in span 0 but is evaluated on span 2, the only one with
  // three poles.
  const int32_t span = std::clamp(locateKnotSpan(nk, knots, t), p, lastPole);
  // The triangular scheme divides by knot differences that all contain this span.
  if (!(knots[span + 1] > knots[span])) return kNullId;
  return span;
}

void nurbsBasisDerivs(const double* knots, int32_t span, double t, int32_t p, int32_t d,
                      NurbsBasisDerivs& ders) {
  // Upper triangle (column >= row): basis values of rising degree; lower triangle: knot
  // differences.
  double ndu[kNurbsMaxOrder][kNurbsMaxOrder];
  double left[kNurbsMaxOrder];
  double right[kNurbsMaxOrder];
  ndu[0][0] = 1.0;
  for (int32_t j = 1; j <= p; ++j) {
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0.0;
    for (int32_t r = 0; r < j; ++r) {
      // t cancels in this sum, leaving knots[span + r + 1] - knots[span + 1 - j + r], an interval
      // that contains the evaluated span.
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int32_t j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  for (int32_t k = p + 1; k <= d; ++k) {
    for (int32_t j = 0; j <= p; ++j) ders[k][j] = 0.0;
  }
  const int32_t du = std::min(d, p);
  // Alternating rows of the coefficients of the derivative combinations.
  double a[2][kNurbsMaxOrder];
  for (int32_t r = 0; r <= p; ++r) {
    int32_t s1 = 0;
    int32_t s2 = 1;
    a[0][0] = 1.0;
    for (int32_t k = 1; k <= du; ++k) {
      double sum = 0.0;
      const int32_t rk = r - k;
      const int32_t pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        sum = a[s2][0] * ndu[rk][pk];
      }
      // The bounds j1 and j2 keep rk + j within 0..pk, the valid columns of the lower-degree
      // functions; the end terms j = 0 and j = k are handled outside the loop.
      const int32_t j1 = rk >= -1 ? 1 : -rk;
      const int32_t j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int32_t j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        sum += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
        sum += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = sum;
      std::swap(s1, s2);
    }
  }
  // Scale row k by p! / (p - k)!.
  double factor = p;
  // For p = 3 the rows 1, 2, 3 are scaled by 3, 6, 6.
  for (int32_t k = 1; k <= du; ++k) {
    for (int32_t j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= (p - k);
  }
}

void nurbsBinomials(int32_t maxN, NurbsBinomials& binom) {
  for (int32_t n = 0; n <= kNurbsMaxDerivOrder; ++n) {
    for (int32_t m = 0; m <= kNurbsMaxDerivOrder; ++m) binom[n][m] = 0.0;
  }
  for (int32_t n = 0; n <= maxN; ++n) {
    binom[n][0] = 1.0;
    // Pascal's rule; for m = n it reads binom[n - 1][n], which must be one of the zeros set above.
    for (int32_t m = 1; m <= n; ++m) binom[n][m] = binom[n - 1][m - 1] + binom[n - 1][m];
  }
}
