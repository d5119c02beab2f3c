/*
 * Parses one record per call from recordStream_, much of it through bodies whose layout is chosen
 * by bytes met on the way. The record method checks tag and mark, reads the header, calls the
 * matching body reader and then usually scans to the next tag, which absorbs trailing bytes that
 * have no reader. Surface, point and wire bodies end in recordBody; open bodies are built one by
 * one and appended to partBodies_. Counts are tested against the stream before most loops, so a
 * damaged count stops the read early.
 */
#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_owned_append.h"
#include "reader/cgr/cgr_record_messages.h"

// Records of releases 14 to 16: a one-byte tag, then for most tags 0xFF, a
// length, a header block and the record's own layout. Part bodies come from
// tag 149, open bodies from 'x' and the items of 'd'.

namespace {

// Both constants exceed 127, so the tag has to be compared as an unsigned byte.
constexpr int kTagPartBody = 149;
constexpr int kTagPlacement = 154;

}  // namespace

int CC5CgrDocument::readCgrRecordV14()
{
    CC5ByteStream& s = *recordStream_;
    if (s.getOffset() >= s.getLength())
        return endOfData();
    recordStart_ = s.getOffset();
    const int tag = s.readByte();
    const bool needsMark = tag == 'd' || tag == 's' || tag == 'x' || tag == kTagPartBody || tag == kTagPlacement;
    if (!needsMark && tag != 'b')
        return 1;  // not a record: passed over
    // Without the mark the second byte is given back, since it may be the tag of a real record.
    if (needsMark && s.readByte() != 0xFF) {
        stepBack();
        return 1;
    }
    HeaderBytes bytes;
    switch (tag) {
    case 'b': {
        s.readEscapedInt();
        auto header = readHeaderBlock(HeaderForm::B, bytes);
        if (handOffView(header))
            return 1;
        readTransformOrMarker(bytes);
        // Three outcomes: 1 steps back and scans, 2 leaves the stream where it is, and any other
        // value scans from the current offset.
        const int reference = readReferencePart();
        if (reference == 1)
            stepBack();  // the scan starts at m
        if (reference != 2)
            scanToNextTag();
        keepHeader(std::move(header));
        return 1;
    }
    case 'd': {
        // Kept with the length so that a 'U' item can jump from the length field.
        const int64_t lengthAt = s.getOffset();
        const int32_t length = s.readInt32();
        s.readByte();
        auto header = readHeaderBlock(HeaderForm::D, bytes);
        if (handOffView(header))
            return 1;
        const int n = static_cast<int8_t>(s.readByte());
        for (int i = 0; i < n; ++i) {
            const int t = static_cast<int8_t>(s.readByte());
            // Both types start with the same item head. 'P' then carries a face, read into an open
            // body of its own, and 'V' plain item bytes; either way the item is kept afterwards.
            if (t == 'P' || t == 'V') {
                std::unique_ptr<CC5CgrItemRecord> item = readItemHead(*header);
                if (t == 'P') {
                    readCgrOpenBodyFacesV14(*header);
                } else {
                    readItemBytes(*item);
                    s.readByte();
                }
                keepItem(std::move(item), *header, bytes.recordValue);
            } else if (t == 'R') {
                readCgrOpenBodyEdgeV14(*header);
            } else if (t == 'T') {
                readCgrOpenBodyPointsV14(*header);
            } else if (t == 'U') {
                // 'U' ends the record whatever the item count says. The length is stored as -1 -
                // distance: with the field at 202 and a stored -301 the stream moves to 502.
                moveInRecord(lengthAt + (-1 - int64_t(length)));
                return 1;
            }
        }
        scanToNextTag();
        return 1;
    }
    case 's': {
        // A one-byte signed length counted from just after itself: at offset 50 a value of 10
        // moves to 60, and 0 stays.
        const int n = static_cast<int8_t>(s.readByte());
        if (n != 0)
            moveInRecord(int64_t(s.getOffset()) + n);
        return 1;
    }
    case 'x': {
        s.readInt32();
        s.readByte();
        auto header = readHeaderBlock(HeaderForm::Full, bytes);
        if (handOffView(header))
            return 1;
        readCgrOpenBodyEdgesV14(*header);
        return 1;
    }
    case kTagPartBody: {
        const int32_t length = s.readInt32();
        s.readByte();
        auto header = readHeaderBlock(HeaderForm::Full, bytes);
        if (handOffView(header))
            return 1;
        // The length is handed over but not used by the body reader; the scan below finds the end
        // of the record instead.
        readCgrPartBodyV14(*header, length);
        scanToNextTag();
        keepHeader(std::move(header));
        return 1;
    }
    // Only the placement tag can arrive here, as any other tag was turned away above. Its matrix
    // is optional: 16 floats follow only after a byte of 1, and they are skipped.
    default: {  // kTagPlacement
        s.readInt32();
        s.readByte();
        auto header = readHeaderBlock(HeaderForm::Full, bytes);
        if (handOffView(header))
            return 1;
        if (s.readByte() == 1)
            s.skipFloats(16);
        s.readInt16();
        s.readInt32();
        scanToNextTag();
        keepHeader(std::move(header));
        return 1;
    }
    }
}

namespace {

// Reads the colour (after an ignored int32) of each element i < count; an
// element the body does not hold is passed over.
template <typename Element>
void readColors(CC5ByteStream& s, int64_t count, Element element)
{
    count = nonNegative(count);
    // Each entry takes 8 bytes, an int32 and four colour bytes, so 3 colours need 24. The product
    // is formed in 64 bits and cannot overflow for a 32-bit count.
    s.require(8 * count);
    for (int64_t i = 0; i < count; ++i) {
        s.readInt32();
        const auto rgba = s.readRgba();
        // The bytes are read before this test, so a missing element does not shift the colours
        // after it.
        if (auto* target = element(static_cast<int>(i)))
            target->setColor(rgba.data());
    }
}

}  // namespace

// The first byte selects the form: 1 is a surface body with vertices, normals, faces and optional
// edges and points; anything else is a body chosen by a kind byte. The body stays in its
// unique_ptr until recordBody, so a failed read frees it. The answer is 1 in both forms.
int CC5CgrDocument::readCgrPartBodyV14(const CC5CgrRecordHeader& header, int32_t)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kPartBodyMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 0, true);
    CC5CgrPartBody& b = *body;
    // The lambdas turn a negative count into zero and ask for at least one byte per element before
    // looping. The kind and flag go unchanged to the element reader.
    auto points = [&](int64_t n, int flag) {
        n = nonNegative(n);
        s.require(n);
        for (int64_t i = 0; i < n; ++i)
            readCgrPointsV14(b, flag);
    };
    auto edges = [&](int64_t n, int kind, int flag) {
        n = nonNegative(n);
        s.require(n);
        for (int64_t i = 0; i < n; ++i)
            readCgrEdgesV14(b, kind, flag);
    };
    auto faces = [&](int64_t n) {
        n = nonNegative(n);
        s.require(n);
        for (int64_t i = 0; i < n; ++i)
            readCgrFacesV14(b);
    };
    auto pointColors = [&](int64_t n) { readColors(s, n, [&](int i) { return b.pointAt(i); }); };
    auto edgeColors = [&]() { readColors(s, b.edgeCount, [&](int i) { return b.edgeAt(i); }); };
    auto faceColors = [&]() { readColors(s, b.faceCount, [&](int i) { return b.faceAt(i); }); };

    if (s.readByte() == 1) {
        // Form 1: a surface body.
        b.vertexCount = s.readEscapedInt();
        // Normals have a count of their own and may be absent while vertices are present.
        b.normalCount = s.readEscapedInt();
        s.readByte();
        const int g = s.readByte();
        const int h = static_cast<int8_t>(s.readByte());
        // vm goes to the vertex reader and, with g and h, tells whether extra data follows for
        // each vertex: 10 vertices with vm 2 and h 1 skip 240 bytes, and with vm 0, h 0 and g 1
        // they skip 80.
        const int vm = static_cast<int8_t>(s.readByte());
        if (b.vertexCount != 0)
            readCgrVerticesV14(b, vm);
        if (b.normalCount != 0)
            readCgrNormalsV14(b);
        s.setMessage(kPartBodyMessage);
        if (vm == 2 && h == 1)
            skipForward(24 * nonNegative(b.vertexCount));
        else if (vm == 0 && h == 0 && g == 1)
            skipForward(8 * nonNegative(b.vertexCount));
        skipForward(4);
        // In releases 14 and 15 a non-zero byte here is itself the number of extra faces, so it is
        // given back and read again as a signed count. In other releases it is merely used up.
        if (s.readByte() != 0 && (releaseCode_ == 14 || releaseCode_ == 15)) {
            stepBack();
            b.faceCount = static_cast<int8_t>(s.readByte());
            for (int i = 0; i < b.faceCount; ++i) {
                skipForward(1);
                readCgrExtraFaceV14(b, static_cast<int8_t>(s.readByte()));
            }
            // Cleared before the main face list, whose own count follows.
            b.faceCount = 0;
        }
        skipForward(3);
        b.faceCount = s.readEscapedInt();
        faces(b.faceCount);
        s.setMessage(kPartBodyMessage);
        // The colours come as one run after all the faces, so they can be assigned only once the
        // faces exist.
        faceColors();
        bool trailer = true;
        // A byte other than 1 means no edge section. It is given back because it belongs to the
        // trailer.
        if (s.readByte() != 1) {
            stepBack();
        } else {
            const int ek = static_cast<int8_t>(s.readByte());
            b.edgeCount = s.readEscapedInt();
            edges(b.edgeCount, ek, 1);
            skipForward(8);
            if (s.readByte() != 1) {
                stepBack();
            } else {
                const int k = static_cast<int8_t>(s.readByte());
                bool withPoints = true;
                // k of 1 or 2 announces a second edge list of that kind; any other k leads
                // straight to the points.
                if (k == 1 || k == 2) {
                    const int32_t n = s.readEscapedInt();
                    edges(n, k, 1);
                    b.edgeCount += n;
                    skipForward(8);
                    s.readEscapedInt();
                    // After the second list, 2 announces a third one and 6 the points. A third
                    // list must be followed by its own 6 for points to be read.
                    const int t = static_cast<int8_t>(s.readByte());
                    if (t == 2) {
                        const int32_t q = s.readEscapedInt();
                        edges(q, 2, 1);
                        // The count covers all lists together: 10, 4 and 3 edges give 17.
                        b.edgeCount += q;
                        skipForward(8);
                        s.readEscapedInt();
                        withPoints = s.readByte() == 6;
                    } else {
                        withPoints = t == 6;
                    }
                }
                if (withPoints) {
                    b.pointCount = s.readEscapedInt();
                    points(b.pointCount, 1);
                    skipForward(8);
                } else {
                    // With neither a further list nor points announced, the stream stays here and
                    // the trailer is not read.
                    trailer = false;
                }
            }
        }
        if (trailer) {
            s.readEscapedInt();
            s.readByte();
        }
        recordBody(std::move(body), true);
        return 1;
    }

    // Form 2: point and wire bodies, chosen by a kind byte and sub-bytes.
    skipForward(5);
    // Handed to recordBody at the end. It turns false for kinds and sub-bytes with no layout here,
    // and then the trailer is left unread too.
    bool listed = true;
    // Faces with colours, then edges, then points; used by kinds 2 and 3 when their sub-byte is 2.
    auto faceBody = [&]() {
        s.readByte();
        b.faceCount = s.readEscapedInt();
        faces(b.faceCount);
        faceColors();
        s.readByte();
        const int ek = static_cast<int8_t>(s.readByte());
        b.edgeCount = s.readEscapedInt();
        edges(b.edgeCount, ek, 1);
        skipForward(8);
        s.readByte();
        s.readByte();
        b.pointCount = s.readEscapedInt();
        points(b.pointCount, 0);
        skipForward(8);
    };
    // The closing edge list of several kinds. The flag goes to the edge reader, and the colours
    // follow once all the edges are in place.
    auto edgeTail = [&](int flag) {
        s.readByte();
        const int ek = static_cast<int8_t>(s.readByte());
        b.edgeCount = s.readEscapedInt();
        edges(b.edgeCount, ek, flag);
        edgeColors();
    };
    switch (static_cast<int8_t>(s.readByte())) {
    case 1:
        s.readByte();
        s.readByte();
        b.pointCount = s.readEscapedInt();
        points(b.pointCount, 0);
        pointColors(b.pointCount);
        break;
    case 2: {
        const int sub = static_cast<int8_t>(s.readByte());
        if (sub == 1) {
            s.readByte();
            b.pointCount = s.readEscapedInt();
            points(b.pointCount, 0);
            skipForward(8);
            edgeTail(0);
        } else if (sub == 2) {
            faceBody();
        } else {
            listed = false;
        }
        break;
    }
    case 3: {
        const int sub = static_cast<int8_t>(s.readByte());
        if (sub == 2) {
            faceBody();
            break;
        }
        if (sub != 1)
            break;
        const int ss = static_cast<int8_t>(s.readByte());
        if (ss != 3 && ss != 4)
            break;
        b.pointCount = s.readEscapedInt();
        points(b.pointCount, 0);
        skipForward(8);
        if (ss == 3) {
            // A value of 1 or 2 announces a second point list, followed by 8 bytes to skip for 1
            // and by colours for 2. With any other value the edges come next.
            const int t = static_cast<int8_t>(s.readByte());
            if (t == 1 || t == 2) {
                s.readByte();
                const int32_t n = s.readEscapedInt();
                points(n, 0);
                b.pointCount += n;
                if (t == 1)
                    skipForward(8);
                else
                    pointColors(n);
            }
            edgeTail(1);
        } else {
            s.readByte();
            s.readByte();
            const int32_t n = s.readEscapedInt();
            points(n, 0);
            b.pointCount += n;
            pointColors(n);
            edgeTail(0);
        }
        break;
    }
    case 4: {
        if (s.readByte() != 1) {
            listed = false;
            break;
        }
        s.readByte();
        b.pointCount = s.readEscapedInt();
        points(b.pointCount, 1);
        skipForward(8);
        // The middle list is optional, while the first and the last are always read. Counts of 5,
        // 2 and 3 leave pointCount at 10.
        if (s.readByte() == 1) {
            s.readByte();
            const int32_t n = s.readEscapedInt();
            points(n, 1);
            skipForward(8);
            b.pointCount += n;
        }
        s.readByte();
        s.readByte();
        const int32_t q = s.readEscapedInt();
        points(q, 1);
        pointColors(q);
        b.pointCount += q;
        edgeTail(1);
        break;
    }
    default:
        listed = false;
        break;
    }
    // Must return before the trailer read below, because where an unknown layout ends is not
    // known; the caller's scan finds the next tag.
    if (!listed) {
        recordBody(std::move(body), false);
        return 1;
    }
    recordBody(std::move(body), true);
    s.readEscapedInt();
    s.readByte();
    return 1;
}

int CC5CgrDocument::readCgrOpenBodyEdgesV14(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenEdgeMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    readOpenBodyEdgeList(*body);
    // The reference outlives the move: partBodies_ owns the same object, and the points go into it
    // after it is listed.
    CC5CgrPartBody& b = *body;
    appendOwned(partBodies_, std::move(body));
    b.pointCount = s.readEscapedInt();
    const int64_t n = nonNegative(b.pointCount);
    s.require(n);
    for (int64_t k = 0; k < n; ++k)
        readCgrPoints(b);
    // These 8 bytes exist only when there were points; the single byte after them is read in
    // either case.
    if (b.pointCount != 0)
        skipForward(8);
    s.readByte();
    return 1;
}

// Builds a body of exactly one face. The face comes before its vertices, which are present only
// after a byte of 1, and the colour comes last. The body is listed after the final read, so a
// failure on the way drops it.
int CC5CgrDocument::readCgrOpenBodyFacesV14(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenFaceMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    CC5CgrPartBody& b = *body;
    b.faceCount = 1;
    readCgrEscapedFaceV14(b);
    s.setMessage(kOpenFaceMessage);
    if (s.readByte() == 1) {
        b.vertexCount = s.readEscapedInt();
        b.normalCount = s.readEscapedInt();
        s.readInt16();
        const int h = static_cast<int8_t>(s.readByte());
        const int vm = static_cast<int8_t>(s.readByte());
        if (b.vertexCount != 0)
            readCgrVerticesV14(b, vm);
        if (b.normalCount != 0)
            readCgrNormalsV14(b);
        s.setMessage(kOpenFaceMessage);
        // Same rule as in the surface body: 24 more bytes per vertex, so 4 vertices skip 96.
        if (vm == 2 && h == 1)
            skipForward(24 * nonNegative(b.vertexCount));
    }
    s.readByte();
    // A count of 1 asks only for face 0; if the body holds none, the 8 bytes are still read.
    readColors(s, 1, [&](int i) { return b.faceAt(i); });
    appendOwned(partBodies_, std::move(body));
    return 1;
}

// Builds a body of exactly one edge for an 'R' item. The two numbers before the polyline are read
// only to get past them, so the edge keeps its default id.
int CC5CgrDocument::readCgrOpenBodyEdgeV14(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenEdgeMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    body->edgeCount = 1;
    auto edge = std::make_unique<CC5CgrEdgeData>();
    s.readInt32();
    s.readInt16();
    readEdgePolyline(*edge);
    skipForward(4);
    edge->setColor(s.readRgba().data());
    body->addEdge(edge.release());
    appendOwned(partBodies_, std::move(body));
    return 1;
}

// One kind byte and one colour serve the whole list. The kind is known before the points and set
// on each as it is made; the colour follows the coordinates, so a second pass sets it.
int CC5CgrDocument::readCgrOpenBodyPointsV14(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenPointMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    s.readInt32();
    s.readInt16();
    const uint8_t kind = s.readByte();
    body->pointCount = s.readEscapedInt();
    const int64_t n = nonNegative(body->pointCount);
    // Each point takes three 4-byte floats, so 5 points ask for 60 bytes before the first one is
    // allocated.
    s.require(12 * n);
    for (int64_t k = 0; k < n; ++k) {
        auto* point = new CC5CgrPoint;
        point->pointFlag = 0;
        point->pointKind = kind;
        body->addPoint(readPointXyz(point));
    }
    skipForward(4);
    const auto rgba = s.readRgba();
    for (int k = 0; k < body->pointCount; ++k)
        if (CC5CgrPoint* point = body->pointAt(k))
            point->setColor(rgba.data());
    appendOwned(partBodies_, std::move(body));
    return 1;
}
