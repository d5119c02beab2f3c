#pragma once

#include <cstdint>
#include <utility>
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
// A point on several curves (14): one reference and one entry per curve.
struct PointOnCurveEntry {
    int32_t curve;
    double parameter;
    int32_t span = 1;
};
void addPointOnCurveRecord(CgmStreamWriter& writer, int32_t tag, const std::vector<PointOnCurveEntry>& entries);

// A small B-rep written record by record: records get the tags 1, 2, ... in
// the order they are added, so a record's index is its tag minus one.
class BRepWriter {
public:
    int32_t next() { return ++tag_; }
    // The tag of the record added that many records from now.
    int32_t peek(int ahead) const { return tag_ + ahead; }
    static int32_t index(int32_t tag) { return tag - 1; }

    // The plane through the origin along X and Y.
    int32_t plane();
    // A plane through origin along u and v (unit, perpendicular).
    int32_t plane(const double origin[3], const double u[3], const double v[3]);
    // A surface record of the code with the values as its payload.
    int32_t surface(int16_t code, const std::vector<double>& values);
    // A record of the code with a payload of its own (references and all).
    int32_t record(int16_t code, const CgmPayloadWriter& payload);
    // A line of the support's parameter plane from (u, v) along (du, dv) over [0, length].
    int32_t pcurve(int32_t support, double u, double v, double du, double dv, double length);
    // An edge on the curve from parameter t0 to t1, with fresh vertices.
    int32_t edge(int32_t curve, double t0, double t1);
    // inner marks the loop as one of the face's inner loops.
    int32_t loop(const std::vector<std::pair<int32_t, int32_t>>& uses, int32_t surface, int16_t sense = 1,
                 std::vector<int16_t> useSenses = {}, bool inner = false);
    // The loop of the rectangle [u0, u1] x [v0, v1] of the surface, counter-clockwise.
    int32_t rectangleLoop(int32_t surface, double u0, double u1, double v0, double v1, int16_t sense = 1,
                          bool inner = false);
    int32_t face(int32_t surface, const std::vector<int32_t>& loops, int16_t sense = 1);
    int32_t rectangleFace(int32_t surface, double u0, double u1, double v0, double v1);
    // A skin over the faces; senses -1 mark reversed faces (all 1 when empty).
    int32_t skin(const std::vector<int32_t>& faces, std::vector<int16_t> senses = {});
    // A body over the skin.
    int32_t body(int32_t skin);
    // A solid over a body of the skin (the body's tag is the solid's minus one).
    int32_t solid(int32_t skin);
    // A geometrical set of the members, without item.
    int32_t set(const std::vector<int32_t>& members);
    void load();

    CgmStreamWriter writer;

private:
    int32_t tag_ = 0;
};

}  // namespace cv5test
