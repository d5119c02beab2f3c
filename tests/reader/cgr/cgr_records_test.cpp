/*
 * Writes records into a byte stream with CgrRecordWriter, reads the stream back through
 * readCgrRecords and checks what the document then holds. The order of the writer calls is the
 * order of the records, and it matters: a reference or a view acts on a body that comes after it,
 * and instances join the list of bodies only once the records are read. The x of a body's first
 * vertex serves as its mark, so that a test can tell which body stands at which index. A result of
 * 1 means the read reached its end, -1 that it failed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/cgr_documents.h"

using namespace cv5test;

namespace {

// A small body whose first vertex tells bodies apart.
CgrBodySpec markedBody(float mark)
{
    CgrBodySpec body;
    // Three vertices per body is the count that the reference cases compare with; the mark is the
    // x of vertex 0, where markOf looks for it.
    body.vertices = {Xyz{mark, 0, 0}, Xyz{0, 1, 0}, Xyz{0, 0, 1}};
    CgrFaceSpec face;
    face.contentByte = 0x41;
    face.triangles = {0, 1, 2};
    body.faces = {face};
    return body;
}

// The defaults let a caller name only what its kind needs: 'T' and 'R' pass points, 'P' passes
// triangles, 'V' and 'U' pass nothing. Both vectors are taken by value and moved into the item, so
// a caller can use its own again.
CgrRecordWriter::OpenItem item(char kind, std::vector<Xyz> points = {}, Rgba color = {1, 2, 3, 4},
                              std::vector<uint32_t> triangles = {})
{
    CgrRecordWriter::OpenItem made;
    made.kind = kind;
    made.points = std::move(points);
    made.color = color;
    made.triangles = std::move(triangles);
    return made;
}

// A null body or one without stored vertices gives -1, which no test uses as a mark, so it can't
// be mistaken for an expected body.
float markOf(const CC5CgrPartBody* body)
{
    return body && body->storedVertexCount() ? body->getVertex(0)[0] : -1.0f;
}

// The matrix is row-major: x goes to index 3, the end of the first row, and translationOf reads it
// from the same place.
std::array<float, 16> translation(float x)
{
    return {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

float translationOf(const CC5CgrPartBody* body)
{
    float t[16];
    body->getTransform(t);
    return t[3];
}

// Each case writes an optional reference record, body 1, the instance records and body 2, in this
// order. With ks {0, 0} the expected marks are 1, 2, 1, 1: body 2 stands before both instances
// although its record follows theirs.
TEST(CgrRecords, ReferencesAndInstances)
{
    struct Case {
        const char* name;
        std::vector<int> ks;          // instance records, after one reference body
        bool referenceFirst;          // a reference record and its body come first
        std::vector<float> expected;  // the marks of the bodies in order
        std::vector<int> counts;      // the vertex counts they keep
        int references;
    };
    // The number of references so far decides what k does. After one reference, 0 places it, 1
    // adds a second reference, and 5 or -1 is ignored without failing the read. With no reference
    // yet, 0 turns body 2 into the first one.
    const std::vector<Case> cases = {
        {"two instances of one reference", {0, 0}, true, {1, 2, 1, 1}, {3, 3, 3, 3}, 1},
        {"k equal to the reference count duplicates the last", {1}, true, {1, 2, 1}, {0, 3, 3}, 2},
        {"no reference yet: the next body becomes one", {0}, false, {1, 2}, {3, 3}, 1},
        {"k outside the references places nothing", {5, -1}, true, {1, 2}, {3, 3}, 1},
    };
    for (const Case& c : cases) {
        CgrRecordWriter w(false);
        if (c.referenceFirst) {
            w.beginB();
            w.marker(0);
            w.reference(0);  // no reference yet: the next body becomes one
        }
        // Directly after a reference record this body becomes reference 0. In the third case no
        // such record precedes it, so it stays a plain body and there is still no reference when k
        // is looked up.
        w.partBody(markedBody(1));
        for (size_t i = 0; i < c.ks.size(); ++i) {
            w.beginB();
            w.transform(translation(10.0f * static_cast<float>(i + 1)), 1);
            w.reference(c.ks[i]);
        }
        w.partBody(markedBody(2));
        const ReadCgr read = readCgrRecords(w.bytes);
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read.result, 1);
        ASSERT_EQ(read.document->getPartBodyCount(), static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const CC5CgrPartBody* body = read.document->getPartBody(static_cast<int>(i));
            EXPECT_EQ(markOf(body), c.expected[i]) << i;
            // vertexCount is checked apart from the stored vertices. In the second case the first
            // body still answers mark 1, so its vertices are stored, yet its vertexCount is 0 and
            // the body at the end has the 3.
            EXPECT_EQ(body->vertexCount, c.counts[i]) << i;
        }
        EXPECT_EQ(read.document->getReferenceCount(), c.references);
    }
}

TEST(CgrRecords, InstancesTakeTheTransformOfTheirRecord)
{
    CgrRecordWriter w(false);
    w.beginB();
    w.marker(0);
    w.reference(0);
    w.partBody(markedBody(1));
    for (float x : {10.0f, 20.0f}) {
        w.beginB();
        w.transform(translation(x), 1);
        w.reference(0);
    }
    const ReadCgr read = readCgrRecords(w.bytes);
    ASSERT_EQ(read.document->getPartBodyCount(), 3);
    // The reference stays at 0: each instance carries its own transform and leaves the body it
    // repeats as it was.
    EXPECT_EQ(translationOf(read.document->getPartBody(0)), 0.0f);
    EXPECT_EQ(translationOf(read.document->getPartBody(1)), 10.0f);
    EXPECT_EQ(translationOf(read.document->getPartBody(2)), 20.0f);
    EXPECT_EQ(read.document->getPartBody(2)->getIsInstance(), 1);
    // This compares addresses, not contents. The instance points to the very face of the
    // reference, so a change to that face shows in both bodies, and it must be freed only once.
    EXPECT_EQ(read.document->getPartBody(2)->getFace(0), read.document->getPartBody(0)->getFace(0));
}

// With marker 3 the three bodies act as one group behind reference 0, so a single instance record
// places three copies and the list grows from 3 to 6. With marker 1 and the same header the
// instance record adds nothing, and the read still succeeds.
TEST(CgrRecords, MultiBodyMarkerCopiesTheBodiesThatFollowTheHead)
{
    for (int v : {1, 3}) {
        CgrRecordWriter w(false);
        CgrHeaderSpec markerHeader;
        markerHeader.hdr = {'0', 4, 0, 0};
        w.beginB(markerHeader);
        w.marker(v);
        w.noReference();
        for (float mark : {1.0f, 2.0f, 3.0f})
            w.partBody(markedBody(mark));
        w.beginB();
        w.transform(translation(5.0f), 1);
        w.reference(0);
        const ReadCgr read = readCgrRecords(w.bytes);
        SCOPED_TRACE(v);
        ASSERT_EQ(read.result, 1);
        const int copies = v == 3 ? 3 : 0;
        ASSERT_EQ(read.document->getPartBodyCount(), 3 + copies);
        for (int i = 0; i < copies; ++i) {
            // The copies start at index 3 and keep the order of the bodies they repeat, so copy i
            // has mark 1 + i; all of them take the transform of the one instance record.
            const CC5CgrPartBody* copy = read.document->getPartBody(3 + i);
            EXPECT_EQ(markOf(copy), 1.0f + static_cast<float>(i));
            EXPECT_EQ(translationOf(copy), 5.0f);
        }
    }
}

// The five tags are expected to carry a view in the same way. A view is held after its record
// until a part body takes it, and only the latest one is held: the body ends up with the value 2,
// not 1.
TEST(CgrRecords, ViewRecordsGoToTheNextPartBody)
{
    for (int tag : {int('b'), 149, 154, int('d'), int('x')}) {
        CgrRecordWriter w(false);
        CgrViewSpec first;
        first.firstValue = 1.0f;
        CgrViewSpec second;  // replaces the first before the body
        second.firstValue = 2.0f;
        second.block = true;
        second.blockEnd = 3;
        w.viewOnly(tag, {}, first);
        w.viewOnly(tag, {}, second);
        w.openBodyItems({item('T', {Xyz{1, 2, 3}})});  // an open body takes no view
        w.partBody(markedBody(1));
        const ReadCgr read = readCgrRecords(w.bytes);
        SCOPED_TRACE(tag);
        ASSERT_EQ(read.result, 1);
        ASSERT_EQ(read.document->getPartBodyCount(), 2);
        EXPECT_EQ(read.document->getPartBody(0)->getViewRecord(), nullptr);
        const CC5CgrViewRecord* view = read.document->getPartBody(1)->getViewRecord();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->firstTriple[0], 2.0f);
        EXPECT_EQ(view->quads[3][3], 0.5f);
        EXPECT_EQ(read.document->getHeaderCount(), 3);
    }
}

// The first record alone gives bodies 0 to 2, one for each of its 'T', 'R' and 'P' items, and the
// record of edges gives body 3 with one edge and one point. The points after 'U' must stay unread,
// or there would be a fifth body.
TEST(CgrRecords, OpenBodyItemsAndRecordsInOrder)
{
    CgrRecordWriter w(true);
    const auto points = item('T', {Xyz{1, 2, 3}, Xyz{4, 5, 6}}, {11, 12, 13, 14});
    const auto edge = item('R', {Xyz{0, 0, 0}, Xyz{1, 0, 0}}, {21, 22, 23, 24});
    const auto face = item('P', {}, {31, 32, 33, 34}, {0, 1, 2});
    const auto values = item('V');
    w.openBodyItems({points, edge, face, values});
    // The count 2 equals the number of bytes given with it, so the reader lands on the placement
    // record.
    w.skipRecord(2, {0xAA, 0xBB});
    w.placement(true);
    w.openBodyEdges({{Xyz{1, 1, 1}, Xyz{2, 2, 2}}}, {CgrPointSpec{3, Xyz{7, 8, 9}}});
    w.openBodyItems({item('U'), points});  // 'U' ends the record at its stored end
    const ReadCgr read = readCgrRecords(w.bytes, true);
    ASSERT_EQ(read.result, 1);
    const CC5CgrDocument& d = *read.document;
    ASSERT_EQ(d.getPartBodyCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.getPartBody(i)->bodyKind, 1);
    EXPECT_EQ(d.getPartBody(0)->storedPointCount(), 2u);
    // The second point is asked, because the single colour of the item has to reach all of its
    // points.
    EXPECT_EQ(d.getPartBody(0)->getPoint(1)->getColor()[0], 11);
    EXPECT_EQ(d.getPartBody(0)->getPoint(1)->pointKind, 4);
    EXPECT_EQ(d.getPartBody(1)->getEdge(0)->getPointCount(), 2);
    EXPECT_EQ(d.getPartBody(1)->getEdge(0)->getColor()[3], 24);
    EXPECT_EQ(d.getPartBody(2)->getFace(0)->triangleIndices, face.triangles);
    EXPECT_EQ(d.getPartBody(2)->getFace(0)->getColor()[1], 32);
    EXPECT_EQ(d.getPartBody(3)->getEdge(0)->getEdgeId(), 5);
    EXPECT_EQ(d.getPartBody(3)->storedPointCount(), 1u);
    EXPECT_EQ(d.getPartBody(3)->getPoint(0)->pointKind, 3);
    // The one 'V' item is the source of both items; the placement leaves a header but no item.
    ASSERT_EQ(d.getItemCount(), 2);
    EXPECT_EQ(d.getItem(0)->itemFloats[9], 9.0f);
    EXPECT_EQ(d.getItem(0)->getHeader()->idC, 99);
    const std::array<int, 4> reversed = {-4, 3, -2, 1};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.getItem(1)->itemBytes[k], reversed[static_cast<size_t>(k)]);
    EXPECT_EQ(d.getHeaderCount(), 1);  // the placement's; 'd' and 'x' headers are released
}

TEST(CgrRecords, MovesBackOntoTheRecordTagAreFormatErrors)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> records;
    };
    // A count of -3 lands on the record's own tag, where the same record would be read and moved
    // back over without end, so the read has to stop with an error. With -2 the reader lands one
    // byte past the tag and can go on.
    CgrRecordWriter skipBack(false);
    skipBack.skipRecord(-3);
    CgrRecordWriter jumpBack(false);
    // 'U' sends the reader to the stored end of the record, and the last argument makes that end
    // fall on the tag.
    jumpBack.openBodyItems({item('U')}, {}, 1);
    CgrRecordWriter fine(false);
    fine.skipRecord(-2);  // back onto 0xFF, which is passed over
    for (const Case& c : {Case{"skip", skipBack.bytes}, Case{"jump", jumpBack.bytes}}) {
        const ReadCgr read = readCgrRecords(c.records);
        EXPECT_EQ(read.result, -1) << c.name;
    }
    EXPECT_EQ(readCgrRecords(fine.bytes).result, 1);
}

// The first byte of a layout picks the kind and the bytes after it refine the choice; together
// they decide in which order points, colours, edges and faces follow. The layouts are spelled out
// value by value, so the order written in each case is the order the reader must keep.
TEST(CgrRecords, FormTwoBodiesByKind)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> layout;
        bool drawn;
        int points, edges, faces;
        int edgeFlag;
        int pointRed;  // the first point's colour
    };
    // Runs the given function on a fresh little-endian writer and returns the bytes. The byte
    // order has to match that of the writer which later takes these bytes in as a body.
    auto layout = [](auto write) {
        CgrRecordWriter w(false);
        write(w);
        return w.bytes;
    };
    auto points = [](CgrRecordWriter& w, int n, int flag) {
        for (int k = 0; k < n; ++k) {
            w.u8(0);
            w.u8(flag);
            w.u8(0);
            w.f32(1.0f);
            w.f32(2.0f);
            w.f32(3.0f);
        }
    };
    // One entry is a number and a colour. Where the first point is expected at -1, the points of
    // the layout are followed by zeros and not by such entries.
    auto colors = [](CgrRecordWriter& w, int n) {
        for (int k = 0; k < n; ++k) {
            w.i32(0);
            w.rgba({5, 6, 7, 8});
        }
    };
    // The kind and the count are written once for the group, then n edges of two points each. With
    // n = 0 the group is still there, but it yields no edge.
    auto edges = [](CgrRecordWriter& w, int n) {
        w.u8(0);
        w.u8(2);  // kind
        w.esc(n);
        for (int k = 0; k < n; ++k)
            w.edge(CgrEdgeSpec{3, {Xyz{0, 0, 0}, Xyz{1, 1, 1}}}, 0);
    };
    auto tail = [](CgrRecordWriter& w) {
        w.esc(0);
        w.u8(0);
    };
    // Counts add up over the sets of a layout. "point sets with colours" writes one point and then
    // two, so it expects 3. "points and edges" writes one point and two edges; its two colour
    // entries come after the edges, and the point stays at -1.
    const std::vector<Case> cases = {
        {"points", layout([&](CgrRecordWriter& w) {
             w.u8(1); w.u8(0); w.u8(0); w.esc(2); points(w, 2, 0); colors(w, 2); tail(w);
         }), true, 2, 0, 0, -1, 5},
        {"points and edges", layout([&](CgrRecordWriter& w) {
             w.u8(2); w.u8(1); w.u8(0); w.esc(1); points(w, 1, 0); w.zeros(8); edges(w, 2); colors(w, 2); tail(w);
         }), true, 1, 2, 0, 0, -1},
        {"faces", layout([&](CgrRecordWriter& w) {
             w.u8(3); w.u8(2); w.u8(0); w.esc(1);
             CgrFaceSpec f; f.contentByte = 0x40; w.face(f, 1); colors(w, 1);
             edges(w, 1); w.zeros(8); w.u8(0); w.u8(0); w.esc(1); points(w, 1, 0); w.zeros(8); tail(w);
         }), true, 1, 1, 1, 1, -1},
        {"point sets with colours", layout([&](CgrRecordWriter& w) {
             w.u8(3); w.u8(1); w.u8(4); w.esc(1); points(w, 1, 0); w.zeros(8); w.u8(0); w.u8(0); w.esc(2);
             points(w, 2, 0); colors(w, 2); edges(w, 1); colors(w, 1); tail(w);
         }), true, 3, 1, 0, 0, 5},
        {"second point sets", layout([&](CgrRecordWriter& w) {
             w.u8(3); w.u8(1); w.u8(3); w.esc(1); points(w, 1, 0); w.zeros(8); w.u8(2); w.u8(0); w.esc(1);
             points(w, 1, 0); colors(w, 1); edges(w, 1); colors(w, 1); tail(w);
         }), true, 2, 1, 0, 1, 5},
        {"flagged points", layout([&](CgrRecordWriter& w) {
             w.u8(4); w.u8(1); w.u8(0); w.esc(1); points(w, 1, 1); w.zeros(8); w.u8(0); w.u8(0); w.u8(0);
             w.esc(1); points(w, 1, 1); colors(w, 1); edges(w, 0); tail(w);
         }), true, 2, 0, 0, -1, 5},
        {"kind outside the table", layout([&](CgrRecordWriter& w) { w.u8(9); }), false, 0, 0, 0, -1, -1},
        {"sub-byte outside the table", layout([&](CgrRecordWriter& w) { w.u8(2); w.u8(7); }), false, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        CgrRecordWriter w(false);
        w.formTwoBody(c.layout);
        // This body is found only if the reader leaves the one before it at the right place, which
        // also holds for a kind that is not drawn and whose layout is just one or two bytes long.
        w.partBody(markedBody(1));
        const ReadCgr read = readCgrRecords(w.bytes);
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read.result, 1);
        ASSERT_EQ(read.document->getPartBodyCount(), c.drawn ? 2 : 1);
        if (!c.drawn)
            continue;
        const CC5CgrPartBody& b = *read.document->getPartBody(0);
        EXPECT_EQ(b.storedPointCount(), static_cast<size_t>(c.points));
        EXPECT_EQ(b.storedEdgeCount(), static_cast<size_t>(c.edges));
        EXPECT_EQ(b.storedFaceCount(), static_cast<size_t>(c.faces));
        // Edge 0 may be asked for only when the body has edges; in rows without edges the -1 is
        // never compared.
        if (c.edges) {
            EXPECT_EQ(b.getEdge(0)->edgeFlag, c.edgeFlag);
        }
        if (c.points) {
            EXPECT_EQ(b.getPoint(0)->getColor()[0], c.pointRed);
        }
        EXPECT_EQ(markOf(read.document->getPartBody(1)), 1.0f);
    }
}

TEST(CgrRecords, CutStreamsKeepTheBodiesBeforeTheCut)
{
    CgrRecordWriter w(false);
    w.partBody(markedBody(1));
    // Taken before the second body is written, so that the shortest cut is one byte into that body
    // and the first body is whole in each round.
    const size_t firstEnd = w.bytes.size();
    w.partBody(markedBody(2));
    // The stream keeps one 0 byte after the data, which stands for a cut last byte.
    for (size_t cut = firstEnd + 1; cut + 1 < w.bytes.size(); cut += 7) {
        const std::vector<uint8_t> bytes(w.bytes.begin(), w.bytes.begin() + static_cast<long>(cut));
        const ReadCgr read = readCgrRecords(bytes);
        // However many bytes of the second body are there, an unfinished body must not appear in
        // the list.
        EXPECT_EQ(read.document->getPartBodyCount(), 1) << cut;
        EXPECT_EQ(markOf(read.document->getPartBody(0)), 1.0f);
    }
}

}  // namespace

namespace {

TEST(CgrRecords, ReadingAgainOwnsEveryInstanceOnce)
{
    CgrRecordWriter w(false);
    w.beginB();
    w.marker(0);
    w.reference(0);
    w.partBody(markedBody(1));
    w.beginB();
    w.transform(translation(3.0f), 1);
    w.reference(0);
    w.partBody(markedBody(2));  // a body read after the instance: the read is cut before its end
    // Ten bytes less put the failure inside the last body, after the instance record and before
    // the merge at the end of the read.
    std::vector<uint8_t> cut(w.bytes.begin(), w.bytes.end() - 10);
    ReadCgr read = readCgrRecords(cut);
    EXPECT_EQ(read.result, -1);  // the instance was made but never merged
    EXPECT_EQ(read.document->getInstanceCount(), 1);
    ReadCgr whole = readCgrRecords(w.bytes);
    ASSERT_EQ(whole.result, 1);
    // A second read appends again and merges only its own instances; the
    // references of the first read stay, so both 'b' records place one now.
    EXPECT_EQ(whole.document->read(0), 1);
    // The first read leaves 3 bodies: two part bodies and one instance. The second adds the same
    // two part bodies and an instance for each of the two 'b' records, which makes 4 more.
    EXPECT_EQ(whole.document->getPartBodyCount(), 3 + 4);
}

}  // namespace
