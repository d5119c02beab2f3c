#pragma once
// B-spline basis functions over an expanded knot vector (every knot repeated
// by its multiplicity), shared by the compact forms and the fitters.

#include <vector>

namespace oxVX {

// The span index s with knots[s] <= t < knots[s+1] among the spans
// degree .. poleCount-1; parameters outside the domain take the end spans.
int findKnotSpan(const std::vector<double>& knots, int degree, int poleCount, double t);

// The degree+1 basis functions that are non-zero on span s at t, and their
// first derivatives when derivs is not null (each array holds degree+1 values).
void evalBasis(const std::vector<double>& knots, int degree, int span, double t, double* values,
               double* derivs = nullptr);

}  // namespace oxVX
