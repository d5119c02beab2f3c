#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/cgm_law_tree_writer.h"
#include "tests/support/cgm_stream_writer.h"

// Payloads of procedural curve and surface records for fixtures, written after
// the reference list as the reader stores them.
namespace cv5test {

using Vec3 = std::array<double, 3>;

// A value triple (type 301) whose start and end values are given.
CgmPayloadWriter& writeValueTriple(CgmPayloadWriter& out, double start, double end);

struct SpiralFixture {
    Vec3 origin{};
    Vec3 zAxis{0, 0, 1};
    Vec3 xAxis{1, 0, 0};
    double start = 0;  // t0 and t1 of the record's own parameter
    double end = 1;
};
CgmPayloadWriter& writeSpiralCurve(CgmPayloadWriter& out, const SpiralFixture& spiral);

struct ProceduralCurveFixture {
    int32_t kind = 1;
    double offset = 0;
    Vec3 direction{};
    Vec3 blockPoint{};  // kind 2: Q and A of the block
    Vec3 blockAxis{};
};
CgmPayloadWriter& writeProceduralCurve(CgmPayloadWriter& out, const ProceduralCurveFixture& curve);

// A section swept along u: g coordinates with their first and second
// derivatives at each breakpoint, taken from a function of u.
struct SweptSectionsFixture {
    std::vector<double> breakpoints;
    std::vector<std::vector<double>> values;  // [breakpoint][coordinate]
    std::vector<std::vector<double>> first;
    std::vector<std::vector<double>> second;
    int32_t spanOffset = 0;
};
using SweptSection = std::function<void(double u, double* value, double* first, double* second)>;
SweptSectionsFixture sampleSweptSections(const std::vector<double>& breakpoints, int coordinates,
                                         const SweptSection& section);

// v1 and v2 are the v of the first and second boundary curve.
struct RuledSurfaceFixture {
    SweptSectionsFixture sections;  // x1, y1, z1, x2, y2, z2
    double vStart = 0, vEnd = 1, v1 = 0, v2 = 1;
};
CgmPayloadWriter& writeRuledSurface(CgmPayloadWriter& out, const RuledSurfaceFixture& surface);

struct FilletCRSurfaceFixture {
    SweptSectionsFixture sections;  // A, B, C and the law a
    double vStart = 0, vEnd = 1, radius = 1;
    bool withPoints = false;  // the flag 1 and n x 3 doubles
};
CgmPayloadWriter& writeFilletCRSurface(CgmPayloadWriter& out, const FilletCRSurfaceFixture& surface);

CgmPayloadWriter& writeOffsetSurface(CgmPayloadWriter& out, double distance, const std::array<double, 4>& values);
CgmPayloadWriter& writeProceduralOffsetSurface(CgmPayloadWriter& out, double distance, double uStart, double vStart,
                                               double uEnd, double vEnd);

// A fillet record (type 241) of radius 2 as real files hold it; word is its
// fourth int16.
CgmPayloadWriter& writeFilletSurface(CgmPayloadWriter& out, int16_t word);

struct LinearTransformFixture {
    std::array<double, 4> locals{};  // u start, v start, u end, v end
    std::array<int32_t, 4> spans{};  // their span numbers in the same order
    std::array<double, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // C0, C1, C2, T
};
CgmPayloadWriter& writeLinearTransformSurface(CgmPayloadWriter& out, const LinearTransformFixture& surface);

CgmPayloadWriter& writeEquationalCurveEdge(CgmPayloadWriter& out, double start, double end, const LawFixture& uLaw,
                                           const LawFixture& vLaw, bool compactCounts = true);

}  // namespace cv5test
