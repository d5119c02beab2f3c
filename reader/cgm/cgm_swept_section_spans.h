#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reader/cgm/cgm_payload.h"

// The piecewise quintic part shared by the ruled surface and the constant-radius
// fillet: a section of g coordinates swept along u, stored at n breakpoints with
// its values, first and second derivatives there. Between two breakpoints each
// coordinate is the quintic Hermite span through those values.
struct CC5CgmSweptSections {
    std::array<int32_t, 4> header{};
    int32_t count = 0;       // n
    int32_t spanOffset = 0;  // added to a span number to name it
    std::vector<double> breakpoints;
    std::vector<int32_t> words;  // one per breakpoint
    // Coordinate c at breakpoint j is values[c][j]; likewise the derivatives.
    std::vector<std::vector<double>> values;
    std::vector<std::vector<double>> first;
    std::vector<std::vector<double>> second;
};

// Reads the header, the breakpoints and the three blocks of n groups of g doubles.
void readSweptSections(CC5CgmPayload& payload, int groupSize, CC5CgmSweptSections& out);

// The first (last false) or the last breakpoint, the u range's end, written to
// out (a null out skips it) with 0 returned; kNullId without breakpoints.
int32_t writeSweptSectionULimit(const CC5CgmSweptSections& sections, bool last, double* out);

// Span k of u: the first k from 1 to n - 1 with u < breakpoint k, else n - 1;
// offset = u - breakpoint k - 1. kNullId (offset untouched) with fewer than two
// breakpoints.
int32_t findSweptSectionSpan(const CC5CgmSweptSections& sections, double u, double* offset);

// The quintic of coordinate c over span k (1 to n - 1) in powers of the offset.
void sweptSectionSpanQuintic(const CC5CgmSweptSections& sections, int32_t k, int c, double out[6]);
