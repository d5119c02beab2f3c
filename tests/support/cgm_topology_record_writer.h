#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/cgm_stream_writer.h"

// Topology records for fixtures: leaves without payload and loops over edge
// uses, written in the stream's byte order.
namespace cv5test {

// A record of the type with an empty reference list and no payload of its own.
void addLeafRecord(CgmStreamWriter& writer, int16_t type, int32_t tag);

// A loop over n edge uses: references (curve, edge) per use, then its surface.
// The curves are tags 1000 + 2k, the edges 1001 + 2k and the surface 2000.
struct LoopFixture {
    int16_t sense = 1;
    int16_t inner = 1;
    std::vector<int16_t> useSenses;
    std::vector<int16_t> useThirds;
    bool withBox = false;
    bool withTailKindOnly = false;
};
void addLoopRecord(CgmStreamWriter& writer, int32_t tag, const LoopFixture& loop);

// The leaves a loop of that many uses refers to: linear and circular edges,
// edge records and a plane.
void addLoopTargets(CgmStreamWriter& writer, size_t uses);

}  // namespace cv5test
