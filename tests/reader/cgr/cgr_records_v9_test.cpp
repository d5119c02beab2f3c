/*
 * Checks the records of codes 9, 10 and 11, which lie in a flat document without a container.
 * CgrRecordWriter writes them, readFlat puts them into such a document and reads it, and the tests
 * compare the bodies, items and headers that result. Code 10 has two body layouts: the writer is
 * told which one to use, while the reader finds out from the document's version, so the two must
 * be chosen together. A body of another size often follows the records under test and shows that
 * the reader stopped at the right byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/cgr_documents.h"

using namespace cv5test;

namespace {

// With the default of 5 vertices the indices, up to 4, all name a vertex. The tests that pass 3
// look only at the vertex count of such a body.
CgrOlderBodySpec sampleBody(size_t vertexCount = 5)
{
    CgrOlderBodySpec body;
    for (size_t k = 0; k < vertexCount; ++k)
        body.vertices.push_back({static_cast<float>(k), -1.0f, 2.5f});
    CgrFaceSpec face;
    face.triangles = {0, 1, 2, 2, 3, 4};
    face.stripLengths = {3};
    face.stripIndices = {4, 3, 2};
    // The second fan has length 0 and adds no index, so three fan indices are enough: 3 + 0 = 3.
    // An empty fan must not disturb the values read after it.
    face.fanLengths = {3, 0};
    face.fanIndices = {0, 2, 4};
    face.color = {100, 110, 120, 130};
    body.faces = {face};
    body.edges = {CgrEdgeSpec{3, {Xyz{1, 1, 1}, Xyz{2, 2, 2}, Xyz{3, 3, 3}}, 0}};
    body.points = {CgrPointSpec{5, Xyz{6, 7, 8}}};
    return body;
}

// The version goes into the document's bytes, not to the constructor, so the reader has to take it
// from the data. The result is optional, as some callers may need just the document.
std::unique_ptr<CC5CgrDocument> readFlat(const std::vector<uint8_t>& records, int code, bool big, int version,
                                         int mode, int* result = nullptr)
{
    const std::vector<uint8_t> bytes = flatCgrDocument(code, big, version, records);
    auto document = std::make_unique<CC5CgrDocument>(bytes.data(), static_cast<uint32_t>(bytes.size()), code,
                                                     big ? 0 : 1);
    const int r = document->read(mode);
    if (result)
        *result = r;
    return document;
}

TEST(CgrRecordsV9, PartBodiesOfEveryLayout)
{
    struct Case {
        int code;
        int version;  // release 10: 56 is the compact layout
        bool compact;
    };
    // Only version 56 is expected to select the compact layout; 250 and 230 share the ordinary one
    // with codes 9 and 11, whose version is left at 0.
    for (const Case& c : {Case{9, 0, false}, Case{10, 250, false}, Case{10, 230, false}, Case{10, 56, true},
                          Case{11, 0, false}}) {
        for (int mode : {0, 1}) {
            for (bool big : {false, true}) {
                CgrRecordWriter w(big, c.code);
                w.oldestPartBody(sampleBody(), c.code, mode, c.compact);
                w.oldestPartBody(sampleBody(3), c.code, mode, c.compact);
                int result = 0;
                const auto document = readFlat(w.bytes, c.code, big, c.version, mode, &result);
                SCOPED_TRACE("code " + std::to_string(c.code) + " version " + std::to_string(c.version) + " mode " +
                             std::to_string(mode) + (big ? " big" : " little"));
                // This checks the layout the reader chose before anything is read out of the
                // bodies; with the wrong one the checks below would compare misplaced bytes.
                EXPECT_EQ(document->hasCompactLayout(), c.compact ? 1 : 0);
                ASSERT_EQ(result, 1);
                ASSERT_EQ(document->getPartBodyCount(), 2);
                const CC5CgrPartBody& b = *document->getPartBody(0);
                ASSERT_EQ(b.storedVertexCount(), 5u);
                EXPECT_EQ(b.getVertex(4)[0], 4.0f);
                ASSERT_EQ(b.storedFaceCount(), 1u);
                EXPECT_EQ(b.getFace(0)->triangleIndices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 4}));
                EXPECT_EQ(b.getFace(0)->stripIndices, (std::vector<uint32_t>{4, 3, 2}));
                EXPECT_EQ(b.getFace(0)->fanIndices, (std::vector<uint32_t>{0, 2, 4}));
                EXPECT_EQ(b.getFace(0)->getColor()[2], 120);
                // The compact layout yields no face id, so it stays at -1; the others give back
                // 66.
                EXPECT_EQ(b.getFace(0)->getFaceId(), c.compact ? -1 : 66);
                ASSERT_EQ(b.storedEdgeCount(), 1u);
                EXPECT_EQ(b.getEdge(0)->getPointCount(), 3);
                // A whole file gives neither edge colours nor points, although the edge itself and
                // its three points are read in both modes.
                EXPECT_EQ(b.getEdge(0)->getColor()[0], mode == 0 ? 80 : -1);
                EXPECT_EQ(b.storedPointCount(), mode == 0 ? 1u : 0u);
                EXPECT_EQ(document->getPartBody(1)->storedVertexCount(), 3u);
                EXPECT_EQ(document->getHeaderCount(), 0);  // part-body headers are released
            }
        }
    }
}

// An empty compact body keeps its place in the list, so the sample body is at index 1. An ordinary
// empty body of code 9 or 13 is released instead and takes no index.
TEST(CgrRecordsV9, CompactBodiesWithoutVerticesStillCount)
{
    CgrOlderBodySpec empty;
    CgrRecordWriter w(false, 10);
    w.oldestPartBody(empty, 10, 0, true);
    w.oldestPartBody(sampleBody(), 10, 0, true);
    int result = 0;
    const auto document = readFlat(w.bytes, 10, false, 56, 0, &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(document->getPartBodyCount(), 2);
    EXPECT_EQ(document->getPartBody(0)->storedVertexCount(), 0u);
    EXPECT_EQ(document->getPartBody(1)->storedVertexCount(), 5u);
}

TEST(CgrRecordsV9, CountedMovesAndPassedBytes)
{
    struct Case {
        const char* name;
        char tag;
        int32_t n;
        size_t filler;
        int result;
    };
    // 's' skips n - 3, so 10 needs 7 bytes of filler and 3 needs none. 'q' skips -1 - n - 4: -6
    // gives -1 + 6 - 4 = 1 and -5 gives 0. 't' with 1000000 would go 999997 bytes on, past the
    // end, and fails the read.
    const std::vector<Case> cases = {
        {"'s' with 3 skips nothing", 's', 3, 0, 1},
        {"'s' with 10 skips 7", 's', 10, 7, 1},
        {"'q' with -6 skips 1", 'q', -6, 1, 1},
        {"'q' with -5 skips nothing", 'q', -5, 0, 1},
        {"'t' beyond the data", 't', 1000000, 0, -1},
    };
    for (const Case& c : cases) {
        CgrRecordWriter w(false, 9);
        w.u8(0x7E);  // no record: passed over
        w.olderMove(c.tag, c.n, c.filler);
        // Found only if both the stray byte and the move were passed over correctly.
        w.oldestPartBody(sampleBody(3), 9, 0, false);
        int result = 0;
        const auto document = readFlat(w.bytes, 9, false, 0, 0, &result);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(document->getPartBodyCount(), c.result == 1 ? 1 : 0);
    }
}

}  // namespace

namespace {

TEST(CgrRecordsV9, KindBytesZeroEndTheBodyAndItemsOfOpenBodies)
{
    CgrRecordWriter::OpenItem point;
    point.points = {Xyz{7, 8, 9}};
    point.color = {60, 61, 62, 63};
    CgrRecordWriter::OpenItem face;
    face.kind = 'P';
    // Four vertices and two triangles that share the edge from 0 to 2; in an item the vertices of
    // a face are given as its points.
    face.points = {Xyz{0, 0, 0}, Xyz{1, 0, 0}, Xyz{0, 1, 0}, Xyz{0, 0, 1}};
    face.triangles = {0, 1, 2, 0, 2, 3};
    face.color = {31, 32, 33, 34};
    CgrRecordWriter::OpenItem values;
    values.kind = 'V';
    CgrRecordWriter::OpenItem toTheEnd;
    toTheEnd.kind = 'U';
    CgrRecordWriter::OpenItem unknown;
    unknown.kind = 'Z';  // reads nothing more
    for (int code : {9, 10, 11}) {
        for (bool big : {false, true}) {
            CgrRecordWriter w(big, code);
            CgrOlderBodySpec ended = sampleBody();
            // Codes 9 and 10 end the body at its zero kind bytes, so the edge of the sample is not
            // there; code 11 reads on and keeps its one edge.
            ended.endAfterZeroKinds = code != 11;  // no edges and no points are read
            w.oldestPartBody(ended, code, 0, false);
            // The order matters. 'U' comes first, so the point after it is found only if 'U' stops
            // at the end of its own record, and 'Z' comes last, so the part body below is found
            // only if nothing more is read for it.
            for (const auto& item : {toTheEnd, point, face, values, unknown})
                w.oldestItem(item);
            w.oldestPartBody(sampleBody(3), code, 0, false);
            int result = 0;
            const auto document = readFlat(w.bytes, code, big, 250, 0, &result);
            SCOPED_TRACE(std::to_string(code) + (big ? " big" : " little"));
            ASSERT_EQ(result, 1);
            // Two part bodies, with the bodies of the point and the face between them; the other
            // three items give no body.
            ASSERT_EQ(document->getPartBodyCount(), 4);
            EXPECT_EQ(document->getPartBody(0)->storedVertexCount(), 5u);
            EXPECT_EQ(document->getPartBody(0)->storedEdgeCount(), code == 11 ? 1u : 0u);
            const CC5CgrPartBody& pointBody = *document->getPartBody(1);
            EXPECT_EQ(pointBody.bodyKind, 1);
            EXPECT_EQ(pointBody.getPoint(0)->getXyz()[1], 8.0f);
            EXPECT_EQ(pointBody.getPoint(0)->getColor()[0], 60);
            const CC5CgrPartBody& faceBody = *document->getPartBody(2);
            EXPECT_EQ(faceBody.bodyKind, 1);
            ASSERT_EQ(faceBody.storedVertexCount(), 4u);
            EXPECT_EQ(faceBody.getVertex(3)[2], 1.0f);
            ASSERT_EQ(faceBody.storedFaceCount(), 1u);
            EXPECT_EQ(faceBody.getFace(0)->triangleIndices, face.triangles);
            EXPECT_EQ(faceBody.getFace(0)->getColor()[3], 34);
            EXPECT_EQ(document->getPartBody(3)->storedVertexCount(), 3u);
            ASSERT_EQ(document->getItemCount(), 2);
            EXPECT_EQ(document->getItem(0)->itemFloats[9], 9.0f);
            EXPECT_EQ(document->getItem(0)->getHeader()->idC, 99);
            EXPECT_EQ(document->getItem(1)->getHeader()->idC, 98);
            // The values are signed and expected in this same order for big-endian and
            // little-endian data, so the byte order of the stream must not reverse them again.
            const std::array<int, 4> reversed = {-4, 3, -2, 1};
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(document->getItem(1)->itemBytes[k], reversed[static_cast<size_t>(k)]);
        }
    }
}

}  // namespace
