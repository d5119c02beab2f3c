/*
 * Reads, or steps over, the sections of a tessellated part body from recordStream_, the position
 * all the methods share. Each method first sets the section's message on the stream, then takes
 * its counts from the body or the stream. readCgrFacesV9 builds a face and hands it to the body;
 * readCgrEscapedTrianglesV9 adds to the body's first face and so does nothing until one exists.
 * Normals are only skipped, never stored.
 */
#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_record_messages.h"

// Sections of the tessellated bodies of releases 9 to 11. The compact layout
// of releases 10 and 11 leaves out the leading byte of vertex sections and
// the ids of faces and edges.

int CC5CgrDocument::readCgrVerticesV9(CC5CgrPartBody& body)
{
    if (!compactLayout_)
        return readCgrVertices(body);
    recordStream_->setMessage(kVerticesMessage);
    readPlainVertices(body, nonNegative(body.vertexCount));
    return 1;
}

int CC5CgrDocument::readCgrNormalsV9(CC5CgrPartBody&)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kNormalsMessage);
    // The stored number counts three per normal. For 30, q is 10: the compact layout skips 60
    // bytes, the other skips 40 bytes and then one bit per normal rounded up to whole bytes, here
    // 2.
    const int64_t q = nonNegative(s.readEscapedInt()) / 3;
    if (compactLayout_) {
        skipForward(6 * q);
        return 1;
    }
    skipForward(4 * q);
    skipForward((q + 7) / 8);
    return 1;
}

int CC5CgrDocument::readCgrNormalWordsV9(CC5CgrPartBody& body)
{
    recordStream_->setMessage(kNormalsMessage);
    skipForward(2 * nonNegative(body.normalCount));
    return 1;
}

int CC5CgrDocument::readCgrFacesV9(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kFaceMessage);
    const int start = s.readByte();
    if (start != 'P' && start != 'Q')
        failInvalidStart();
    const int64_t n = body.vertexCount;
    // The compact layout widens earlier because it tests 3 * n as well: 30000 vertices give 90000
    // and so width 3, where the other layout stays at 2.
    const int width = n > 65535 || (compactLayout_ && 3 * n > 65535) ? 3 : n > 255 ? 2 : 1;
    auto face = std::make_unique<CC5CgrFace>();
    if (compactLayout_) {
        s.readByte();
    } else {
        face->faceId = s.readInt32();
        const int16_t skipped = s.readInt16();
        if (skipped > 0)
            s.skip(skipped);
    }
    float floats[10];
    for (float& f : floats)
        f = s.readFloat();
    face->setFaceFloats(floats);
    s.readByte();
    const int flags = s.readByte();
    face->triangleCount = s.readEscapedInt();
    face->stripCount = s.readEscapedInt();
    face->fanCount = s.readEscapedInt();
    skipForward(flags == 0 ? 1 : 7);
    if (!compactLayout_)
        s.readByte();
    readIndices(width, int64_t(face->triangleCount) * 3, face->triangleIndices);
    if (face->stripCount != 0) {
        // The lengths come before the indices, and their sum tells how many indices follow.
        const int64_t sum = readLengths(width, face->stripCount, face->stripLengths);
        readIndices(width, sum, face->stripIndices);
    }
    if (face->fanCount != 0) {
        const int64_t sum = readLengths(width, face->fanCount, face->fanLengths);
        readIndices(width, sum, face->fanIndices);
    }
    // Reads on until an 0xFF or 0xF8 byte has been consumed; the colour is found relative to that
    // byte.
    for (int b = s.readByte(); b != 0xFF && b != 0xF8; b = s.readByte()) {
    }
    if (s.getByteOrder() == kStreamBigEndian)
        skipForward(3);
    face->setColor(s.readRgba().data());
    body.addFace(face.release());
    return 1;
}

int CC5CgrDocument::readCgrEscapedTrianglesV9(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kFaceMessage);
    CC5CgrFace* face = body.faceAt(0);
    if (!face)
        return 1;
    const int64_t count = nonNegative(int64_t(face->triangleCount) * 3);
    // Asked for before the loop, so that an oversized count is stopped before the vector grows.
    s.require(count);
    for (int64_t k = 0; k < count; ++k)
        face->triangleIndices.push_back(static_cast<uint32_t>(s.readEscapedInt()));
    return 1;
}

int CC5CgrDocument::readCgrVertexArrayV9(CC5CgrPartBody& body)
{
    recordStream_->setMessage(kFaceMessage);
    readPlainVertices(body, nonNegative(body.vertexCount));
    return 1;
}
