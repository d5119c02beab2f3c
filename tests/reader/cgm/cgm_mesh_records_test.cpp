/*
 * Checks mesh records and axis systems by writing payloads field by field, loading them into the
 * record table and reading them back through the accessors. Payloads refer to other records by
 * tag, whereas accessors take zero-based table positions. A triangle reaches its vertices in two
 * steps: its corners are positions in the triangle record's own list, and that list holds the ids
 * returned. A count that the payload cannot hold leaves the record undecoded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/util/null_id.h"
#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_record_table.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class CgmMeshRecords : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

TEST_F(CgmMeshRecords, BodyVertexSetGroupAndTriangles)
{
    CgmStreamWriter writer;
    // The box starts after the leading 7, with its lowest corner first and its highest second.
    writer.addRecord(400, 1, CgmPayloadWriter().refs({2, 3, 4}).float64s({7, -1, -2, -3, 1, 2, 3}));
    CgmPayloadWriter vertices;
    // The 99 between the three ids and the coordinates belongs to neither; reading it as a
    // coordinate would shift all the floats.
    vertices.refs({}).int32(3).int32(11).int32(12).int32(13).int32(99);
    for (float c : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.5f, 0.f})
        vertices.float32(c);
    vertices.float64s({0, 0, 0, 0, 0, 0});
    writer.addRecord(420, 2, vertices);
    CgmPayloadWriter group;
    // Each of the two entries is an index followed by a flag byte. 0xFF has to come back as 255
    // and not -1.
    group.refs({}).byte(1).int32(2).int32(3).byte(7).int32(1).byte(0xFF).float64s({0, 0, 0, 0, 0, 0});
    writer.addRecord(401, 3, group);
    CgmPayloadWriter triangles;
    triangles.refs({}).byte(1).byte(2).byte(3).byte(4).byte(5);
    // The list has three entries, each an index and a byte: 3, 1, 2. After it come the triangle
    // count and six words per triangle, of which the first three are the corners.
    triangles.int32(3).int32(3).byte(0).int32(1).byte(0).int32(2).byte(0);
    triangles.int32(2);
    for (int32_t w : {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        triangles.int32(w);
    writer.addRecord(404, 4, triangles);
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(getCgmBodyCount(), 1);
    const int32_t body = getCgmBodyRecord(0);
    double box[6] = {};
    EXPECT_EQ(getCgmBodyBox(body, box), 0);
    EXPECT_EQ(box[0], -1.0);
    EXPECT_EQ(box[5], 3.0);
    EXPECT_EQ(getMeshRecordType(1), 420);
    EXPECT_EQ(getMeshRecordType(2), 401);
    EXPECT_EQ(getMeshRecordType(3), 404);
    EXPECT_EQ(getMeshRecordType(body), kNullId);

    EXPECT_EQ(getMeshVertexSetCount(1), 3);
    float point[3] = {};
    // Points count from 1, so 3 is the last one, and 0 and 4 fail.
    EXPECT_EQ(getMeshVertexSetPoint(1, 3, point), 0);
    EXPECT_EQ(point[1], 1.5f);
    EXPECT_EQ(getMeshVertexSetPoint(1, 0, point), kNullId);
    EXPECT_EQ(getMeshVertexSetPoint(1, 4, point), kNullId);
    std::vector<int32_t> ids;
    EXPECT_EQ(copyMeshVertexSetIds(1, ids), 3);
    EXPECT_EQ(ids, (std::vector<int32_t>{11, 12, 13}));
    std::vector<float> coordinates;
    EXPECT_EQ(copyMeshVertexSetCoordinates(1, coordinates), 3);
    EXPECT_EQ(coordinates.size(), 9u);

    std::vector<int32_t> indices;
    EXPECT_EQ(copyMeshVertexGroupIndices(2, indices), 2);
    EXPECT_EQ(indices, (std::vector<int32_t>{3, 1}));
    std::vector<int16_t> flags;
    EXPECT_EQ(copyMeshVertexGroupFlags(2, flags), 2);
    EXPECT_EQ(flags, (std::vector<int16_t>{7, 255}));

    EXPECT_EQ(getMeshTriangleSetCount(3), 2);
    std::vector<int32_t> corners;
    EXPECT_EQ(copyMeshTriangleCorners(3, corners), 2);
    EXPECT_EQ(corners, (std::vector<int32_t>{1, 2, 3, 0, 0, 0}));
    int32_t triangle[3] = {};
    // Triangles count from 0, but corners count from 1: corners 1, 2, 3 pick 3, 1, 2 from the
    // list. Corner 0 gives id 0 and is no failure.
    EXPECT_EQ(getMeshTriangleVertexIds(3, 0, triangle), 0);
    EXPECT_EQ(std::vector<int32_t>(triangle, triangle + 3), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(getMeshTriangleVertexIds(3, 1, triangle), 0);
    EXPECT_EQ(std::vector<int32_t>(triangle, triangle + 3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(getMeshTriangleVertexIds(3, 2, triangle), kNullId);
}

TEST_F(CgmMeshRecords, CountsBeyondThePayload)
{
    CgmStreamWriter writer;
    // A vertex takes 4 bytes of id and 12 of coordinates, so 2^28 of them need 2^32 bytes. In 32
    // bits that size would wrap to 0 and seem to fit.
    writer.addRecord(420, 1, CgmPayloadWriter().refs({}).int32(1 << 28).int32(0));
    writer.addRecord(420, 2, CgmPayloadWriter().refs({}).int32(-1));
    writer.addRecord(401, 3, CgmPayloadWriter().refs({}).byte(0).int32(INT32_MAX));
    writer.addRecord(404, 4, CgmPayloadWriter().refs({}).int32(0).byte(0).int32(0).int32(INT32_MAX));
    // A triangle corner that names no entry of its list.
    CgmPayloadWriter triangles;
    // The list holds a single entry, 5, so the triangle's second corner, 2, points past its end.
    triangles.refs({}).int32(0).byte(0).int32(1).int32(5).byte(0).int32(1);
    for (int32_t w : {1, 2, 0, 0, 0, 0})
        triangles.int32(w);
    writer.addRecord(404, 5, triangles);
    cv5test::loadCgmRecordTable(writer);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(getCgmRecord(i)->decoded, nullptr) << i;
    int32_t triangle[3] = {-1, -1, -1};
    EXPECT_EQ(getMeshTriangleVertexIds(4, 0, triangle), kNullId);
    // Corner 1 could be resolved, but nothing is written unless the whole triangle can be.
    EXPECT_EQ(triangle[0], -1);
}

TEST_F(CgmMeshRecords, AxisSystemVectors)
{
    CgmStreamWriter writer;
    // These 97 records come first, so the axis systems take positions 97 to 99.
    for (int32_t tag = 1; tag <= 97; ++tag)
        writer.addRecord(10, tag, CgmPayloadWriter().refs({}).float64s({0, 0, 0}));
    for (int32_t k = 0; k < 3; ++k) {
        cv5test::CgmAxisSystemFixture axis;
        axis.tag = k + 1;
        axis.ownerTags = {k + 1};
        // Only the origin's z tells the three systems apart. The axes are distinct unit vectors,
        // so swapped getters would show.
        axis.origin = {1, 2, double(k)};
        axis.xAxis = {0, 1, 0};
        axis.yAxis = {0, 0, 1};
        axis.zAxis = {1, 0, 0};
        writer.addAxisSystem(axis);
    }
    cv5test::loadCgmRecordTable(writer);
    ASSERT_EQ(getCgmRecordCount(), 100);
    EXPECT_EQ(getCgmAxisSystemRecord(1), 98);
    double v[3] = {};
    // The array is reused, and each component checked held another value before its call, so a
    // getter that wrote nothing would be noticed.
    EXPECT_EQ(getAxisSystemOrigin(98, v), 0);
    EXPECT_EQ(v[2], 1.0);
    EXPECT_EQ(getAxisSystemXAxis(98, v), 0);
    EXPECT_EQ(v[1], 1.0);
    EXPECT_EQ(getAxisSystemYAxis(98, v), 0);
    EXPECT_EQ(v[2], 1.0);
    EXPECT_EQ(getAxisSystemZAxis(98, v), 0);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(getAxisSystemOrigin(0, v), kNullId);
    EXPECT_EQ(getCgmRecord(1)->flag, 1);
}

}  // namespace
