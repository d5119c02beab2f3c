/*
 * Parses one record per call from recordStream_: it checks the tag, reads the header block, then
 * reads or skips the body. Bytes that open no record are passed over singly, so repeated calls
 * find the next record. Part bodies go through recordBody and open bodies straight into
 * partBodies_. The layouts are not self-describing, so every skipped field must be consumed in its
 * exact place, or all later reads in the record shift.
 */
#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_owned_append.h"
#include "reader/cgr/cgr_record_messages.h"

// Records of releases 12 and 13: a one-byte tag, for most tags 0xFF and a
// length or count, then a header block. Part bodies come from 'g', open
// bodies from 'x' and the 'T' items of 'd'. Every move a record makes must
// end after the record's own tag.

int CC5CgrDocument::readCgrRecordV12()
{
    CC5ByteStream& s = *recordStream_;
    if (s.getOffset() >= s.getLength())
        return endOfData();
    // Noted before the tag is read, because moves within the record are judged against its start.
    recordStart_ = s.getOffset();
    const int tag = s.readByte();
    const bool needsMark = tag == 'a' || tag == 'd' || tag == 'g' || tag == 'q' || tag == 's' || tag == 't' ||
                           tag == 'x';
    if (!needsMark && tag != 'b' && tag != 'p')
        return 1;
    // The byte that is not 0xFF is given back, since it may itself be a tag: in 'a' 'b' the 'a' is
    // dropped and the next call starts at 'b'.
    if (needsMark && s.readByte() != 0xFF) {
        stepBack();
        return 1;
    }
    HeaderBytes bytes;
    switch (tag) {
    case 'a': {
        const int32_t n = s.readInt32();
        // The target counts from just after the length: a record at 100 with n = 20 has its offset
        // at 106 there and moves to 123.
        moveInRecord(int64_t(s.getOffset()) + n - 3);
        return 1;
    }
    case 'q': {
        // The length is stored as -1 - m: a stored -21 gives m = 20, and from offset 106 the move
        // ends at 122. A stored -1 gives 0 and no move.
        const int64_t m = -1 - int64_t(s.readInt32());
        if (m != 0)
            moveInRecord(int64_t(s.getOffset()) + m - 4);
        return 1;
    }
    case 's':
    case 't': {
        const int32_t n = s.readInt32();
        // A zero length leaves the stream right after the length field.
        if (n != 0)
            moveInRecord(int64_t(s.getOffset()) + n - 3);
        return 1;
    }
    case 'b': {
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::B, bytes);
        // When the view is handed off the record ends here: its body stays unread and the header
        // is not kept below.
        if (handOffView(header))
            return 1;
        readTransformOrMarker(bytes);
        if (readReferencePart() == 1) {
            stepBack();  // the scan starts at m
            scanToNextTag();
        }
        keepHeader(std::move(header));
        return 1;
    }
    case 'd': {
        s.readInt32();
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::D, bytes);
        if (handOffView(header))
            return 1;
        // A signed count: a byte of 128 or more turns negative and no item is read. An item of
        // unknown type uses up only its type byte.
        const int n = static_cast<int8_t>(s.readByte());
        for (int i = 0; i < n; ++i) {
            const int t = static_cast<int8_t>(s.readByte());
            if (t == 'R') {
                skipForward(16);
            } else if (t == 'T') {
                readCgrOpenBodyPoints(*header);
            } else if (t == 'U') {
                skipForward(43);
            } else if (t == 'V') {
                std::unique_ptr<CC5CgrItemRecord> item = readItemHead(*header);
                readItemBytes(*item);
                keepItem(std::move(item), *header, bytes.recordValue);
            }
        }
        s.readByte();
        return 1;
    }
    case 'g': {
        // The stored length counts from its own field, so that position is kept for the jump
        // below.
        const int64_t lengthAt = s.getOffset();
        const int32_t length = s.readInt32();
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::Full, bytes);
        if (handOffView(header))
            return 1;
        // An empty body is left by its length instead of by where reading stopped. With the field
        // at 102 and a stored -501 the stream moves to 102 + 500 = 602.
        if (readCgrPartBody(*header) == 2)
            moveInRecord(lengthAt + (-1 - int64_t(length)));
        keepHeader(std::move(header));
        return 1;
    }
    case 'p': {
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::P, bytes);
        if (s.readByte() == 1)
            s.skipFloats(16);
        s.readInt16();
        s.readInt32();
        scanToNextTag();
        keepHeader(std::move(header));
        return 1;
    }
    default: {  // 'x'
        s.readInt32();
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::Full, bytes);
        if (handOffView(header))
            return 1;
        // The header only lends its values to the body here; it is not kept.
        readCgrOpenBodyEdges(*header);
        return 1;
    }
    }
}

// Reads vertices, normals, faces, extra faces, skipped groups, edges, points and a trailer,
// strictly in that order, since each part starts where the last one ended. Answers 1 when the body
// was recorded and 2 when it held nothing, which makes the caller move on by the record length.
int CC5CgrDocument::readCgrPartBody(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kPartBodyMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 0, true);
    CC5CgrPartBody& b = *body;
    // The stored number is three times the vertex count: 36 gives 12 vertices.
    b.vertexCount = s.readEscapedInt() / 3;
    b.faceCount = s.readEscapedInt();
    s.readByte();
    skipForward(11);
    s.readByte();
    int first = 0;
    if (b.vertexCount != 0) {
        // The value returned with the vertices is passed on to every face; a body without vertices
        // passes 0.
        first = readCgrVertices(b);
        s.setMessage(kPartBodyMessage);
        if (s.readByte() == 1)
            skipForward(4 * nonNegative(b.vertexCount));
        readCgrNormals(b);
    } else {
        s.readByte();
    }
    // Asks for at least one byte per face up front, so an absurd count is caught before the loop.
    s.require(nonNegative(b.faceCount));
    for (int i = 0; i < b.faceCount; ++i)
        readCgrFaces(b, first);
    s.setMessage(kPartBodyMessage);
    s.readInt32();
    s.readInt32();
    s.readByte();
    const int extra = static_cast<int8_t>(s.readByte());
    for (int i = 0; i < extra; ++i)
        readCgrExtraFace(b);
    s.setMessage(kPartBodyMessage);
    if (b.vertexCount != 0) {
        // Nothing of these groups is kept, but their size depends on their counts. An entry takes
        // 6 + 1 + 1 + 12 * count bytes, which is 44 for a count of 3.
        const int64_t groups = nonNegative(s.readEscapedInt());
        s.require(groups);
        for (int64_t g = 0; g < groups; ++g) {
            const int k = static_cast<int8_t>(s.readByte());
            skipForward(8);
            for (int j = 0; j < k; ++j) {
                skipForward(6);
                const int count = s.readByte();
                s.readByte();
                skipForward(12 * count);
            }
        }
    }
    // The byte is shifted by 2 in read mode 1, so 0 becomes 2 and 1 becomes 3. The result picks
    // the edge layout and the trailer.
    const int mode = static_cast<int8_t>(s.readByte()) + (readMode_ == 1 ? 2 : 0);
    // A zero first count is followed by another one that replaces it. e1 is kept apart because the
    // third edge list depends on it.
    const int32_t e1 = s.readEscapedInt();
    b.edgeCount = e1 != 0 ? e1 : s.readEscapedInt();
    auto edges = [&](int64_t n, bool older) {
        n = nonNegative(n);
        s.require(n);
        for (int64_t k = 0; k < n; ++k) {
            if (older)
                readCgrEdgesV9(b, mode);
            else
                readCgrEdges(b, mode);
        }
        s.setMessage(kPartBodyMessage);
    };
    edges(b.edgeCount, false);
    int32_t e2 = 0;
    int32_t e3 = 0;
    if (mode != 2) {
        int32_t x = 0;
        if (readMode_ == 0) {
            x = s.readEscapedInt();
            e2 = x != 0 ? x : s.readEscapedInt();
        } else {
            e2 = s.readEscapedInt();
        }
        // A zero count is given back to the stream, as the reads that follow expect to meet it.
        if (e2 == 0) {
            stepBack();
        } else if (e2 > 0) {
            edges(e2, false);
            b.edgeCount += e2;
        }
        // The third list exists only when both earlier first counts were non-zero. Its edges use
        // the older layout and four more bytes follow it.
        if (readMode_ == 0 && e1 != 0 && x != 0) {
            e3 = s.readEscapedInt();
            b.edgeCount += e3;
            edges(e3, true);
            skipForward(4);
        }
    }
    int32_t p1 = 0;
    int32_t p2 = 0;
    if (readMode_ == 0) {
        auto points = [&](int32_t n) {
            s.require(nonNegative(n));
            for (int32_t k = 0; k < n; ++k)
                readCgrPoints(b);
            s.setMessage(kPartBodyMessage);
        };
        // Both counts outlive the reading, because the trailer holds a separate block for each
        // list.
        p1 = s.readEscapedInt();
        points(p1);
        p2 = s.readEscapedInt();
        points(p2);
        b.pointCount = p1 + p2;
        if (mode == 2)
            s.readInt16();
        s.readByte();
    }
    // A leading zero is optional: 0 5 uses up both bytes, while 5 alone uses up one.
    if (s.readByte() != 0)
        stepBack();
    s.readByte();
    // The trailer has 8 bytes for each part present, and the conditions differ by mode: mode 2
    // needs both vertices and edges for the first block, mode 3 only one of them.
    if (mode == 2) {
        if (b.vertexCount != 0 && b.edgeCount != 0)
            skipForward(8);
        if (p2 != 0)
            skipForward(8);
        if (p1 != 0)
            skipForward(8);
    } else if (mode == 3) {
        if (b.vertexCount != 0 || b.edgeCount != 0)
            skipForward(8);
        if (b.pointCount != 0 || readMode_ == 1)
            skipForward(8);
    }
    // Computed in signed 64 bits so that the difference cannot wrap. The tests against 8 are
    // strict: a block is skipped only if at least one byte remains after it.
    auto remaining = [&]() { return int64_t(s.getLength()) - int64_t(s.getOffset()); };
    if (remaining() > 8 && e2 != 0)
        skipForward(8);
    if (remaining() > 8 && e3 != 0)
        skipForward(8);
    if (remaining() > 0 && s.readByte() == 1)
        skipForward(9);
    if (b.vertexCount == 0 && b.faceCount == 0 && b.edgeCount == 0 && b.pointCount == 0)
        return 2;  // an empty body is released
    recordBody(std::move(body), true);
    return 1;
}

// Shared by the open edge bodies of both record readers. It reads a signed byte count and that
// many edges, and leaves the stream at the point count, which the callers read themselves.
void CC5CgrDocument::readOpenBodyEdgeList(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    skipForward(11);
    s.readByte();
    body.edgeCount = static_cast<int8_t>(s.readByte());
    for (int i = 0; i < body.edgeCount; ++i) {
        auto edge = std::make_unique<CC5CgrEdgeData>();
        edge->edgeId = s.readInt32();
        // -1 means there are no extra bytes before the polyline; another value is the number to
        // skip.
        const int16_t skipped = s.readInt16();
        if (skipped != -1)
            s.skip(skipped);
        readEdgePolyline(*edge);
        skipForward(4);
        edge->setColor(s.readRgba().data());
        // The body owns the edge from here; until now the unique_ptr would have freed it if a read
        // had failed.
        body.addEdge(edge.release());
    }
}

int CC5CgrDocument::readCgrOpenBodyEdges(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenEdgeMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    readOpenBodyEdgeList(*body);
    // Taken before the move, which empties body but leaves the object at its address, now owned by
    // partBodies_. The points are added to the listed body through b.
    CC5CgrPartBody& b = *body;
    appendOwned(partBodies_, std::move(body));
    b.pointCount = s.readEscapedInt();
    s.require(nonNegative(b.pointCount));
    for (int k = 0; k < b.pointCount; ++k)
        readCgrPoints(b);
    skipForward(8);
    s.readByte();
    return 1;
}

int CC5CgrDocument::readCgrOpenBodyPoints(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenPointMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    auto point = std::make_unique<CC5CgrPoint>();
    skipForward(6);
    point->pointKind = s.readByte();
    const int flag = static_cast<int8_t>(s.readByte());
    body->pointCount = 1;
    // The raw pointer is lent to readPointXyz and the returned one is taken back, so the point has
    // an owner again before the colour is read.
    if (flag == 1)
        point.reset(readPointXyz(point.release()));  // otherwise the point stays at (0, 0, 0)
    skipForward(4);
    point->setColor(s.readRgba().data());
    body->addPoint(point.release());
    appendOwned(partBodies_, std::move(body));
    return 1;
}
