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
    // When given: the (curve, edge) tags of each use and then the surface tag,
    // in place of the default tags above.
    std::vector<int32_t> refs;
};
void addLoopRecord(CgmStreamWriter& writer, int32_t tag, const LoopFixture& loop);

// The leaves a loop of that many uses refers to: linear and circular edges,
// edge records and a plane.
void addLoopTargets(CgmStreamWriter& writer, size_t uses);

// A face (512) on the surface with the loops and the sense word.
void addFaceRecord(CgmStreamWriter& writer, int32_t tag, int32_t surface, const std::vector<int32_t>& loops,
                   int16_t sense = 1);
// A skin (520) over the faces with one orientation word each (-1 reversed).
void addSkinRecord(CgmStreamWriter& writer, int32_t tag, const std::vector<int32_t>& faces,
                   const std::vector<int16_t>& senses);
// An edge (511) whose first reference is its curve, then the two vertices and
// the points on curve of its start and end.
void addEdgeRecord(CgmStreamWriter& writer, int32_t tag, int32_t curve, int32_t startVertex, int32_t endVertex,
                   int32_t startPoint, int32_t endPoint);
// A point on a curve (14) with one entry (local parameter, span number).
void addPointOnCurveRecord(CgmStreamWriter& writer, int32_t tag, int32_t curve, double parameter, int32_t span = 1);

}  // namespace cv5test
