/*
 * Reads the vertex, normal, face and edge sections of the older tessellated bodies and appends
 * what is kept to the part body. The first byte of the vertex section is handed back to the
 * caller, because the face reader needs it to choose the width of its indices. Normals and extra
 * faces are only stepped over, but their counts still have to be decoded to find where they end.
 * The index, length, vertex and polyline helpers are shared with the readers of later releases.
 */
#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_record_messages.h"

// Sections of the tessellated bodies of releases 12 and 13: faces open with a
// 'P' or 'Q' byte and close with their colour after a 0xFF byte, edges open
// with 'R'. Vertex sections say by their first byte whether they are plain.

namespace {

// The second argument forces three bytes for a vertex count that would otherwise take fewer.
// Without it, 255 vertices take one byte, 256 take two and 65536 take three.
int widthOf(int64_t n, bool threeByPlainVertices)
{
    if (n > 65535 || threeByPlainVertices)
        return 3;
    return n > 255 ? 2 : 1;
}

}  // namespace

// Does not return: the text joins the stream's current message, and the exception is built from
// the stream before it is thrown.
void CC5CgrDocument::failInvalidStart()
{
    recordStream_->appendMessage("Invalid Start");
    CC5CgrException failure;
    recordStream_->makeException(failure);
    throw failure;
}

// Answers 1 for plain vertices, -1 for a coded section without vertices, and otherwise the signed
// first byte. The caller passes it on as vertexFirstByte.
int CC5CgrDocument::readCgrVertices(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kVerticesMessage);
    const int first = static_cast<int8_t>(s.readByte());
    const int64_t n = nonNegative(body.vertexCount);
    if (first == 1) {
        readPlainVertices(body, n);
        return 1;
    }
    if (n == 0)
        return -1;
    readCodedVertices(body, n, false);
    return first;
}

int CC5CgrDocument::readCgrNormals(CC5CgrPartBody&)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kNormalsMessage);
    const int64_t m = nonNegative(s.readEscapedInt());
    // One byte per six, rounded up: 13 gives (13 + 5) / 6 = 3. For none, the second count is not
    // in the data and must not be read.
    const int64_t k = (m + 5) / 6;
    if (k == 0)
        return 1;
    const int64_t c = nonNegative(s.readEscapedInt());
    skipForward(2 * c);
    skipForward(k);
    return 1;
}

// The face must be new, as indices are appended to its lists. Strip lengths are followed directly
// by strip indices, then the fans come in the same way; the lengths add up to the number of
// indices, so strips of 4 and 5 are followed by 9.
void CC5CgrDocument::readOlderFaceBody(CC5CgrFace& face, int width, bool plainFanCount)
{
    CC5ByteStream& s = *recordStream_;
    s.readByte();
    const int flags = s.readByte();
    face.triangleCount = s.readEscapedInt();
    face.stripCount = s.readEscapedInt();
    // The fan count is a single byte here whatever the flags say; in the other form it is an
    // escaped int when the flags are 0. The flags also set how many bytes follow it.
    if (plainFanCount) {
        face.fanCount = s.readByte();
        skipForward(flags == 0 ? 1 : 7);
    } else if (flags == 0) {
        face.fanCount = s.readEscapedInt();
        s.readByte();
    } else {
        face.fanCount = s.readByte();
        skipForward(7);
    }
    s.readByte();
    readIndices(width, int64_t(face.triangleCount) * 3, face.triangleIndices);
    if (face.stripCount != 0) {
        const int64_t sum = readLengths(width, face.stripCount, face.stripLengths);
        readIndices(width, sum, face.stripIndices);
    }
    if (face.fanCount > 0) {
        const int64_t sum = readLengths(width, face.fanCount, face.fanLengths);
        readIndices(width, sum, face.fanIndices);
    }
}

int CC5CgrDocument::readCgrFaces(CC5CgrPartBody& body, int vertexFirstByte)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kFaceMessage);
    const int64_t n = body.vertexCount;
    // With plain vertices the limit applies to the number of coordinates: 21845 vertices make
    // 65535 and keep two bytes, 21846 make 65538 and take three.
    const int width = widthOf(n, 3 * n > 65535 && vertexFirstByte == 1);
    auto face = std::make_unique<CC5CgrFace>();
    for (int b = s.readByte(); b != 'P' && b != 'Q'; b = s.readByte()) {
    }
    face->faceId = s.readInt32();
    // -1 stands for nothing to skip.
    const int16_t skipped = s.readInt16();
    if (skipped != -1)
        s.skip(skipped);
    float floats[10];
    for (float& f : floats)
        f = s.readFloat();
    face->setFaceFloats(floats);
    readOlderFaceBody(*face, width, true);
    while (s.readByte() != 0xFF) {
    }
    if (s.getByteOrder() == kStreamBigEndian)
        skipForward(3);
    face->setColor(s.readRgba().data());
    body.addFace(face.release());
    return 1;
}

// Starts at the closing part of the face before it, whose colour is read and dropped, then
// requires 'P' or 'Q' at once instead of searching for it. The body is left unchanged.
int CC5CgrDocument::readCgrExtraFace(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kFaceMessage);
    const int width = widthOf(body.vertexCount, false);
    skipForward(4);
    while (s.readByte() != 0xFF) {
    }
    if (s.getByteOrder() == kStreamBigEndian)
        skipForward(3);
    s.readRgba();
    const int start = s.readByte();
    if (start != 'P' && start != 'Q')
        failInvalidStart();
    s.readInt32();
    const int16_t skipped = s.readInt16();
    if (skipped != -1)
        s.skip(skipped);
    s.skipFloats(10);
    // The face is decoded into a throwaway object because its size depends on its own counts and
    // lengths.
    CC5CgrFace discarded;
    readOlderFaceBody(discarded, width, false);
    s.readByte();
    return 1;
}

void CC5CgrDocument::readOlderEdge(CC5CgrPartBody& body, int mode, bool olderHeader)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kEdgeMessage);
    if (s.readByte() != 'R')
        failInvalidStart();
    auto edge = std::make_unique<CC5CgrEdgeData>();
    // The compact layout has one byte in place of the id and skip count, so edgeId stays -1.
    if (olderHeader && compactLayout_) {
        s.readByte();
    } else {
        edge->edgeId = s.readInt32();
        const int16_t skipped = s.readInt16();
        // The older header ignores any skip count that is not positive; the newer one ignores only
        // -1.
        if (olderHeader ? skipped > 0 : skipped != -1)
            s.skip(skipped);
    }
    readEdgePolyline(*edge);
    // Only mode 2 carries a colour; in other modes the edge keeps -1 in all four parts.
    if (mode == 2) {
        skipForward(4);
        edge->setColor(s.readRgba().data());
    }
    body.addEdge(edge.release());
}

int CC5CgrDocument::readCgrEdges(CC5CgrPartBody& body, int mode)
{
    readOlderEdge(body, mode, false);
    return 1;
}

int CC5CgrDocument::readCgrEdgesV9(CC5CgrPartBody& body, int mode)
{
    readOlderEdge(body, mode, true);
    return 1;
}
