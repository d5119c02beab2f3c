#pragma once
// Knot spans of a B-spline knot vector: the list of non-empty spans, the lookup of a
// parameter in that list, and the clamped span search that the evaluators use.
//
// A knot vector is nk non-decreasing doubles; span i runs from knot[i] to knot[i + 1] and
// is non-empty when the two knots differ by more than 1e-10.

#include <cstdint>
#include <vector>

#include "reader/util/null_id.h"

// Two knots closer than this bound an empty span.
constexpr double kKnotTolerance = 1e-10;

// Fills list with the start index of every non-empty span, in order; returns their count.
int32_t knotSpanIndices(int32_t nk, const double* knots, std::vector<int32_t>& list);

// Position (0..m-1) in list of the span that contains t, each span widened by 1e-11 so that
// a parameter on an interior knot keeps the left span. Parameters before the first or after
// the last span go to the end spans; a parameter that compares with nothing (NaN), or an
// empty list, gives kNullId.
int32_t findKnotSpan(const double* knots, int32_t m, const int32_t* list, double t);

// Start index i of the span that contains t, clamped to the first and last non-empty spans
// so that parameters outside the knot range extrapolate the end spans.
int32_t locateKnotSpan(int32_t nk, const double* knots, double t);
