#pragma once
// Point and derivatives of a B-spline or rational B-spline (NURBS) curve in space.
//
// Poles are stored one after the other: three doubles (x, y, z), or four (x, y, z, w) for
// a rational curve, where x, y, z are Cartesian (not multiplied by the weight). The curve
// has knot count - order poles.
//
// Results: 0, or kNullId when the curve or request exceeds what the evaluator
// holds: an order outside 1..29, a derivative order outside 0..5, fewer than order poles,
// or an empty span to evaluate on.

#include <cstdint>

#include "reader/numerics/knot_span.h"

struct NurbsCurveDef {
  const double* poles;
  int32_t knotCount;
  const double* knots;
  int32_t order;  // degree + 1
};

// P = C(t), D1 = C'(t), D2 = C''(t), three doubles each; a null output is skipped.
int32_t curveDerivs(const double* poles, int32_t knotCount, const double* knots, int32_t order,
                    double t, double* P, double* D1, double* D2);

// The same for four-double poles.
int32_t rationalCurveDerivs(const double* poles, int32_t knotCount, const double* knots,
                            int32_t order, double t, double* P, double* D1, double* D2);

// Entries 0..d of the derivative table: table[k] is the k-th derivative (table[0] the point).
int32_t curveDerivTable(const NurbsCurveDef& curve, double t, int32_t d, double (*table)[3]);

int32_t rationalCurveDerivTable(const NurbsCurveDef& curve, double t, int32_t d,
                                double (*table)[3]);
