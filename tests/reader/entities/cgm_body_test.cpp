#include <gtest/gtest.h>

#include <memory>

#include "reader/entities/c5_cgm_body.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// A body object and its triangle and vertex sets.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class CgmBody : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// A body object (tag 1) over a vertex set (2), a vertex group (3) and a
// triangle set (4) of one triangle.
void loadBodyObject()
{
    CgmStreamWriter writer;
    writer.addRecord(400, 1, CgmPayloadWriter().refs({2, 3, 4}).float64s({7, -1, -2, -3, 1, 2, 3}));
    CgmPayloadWriter vertices;
    vertices.refs({}).int32(3).int32(11).int32(12).int32(13).int32(99);
    for (float c : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f})
        vertices.float32(c);
    vertices.float64s({0, 0, 0, 0, 0, 0});
    writer.addRecord(420, 2, vertices);
    writer.addRecord(401, 3, CgmPayloadWriter().refs({}).byte(1).int32(1).byte(1).float64s({0, 0, 0, 0, 0, 0}));
    CgmPayloadWriter triangles;
    triangles.refs({}).byte(1).byte(2).byte(3).byte(4).byte(5);
    triangles.int32(3).int32(3).byte(0).int32(1).byte(0).int32(2).byte(0);
    triangles.int32(1);
    for (int32_t w : {1, 2, 3, 0, 0, 0})
        triangles.int32(w);
    writer.addRecord(404, 4, triangles);
    cv5test::loadCgmRecordTable(writer);
}

TEST_F(CgmBody, TrianglesAndVerticesTakeTheShowStateOfTheirBodyObject)
{
    loadBodyObject();
    const struct {
        int member;
        int type;
    } children[] = {{0, kEntityMeshVertexSet}, {2, kEntityMeshTriangleSet}};
    for (int state : {0, 1, -1}) {
        CC5CgmBody body(0, nullptr);
        body.setShowState(state);
        for (const auto& c : children) {
            std::unique_ptr<CC5Entity> child(body.getChild(c.member));
            ASSERT_TRUE(child) << c.member;
            EXPECT_EQ(child->getType(), c.type);
            EXPECT_EQ(child->getParent(), &body);
            EXPECT_EQ(child->getShowState(), state) << "member " << c.member;
        }
        EXPECT_EQ(body.getChild(1), nullptr) << "a vertex group is no child";
    }
}

}  // namespace
