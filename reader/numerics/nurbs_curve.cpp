/*
 * Evaluates B-spline curves and their derivatives as sums of basis functions times poles. The
 * entry points that take output pointers go through curvePoint, which derives the derivative order
 * from the outputs, has the plain or rational table function fill a local table, and copies from
 * it only on success. The table functions check the order, find the span, compute the basis there
 * and combine the poles that act on that span.
 */
#include "reader/numerics/nurbs_curve.h"

#include "reader/numerics/knot_span.h"
#include "reader/numerics/nurbs_basis.h"

namespace {

// Outputs asked for decide how many derivatives are computed.
int32_t requestedOrder(const double* D1, const double* D2) { return D2 ? 2 : (D1 ? 1 : 0); }

void copyEntries(const double (*table)[3], double* P, double* D1, double* D2) {
  double* outs[3] = {P, D1, D2};
  for (int32_t k = 0; k < 3; ++k) {
    if (!outs[k]) continue;
    for (int32_t c = 0; c < 3; ++c) outs[k][c] = table[k][c];
  }
}

using CurveTable = int32_t (*)(const NurbsCurveDef&, double, int32_t, double (*)[3]);

int32_t curvePoint(CurveTable tableFn, const double* poles, int32_t knotCount, const double* knots,
                   int32_t order, double t, double* P, double* D1, double* D2) {
  const NurbsCurveDef curve{poles, knotCount, knots, order};
  // Three rows suffice because requestedOrder returns at most 2.
  double table[3][3] = {};
  // When D2 is given without D1, the first derivative is still computed and then dropped by
  // copyEntries.
  const int32_t rc = tableFn(curve, t, requestedOrder(D1, D2), table);
  if (rc != 0) return rc;
  copyEntries(table, P, D1, D2);
  return 0;
}

}  // namespace

int32_t curveDerivs(const double* poles, int32_t knotCount, const double* knots, int32_t order,
                    double t, double* P, double* D1, double* D2) {
  return curvePoint(curveDerivTable, poles, knotCount, knots, order, t, P, D1, D2);
}

int32_t rationalCurveDerivs(const double* poles, int32_t knotCount, const double* knots,
                            int32_t order, double t, double* P, double* D1, double* D2) {
  return curvePoint(rationalCurveDerivTable, poles, knotCount, knots, order, t, P, D1, D2);
}

int32_t curveDerivTable(const NurbsCurveDef& curve, double t, int32_t d, double (*table)[3]) {
  if (!nurbsDerivOrderFits(d)) return kNullId;
  const int32_t span = nurbsEvalSpan(curve.knotCount, curve.knots, curve.order, t);
  if (span == kNullId) return span;
  const int32_t p = curve.order - 1;
  NurbsBasisDerivs ders;
  nurbsBasisDerivs(curve.knots, span, t, p, d, ders);
  // Basis function j belongs to pole span - p + j: with span = 5 and p = 3 the sums start at pole
  // 2, which is double 6 of the array.
  const double* poles = curve.poles + (span - p) * 3;
  for (int32_t k = 0; k <= d; ++k) {
    for (int32_t c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int32_t j = 0; j <= p; ++j) sum += ders[k][j] * poles[j * 3 + c];
      table[k][c] = sum;
    }
  }
  return 0;
}

int32_t rationalCurveDerivTable(const NurbsCurveDef& curve, double t, int32_t d,
                                double (*table)[3]) {
  if (!nurbsDerivOrderFits(d)) return kNullId;
  const int32_t span = nurbsEvalSpan(curve.knotCount, curve.knots, curve.order, t);
  if (span == kNullId) return span;
  const int32_t p = curve.order - 1;
  NurbsBasisDerivs ders;
  nurbsBasisDerivs(curve.knots, span, t, p, d, ders);
  const double* poles = curve.poles + (span - p) * 4;
  // Derivatives of the weight function.
  double weight[kNurbsMaxDerivOrder + 1];
  // The weight derivatives are all summed before the quotient rule, because that step overwrites
  // ders with the rational values.
  for (int32_t k = 0; k <= d; ++k) {
    double sum = 0.0;
    for (int32_t j = 0; j <= p; ++j) sum += ders[k][j] * poles[j * 4 + 3];
    weight[k] = sum;
  }
  NurbsBinomials binom;
  nurbsBinomials(d, binom);
  // Quotient rule on each rational basis function R(j) = N(j) w(j) / W; the poles being
  // Cartesian, the sum of R(j) times the pole is the rational curve.
  for (int32_t j = 0; j <= p; ++j) {
    const double w = poles[j * 4 + 3];
    // k must rise: row k needs the rational values of the lower rows, already stored in ders,
    // while its own entry still holds the plain basis derivative.
    for (int32_t k = 0; k <= d; ++k) {
      double v = ders[k][j] * w;
      // For k = 2 this subtracts 2 W' R' and W'' R from N'' w, before the division by W gives R''.
      for (int32_t i = 1; i <= k; ++i) v -= binom[k][i] * weight[i] * ders[k - i][j];
      ders[k][j] = v / weight[0];
    }
  }
  for (int32_t k = 0; k <= d; ++k) {
    for (int32_t c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int32_t j = 0; j <= p; ++j) sum += ders[k][j] * poles[j * 4 + c];
      table[k][c] = sum;
    }
  }
  return 0;
}
