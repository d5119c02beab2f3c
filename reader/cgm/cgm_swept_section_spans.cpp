/*
 * Reads piecewise quintic sections and provides the span search and the polynomial of one span.
 * Values, first and second derivatives are kept per coordinate and then per breakpoint, which lets
 * sweptSectionSpanQuintic take both ends of a span from one coordinate's row. The span number from
 * findSweptSectionSpan is what that function expects.
 */
#include "reader/cgm/cgm_swept_section_spans.h"

#include "reader/numerics/hermite_power_basis.h"
#include "reader/util/null_id.h"

namespace {

void readBlock(CC5CgmPayload& payload, int32_t n, int groupSize, std::vector<std::vector<double>>& block)
{
    // Checks the payload for n * groupSize entries of 8 bytes before memory is allocated for them;
    // the product is formed in 64 bits so that it does not overflow.
    payload.requireEntries(int64_t(n) * groupSize, 8);
    block.assign(static_cast<size_t>(groupSize), std::vector<double>(static_cast<size_t>(n)));
    for (size_t j = 0; j < static_cast<size_t>(n); ++j)
        for (size_t c = 0; c < static_cast<size_t>(groupSize); ++c)
            block[c][j] = payload.float64();
}

}  // namespace

void readSweptSections(CC5CgmPayload& payload, int groupSize, CC5CgmSweptSections& out)
{
    for (int32_t& word : out.header)
        word = payload.int32();
    out.count = payload.int32();
    out.spanOffset = payload.int32();
    out.breakpoints = payload.float64s(out.count);
    out.words = payload.int32s(out.count);
    readBlock(payload, out.count, groupSize, out.values);
    readBlock(payload, out.count, groupSize, out.first);
    readBlock(payload, out.count, groupSize, out.second);
}

int32_t writeSweptSectionULimit(const CC5CgmSweptSections& sections, bool last, double* out)
{
    if (sections.breakpoints.empty())
        return kNullId;
    if (out)
        *out = last ? sections.breakpoints.back() : sections.breakpoints.front();
    return 0;
}

int32_t findSweptSectionSpan(const CC5CgmSweptSections& sections, double u, double* offset)
{
    const std::vector<double>& b = sections.breakpoints;
    const auto n = static_cast<int32_t>(b.size());
    if (n < 2)
        return kNullId;
    // Starts at the last span, which is kept when u is at or beyond the last breakpoint. For
    // breakpoints 0, 1, 3, u = 1 gives span 2 with offset 0, u = 5 gives span 2 with offset 4, and
    // u = -1 gives span 1 with offset -1.
    int32_t k = n - 1;
    for (int32_t j = 1; j < n; ++j) {
        if (u < b[static_cast<size_t>(j)]) {
            k = j;
            break;
        }
    }
    if (offset)
        *offset = u - b[static_cast<size_t>(k - 1)];
    return k;
}

void sweptSectionSpanQuintic(const CC5CgmSweptSections& sections, int32_t k, int c, double out[6])
{
    // Span k lies between breakpoints k - 1 and k, so k must run from 1 to the breakpoint count
    // less one.
    const auto a = static_cast<size_t>(k - 1), b = static_cast<size_t>(k);
    const auto m = static_cast<size_t>(c);
    quinticHermiteToOffsetPowerBasis(sections.breakpoints[a], sections.breakpoints[b], sections.values[m][a],
                                     sections.values[m][b], sections.first[m][a], sections.first[m][b],
                                     sections.second[m][a], sections.second[m][b], out);
}
