#pragma once
// The core shared by the NURBS curve and surface evaluators: the limits of its fixed
// tables, the span it evaluates on, B-spline basis functions with their derivatives, and
// binomial coefficients.

#include <cstdint>

#include "reader/numerics/knot_span.h"

// The evaluators keep their basis tables in fixed arrays: orders up to 29 (degree 28) and
// derivative orders up to 5.
constexpr int32_t kNurbsMaxOrder = 29;
constexpr int32_t kNurbsMaxDerivOrder = 5;

// Basis functions N(span - p + j), j = 0..p, and their derivatives: row k holds the k-th
// derivatives.
using NurbsBasisDerivs = double[kNurbsMaxDerivOrder + 1][kNurbsMaxOrder];
using NurbsBinomials = double[kNurbsMaxDerivOrder + 1][kNurbsMaxDerivOrder + 1];

bool nurbsDerivOrderFits(int32_t d);

// The span on which a curve of this order is evaluated at t: the clamped span search,
// kept within the spans that have a full set of order poles and knots around them, so that
// knot vectors that are not clamped at their ends extrapolate their outermost full spans.
// kNullId when the order is outside 1..29, the knots hold fewer than order poles
// (nk < 2 order), or that span is empty.
int32_t nurbsEvalSpan(int32_t nk, const double* knots, int32_t order, double t);

// Rows 0..d of the basis table at t on span (degree p): derivatives up to min(d, p) by the
// triangular scheme, rows above p zero. Needs 0 <= d <= 5, 0 <= p <= 28 and a span with p
// knots on either side.
void nurbsBasisDerivs(const double* knots, int32_t span, double t, int32_t p, int32_t d,
                      NurbsBasisDerivs& ders);

// C(n, m) for 0 <= m <= n <= maxN (at most 5); the entries with m > n are zero.
void nurbsBinomials(int32_t maxN, NurbsBinomials& binom);
