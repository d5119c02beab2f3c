/*
 * Writes part bodies with a record writer, reads the bytes back and compares the result with the
 * specification they came from. The sections of a body follow one another without a way to
 * resynchronise, so many checks look at what comes after the section under test: a wrong length
 * there shows up as wrong data later. The last two tests damage the stream and expect the failure
 * to name the section it happened in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cgr_documents.h"

using namespace cv5test;

namespace {

std::vector<Xyz> rampVertices(size_t n)
{
    std::vector<Xyz> v(n);
    for (size_t k = 0; k < n; ++k)
        v[k] = {static_cast<float>(k), 0.5f, -1.0f};
    return v;
}

const CC5CgrPartBody& onlyBody(const ReadCgr& read)
{
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.document->getPartBodyCount(), 1);
    // The checks above are EXPECTs because ASSERT cannot be used in a function that returns a
    // value. A failed read therefore reaches this point, and the empty static body gives the
    // caller a valid reference. Otherwise the reference points into the document, so the caller
    // has to keep its ReadCgr alive.
    static const CC5CgrPartBody none;
    const CC5CgrPartBody* body = read.document->getPartBody(0);
    return body ? *body : none;
}

TEST(CgrSections, IndexWidthFollowsTheVertexCountInBothOrders)
{
    for (bool big : {false, true}) {
        // The counts lie on both sides of the limits of one and two bytes. The highest index, n -
        // 1, is used in the triangles and the strips, so an index read too narrow or in the wrong
        // byte order cannot compare equal.
        for (uint32_t n : {255u, 256u, 65535u, 65536u}) {
            CgrBodySpec body;
            body.vertices = rampVertices(n);
            CgrFaceSpec face;
            face.triangles = {0, n - 1, n / 2};
            // The empty second strip must stay in the lengths while taking no indices; the three
            // that follow all belong to the first strip.
            face.stripLengths = {3, 0};
            face.stripIndices = {n - 1, 1, 2};
            face.fanLengths = {3};
            face.fanIndices = {n / 3, 0, n - 2};
            face.color = {200, 100, 50, 255};
            body.faces = {face};
            CgrRecordWriter w(big);
            w.partBody(body);
            const ReadCgr read = readCgrRecords(w.bytes, big);
            const CC5CgrPartBody& b = onlyBody(read);
            SCOPED_TRACE(std::to_string(n) + (big ? " big-endian" : " little-endian"));
            // Stops here on a short read, since the next line dereferences the last vertex.
            ASSERT_EQ(b.storedVertexCount(), n);
            EXPECT_EQ(b.getVertex(static_cast<int>(n) - 1)[0], static_cast<float>(n - 1));
            ASSERT_EQ(b.storedFaceCount(), 1u);
            const CC5CgrFace& f = *b.getFace(0);
            EXPECT_EQ(f.triangleIndices, face.triangles);
            EXPECT_EQ(f.stripLengths, face.stripLengths);
            EXPECT_EQ(f.stripIndices, face.stripIndices);
            EXPECT_EQ(f.fanIndices, face.fanIndices);
            EXPECT_EQ(f.getColor()[0], 200);
            EXPECT_EQ(f.getColor()[2], 50);
        }
    }
}

TEST(CgrSections, ContentByteSaysWhichCountsFollow)
{
    struct Case {
        int k;
        int32_t triangles, strips, fans;
    };
    // Three indices make one triangle, so a section that is present counts 1. Only 0x41 and 0x4F
    // bring any counts; 0x3F has low bits set as well but lies below 0x40, and 0x50 lies above
    // 0x4F, and both read as an empty face.
    for (const Case& c : {Case{0x40, 0, 0, 0}, Case{0x4F, 1, 1, 1}, Case{0x41, 1, 0, 0}, Case{0x3F, 0, 0, 0},
                          Case{0x50, 0, 0, 0}}) {
        CgrBodySpec body;
        body.vertices = rampVertices(4);
        CgrFaceSpec first;
        first.contentByte = c.k;
        first.triangles = {0, 1, 2};
        first.stripLengths = {3};
        first.stripIndices = {1, 2, 3};
        first.fanLengths = {3};
        first.fanIndices = {3, 2, 1};
        CgrFaceSpec second;  // must be read in step after the first
        second.contentByte = 0x41;
        second.triangles = {3, 2, 1};
        second.color = {9, 8, 7, 6};
        body.faces = {first, second};
        CgrRecordWriter w(false);
        w.partBody(body);
        const ReadCgr read = readCgrRecords(w.bytes);
        const CC5CgrPartBody& b = onlyBody(read);
        SCOPED_TRACE(c.k);
        ASSERT_EQ(b.storedFaceCount(), 2u);
        EXPECT_EQ(b.getFace(0)->getTriangleCount(), c.triangles);
        EXPECT_EQ(b.getFace(0)->getStripCount(), c.strips);
        EXPECT_EQ(b.getFace(0)->getFanCount(), c.fans);
        EXPECT_EQ(b.getFace(1)->triangleIndices, second.triangles);
        EXPECT_EQ(b.getFace(1)->getColor()[0], 9);
    }
}

TEST(CgrSections, CodedVerticesRepeatAndCompleteTheRunningValues)
{
    for (int mode : {0, 2}) {
        CgrBodySpec body;
        body.vertexMode = mode;
        body.h = 1;  // mode 2 then skips 24 bytes per vertex after the section
        // Codes of vertices 0-3: repeat, z, y and z, all; vertex 4: z (the other six bits ignored).
        body.vertexCodes = {0x1 | (0x2 << 2) | (0x3 << 4) | (0x0 << 6), 0xFE};
        // The running values start at zero, so a repeat as the first code gives (0, 0, 0). Then z
        // = 5 gives (0, 0, 5), y and z give (0, 6, 7), all three give (1, 2, 3), and the last code
        // changes z alone to give (1, 2, 9).
        body.vertices = {Xyz{0, 0, 0}, Xyz{0, 0, 5}, Xyz{0, 6, 7}, Xyz{1, 2, 3}, Xyz{1, 2, 9}};
        CgrFaceSpec face;
        face.contentByte = 0x41;
        face.triangles = {0, 1, 4};
        body.faces = {face};
        CgrRecordWriter w(true);
        w.partBody(body);
        const ReadCgr read = readCgrRecords(w.bytes, true);
        const CC5CgrPartBody& b = onlyBody(read);
        ASSERT_EQ(b.storedVertexCount(), 5u);
        for (int k = 0; k < 5; ++k)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(b.getVertex(k)[c], body.vertices[static_cast<size_t>(k)][static_cast<size_t>(c)]) << mode;
        EXPECT_EQ(b.vertexCodeValue, 9);
        // The face follows the vertex data, so its indices come out right only if the codes, the
        // values and the bytes skipped in mode 2 were all consumed exactly.
        EXPECT_EQ(b.getFace(0)->triangleIndices, face.triangles);
    }
}

TEST(CgrSections, DiscardedFacesAreConsumedButNotKept)
{
    for (int code : {14, 15, 16}) {
        // Discarded faces still have to be stepped over at the index width that the vertex count
        // sets, hence one small count and one above 255.
        for (uint32_t n : {4u, 300u}) {
            CgrBodySpec body;
            body.vertices = rampVertices(n);
            body.vertexMode = 0;
            body.g = 1;  // coded with h = 0 and g = 1: 8 bytes per vertex are skipped
            CgrFaceSpec extra;
            extra.triangles = {0, 1, 2};
            extra.stripLengths = {2};
            extra.stripIndices = {1, 3};
            if (code != 16)  // release 16 consumes the count byte and reads none
                body.discardedFaces = {{0, extra}, {1, extra}};
            CgrFaceSpec kept;
            kept.contentByte = 0x41;
            // Differs from the discarded triangles, so that keeping the wrong face would show.
            kept.triangles = {2, 3, 1};
            body.faces = {kept};
            CgrEdgeSpec refs;
            refs.form = 2;
            refs.references = 5;
            CgrEdgeSpec polyline;
            polyline.points = {Xyz{1, 1, 1}, Xyz{2, 2, 2}};
            body.edges = {refs, polyline};
            body.edgeKind = 4;
            body.points = {CgrPointSpec{6, Xyz{4, 5, 6}}};
            CgrRecordWriter w(false, code);
            w.partBody(body);
            const ReadCgr read = readCgrRecords(w.bytes, false, code);
            const CC5CgrPartBody& b = onlyBody(read);
            SCOPED_TRACE(std::to_string(code) + " " + std::to_string(n));
            ASSERT_EQ(b.storedFaceCount(), 1u);
            EXPECT_EQ(b.getFace(0)->triangleIndices, kept.triangles);
            ASSERT_EQ(b.storedEdgeCount(), 2u);
            // The five references are consumed without becoming points; the polyline after them
            // proves the step.
            EXPECT_EQ(b.getEdge(0)->storedPointCount(), 0u);
            EXPECT_EQ(b.getEdge(1)->getPointCount(), 2);
            EXPECT_EQ(b.getEdge(1)->edgeFlag, 1);
            EXPECT_EQ(b.getEdge(1)->edgeKind, 4);
            ASSERT_EQ(b.storedPointCount(), 1u);
            EXPECT_EQ(b.getPoint(0)->pointKind, 6);
            EXPECT_EQ(b.getPoint(0)->getXyz()[2], 6.0f);
        }
    }
}

TEST(CgrSections, CutSectionsNameTheirSection)
{
    CgrBodySpec body;
    body.vertices = rampVertices(8);
    CgrFaceSpec face;
    face.triangles = {0, 1, 2, 3, 4, 5};
    body.faces = {face};
    CgrRecordWriter w(false);
    w.partBody(body);
    const size_t faceAt = w.bytes.size() - 2 - 8 - 6;  // inside the face's indices
    struct Case {
        size_t cut;
        const char* message;
    };
    // The second cut ends inside the vertices: eight of them at three 4-byte floats take 96 bytes,
    // more than the 60 that are left.
    for (const Case& c : {Case{faceAt, "In Face Data::-Offset Exceeded Length"},
                          Case{60, "In Vertices Data::-Offset Exceeded Length"}}) {
        const std::vector<uint8_t> cut(w.bytes.begin(), w.bytes.begin() + static_cast<long>(c.cut));
        const ReadCgr read = readCgrRecords(cut);
        EXPECT_EQ(read.result, -1);
        // A body that fails part way is not added to the document, and the message stays with the
        // stream.
        EXPECT_EQ(read.document->getPartBodyCount(), 0);
        EXPECT_STREQ(read.streamMessage(), c.message);
        EXPECT_STREQ(read.document->getMessage(), "");
    }
}

TEST(CgrSections, CountsLargerThanTheDataFailBeforeReading)
{
    CgrBodySpec body;
    body.vertices = rampVertices(3);
    // At 12 bytes per vertex this count needs 25769803584 bytes, which wraps to -192 in 32 bits; a
    // length check done in that width would let it pass.
    body.vertexCountOverride = 0x7FFFFFF0;  // claims far more vertices than follow
    CgrRecordWriter w(false);
    w.partBody(body);
    const ReadCgr read = readCgrRecords(w.bytes);
    EXPECT_EQ(read.result, -1);
    EXPECT_STREQ(read.streamMessage(), "In Vertices Data::-Offset Exceeded Length");
}

}  // namespace
