/*
 * Checks the records of codes 12 and 13 in both byte orders and in both read modes, part container
 * and whole file. CgrRecordWriter writes the bytes, readOlder wraps them in a container and reads
 * them into a document, and the tests then look at its bodies, items and headers. Writer,
 * container and document must agree on byte order and code, or the bytes are read as something
 * else. One test also covers code 9, whose records go into a flat document and not through
 * readOlder.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/cgr_documents.h"

using namespace cv5test;

namespace {

// A document of release 12 ("SceneGraph") or 13 ("MainDataStream") read in the mode.
std::unique_ptr<CC5CgrDocument> readOlder(const std::vector<uint8_t>& records, int code, bool big, int mode,
                                          int* result = nullptr)
{
    CgrContainerSpec spec;
    spec.bigEndian = big;
    // The last byte differs between the codes, 0 for 12 and 28 for 13. It has four bytes before it
    // in the big-endian form and one in the little-endian form.
    spec.describe = big ? std::vector<uint8_t>{0, 0, 0, 0, static_cast<uint8_t>(code == 12 ? 0 : 28)}
                        : std::vector<uint8_t>{1, static_cast<uint8_t>(code == 12 ? 0 : 28)};
    // The code also decides which stream of the container gets the records; the other one keeps
    // its default.
    if (code == 12)
        spec.sceneGraph = records;
    else
        spec.records = records;
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    // The last argument is 1 for little-endian data, so its sense is the opposite of bigEndian in
    // the container.
    auto document = std::make_unique<CC5CgrDocument>(bytes.data(), static_cast<uint32_t>(bytes.size()), code,
                                                     big ? 0 : 1);
    const int r = document->read(mode);
    // A caller that passes no result notices a failed read only by the bodies it then counts.
    if (result)
        *result = r;
    return document;
}

// The vertex count can be chosen, but the faces keep their indices up to 5. Bodies with fewer than
// 6 vertices therefore serve only for checks of counts, edges and points, not of what a face
// draws.
CgrOlderBodySpec sampleBody(int edgeModeByte, size_t vertexCount = 6)
{
    CgrOlderBodySpec body;
    for (size_t k = 0; k < vertexCount; ++k)
        body.vertices.push_back({static_cast<float>(k), 1.5f, -2.0f});
    // The lengths have to add up to the number of indices: one strip of 4 with four indices, one
    // fan of 3 with three.
    CgrFaceSpec face;
    face.triangles = {0, 1, 2, 3, 4, 5};
    face.stripLengths = {4};
    face.stripIndices = {5, 4, 3, 2};
    face.fanLengths = {3};
    face.fanIndices = {1, 2, 3};
    face.color = {120, 130, 140, 150};
    body.faces = {face, face};
    // The second face differs from the first in its colour alone, which shows that each face gets
    // its own.
    body.faces[1].color = {1, 2, 3, 4};
    body.edgeModeByte = edgeModeByte;
    body.edges = {CgrEdgeSpec{3, {Xyz{1, 2, 3}, Xyz{4, 5, 6}}, 0}};
    body.points = {CgrPointSpec{7, Xyz{8, 9, 10}}};
    body.morePoints = {CgrPointSpec{3, Xyz{0, 0, 1}}, CgrPointSpec{3, Xyz{0, 1, 0}}};
    return body;
}

TEST(CgrRecordsV12, PartBodiesThroughBothRoads)
{
    struct Case {
        int mode;          // 0 part container, 1 whole file
        int edgeModeByte;  // the edge mode is this byte, + 2 in a whole file
        size_t edges;
        size_t points;
        bool edgeColours;
    };
    // Byte 0 in a whole file gives edge mode 0 + 2 = 2, the same as byte 2 in a part container,
    // and both expect a coloured edge. Byte 1 gives 3, the same as byte 3, and both expect an edge
    // without colour.
    for (const Case& c : {Case{0, 2, 1, 3, true}, Case{0, 3, 2, 3, false}, Case{1, 0, 1, 0, true},
                          Case{1, 1, 1, 0, false}}) {
        for (int code : {12, 13}) {
            for (bool big : {false, true}) {
                CgrRecordWriter w(big, code);
                w.olderPartBody(sampleBody(c.edgeModeByte), c.mode);
                // The second body has another vertex count, so finding 3 vertices at index 1
                // proves that the reader consumed the first body exactly.
                w.olderPartBody(sampleBody(c.edgeModeByte, 3), c.mode);
                int result = 0;
                const auto document = readOlder(w.bytes, code, big, c.mode, &result);
                SCOPED_TRACE("mode " + std::to_string(c.mode) + " edge byte " + std::to_string(c.edgeModeByte) +
                             " code " + std::to_string(code) + (big ? " big" : " little"));
                ASSERT_EQ(result, 1);
                ASSERT_EQ(document->getPartBodyCount(), 2);
                const CC5CgrPartBody& b = *document->getPartBody(0);
                ASSERT_EQ(b.storedVertexCount(), 6u);
                EXPECT_EQ(b.getVertex(5)[0], 5.0f);
                ASSERT_EQ(b.storedFaceCount(), 2u);
                EXPECT_EQ(b.getFace(0)->triangleIndices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
                EXPECT_EQ(b.getFace(0)->stripIndices, (std::vector<uint32_t>{5, 4, 3, 2}));
                EXPECT_EQ(b.getFace(0)->fanIndices, (std::vector<uint32_t>{1, 2, 3}));
                EXPECT_EQ(b.getFace(0)->getFaceId(), 77);
                EXPECT_EQ(b.getFace(0)->getColor()[0], 120);
                EXPECT_EQ(b.getFace(1)->getColor()[3], 4);
                EXPECT_EQ(b.storedEdgeCount(), c.edges);
                EXPECT_EQ(b.getEdge(0)->getPointCount(), 2);
                // 70 is the red that a coloured edge comes back with; -1 stands for an edge
                // without colour.
                EXPECT_EQ(b.getEdge(0)->getColor()[0], c.edgeColours ? 70 : -1);
                // In a part container the one entry of points and the two of morePoints add up to
                // 3; a whole file yields none.
                EXPECT_EQ(b.storedPointCount(), c.points);
                if (c.points) {
                    EXPECT_EQ(b.getPoint(0)->pointKind, 7);
                }
                EXPECT_EQ(document->getPartBody(1)->storedVertexCount(), 3u);
                EXPECT_EQ(document->getHeaderCount(), 2);
            }
        }
    }
}

TEST(CgrRecordsV12, PlainVerticesWidenIndicesEarly)
{
    // 3 * 21846 is 65538, while 3 * 21845 would be 65535, so this is the smallest count past the
    // limit. The body is read with and without plain vertices, and both must give back the same
    // indices; a reader that took the wrong index width would return other numbers.
    for (bool plain : {true, false}) {
        CgrOlderBodySpec body = sampleBody(2, 21846);  // 3 n > 65535 while n <= 65535
        body.plainVertices = plain;
        body.faces[0].triangles = {0, 21845, 300};
        body.faces.resize(1);
        CgrRecordWriter w(false, 13);
        w.olderPartBody(body, 0);
        const auto document = readOlder(w.bytes, 13, false, 0);
        ASSERT_EQ(document->getPartBodyCount(), 1) << plain;
        EXPECT_EQ(document->getPartBody(0)->getFace(0)->triangleIndices, (std::vector<uint32_t>{0, 21845, 300}));
    }
}

TEST(CgrRecordsV12, MovesOfTheCountedRecords)
{
    struct Case {
        const char* name;
        char tag;
        int32_t n;
        size_t filler;
        int result;
    };
    // The filler is as long as the skip: 'a' with 8 skips 8 - 3 = 5, 't' with 13 skips 10, and 'q'
    // with -10 skips -1 + 10 - 4 = 5. A count of 0 is a special case for 's' and 't', which then
    // stay in place, but not for 'a', which moves by 0 - 3.
    const std::vector<Case> cases = {
        {"'a' with 0 moves back 3", 'a', 0, 0, 1},
        {"'a' skips n - 3", 'a', 8, 5, 1},
        {"'s' with 0 skips nothing", 's', 0, 0, 1},
        {"'t' with 0 skips nothing", 't', 0, 0, 1},
        {"'t' skips n - 3", 't', 13, 10, 1},
        {"'q' with -1 skips nothing", 'q', -1, 0, 1},
        {"'q' skips -1 - n - 4", 'q', -10, 5, 1},
        {"'s' back onto its tag", 's', -3, 0, -1},
        {"'a' back before its tag", 'a', -20, 0, -1},
        {"'q' beyond the data", 'q', -100000, 0, -1},
    };
    for (const Case& c : cases) {
        CgrRecordWriter w(false, 13);
        w.olderMove(c.tag, c.n, c.filler);
        // The body after the move shows where the reader landed. It is found after a good move and
        // never reached after a failed one, hence the count of 1 or 0 below.
        w.olderPartBody(sampleBody(2, 3), 0);
        int result = 0;
        const auto document = readOlder(w.bytes, 13, false, 0, &result);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(document->getPartBodyCount(), c.result == 1 ? 1 : 0);
    }
}

TEST(CgrRecordsV12, EmptyBodiesAreReleasedAndOpenPointsKept)
{
    CgrRecordWriter w(true, 13);
    w.olderPartBody(CgrOlderBodySpec{}, 0);  // nothing in it: released, header kept
    w.olderItems({CgrPointSpec{2, Xyz{1, 2, 3}}, CgrPointSpec{4, Xyz{4, 5, 6}}}, {{1, -2, 3, -4}});
    w.olderPartBody(sampleBody(2, 3), 0);
    int result = 0;
    const auto document = readOlder(w.bytes, 13, true, 0, &result);
    ASSERT_EQ(result, 1);
    // Each of the two open points becomes a body of its own, and the last part body makes the
    // third; the empty one takes no index.
    ASSERT_EQ(document->getPartBodyCount(), 3);
    EXPECT_EQ(document->getPartBody(0)->bodyKind, 1);
    EXPECT_EQ(document->getPartBody(1)->getPoint(0)->getXyz()[2], 6.0f);
    EXPECT_EQ(document->getPartBody(1)->getPoint(0)->getColor()[1], 91);
    EXPECT_EQ(document->getPartBody(2)->storedVertexCount(), 3u);
    // Both headers belong to part bodies, the released one and the last one; the items add none to
    // the list.
    EXPECT_EQ(document->getHeaderCount(), 2);
    ASSERT_EQ(document->getItemCount(), 1);
    const CC5CgrItemRecord& values = *document->getItem(0);
    EXPECT_EQ(values.itemFloats[4], 4.0f);
    EXPECT_EQ(values.getHeader()->idC, 97);
    // The four values were written as 1, -2, 3, -4 and come back last first, with their signs:
    // slot 0 holds -4 and slot 3 holds 1.
    const std::array<int, 4> reversed = {-4, 3, -2, 1};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(values.itemBytes[k], reversed[static_cast<size_t>(k)]);
}

}  // namespace

namespace {

TEST(CgrRecordsV12, TransformsReferencesOpenEdgesAndPlacements)
{
    CgrRecordWriter w(false, 13);
    w.olderBeginB();
    w.marker(0);
    w.reference(0);  // no reference yet: the next body becomes one
    w.olderPartBody(sampleBody(2, 3), 0);
    w.olderBeginB();
    w.transform({1, 0, 0, 8, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1);
    // By now the body with 3 vertices is reference 0, so the same call that made a reference above
    // places an instance here.
    w.reference(0);
    w.olderOpenEdges({{Xyz{1, 0, 0}, Xyz{2, 0, 0}}}, {CgrPointSpec{4, Xyz{3, 3, 3}}});
    w.olderPlacement();
    w.olderPartBody(sampleBody(2, 4), 0);
    int result = 0;
    const auto document = readOlder(w.bytes, 13, false, 0, &result);
    ASSERT_EQ(result, 1);
    // Indices 0 to 2 follow the order of the records: the reference, the open edges, the body with
    // 4 vertices. The placement gives a header but no body.
    ASSERT_EQ(document->getPartBodyCount(), 4);  // the instance follows the others
    EXPECT_EQ(document->getPartBody(1)->bodyKind, 1);
    EXPECT_EQ(document->getPartBody(1)->getEdge(0)->getColor()[0], 17);
    EXPECT_EQ(document->getPartBody(1)->getPoint(0)->pointKind, 4);
    EXPECT_EQ(document->getPartBody(2)->storedVertexCount(), 4u);
    const CC5CgrPartBody* instance = document->getPartBody(3);
    EXPECT_EQ(instance->getIsInstance(), 1);
    float t[16];
    instance->getTransform(t);
    EXPECT_EQ(t[3], 8.0f);
    EXPECT_EQ(document->getHeaderCount(), 5);  // two 'b', two 'g' and the 'p'
}

}  // namespace

namespace {

// An empty body sends the reader to the end its complemented length names:
// that end must lie after the record's tag in both older families.
TEST(CgrRecordsOlder, EmptyBodiesJumpByTheirLength)
{
    struct Case {
        const char* name;
        std::optional<int32_t> length;  // none: the record's own end
        int result;
    };
    // The complement turns a positive length into a move back and a negative one into a move
    // forward: 1 becomes -2, 20 becomes -21 and -100000 becomes 99999, far past the end of these
    // short streams.
    const std::vector<Case> cases = {
        {"to the record end", std::nullopt, 1},
        {"back onto the tag", 1, -1},
        {"back before the tag", 20, -1},
        {"beyond the data", -100000, -1},
    };
    for (int code : {9, 13}) {
        for (const Case& c : cases) {
            CgrOlderBodySpec empty;
            empty.lengthOverride = c.length;
            CgrRecordWriter w(false, code);
            int result = 0;
            std::unique_ptr<CC5CgrDocument> document;
            // Code 9 has its own body layout and no container, so its document is built here; code
            // 13 takes the usual way through readOlder.
            if (code == 9) {
                w.oldestPartBody(empty, code, 0, false);
                w.oldestPartBody(sampleBody(2, 3), code, 0, false);
                const std::vector<uint8_t> bytes = flatCgrDocument(code, false, 0, w.bytes);
                document = std::make_unique<CC5CgrDocument>(bytes.data(), static_cast<uint32_t>(bytes.size()), code, 1);
                result = document->read(0);
            } else {
                w.olderPartBody(empty, 0);
                w.olderPartBody(sampleBody(2, 3), 0);
                document = readOlder(w.bytes, code, false, 0, &result);
            }
            SCOPED_TRACE(std::to_string(code) + " " + c.name);
            EXPECT_EQ(result, c.result);
            // The empty body never counts. A good jump leads to the sample body, which gives 1; a
            // failed one ends the read before it, which gives 0.
            EXPECT_EQ(document->getPartBodyCount(), c.result == 1 ? 1 : 0);
        }
    }
}

// The bytes of a part's container read as a whole file: edge mode m + 2 and no
// points, the further edges read alike.
TEST(CgrRecordsV12, OneBodyInBothModes)
{
    CgrOlderBodySpec body = sampleBody(1, 3);
    body.points = {CgrPointSpec{7, Xyz{8, 9, 10}}};
    body.morePoints.clear();
    for (bool big : {false, true}) {
        CgrRecordWriter w(big, 13);
        // Written once, outside the loop over the modes, because the point is to read identical
        // bytes both ways. Edge mode byte 1 then means 1 in a part container and 3 in a whole
        // file.
        w.olderPartBody(body, 0);
        for (int mode : {0, 1}) {
            int result = 0;
            const auto document = readOlder(w.bytes, 13, big, mode, &result);
            SCOPED_TRACE("mode " + std::to_string(mode) + (big ? " big" : " little"));
            ASSERT_EQ(result, 1);
            ASSERT_EQ(document->getPartBodyCount(), 1);
            const CC5CgrPartBody& b = *document->getPartBody(0);
            EXPECT_EQ(b.storedVertexCount(), 3u);
            EXPECT_EQ(b.storedFaceCount(), 2u);
            // Both modes have to find the listed edge and one further edge, the one with id 34.
            ASSERT_EQ(b.storedEdgeCount(), 2u);
            EXPECT_EQ(b.getEdge(0)->getPointCount(), 2);
            EXPECT_EQ(b.getEdge(1)->getEdgeId(), 34);
            EXPECT_EQ(b.getEdge(0)->getColor()[0], -1);
            // The point is in the bytes in either mode, but a whole-file read passes it by and
            // still succeeds.
            EXPECT_EQ(b.storedPointCount(), mode == 0 ? 1u : 0u);
        }
    }
}

}  // namespace
