/*
 * Converts between a curve parameter and a span number with offset, by a linear search over the
 * breakpoints.
 */
#include "reader/cgm/cgm_breakpoint_spans.h"

#include <cstddef>

int32_t findBreakpointSpan(const std::vector<double>& b, double t, double* offset)
{
    const auto n = static_cast<int32_t>(b.size());
    int32_t span = n - 1;
    for (int32_t k = 1; k < n; ++k) {
        // The strict test puts a parameter equal to an inner breakpoint into the span it starts:
        // with 0, 2, 5 the value 2 gives span 2, offset 0.
        if (t < b[static_cast<size_t>(k)]) {
            span = k;
            break;
        }
    }
    if (offset)
        *offset = t - b[static_cast<size_t>(span - 1)];
    return span;
}

double breakpointSpanToParam(const std::vector<double>& b, double offset, int32_t span)
{
    const auto n = static_cast<int32_t>(b.size());
    if (span < 1)
        return b.front();
    if (span < n)
        return b[static_cast<size_t>(span - 1)] + offset;
    return b.back();
}
