/*
 * Takes one record per call from recordStream_ and stores the result in the document's lists.
 * readCgrRecordV9 reads the tag, the mark and the header block, then either jumps over the record
 * or passes the header to a body reader that goes on from the current offset. Each body reader
 * fills a CC5CgrPartBody, places it with beginBody and hands it over at the end, so a failure
 * half-way frees it. Nothing realigns the stream between fields, so unused values must still be
 * read in exact order and width.
 */
#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_owned_append.h"
#include "reader/cgr/cgr_record_messages.h"

// Records of releases 9 to 11, which follow a fixed file header. A byte that
// starts no record, or a record without its 0xFF, answers 2 and reading goes
// on with the next byte.

namespace {

constexpr int kPassedOver = 2;

}  // namespace

// Answers 1 for a record taken and -1 at the end of the data, where endOfData may first append
// instances to partBodies_.
int CC5CgrDocument::readCgrRecordV9()
{
    CC5ByteStream& s = *recordStream_;
    if (s.getOffset() >= s.getLength())
        return endOfData();
    // moveInRecord refuses a target at or before this offset, so it is set before the tag is read.
    recordStart_ = s.getOffset();
    const int tag = s.readByte();
    const bool needsMark = tag == 'd' || tag == 'g' || tag == 'q' || tag == 's' || tag == 't' || tag == 'x';
    if (!needsMark && tag != 'b' && tag != 'p')
        return kPassedOver;
    // The wrong byte is put back because it may be a tag itself: in 'g' 'd' 0xFF the next call
    // starts at 'd'.
    if (needsMark && s.readByte() != 0xFF) {
        stepBack();
        return kPassedOver;
    }
    HeaderBytes bytes;
    switch (tag) {
    case 'q': {
        // The length is stored as its ones' complement and counts from the word's own start: -21
        // gives 20, which leaves 16 bytes after the word. The sum is 64-bit so that it cannot wrap
        // before moveInRecord checks it.
        const int64_t m = -1 - int64_t(s.readInt32());
        if (m > 4)
            moveInRecord(int64_t(s.getOffset()) + m - 4);
        return 1;
    }
    case 's':
    case 't': {
        // This length is stored plainly and is used one byte longer than it says: 10 leaves 7
        // bytes after the word.
        const int32_t n = s.readInt32();
        if (n > 3)
            moveInRecord(int64_t(s.getOffset()) + n - 3);
        return 1;
    }
    case 'b': {
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::B, bytes);
        // On true the header has been moved into headers_ and this pointer is null, so the case
        // must end here.
        if (handOffView(header))
            return 1;
        readTransformOrMarker(bytes);
        if (readReferencePart() != 2) {
            stepBack();  // the scan starts at b2 or at m
            scanToNextTag();
        }
        keepHeader(std::move(header));
        return 1;
    }
    case 'd': {
        // Taken before the length is read, because the 'U' jump counts from the word's start: -41
        // leads to lengthAt + 40.
        const int64_t lengthAt = s.getOffset();
        const int32_t length = s.readInt32();
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::D, bytes);
        if (handOffView(header))
            return 1;
        s.readByte();
        const int t = static_cast<int8_t>(s.readByte());
        if (t == 'P' || t == 'V') {
            // The item's head lies ahead of its faces or bytes, so it is read first and kept only
            // once those are complete.
            std::unique_ptr<CC5CgrItemRecord> item = readItemHead(*header);
            if (t == 'P') {
                readCgrOpenBodyFacesV9(*header);
            } else {
                readItemBytes(*item);
                s.readByte();
            }
            keepItem(std::move(item), *header, bytes.recordValue);
        } else if (t == 'T') {
            readCgrOpenBodyPointsV9(*header);
        } else if (t == 'U') {
            moveInRecord(lengthAt + (-1 - int64_t(length)));
        }
        return 1;
    }
    case 'g': {
        const int64_t lengthAt = s.getOffset();
        const int32_t length = s.readInt32();
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::G, bytes);
        if (handOffView(header))
            return 1;
        // An empty body stops wherever its parsing ended, so the stored length decides where the
        // next record starts.
        if (readCgrPartBodyV9(*header) == 2)
            moveInRecord(lengthAt + (-1 - int64_t(length)));
        return 1;
    }
    case 'p': {
        s.readInt32();
        // Form P reads no view flag, which therefore stays 0, so no hand-off is tried.
        auto header = readHeaderBlock(HeaderForm::P, bytes);
        if (s.readByte() == 1)
            s.skipFloats(16);
        s.readInt16();
        s.readInt32();
        keepHeader(std::move(header));
        return 1;
    }
    default: {  // 'x'
        s.readInt32();
        s.readInt32();
        auto header = readHeaderBlock(HeaderForm::Full, bytes);
        if (handOffView(header))
            return 1;
        readCgrOpenBodyEdgesV9(*header);
        return 1;
    }
    }
}

// Answers 1 once the body is recorded, or 2 for a body without content, which makes the caller
// jump to the record's end.
int CC5CgrDocument::readCgrPartBodyV9(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kPartBodyMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 0, true);
    CC5CgrPartBody& b = *body;
    // Moves the body away, so it can run only once and must be the last step on its path.
    auto finish = [&]() {
        recordBody(std::move(body), true);
        return 1;
    };
    // The stream counts coordinates, three to a vertex: 36 gives 12 vertices.
    b.vertexCount = s.readEscapedInt() / 3;
    b.faceCount = s.readEscapedInt();
    s.readByte();
    if (compactLayout_) {
        skipForward(4);
    } else {
        skipForward(11);
        s.readByte();
    }
    if (b.vertexCount != 0) {
        readCgrVerticesV9(b);
        s.setMessage(kPartBodyMessage);
        // A 2 announces eight unused bytes per vertex, 96 for 12 vertices.
        if (s.readByte() == 2)
            skipForward(8 * nonNegative(b.vertexCount));
        readCgrNormalsV9(b);
    } else {
        s.readByte();
    }
    s.require(nonNegative(b.faceCount));
    for (int i = 0; i < b.faceCount; ++i)
        readCgrFacesV9(b);
    s.setMessage(kPartBodyMessage);
    s.readInt32();
    s.readInt32();
    s.readInt16();
    // Nothing in this block is kept; it is walked only to reach the field after it. An inner entry
    // takes 8 fixed bytes plus 12 for each q, so q = 3 makes 44.
    if (readMode_ == 0 && b.vertexCount != 0 && releaseCode_ == 11) {
        const int64_t groups = nonNegative(s.readEscapedInt());
        s.require(groups);
        for (int64_t g = 0; g < groups; ++g) {
            const int64_t h = nonNegative(s.readEscapedInt());
            skipForward(8);
            s.require(h);
            for (int64_t j = 0; j < h; ++j) {
                s.readByte();
                s.readInt16();
                const int64_t q = nonNegative(s.readInt32());
                s.readByte();
                skipForward(12 * q);
            }
        }
    }
    if (compactLayout_ && b.vertexCount == 0) {
        skipForward(1);
        return finish();
    }
    // k selects the edge layout. Outside release 11 a nonzero first byte is used at once and t
    // stays 0; a zero makes the next byte k, and a second zero ends the body.
    int k = static_cast<int8_t>(s.readByte());
    int t = 0;
    bool readT = true;
    if (releaseCode_ == 11) {
        if (readMode_ == 1) {
            k = static_cast<int8_t>(s.readByte());
        } else if (k == 0) {
            s.readByte();
            return finish();
        }
    } else if (k != 0) {
        readT = false;
    } else {
        k = static_cast<int8_t>(s.readByte());
        if (k == 0) {
            s.readByte();
            return finish();
        }
    }
    if (readT) {
        // A zero is used up here. Any other value is remembered in t and put back, since it is
        // also the first byte of the edge count.
        t = static_cast<int8_t>(s.readByte());
        if (t != 0)
            stepBack();
    }
    // Mode 2 comes from k = 0 in read mode 1 or from k = 2 otherwise; it has no further edge
    // groups.
    const int mode = k + (readMode_ == 1 ? 2 : 0);
    auto edges = [&](int64_t n) {
        n = nonNegative(n);
        s.require(n);
        for (int64_t e = 0; e < n; ++e)
            readCgrEdgesV9(b, mode);
        s.setMessage(kPartBodyMessage);
    };
    b.edgeCount = s.readEscapedInt();
    edges(b.edgeCount);
    int32_t e1 = 0;
    int32_t e2 = 0;
    if (mode != 2) {
        int sByte = 0;
        if (readMode_ == 0) {
            sByte = static_cast<int8_t>(s.readByte());
            if (sByte != 0)
                stepBack();
        }
        e1 = s.readEscapedInt();
        b.edgeCount += e1;
        edges(e1);
        if (t != 0 && sByte != 0 && releaseCode_ == 11) {
            e2 = s.readEscapedInt();
            b.edgeCount += e2;
            edges(e2);
        }
        if (t == -1) {
            // e1 now holds this group's count, and the tail below tests that one. Groups of 10, 4
            // and 3 edges give edgeCount 17 and e1 3.
            e1 = s.readEscapedInt();
            b.edgeCount += e1;
            edges(e1);
        }
        if (t != 0 && sByte != 0 && readMode_ == 0 && releaseCode_ == 10)
            s.readByte();
        if (compactLayout_) {
            skipForward(2);
            return finish();
        }
        if (readMode_ == 0) {
            if (s.readByte() != 0)
                stepBack();
            s.readEscapedInt();
        }
    }
    int32_t p = 0;
    if (readMode_ == 0) {
        s.readEscapedInt();
        p = s.readEscapedInt();
        // A zero count means the real one follows: 0 then 5 reads five points.
        if (p == 0)
            p = s.readEscapedInt();
        s.require(nonNegative(p));
        for (int32_t i = 0; i < p; ++i)
            readCgrPoints(b);
        s.setMessage(kPartBodyMessage);
        b.pointCount = p;
        if (mode == 2) {
            s.readEscapedInt();
            s.readEscapedInt();
        }
        s.readEscapedInt();
    }
    if (s.readEscapedInt() != 0)
        stepBack();
    s.readByte();
    // The tail holds one 8-byte block for each part present. In mode 3 and read mode 1, a body
    // with vertices and a nonzero e1 skips 24 bytes, or 32 if t is -1.
    if (mode == 2) {
        if (b.vertexCount != 0 && b.edgeCount != 0)
            skipForward(8);
        if (p != 0)
            skipForward(8);
    } else if (mode == 3) {
        if (b.vertexCount != 0 || b.edgeCount != 0)
            skipForward(8);
        if (b.pointCount != 0 || readMode_ == 1)
            skipForward(8);
    }
    if (t == -1)
        skipForward(8);
    if (e1 != 0)
        skipForward(8);
    if (e2 != 0)
        skipForward(8);
    // The body may end exactly at the end of the data, so this byte is optional.
    if (s.getOffset() < s.getLength())
        s.readByte();
    // recordBody has not run, so a pending reference or multi-body mark waits for the next
    // recorded body.
    if (b.vertexCount == 0 && b.faceCount == 0 && b.edgeCount == 0 && b.pointCount == 0)
        return 2;  // an empty body is released
    return finish();
}

int CC5CgrDocument::readCgrOpenBodyEdgesV9(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenEdgeMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    CC5CgrPartBody& b = *body;
    skipForward(11);
    s.readByte();
    b.edgeCount = static_cast<int8_t>(s.readByte());
    for (int i = 0; i < b.edgeCount; ++i) {
        auto edge = std::make_unique<CC5CgrEdgeData>();
        edge->edgeId = s.readInt32();
        // The edge carries a block of its own length ahead of the polyline; zero or less means
        // there is none.
        const int16_t skipped = s.readInt16();
        if (skipped > 0)
            s.skip(skipped);
        readEdgePolyline(*edge);
        skipForward(4);
        edge->setColor(s.readRgba().data());
        b.addEdge(edge.release());
    }
    b.pointCount = s.readEscapedInt();
    s.require(nonNegative(b.pointCount));
    for (int k = 0; k < b.pointCount; ++k)
        readCgrPoints(b);
    skipForward(8);
    s.readByte();
    // Appended directly, not through recordBody, so an open body never becomes a reference or a
    // multi-body head.
    appendOwned(partBodies_, std::move(body));
    return 1;
}

int CC5CgrDocument::readCgrOpenBodyPointsV9(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenPointMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    auto point = std::make_unique<CC5CgrPoint>();
    skipForward(6);
    point->pointKind = s.readByte();
    s.readByte();
    body->pointCount = 1;
    // The helper works on a raw pointer, and the one it returns is the one kept from here on.
    point.reset(readPointXyz(point.release()));
    skipForward(4);
    point->setColor(s.readRgba().data());
    s.readByte();
    body->addPoint(point.release());
    appendOwned(partBodies_, std::move(body));
    return 1;
}

int CC5CgrDocument::readCgrOpenBodyFacesV9(const CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kOpenFaceMessage);
    auto body = std::make_unique<CC5CgrPartBody>();
    beginBody(*body, header, 1, false);
    CC5CgrPartBody& b = *body;
    b.faceCount = 1;
    b.vertexCount = s.readEscapedInt() / 3;
    b.normalCount = s.readEscapedInt();
    auto face = std::make_unique<CC5CgrFace>();
    face->triangleCount = s.readEscapedInt();
    CC5CgrFace& f = *face;
    // The face joins the body before its data is read, because the readers below receive only the
    // body. f stays usable for the colour at the end.
    b.addFace(face.release());
    s.readInt16();
    s.readByte();
    s.readByte();
    if (b.vertexCount != 0)
        readCgrVertexArrayV9(b);
    s.setMessage(kOpenFaceMessage);
    s.readInt16();
    if (b.normalCount != 0)
        readCgrNormalWordsV9(b);
    readCgrEscapedTrianglesV9(b);
    s.setMessage(kOpenFaceMessage);
    s.readByte();
    s.readInt32();
    f.setColor(s.readRgba().data());
    appendOwned(partBodies_, std::move(body));
    return 1;
}
