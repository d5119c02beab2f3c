#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "reader/entities/c5_cgm_body.h"
#include "reader/entities/c5_mesh_entities.h"
#include "reader/util/null_id.h"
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

// (vertex index, flag) entries of one vertex group.
using VertexGroup = std::vector<std::pair<int32_t, uint8_t>>;

// A body object (tag 1) over a vertex set (tag 2) of the vertices given (1-based
// in their order) and one vertex group per entry of groups (tags 3, 4, ...),
// with the box (-1, -2, -3) to (1, 2, 3) stored in its record.
void loadFlaggedBody(const std::vector<std::array<float, 3>>& vertices, const std::vector<VertexGroup>& groups)
{
    CgmStreamWriter writer;
    std::vector<int32_t> members = {2};
    for (size_t g = 0; g < groups.size(); ++g)
        members.push_back(3 + static_cast<int32_t>(g));
    writer.addRecord(400, 1, CgmPayloadWriter().refs(members).float64s({7, -1, -2, -3, 1, 2, 3}));
    CgmPayloadWriter set;
    set.refs({}).int32(static_cast<int32_t>(vertices.size()));
    for (size_t v = 0; v < vertices.size(); ++v)
        set.int32(static_cast<int32_t>(20 + v));
    set.int32(0);
    for (const auto& vertex : vertices)
        for (float c : vertex)
            set.float32(c);
    set.float64s({0, 0, 0, 0, 0, 0});
    writer.addRecord(420, 2, set);
    for (size_t g = 0; g < groups.size(); ++g) {
        CgmPayloadWriter group;
        group.refs({}).byte(1).int32(static_cast<int32_t>(groups[g].size()));
        for (const auto& entry : groups[g])
            group.int32(entry.first).byte(entry.second);
        group.float64s({0, 0, 0, 0, 0, 0});
        writer.addRecord(401, 3 + static_cast<int32_t>(g), group);
    }
    cv5test::loadCgmRecordTable(writer);
}

// The vertices flagged 1 in the body's vertex groups, all groups read one
// after the other; a body without groups has none to give.
TEST_F(CgmBody, FlaggedVerticesAreThoseOfFlagOneInEveryGroup)
{
    loadFlaggedBody({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                    {{{1, 1}, {2, 0}, {3, 1}}, {{4, 2}, {5, 1}}});
    CC5CgmBody body(0, nullptr);
    CC5MeshVertexSetEntity vertices(1, &body);
    std::vector<int16_t> flags;
    EXPECT_EQ(vertices.getVertexFlags(flags), 5);
    EXPECT_EQ(flags, (std::vector<int16_t>{1, 0, 1, 2, 1}));
    std::vector<int32_t> ids;
    EXPECT_EQ(vertices.getVertexIds(ids), 5);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    int32_t count = 0;
    std::unique_ptr<int32_t[]> flagged(vertices.getFlaggedVertexIndices(count));
    ASSERT_TRUE(flagged);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<int32_t>(flagged.get(), flagged.get() + count), (std::vector<int32_t>{1, 3, 5}));

    loadFlaggedBody({{0, 0, 0}}, {});
    CC5CgmBody bare(0, nullptr);
    CC5MeshVertexSetEntity bareVertices(1, &bare);
    EXPECT_EQ(bareVertices.getFlaggedVertexIndices(count), nullptr);
    EXPECT_EQ(count, kNullId);
    EXPECT_EQ(bareVertices.getVertexFlags(flags), kNullId);
    EXPECT_TRUE(flags.empty());
}

// The box of a body object spans its flagged vertices only, from the first of
// them (a box that started at the origin would reach it); a body without
// vertex groups takes the box its record stores.
TEST_F(CgmBody, BoundingBoxOfTheFlaggedVertices)
{
    const std::vector<std::array<float, 3>> vertices = {{2, 3, 4}, {100, -100, 100}, {6, 1, 9}, {4, 8, 5}};
    const struct {
        const char* what;
        std::vector<VertexGroup> groups;
        std::array<double, 6> box;
    } cases[] = {
        {"no vertex group", {}, {-1, -2, -3, 1, 2, 3}},
        {"one flagged vertex", {{{3, 1}}}, {6, 1, 9, 6, 1, 9}},
        {"flagged in two groups, one not", {{{1, 1}, {2, 0}, {3, 1}}, {{4, 1}}}, {2, 1, 4, 6, 8, 9}},
        // An index past the vertex set names no vertex and adds no corner.
        {"a flagged index of no vertex", {{{1, 1}, {9, 1}, {4, 1}}}, {2, 3, 4, 4, 8, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadFlaggedBody(vertices, c.groups);
        CC5CgmBody body(0, nullptr);
        double box[6] = {-7, -7, -7, -7, -7, -7};
        body.getBoundingBox(box);
        EXPECT_EQ(std::vector<double>(box, box + 6), std::vector<double>(c.box.begin(), c.box.end()));
    }
}

}  // namespace
