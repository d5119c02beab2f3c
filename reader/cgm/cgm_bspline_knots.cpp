/*
 * Reads a run-length knot vector, distinct values with multiplicities, and later unrolls it. The
 * two steps are split: readKnotSequence validates and fills flatCount, and expandKnotSequence
 * relies on that checked total to size the flat vector.
 */
#include "reader/cgm/cgm_bspline_knots.h"

#include <limits>

#include "reader/numerics/nurbs_basis.h"

namespace {

// A distinct knot is a double and an int32 multiplicity.
constexpr int64_t kDistinctKnotSize = 12;

}  // namespace

bool readKnotSequence(CC5CgmPayload& payload, CC5CgmKnotSequence& sequence)
{
    sequence.degree = payload.int32();
    for (int32_t& w : sequence.words)
        w = payload.int32();
    sequence.distinctCount = payload.int32();
    sequence.spanNumberOffset = payload.int32();
    if (sequence.degree < 0 || sequence.degree >= kNurbsMaxOrder || sequence.distinctCount < 2)
        return false;
    payload.requireEntries(sequence.distinctCount, kDistinctKnotSize);
    sequence.knots = payload.float64s(sequence.distinctCount);
    sequence.multiplicities = payload.int32s(sequence.distinctCount);
    // The total is kept in 64 bits so that large multiplicities cannot wrap before the int32 limit
    // is tested; degree 3 with multiplicities 4, 1, 4 gives 9 flat knots and 5 poles.
    int64_t sum = 0;
    for (int32_t m : sequence.multiplicities) {
        if (m < 1)
            return false;
        sum += m;
    }
    if (sum > std::numeric_limits<int32_t>::max())
        return false;
    sequence.flatCount = static_cast<int32_t>(sum);
    return sequence.poleCount() >= 1;
}

void expandKnotSequence(CC5CgmKnotSequence& sequence)
{
    sequence.flatKnots.clear();
    sequence.flatKnots.reserve(static_cast<size_t>(sequence.flatCount));
    for (size_t k = 0; k < sequence.knots.size(); ++k)
        sequence.flatKnots.insert(sequence.flatKnots.end(), static_cast<size_t>(sequence.multiplicities[k]),
                                  sequence.knots[k]);
}
