#pragma once

#include <cstdint>
#include <vector>

// Spans between the distinct parameters of a polynomial or B-spline record (its
// breakpoints or distinct knots): span k, 1-based, runs from b[k - 1] to b[k].
// The records that use these keep at least two parameters.

// The first k from 1 with t < b[k] and the offset t - b[k - 1]; a parameter at or
// beyond the last one falls in the last span, measured from its start.
int32_t findBreakpointSpan(const std::vector<double>& b, double t, double* offset);

// b[0] for a span below 1, b[k - 1] + offset inside, the last parameter beyond.
double breakpointSpanToParam(const std::vector<double>& b, double offset, int32_t span);
