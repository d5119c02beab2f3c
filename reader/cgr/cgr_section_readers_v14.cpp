/*
 * Reads the sections of later tessellated bodies and holds the stream helpers that the older
 * section readers use as well. A section reader sets the stream's message, decodes into a new
 * element held by a smart pointer, and releases it to the body only when it is complete, so a read
 * that throws leaves no half-built element behind. Counts and lengths read first decide how many
 * indices follow, which makes the order of reads part of the format. Item records are built by
 * three helpers that read the head, read the bytes and store the result.
 */
#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_owned_append.h"
#include "reader/cgr/cgr_record_messages.h"

// Sections of the tessellated bodies of releases 14 to 16. Vertex indices are
// 1, 2 or 3 bytes wide by the body's vertex count; the 2-byte words stand in
// the order opposite to the stream's. Every count from the data is checked
// against the bytes left before anything is appended for it.

namespace {

int indexWidth(int64_t vertexCount)
{
    return vertexCount > 65535 ? 3 : vertexCount > 255 ? 2 : 1;
}

}  // namespace

// The distance is checked against the bytes left before the offset moves, so the narrowing to 32
// bits is applied to a position inside the data.
void CC5CgrDocument::skipForward(int64_t n)
{
    if (n <= 0) {
        recordStream_->require(n < 0 ? -1 : 0);  // a move back inside a section is a format error
        return;
    }
    recordStream_->require(n);
    recordStream_->setOffset(static_cast<uint32_t>(recordStream_->getOffset() + n));
}

// At offset 0 this does nothing, as the unsigned offset would wrap.
void CC5CgrDocument::stepBack()
{
    if (recordStream_->getOffset() > 0)
        recordStream_->setOffset(recordStream_->getOffset() - 1);
}

uint32_t CC5CgrDocument::readIndex(int width)
{
    CC5ByteStream& s = *recordStream_;
    if (width == 1)
        return s.readByte();
    if (width == 2)
        return static_cast<uint16_t>(s.readInt16Swapped());
    // The high byte is signed and comes first. Bytes for 1 and word 2 give 65538, while high byte
    // 0xFF and word 5 give -65531, which is 4294901765 as unsigned. The two reads stay separate
    // statements to fix their order.
    const auto high = static_cast<int8_t>(s.readByte());
    const auto word = static_cast<uint16_t>(s.readInt16Swapped());
    return static_cast<uint32_t>(int64_t(high) * 65536 + word);
}

// At three bytes the result still fits 16 bits, so the cast to uint16_t in readLengths loses
// nothing.
uint32_t CC5CgrDocument::readLength(int width)
{
    if (width == 3) {
        recordStream_->readByte();  // the high byte of a length is not used
        return static_cast<uint16_t>(recordStream_->readInt16Swapped());
    }
    return readIndex(width);
}

void CC5CgrDocument::readIndices(int width, int64_t count, std::vector<uint32_t>& out)
{
    count = nonNegative(count);
    // Must precede the reserve, so that a count too large for the data fails here and not as a
    // huge allocation.
    recordStream_->require(count * width);
    out.reserve(out.size() + static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k)
        out.push_back(readIndex(width));
}

// The sum is the number of indices that belong to these lengths: 3 and 4 give 7. It is 64 bits
// wide so that many long strips cannot overflow it.
int64_t CC5CgrDocument::readLengths(int width, int64_t count, std::vector<uint16_t>& out)
{
    count = nonNegative(count);
    recordStream_->require(count * width);
    int64_t sum = 0;
    for (int64_t k = 0; k < count; ++k) {
        const auto length = static_cast<uint16_t>(readLength(width));
        out.push_back(length);
        sum += length;
    }
    return sum;
}

void CC5CgrDocument::readPlainVertices(CC5CgrPartBody& body, int64_t n)
{
    n = nonNegative(n);
    // Three 4-byte floats per vertex.
    recordStream_->require(12 * n);
    for (int64_t k = 0; k < n; ++k) {
        auto* xyz = new float[3];
        std::unique_ptr<float[]> guard(xyz);
        xyz[0] = recordStream_->readFloat();
        xyz[1] = recordStream_->readFloat();
        xyz[2] = recordStream_->readFloat();
        // The guard lets go only in the call itself, as addVertex owns the array from then on.
        body.addVertex(guard.release());
    }
}

// Codes are two bits wide, four to a byte, lowest bits first, and say which coordinates are new.
// Byte 0xE4 holds 0, 1, 2, 3: a full vertex, the same one again, one with a new z, and one with
// new y and z. Five vertices need (5 + 3) / 4 = 2 code bytes.
void CC5CgrDocument::readCodedVertices(CC5CgrPartBody& body, int64_t n, bool escapedTrailer)
{
    CC5ByteStream& s = *recordStream_;
    const int64_t codeBytes = (n + 3) / 4;
    // This also bounds the vertices that take no floats of their own, since n is at most four
    // times the code bytes.
    s.require(codeBytes);
    std::vector<uint8_t> codes(static_cast<size_t>(codeBytes));
    for (auto& code : codes)
        code = s.readByte();
    if (escapedTrailer)
        body.vertexCodeValue = s.readEscapedInt();
    else
        s.readInt32();
    // These live outside the loop because a vertex inherits the coordinates it does not read;
    // before the first full vertex they are 0.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    for (int64_t k = 0; k < n; ++k) {
        switch ((codes[static_cast<size_t>(k / 4)] >> (2 * (k % 4))) & 3) {
        case 0:
            x = s.readFloat();
            y = s.readFloat();
            z = s.readFloat();
            break;
        case 1:
            break;  // the previous vertex again
        case 2:
            z = s.readFloat();
            break;
        default:
            y = s.readFloat();
            z = s.readFloat();
            break;
        }
        body.addVertex(new float[3]{x, y, z});
    }
}

int CC5CgrDocument::readCgrVerticesV14(CC5CgrPartBody& body, int mode)
{
    recordStream_->setMessage(kVerticesMessage);
    const int64_t n = nonNegative(body.vertexCount);
    if (mode == 1) {
        readPlainVertices(body, n);
        return 1;
    }
    // Mode 2 has eight bytes per vertex and one more byte ahead of the coded vertices, which are
    // passed over.
    if (mode == 2) {
        skipForward(8 * n);
        recordStream_->readByte();
    }
    if (n == 0)
        return -1;
    readCodedVertices(body, n, true);
    return 1;
}

int CC5CgrDocument::readCgrNormalsV14(CC5CgrPartBody& body)
{
    recordStream_->setMessage(kNormalsMessage);
    const int64_t c = nonNegative(recordStream_->readEscapedInt());
    skipForward(2 * c);
    // One byte for two normals, rounded up: 5 take 3 bytes.
    skipForward((nonNegative(body.normalCount) + 1) / 2);
    return 1;
}

// The face must be new, since counts not in the data keep their initial 0. Both length lists come
// before any indices here, so their sums are held until the triangle indices have been read.
void CC5CgrDocument::readFaceBodyV14(CC5CgrFace& face, int width)
{
    CC5ByteStream& s = *recordStream_;
    s.readByte();
    const int k = s.readByte();
    // The low four bits say which fields follow: 0x43 has triangle and strip counts, 0x48 only the
    // three floats after the common escaped int. Any other byte leaves the face empty.
    if (k >= 0x40 && k <= 0x4F) {
        if (k & 1)
            face.triangleCount = s.readEscapedInt();
        if (k & 2)
            face.stripCount = s.readEscapedInt();
        if (k & 4)
            face.fanCount = s.readEscapedInt();
        s.readEscapedInt();
        if (k & 8)
            s.skipFloats(3);
    }
    int64_t stripSum = 0;
    int64_t fanSum = 0;
    if (face.stripCount != 0)
        stripSum = readLengths(width, face.stripCount, face.stripLengths);
    if (face.fanCount != 0)
        fanSum = readLengths(width, face.fanCount, face.fanLengths);
    readIndices(width, int64_t(face.triangleCount) * 3, face.triangleIndices);
    if (face.stripCount != 0 && stripSum > 0)
        readIndices(width, stripSum, face.stripIndices);
    if (face.fanCount != 0 && fanSum > 0)
        readIndices(width, fanSum, face.fanIndices);
}

int CC5CgrDocument::readCgrFacesV14(CC5CgrPartBody& body)
{
    recordStream_->setMessage(kFaceMessage);
    auto face = std::make_unique<CC5CgrFace>();
    readFaceBodyV14(*face, indexWidth(body.vertexCount));
    body.addFace(face.release());
    return 1;
}

int CC5CgrDocument::readCgrExtraFaceV14(CC5CgrPartBody& body, int flag)
{
    recordStream_->setMessage(kFaceMessage);
    int width = indexWidth(body.vertexCount);
    // With flag 0 the widths are one step narrower: 300 vertices take one byte, not two, and 70000
    // take two after an extra escaped int.
    if (flag == 0) {
        width = body.vertexCount > 65535 ? 2 : 1;
        if (width == 2)
            recordStream_->readEscapedInt();
    }
    CC5CgrFace discarded;
    readFaceBodyV14(discarded, width);
    skipForward(4);
    recordStream_->readInt32();
    recordStream_->readRgba();
    return 1;
}

int CC5CgrDocument::readCgrEscapedFaceV14(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kFaceMessage);
    auto face = std::make_unique<CC5CgrFace>();
    if (s.readByte() == 'A') {
        face->triangleCount = s.readEscapedInt();
        s.readEscapedInt();
    }
    const int64_t count = nonNegative(int64_t(face->triangleCount) * 3);
    // An escaped int takes at least one byte, so this is the least the indices can need.
    s.require(count);
    for (int64_t k = 0; k < count; ++k)
        face->triangleIndices.push_back(static_cast<uint32_t>(s.readEscapedInt()));
    body.addFace(face.release());
    return 1;
}

// pointCount keeps the value as read, even a negative one, for which no points are stored.
void CC5CgrDocument::readEdgePolyline(CC5CgrEdgeData& edge)
{
    CC5ByteStream& s = *recordStream_;
    edge.pointCount = s.readEscapedInt();
    s.readByte();
    const int64_t n = nonNegative(edge.pointCount);
    s.require(12 * n);
    for (int64_t k = 0; k < n; ++k)
        edge.addPoint(readPointXyz(new CC5CgrPoint));
}

std::unique_ptr<CC5CgrItemRecord> CC5CgrDocument::readItemHead(CC5CgrRecordHeader& header)
{
    CC5ByteStream& s = *recordStream_;
    header.idC = s.readInt32();
    s.readInt16();
    auto item = std::make_unique<CC5CgrItemRecord>();
    for (float& f : item->itemFloats)
        f = s.readFloat();
    return item;
}

void CC5CgrDocument::readItemBytes(CC5CgrItemRecord& item)
{
    CC5ByteStream& s = *recordStream_;
    s.readByte();
    s.readInt32();
    // The bytes are stored from the last place to the first, so the first one read goes to
    // itemBytes[3].
    for (int k = 3; k >= 0; --k)
        item.itemBytes[k] = static_cast<int8_t>(s.readByte());
}

// The header is passed on as it stands at this call, so idC has to be set by readItemHead before.
void CC5CgrDocument::keepItem(std::unique_ptr<CC5CgrItemRecord> item, const CC5CgrRecordHeader& header,
                              int32_t recordValue)
{
    item->setItemValue(recordValue);
    item->setHeader(header);
    appendOwned(items_, std::move(item));
}

// Owns the point from the call on and frees it if a read throws. The pointer returned belongs to
// the caller, who hands it to addPoint. The point must not be null.
CC5CgrPoint* CC5CgrDocument::readPointXyz(CC5CgrPoint* point)
{
    std::unique_ptr<CC5CgrPoint> guard(point);
    float xyz[3];
    xyz[0] = recordStream_->readFloat();
    xyz[1] = recordStream_->readFloat();
    xyz[2] = recordStream_->readFloat();
    point->setXyz(xyz);
    return guard.release();
}

int CC5CgrDocument::readCgrEdgesV14(CC5CgrPartBody& body, int kind, int flag)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kEdgeMessage);
    auto edge = std::make_unique<CC5CgrEdgeData>();
    edge->edgeFlag = flag;
    edge->edgeKind = kind;
    const auto t = static_cast<int8_t>(s.readByte());
    // Type 2 lists vertex indices, which are skipped at one or two bytes each; a negative count
    // ends in skipForward's format error. Type 3 holds the points themselves. Other types add an
    // edge without points.
    if (t == 2) {
        const int64_t m = s.readEscapedInt();
        skipForward(body.vertexCount > 255 ? 2 * m : m);
    } else if (t == 3) {
        readEdgePolyline(*edge);
    }
    body.addEdge(edge.release());
    return 1;
}

int CC5CgrDocument::readCgrPoints(CC5CgrPartBody& body)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kPointMessage);
    auto point = std::make_unique<CC5CgrPoint>();
    // This layout has six bytes ahead of the kind, where readCgrPointsV14 has one, and it leaves
    // pointFlag at 0.
    skipForward(6);
    point->pointKind = s.readByte();
    s.readByte();
    body.addPoint(readPointXyz(point.release()));
    return 1;
}

int CC5CgrDocument::readCgrPointsV14(CC5CgrPartBody& body, int flag)
{
    CC5ByteStream& s = *recordStream_;
    s.setMessage(kPointMessage);
    auto point = std::make_unique<CC5CgrPoint>();
    point->pointFlag = flag;
    s.readByte();
    point->pointKind = s.readByte();
    s.readByte();
    body.addPoint(readPointXyz(point.release()));
    return 1;
}
