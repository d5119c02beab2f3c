/*
 * Serialises tessellated bodies, views, placements and colours into the byte vector of a
 * CgrRecordWriter, in either byte order and in the layouts of several releases. Multi-byte numbers
 * go through put, and the record methods append tag, header and fields in the order of the calls.
 * Records that carry a real length reserve four bytes and overwrite them once their end is known.
 * The free functions wrap such bytes: flatCgrDocument puts a plain file head before them,
 * cgrContainer packs them as named streams, and colorRun makes the colour bytes stored beside
 * them.
 */
#include "tests/support/cgr_record_writer.h"

#include <cstring>

#include "tests/support/container_file_writer.h"

namespace cv5test {

int cgrIndexWidth(int64_t vertexCount)
{
    // Bytes per vertex index, chosen by the vertex count: 255 vertices take one, 256 take two,
    // 65535 still two and 65536 three. Faces must use the width of their body's count, or the
    // indices fall out of step.
    return vertexCount > 65535 ? 3 : vertexCount > 255 ? 2 : 1;
}

void CgrRecordWriter::put(uint32_t v, int width, bool big)
{
    for (int k = 0; k < width; ++k) {
        // The low width bytes of v are appended: 0x01020304 in four bytes is 01 02 03 04 in
        // big-endian and 04 03 02 01 in little-endian order.
        const int shift = big ? 8 * (width - 1 - k) : 8 * k;
        bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
}

void CgrRecordWriter::i16(int16_t v)
{
    put(static_cast<uint16_t>(v), 2, big_);
}

void CgrRecordWriter::i32(int32_t v)
{
    put(static_cast<uint32_t>(v), 4, big_);
}

void CgrRecordWriter::f32(float v)
{
    uint32_t bits = 0;
    // The copy gives the float's bit pattern without reading it through a pointer of another type,
    // which the language does not allow.
    std::memcpy(&bits, &v, 4);
    put(bits, 4, big_);
}

void CgrRecordWriter::esc(int32_t v)
{
    // Values from 0 to 254 take one byte. Larger and negative ones take the mark 255 and an int32:
    // 300 becomes FF 2C 01 00 00 in little-endian order. 255 itself needs the long form because
    // its byte is the mark.
    if (v >= 0 && v < 255) {
        u8(v);
        return;
    }
    u8(255);
    i32(v);
}

void CgrRecordWriter::w16(uint16_t v)
{
    // These words go against the stream's byte order: 0x0102 is written 01 02 in a little-endian
    // stream. Vertex indices and strip lengths of two or three bytes depend on it.
    put(v, 2, !big_);
}

void CgrRecordWriter::rgba(const Rgba& c)
{
    // Red comes first in big-endian and last in little-endian order, as in an int32 that has red
    // in its top byte.
    if (big_) {
        for (int k = 0; k < 4; ++k)
            u8(c[k]);
    } else {
        for (int k = 3; k >= 0; --k)
            u8(c[k]);
    }
}

void CgrRecordWriter::index(int width, uint32_t v)
{
    if (width == 1) {
        u8(static_cast<int>(v));
    } else if (width == 2) {
        w16(static_cast<uint16_t>(v));
    } else {
        // The top byte comes first in both orders and only the lower word changes: 0x012345 is 01
        // 23 45 in a little-endian stream and 01 45 23 in a big-endian one.
        u8(static_cast<int>(v >> 16));
        w16(static_cast<uint16_t>(v & 0xFFFF));
    }
}

void CgrRecordWriter::length(int width, uint16_t v)
{
    // Lengths have 16 bits, so the top byte of three is 0. At width 1 only the low byte is kept,
    // so a length must stay below 256 there.
    if (width == 3) {
        u8(0);
        w16(v);
        return;
    }
    index(width, v);
}

void CgrRecordWriter::header(char form, const CgrHeaderSpec& spec, int32_t recordValue)
{
    // The forms share one layout with gaps: 'b' has the hdr bytes in place of the first id, 'p'
    // drops the second float and stops after the floats, and 'd' puts the record's value in place
    // of idC. The view flag comes last and is only a flag; a caller that sets it must append the
    // view record itself, as viewOnly does.
    if (form == 'b') {
        for (uint8_t b : spec.hdr)
            u8(b);
    } else {
        i32(spec.idA);
    }
    i32(spec.idB);
    i16(0);
    f32(1.0f);
    if (form != 'p')
        f32(2.0f);
    f32(3.0f);
    f32(4.0f);
    f32(5.0f);
    if (form == 'p')
        return;
    i32(form == 'd' ? recordValue : spec.idC);
    i16(7);
    u8(-3);
    u8(spec.viewFlag);
}

void CgrRecordWriter::viewRecord(const CgrViewSpec& view)
{
    zeros(3);
    f32(view.firstValue);
    // With the first value this makes fifteen floats.
    for (int k = 1; k < 15; ++k)
        f32(0.0f);
    u8(view.block ? 1 : 0);
    if (view.block) {
        u8(0);
        u8(0);
        esc(0);
        // Releases 14 to 16 have one byte more at this place, so the writer must be constructed
        // with the release that the bytes are read as.
        if (release_ >= 14 && release_ <= 16)
            u8(0);
        esc(0);
        esc(0);
        esc(2);  // n
        zeros(2);
        zeros(8);
        zeros(2);
        u8(view.blockEnd);
        // A negative end byte finishes the record here, without the fields below. Otherwise the
        // byte says how many bytes follow: 5 is followed by five zeros.
        if (view.blockEnd < 0)
            return;
        zeros(static_cast<size_t>(view.blockEnd));
    }
    zeros(8);
    for (int k = 0; k < 3 + 16; ++k)
        f32(0.5f);
    i16(0);
    esc(0);
    u8(view.last);
}

void CgrRecordWriter::face(const CgrFaceSpec& f, int width)
{
    u8(0);
    const int k = f.contentByte;
    u8(k);
    // Content bytes from 0x40 to 0x4F carry counts, and their low bits say which: 1 triangles, 2
    // strips, 4 fans, 8 three more floats. 0x43 gives the triangle and strip counts, a zero, the
    // strip lengths, the triangle indices and the strip indices. Outside that range the face is
    // two bytes long.
    const bool counted = k >= 0x40 && k <= 0x4F;
    const bool triangles = counted && (k & 1);
    const bool strips = counted && (k & 2);
    const bool fans = counted && (k & 4);
    if (counted) {
        // The override changes only the stored count; the indices written below stay those of the
        // face.
        if (triangles)
            esc(f.triangleCountOverride.value_or(static_cast<int32_t>(f.triangles.size() / 3)));
        if (strips)
            esc(static_cast<int32_t>(f.stripLengths.size()));
        if (fans)
            esc(static_cast<int32_t>(f.fanLengths.size()));
        esc(0);
        if (k & 8) {
            f32(0.0f);
            f32(0.0f);
            f32(1.0f);
        }
    }
    // The lengths of strips and fans all come before the first index, so the three index lists lie
    // together. olderFace keeps each length list next to its own indices instead.
    if (strips)
        for (uint16_t n : f.stripLengths)
            length(width, n);
    if (fans)
        for (uint16_t n : f.fanLengths)
            length(width, n);
    if (triangles)
        for (uint32_t i : f.triangles)
            index(width, i);
    if (strips)
        for (uint32_t i : f.stripIndices)
            index(width, i);
    if (fans)
        for (uint32_t i : f.fanIndices)
            index(width, i);
}

void CgrRecordWriter::edge(const CgrEdgeSpec& e, int32_t vertexCount)
{
    u8(e.form);
    // Forms other than 2 and 3 consist of the form byte alone. In form 2 a reference takes one
    // byte up to 255 vertices and two above: three references in a body of 300 vertices are six
    // zero bytes.
    if (e.form == 2) {
        esc(e.references);
        zeros(static_cast<size_t>(vertexCount > 255 ? 2 * e.references : e.references));
    } else if (e.form == 3) {
        esc(static_cast<int32_t>(e.points.size()));
        u8(0);
        for (const Xyz& p : e.points)
            for (float c : p)
                f32(c);
    }
}

void CgrRecordWriter::vertices(const CgrBodySpec& body)
{
    if (body.vertexMode == 1) {
        for (const Xyz& v : body.vertices)
            for (float c : v)
                f32(c);
        return;
    }
    const size_t n = body.vertices.size();
    // Mode 2 has eight bytes per vertex and a single byte ahead of the codes; the rest is the same
    // as in the other coded modes.
    if (body.vertexMode == 2) {
        zeros(8 * n);
        u8(0);
    }
    std::vector<uint8_t> codes = body.vertexCodes;
    // Each vertex has a two-bit code, four to a byte, so five vertices need two bytes. Codes that
    // are not given become 0, which stores the vertex in full.
    codes.resize((n + 3) / 4, 0);
    for (uint8_t c : codes)
        u8(c);
    esc(9);  // the code trailer
    for (size_t k = 0; k < n; ++k) {
        const Xyz& v = body.vertices[k];
        // The lowest two bits belong to the first vertex of a byte. The code says which
        // coordinates are stored: 0 all, 1 none, 2 only z, 3 y and z. The byte 0xE4 holds the
        // codes 0, 1, 2, 3 in that order, so its four vertices take six floats.
        switch ((codes[k / 4] >> (2 * (k % 4))) & 3) {
        case 0:
            f32(v[0]);
            f32(v[1]);
            f32(v[2]);
            break;
        case 1:
            break;
        case 2:
            f32(v[2]);
            break;
        default:
            f32(v[1]);
            f32(v[2]);
            break;
        }
    }
}

// Writes the vertices, then the normals, discarded faces, faces, edges and points. Most blocks
// depend on the counts and mode bytes written before them, so a change to a count has to be
// followed through the whole method.
void CgrRecordWriter::partBody(const CgrBodySpec& body, const CgrHeaderSpec& spec)
{
    u8(149);
    u8(0xFF);
    // The length is known only at the end, so its place is kept and filled by the last lines.
    const size_t lengthAt = bytes.size();
    i32(0);
    u8(0);
    header('f', spec);
    u8(1);
    // An override also sets the index width and the sizes of the zero blocks below, while
    // vertices() still writes the body's own list. An override of 0 leaves the vertices out.
    const int32_t vc = body.vertexCountOverride.value_or(static_cast<int32_t>(body.vertices.size()));
    esc(vc);
    esc(body.normals);
    u8(0);
    u8(body.g);
    u8(body.h);
    u8(body.vertexMode);
    if (vc != 0)
        vertices(body);
    if (body.normals != 0) {
        esc(0);
        // One byte serves two normals, rounded up: five normals take three bytes.
        zeros(static_cast<size_t>((body.normals + 1) / 2));
    }
    // The extra block depends on three bytes written above: 24 bytes per vertex for mode 2 with h
    // = 1, 8 per vertex for mode 0 with h = 0 and g = 1, otherwise none.
    if (body.vertexMode == 2 && body.h == 1)
        zeros(24 * static_cast<size_t>(vc));
    else if (body.vertexMode == 0 && body.h == 0 && body.g == 1)
        zeros(8 * static_cast<size_t>(vc));
    zeros(4);
    const int width = cgrIndexWidth(vc);
    if (body.discardedFaces.empty()) {
        u8(0);
    } else {
        u8(static_cast<int>(body.discardedFaces.size()));
        for (const auto& [flag, f] : body.discardedFaces) {
            u8(0);
            u8(flag);
            int w = width;
            // A face with flag 0 does not use the body's index width: it takes one byte per index
            // up to 65535 vertices, and two bytes after an additional zero beyond that.
            if (flag == 0) {
                w = vc > 65535 ? 2 : 1;
                if (w == 2)
                    esc(0);
            }
            face(f, w);
            zeros(4);
            i32(0);
            rgba(f.color);
        }
    }
    zeros(3);
    esc(static_cast<int32_t>(body.faces.size()));
    for (const CgrFaceSpec& f : body.faces)
        face(f, width);
    // Tags and colours follow in a second pass in the same order, after the geometry of all faces,
    // so the k-th colour belongs to the k-th face.
    for (const CgrFaceSpec& f : body.faces) {
        i32(0);
        rgba(f.color);
    }
    if (body.edges.empty() && body.points.empty()) {
        u8(0);  // read again as the trailer's first value
        u8(0);
    } else {
        u8(1);
        u8(body.edgeKind);
        esc(static_cast<int32_t>(body.edges.size()));
        for (const CgrEdgeSpec& e : body.edges)
            edge(e, vc);
        zeros(8);
        if (body.points.empty()) {
            u8(0);
            u8(0);
        } else {
            u8(1);
            u8(0);  // no further edges: the points follow
            esc(static_cast<int32_t>(body.points.size()));
            for (const CgrPointSpec& p : body.points) {
                u8(0);
                u8(p.kind);
                u8(0);
                for (float c : p.xyz)
                    f32(c);
            }
            zeros(8);
            esc(0);
            u8(0);
        }
    }
    // The length counts from its own first byte and so includes its four bytes. A second writer of
    // the same byte order produces them, and they replace the zeros without moving anything.
    const auto length = static_cast<int32_t>(bytes.size() - lengthAt);
    CgrRecordWriter word(big_);
    word.i32(length);
    std::copy(word.bytes.begin(), word.bytes.end(), bytes.begin() + static_cast<long>(lengthAt));
}

void CgrRecordWriter::formTwoBody(const std::vector<uint8_t>& layout, const CgrHeaderSpec& spec)
{
    // The layout is appended as it is, so it must already be in the stream's byte order. The
    // length field stays 0.
    u8(149);
    u8(0xFF);
    i32(0);
    u8(0);
    header('f', spec);
    u8(2);
    zeros(5);
    bytes.insert(bytes.end(), layout.begin(), layout.end());
}

void CgrRecordWriter::viewOnly(int tag, const CgrHeaderSpec& spec, const CgrViewSpec& view)
{
    CgrHeaderSpec withView = spec;
    // A view record follows in any case, so the header has to announce it; a flag of 0 is raised
    // to 1 and other values are kept.
    if (withView.viewFlag == 0)
        withView.viewFlag = 1;
    u8(tag);
    if (tag == 'b') {
        esc(0);
        header('b', withView);
    } else {
        u8(0xFF);
        i32(0);
        u8(0);
        header(tag == 'd' ? 'd' : 'f', withView);
    }
    viewRecord(view);
}

void CgrRecordWriter::beginB(const CgrHeaderSpec& spec)
{
    u8('b');
    esc(0);
    header('b', spec);
}

void CgrRecordWriter::transform(const std::array<float, 16>& matrix, int32_t count)
{
    u8(1);
    // The matrix is given row by row and stored column by column: elements 0, 4, 8 and 12 go
    // first.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            f32(matrix[static_cast<size_t>(4 * r + c)]);
    esc(count);
}

void CgrRecordWriter::marker(int32_t value)
{
    u8(0);
    esc(value);
}

void CgrRecordWriter::reference(int k)
{
    // The closing zero ends the reference. referenceThen leaves it out, so that the caller
    // supplies what comes next.
    u8(1);
    u8(k);
    u8(0);
}

void CgrRecordWriter::referenceThen(int k)
{
    u8(1);
    u8(k);
}

void CgrRecordWriter::noReference()
{
    u8(0);
}

void CgrRecordWriter::openBodyItems(const std::vector<OpenItem>& items, const CgrHeaderSpec& spec,
                                    std::optional<int32_t> lengthOverride)
{
    u8('d');
    u8(0xFF);
    const size_t lengthAt = bytes.size();
    i32(0);
    u8(0);
    header('d', spec, 77);
    // The item count is a single byte, so a record holds at most 255 items.
    u8(static_cast<int>(items.size()));
    for (const OpenItem& item : items) {
        u8(item.kind);
        // The kinds differ in small ways that matter: 'T' has a byte 4 before its point count, 'R'
        // a zero after it, and 'P' stores each index as an escaped number instead of a fixed
        // width. A kind without a case is written as its letter alone.
        switch (item.kind) {
        case 'T':
            i32(0);
            i16(0);
            u8(4);
            esc(static_cast<int32_t>(item.points.size()));
            for (const Xyz& p : item.points)
                for (float c : p)
                    f32(c);
            zeros(4);
            rgba(item.color);
            break;
        case 'R':
            i32(0);
            i16(0);
            esc(static_cast<int32_t>(item.points.size()));
            u8(0);
            for (const Xyz& p : item.points)
                for (float c : p)
                    f32(c);
            zeros(4);
            rgba(item.color);
            break;
        case 'P':
            itemHead(99);
            u8('A');
            esc(static_cast<int32_t>(item.triangles.size() / 3));
            esc(0);
            for (uint32_t i : item.triangles)
                esc(static_cast<int32_t>(i));
            u8(0);
            u8(0);
            i32(0);
            rgba(item.color);
            break;
        case 'V':
            itemHead(98);
            keptItemBytes(item.itemBytes);
            u8(0);
            break;
        default:
            break;
        }
    }
    const int64_t end = static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(lengthAt);
    CgrRecordWriter word(big_);
    // This length is negative, unlike the one in partBody: with 100 bytes from the length field to
    // the end, -101 is stored. The override replaces the value and leaves the record's bytes
    // alone.
    word.i32(lengthOverride.value_or(static_cast<int32_t>(-1 - end)));
    std::copy(word.bytes.begin(), word.bytes.end(), bytes.begin() + static_cast<long>(lengthAt));
}

void CgrRecordWriter::itemHead(int32_t id)
{
    i32(id);
    i16(0);
    for (int k = 0; k < 10; ++k)
        f32(static_cast<float>(k));
}

void CgrRecordWriter::keptItemBytes(const std::array<int, 4>& kept)
{
    u8(0);
    i32(0);
    for (int b : kept)
        u8(b);
}

void CgrRecordWriter::polylineEdges(const std::vector<std::vector<Xyz>>& edges, int32_t tag, const Rgba& color)
{
    // All edges get the same tag and colour. No edge count is written here, so the caller must
    // have put it before the call.
    for (const auto& e : edges) {
        i32(tag);
        i16(-1);
        esc(static_cast<int32_t>(e.size()));
        u8(0);
        for (const Xyz& p : e)
            for (float c : p)
                f32(c);
        zeros(4);
        rgba(color);
    }
}

void CgrRecordWriter::point(const CgrPointSpec& p)
{
    zeros(6);
    u8(p.kind);
    u8(0);
    for (float c : p.xyz)
        f32(c);
}

void CgrRecordWriter::pointList(const std::vector<CgrPointSpec>& points)
{
    esc(static_cast<int32_t>(points.size()));
    for (const CgrPointSpec& p : points)
        point(p);
}

void CgrRecordWriter::openBodyEdges(const std::vector<std::vector<Xyz>>& edges, const std::vector<CgrPointSpec>& points,
                                    const CgrHeaderSpec& spec)
{
    u8('x');
    u8(0xFF);
    i32(0);
    u8(0);
    header('f', spec);
    zeros(11);
    u8(0);
    u8(static_cast<int>(edges.size()));
    polylineEdges(edges, 5, {7, 8, 9, 10});
    pointList(points);
    // The eight bytes belong to the points and are absent without them; olderOpenEdges writes them
    // in both cases.
    if (!points.empty())
        zeros(8);
    u8(0);
}

void CgrRecordWriter::skipRecord(int n, const std::vector<uint8_t>& skipped)
{
    u8('s');
    u8(0xFF);
    // n is written as given and is not taken from the skipped bytes, so the two can be made to
    // differ.
    u8(n);
    bytes.insert(bytes.end(), skipped.begin(), skipped.end());
}

void CgrRecordWriter::placement(bool withMatrix, const CgrHeaderSpec& spec)
{
    u8(154);
    u8(0xFF);
    i32(0);
    u8(0);
    header('f', spec);
    u8(withMatrix ? 1 : 0);
    if (withMatrix)
        for (int k = 0; k < 16; ++k)
            f32(k % 5 == 0 ? 1.0f : 0.0f);
    i16(0);
    i32(0);
}

void CgrRecordWriter::olderFace(const CgrFaceSpec& f, int width, int mark)
{
    u8(mark);
    i32(77);
    i16(-1);
    for (int k = 0; k < 10; ++k)
        f32(0.25f * static_cast<float>(k));
    u8(0);
    u8(0);  // F = 0: one byte follows the counts
    esc(static_cast<int32_t>(f.triangles.size() / 3));
    esc(static_cast<int32_t>(f.stripLengths.size()));
    // The fan count is a plain byte while the other two are escaped, so a face can have at most
    // 255 fans here.
    u8(static_cast<int>(f.fanLengths.size()));
    u8(0);
    u8(0);
    for (uint32_t i : f.triangles)
        index(width, i);
    if (!f.stripLengths.empty()) {
        for (uint16_t n : f.stripLengths)
            length(width, n);
        for (uint32_t i : f.stripIndices)
            index(width, i);
    }
    if (!f.fanLengths.empty()) {
        for (uint16_t n : f.fanLengths)
            length(width, n);
        for (uint32_t i : f.fanIndices)
            index(width, i);
    }
    u8(3);  // bytes before the colour's 0xFF are passed over
    u8(0xFF);
    if (big_)
        zeros(3);
    rgba(f.color);
}

void CgrRecordWriter::olderPartBody(const CgrOlderBodySpec& body, int readMode, const CgrHeaderSpec& spec)
{
    u8('g');
    u8(0xFF);
    const size_t lengthAt = bytes.size();
    i32(0);
    i32(0);
    header('f', spec);
    const auto vc = static_cast<int32_t>(body.vertices.size());
    // The count is that of the coordinates: four vertices are stored as 12.
    esc(3 * vc);
    esc(static_cast<int32_t>(body.faces.size()));
    u8(0);
    zeros(11);
    u8(0);
    if (vc != 0) {
        if (body.plainVertices) {
            u8(1);
            for (const Xyz& v : body.vertices)
                for (float c : v)
                    f32(c);
        } else {
            u8(2);
            zeros(static_cast<size_t>((vc + 3) / 4));  // code 0: every vertex in full
            i32(0);
            for (const Xyz& v : body.vertices)
                for (float c : v)
                    f32(c);
        }
        u8(0);  // no normal words
        esc(0);  // no normals
    } else {
        u8(0);
    }
    // Plain vertices switch to three-byte indices by the coordinate count. That happens from 21846
    // vertices on, whose 65538 coordinates exceed 65535, where cgrIndexWidth alone would still
    // give two bytes.
    const bool threeByPlain = body.plainVertices && 3 * int64_t(vc) > 65535;
    const int width = threeByPlain ? 3 : cgrIndexWidth(vc);
    for (const CgrFaceSpec& f : body.faces)
        olderFace(f, width, body.faceMark);
    i32(0);
    i32(0);
    u8(0);
    u8(0);  // no extra faces
    if (vc != 0)
        esc(0);  // no groups
    u8(body.edgeModeByte);
    // The read mode shifts the edge mode: a mode byte of 0 means 0 in read mode 0 and 2 in read
    // mode 1. In mode 2 each edge has a colour and there are no further edges; the other modes are
    // the reverse.
    const int mode = body.edgeModeByte + (readMode == 1 ? 2 : 0);
    // An empty list is written as two zeros, a filled one as its count alone.
    if (body.edges.empty()) {
        esc(0);
        esc(0);
    } else {
        esc(static_cast<int32_t>(body.edges.size()));
    }
    for (const CgrEdgeSpec& e : body.edges) {
        u8('R');
        i32(33);
        i16(-1);
        esc(static_cast<int32_t>(e.points.size()));
        u8(0);
        for (const Xyz& p : e.points)
            for (float c : p)
                f32(c);
        if (mode == 2) {
            zeros(4);
            rgba({70, 71, 72, 73});
        }
    }
    if (mode != 2) {
        if (readMode == 0)
            esc(1);  // x, which is also the count of further edges
        else
            esc(0);
        if (readMode == 0) {
            u8('R');
            // The one further edge has no points; its tag 34 tells it from the body's edges, which
            // have 33.
            i32(34);
            i16(-1);
            esc(0);
            u8(0);
            if (!body.edges.empty()) {
                esc(0);  // no edges of the older form
                zeros(4);
            }
        }
    }
    // Both point lists belong to read mode 0 only; in read mode 1 the points of the body are not
    // written.
    if (readMode == 0) {
        pointList(body.points);
        pointList(body.morePoints);
        if (mode == 2)
            i16(0);
        u8(0);
    }
    // A further edge count of 0 in a whole file is read again here.
    if (!(mode != 2 && readMode == 1))
        u8(0);
    u8(0);
    // The further edge counts as well, so a body without edges of its own can still get the block
    // of eight bytes for edges.
    const size_t edgeCount = body.edges.size() + (mode != 2 && readMode == 0 ? 1 : 0);
    // Closing blocks of eight bytes depend on what was written. Mode 2 has one each for edges with
    // vertices, for the second point list and for the first, so a body with vertices, edges and
    // only first points ends with 16 bytes. Mode 3 joins both point lists in one block and writes
    // it in read mode 1 even without points.
    if (mode == 2) {
        if (vc != 0 && edgeCount != 0)
            zeros(8);
        if (!body.morePoints.empty())
            zeros(8);
        if (!body.points.empty())
            zeros(8);
    } else if (mode == 3) {
        if (vc != 0 || edgeCount != 0)
            zeros(8);
        if (!body.points.empty() || !body.morePoints.empty() || readMode == 1)
            zeros(8);
    }
    if (mode != 2 && readMode == 0)
        zeros(8);  // after the further edges
    u8(0);
    const int64_t end = static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(lengthAt);
    CgrRecordWriter word(big_);
    word.i32(body.lengthOverride.value_or(static_cast<int32_t>(-1 - end)));
    std::copy(word.bytes.begin(), word.bytes.end(), bytes.begin() + static_cast<long>(lengthAt));
}

void CgrRecordWriter::olderMove(char tag, int32_t n, size_t filler)
{
    u8(tag);
    u8(0xFF);
    // n is not derived from the filler, so a caller who wants a record that agrees with itself
    // must match them.
    i32(n);
    zeros(filler);
}

void CgrRecordWriter::olderBeginB(const CgrHeaderSpec& spec)
{
    u8('b');
    // The older form has a full int32 where beginB writes an escaped zero of one byte.
    i32(0);
    header('b', spec);
}

void CgrRecordWriter::olderOpenEdges(const std::vector<std::vector<Xyz>>& edges, const std::vector<CgrPointSpec>& points)
{
    u8('x');
    u8(0xFF);
    i32(0);
    i32(0);
    header('f', {});
    zeros(11);
    u8(0);
    u8(static_cast<int>(edges.size()));
    polylineEdges(edges, 6, {17, 18, 19, 20});
    pointList(points);
    zeros(8);
    u8(0);
}

void CgrRecordWriter::olderPlacement()
{
    u8('p');
    i32(0);
    // The 'p' form of the header stops after four floats, so the matrix byte follows them
    // directly.
    header('p', {});
    u8(1);
    for (int k = 0; k < 16; ++k)
        f32(0.0f);
    i16(0);
    i32(0);
}

void CgrRecordWriter::olderItems(const std::vector<CgrPointSpec>& points,
                                 const std::vector<std::array<int, 4>>& values, const CgrHeaderSpec& spec)
{
    u8('d');
    u8(0xFF);
    i32(0);
    i32(0);
    header('d', spec, 5);
    // The count includes the 'R' item before the list and the 'U' item after it: two points and
    // one value give 5.
    u8(static_cast<int>(points.size() + values.size()) + 2);
    u8('R');  // 16 bytes passed over
    zeros(16);
    for (const CgrPointSpec& p : points) {
        u8('T');
        zeros(6);
        u8(p.kind);
        u8(1);
        for (float c : p.xyz)
            f32(c);
        zeros(4);
        rgba({90, 91, 92, 93});
    }
    for (const auto& itemBytes : values) {
        u8('V');
        itemHead(97);
        keptItemBytes(itemBytes);
    }
    u8('U');  // 43 bytes passed over
    zeros(43);
    u8(0);
}

// The compact layout leaves out several header fields, the face and edge tags and the byte before
// the vertices. Both layouts share the order of blocks, so each new field needs a decision for
// both.
void CgrRecordWriter::oldestPartBody(const CgrOlderBodySpec& body, int releaseCode, int readMode, bool compact)
{
    u8('g');
    u8(0xFF);
    const size_t lengthAt = bytes.size();
    i32(0);
    i32(0);
    i32(11);
    i32(12);
    i16(0);
    for (int k = 0; k < 5; ++k)
        f32(1.0f);
    // The header is written by hand up to this point because header() would put these fields in
    // for every layout.
    if (!compact) {
        i32(13);
        i16(0);
        u8(0);
    }
    u8(0);  // no view
    const auto vc = static_cast<int32_t>(body.vertices.size());
    esc(3 * vc);
    esc(static_cast<int32_t>(body.faces.size()));
    u8(0);
    if (compact) {
        zeros(4);
    } else {
        zeros(11);
        u8(0);
    }
    if (vc != 0) {
        if (!compact)
            u8(1);
        for (const Xyz& v : body.vertices)
            for (float c : v)
                f32(c);
        u8(0);
        esc(0);  // no normals
    } else {
        u8(0);
    }
    // As in olderPartBody, the compact layout goes by the coordinate count and takes three-byte
    // indices from 21846 vertices on. The other layout waits for 65536 vertices.
    const int width = vc > 65535 || (compact && 3 * int64_t(vc) > 65535) ? 3 : cgrIndexWidth(vc);
    for (const CgrFaceSpec& f : body.faces) {
        u8(body.faceMark);
        if (compact) {
            u8(0);
        } else {
            i32(66);
            i16(0);
        }
        for (int k = 0; k < 10; ++k)
            f32(0.5f);
        u8(0);
        u8(0);
        esc(static_cast<int32_t>(f.triangles.size() / 3));
        esc(static_cast<int32_t>(f.stripLengths.size()));
        esc(static_cast<int32_t>(f.fanLengths.size()));
        u8(0);
        if (!compact)
            u8(0);
        for (uint32_t i : f.triangles)
            index(width, i);
        // Each length list stands directly before its own indices. No empty check is needed, since
        // an empty list writes nothing.
        for (uint16_t n : f.stripLengths)
            length(width, n);
        for (uint32_t i : f.stripIndices)
            index(width, i);
        for (uint16_t n : f.fanLengths)
            length(width, n);
        for (uint32_t i : f.fanIndices)
            index(width, i);
        u8(0xF8);
        if (big_)
            zeros(3);
        rgba(f.color);
    }
    i32(0);
    i32(0);
    i16(0);
    if (readMode == 0 && vc != 0 && releaseCode == 11)
        esc(0);  // no groups
    // The read mode alone fixes the edge mode here: 2, with a colour after each edge, in read mode
    // 0, and 3, without colours, in read mode 1.
    const int mode = readMode == 0 ? 2 : 3;
    if (body.endAfterZeroKinds) {
        u8(0);
        u8(0);
        u8(0);
    } else if (!(compact && vc == 0)) {
        // Release 11 has a second byte after the edge kind, and in read mode 1 one more before it;
        // other releases have the kind alone.
        if (releaseCode == 11) {
            if (readMode == 1)
                u8(0);  // replaced by the next kind byte
            u8(readMode == 0 ? 2 : 1);
            u8(0);  // t
        } else {
            u8(readMode == 0 ? 2 : 1);
        }
        esc(static_cast<int32_t>(body.edges.size()));
        for (const CgrEdgeSpec& e : body.edges) {
            u8('R');
            if (compact) {
                u8(0);
            } else {
                i32(44);
                i16(0);
            }
            esc(static_cast<int32_t>(e.points.size()));
            u8(0);
            for (const Xyz& p : e.points)
                for (float c : p)
                    f32(c);
            if (mode == 2) {
                zeros(4);
                rgba({80, 81, 82, 83});
            }
        }
    } else {
        zeros(1);
    }
    // Three cases have no point lists or closing blocks: zero kinds, a compact body without
    // vertices, and a compact body in mode 3. The length is still patched for them.
    const bool ended = body.endAfterZeroKinds || (compact && (vc == 0 || mode != 2));
    if (!body.endAfterZeroKinds && !(compact && vc == 0) && mode != 2) {
        if (readMode == 0)
            u8(0);  // s
        esc(0);     // e1
        if (compact)
            zeros(2);
        else if (readMode == 0) {
            u8(0);
            esc(0);
        }
    }
    if (!ended) {
        if (readMode == 0) {
            esc(0);
            esc(static_cast<int32_t>(body.points.size()));
            // An empty point list is followed by another zero count, as with the empty edge list
            // in olderPartBody.
            if (body.points.empty())
                esc(0);
            for (const CgrPointSpec& p : body.points)
                point(p);
            if (mode == 2) {
                esc(0);
                esc(0);
            }
            esc(0);
        }
        esc(0);
        u8(0);
        // Points count only where they were written, so in read mode 1 the body's points have no
        // effect on the closing blocks.
        const bool points = readMode == 0 && !body.points.empty();
        if (mode == 2) {
            if (vc != 0 && !body.edges.empty())
                zeros(8);
            if (points)
                zeros(8);
        } else {
            if (vc != 0 || !body.edges.empty())
                zeros(8);
            if (points || readMode == 1)
                zeros(8);
        }
        u8(0);
    }
    const int64_t end = static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(lengthAt);
    CgrRecordWriter word(big_);
    word.i32(body.lengthOverride.value_or(static_cast<int32_t>(-1 - end)));
    std::copy(word.bytes.begin(), word.bytes.end(), bytes.begin() + static_cast<long>(lengthAt));
}

void CgrRecordWriter::oldestItem(const OpenItem& item)
{
    u8('d');
    u8(0xFF);
    const size_t lengthAt = bytes.size();
    i32(0);
    i32(0);
    header('d', {}, 3);
    u8(0);
    u8(item.kind);
    auto coordinates = [&](const Xyz& p) {
        for (float c : p)
            f32(c);
    };
    switch (item.kind) {
    case 'T':
        zeros(6);
        u8(2);
        u8(0);
        // Only the first point is used, and an item without points is placed at the origin.
        coordinates(item.points.empty() ? Xyz{0, 0, 0} : item.points.front());
        zeros(4);
        rgba(item.color);
        u8(0);
        break;
    case 'P':
        itemHead(99);
        // The count is in coordinates, three for each point, while the triangles below are counted
        // whole.
        esc(3 * static_cast<int32_t>(item.points.size()));
        esc(2);  // normal words
        esc(static_cast<int32_t>(item.triangles.size() / 3));
        i16(0);
        zeros(2);
        for (const Xyz& p : item.points)
            coordinates(p);
        i16(0);
        zeros(4);
        for (uint32_t i : item.triangles)
            esc(static_cast<int32_t>(i));
        u8(0);
        i32(0);
        rgba(item.color);
        break;
    case 'V':
        itemHead(98);
        keptItemBytes(item.itemBytes);
        u8(0);
        break;
    case 'U':
        zeros(9);  // passed over by the jump to the record end
        break;
    default:
        break;
    }
    const int64_t end = static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(lengthAt);
    CgrRecordWriter word(big_);
    word.i32(static_cast<int32_t>(-1 - end));
    std::copy(word.bytes.begin(), word.bytes.end(), bytes.begin() + static_cast<long>(lengthAt));
}

std::vector<uint8_t> flatCgrDocument(int releaseCode, bool bigEndian, int versionByte,
                                     const std::vector<uint8_t>& records)
{
    // The records start at a fixed offset that depends on the release, and for release 10 also on
    // the version byte: 56 gives 120, any other value 170.
    const size_t start = releaseCode == 9 ? 169 : (releaseCode == 10 && versionByte == 56) ? 120 : 170;
    std::vector<uint8_t> bytes(start, 0);
    bytes[0] = bigEndian ? 0 : 1;
    // The two offsets are where the low byte of a four-byte number at 101 lies in each byte order.
    bytes[bigEndian ? 104 : 101] = static_cast<uint8_t>(versionByte);
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

std::vector<uint8_t> oneTriangleColourContainer()
{
    CgrOlderBodySpec body;
    body.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    CgrFaceSpec face;
    face.triangles = {0, 1, 2};
    body.faces = {face};
    // The release given here, the one passed to oldestPartBody and the one of the document must
    // agree, or the body would be laid out for another release than the one it is read as.
    CgrRecordWriter records(false, 10);
    records.oldestPartBody(body, 10, 0, false);
    return flatCgrDocument(10, false, 0, records.bytes);
}

std::vector<uint8_t> colorRun(bool bigEndian, ColorForm form, int classByte, const std::vector<Rgba>& colors)
{
    std::vector<uint8_t> out;
    const auto c = static_cast<uint8_t>(classByte);
    for (const Rgba& color : colors) {
        const auto r = static_cast<uint8_t>(color[0]);
        const auto g = static_cast<uint8_t>(color[1]);
        const auto b = static_cast<uint8_t>(color[2]);
        const auto a = static_cast<uint8_t>(color[3]);
        // A colour takes seven bytes in the short form, which drops the fourth component, and
        // eight in the long one. In little-endian order the four leading bytes and the colour
        // bytes are each reversed by themselves: class 32 with colour 1, 2, 3, 4 is 32, 4, 4, 255,
        // 4, 3, 2, 1 in the long form.
        if (form == ColorForm::Short) {
            if (bigEndian)
                out.insert(out.end(), {0xFF, 0xFF, 4, c, r, g, b});
            else
                out.insert(out.end(), {c, 4, 0xFF, 0xFF, b, g, r});
        } else {
            if (bigEndian)
                out.insert(out.end(), {0xFF, 4, 4, c, r, g, b, a});
            else
                out.insert(out.end(), {c, 4, 4, 0xFF, a, b, g, r});
        }
    }
    return out;
}

void CgrRecordWriter::surfacicIds(const std::vector<int32_t>& tags)
{
    for (int32_t tag : tags) {
        // Each tag heads an entry of 47 bytes: four for the tag, two for the word and 41 zeros.
        i32(tag);
        i16(-1);
        zeros(41);
    }
}

void CgrRecordWriter::surfacicBodyRecord(const std::vector<SurfacicEdge>& edges)
{
    for (const SurfacicEdge& e : edges) {
        u8(e.lead);
        i32(0x0A0B0C0D);
        i16(e.m);
        // -1 stands for no extra bytes. Any other m is a byte count and must not be negative.
        if (e.m != -1)
            zeros(static_cast<size_t>(e.m));
        if (e.lead != 0x60)
            continue;
        // Both branches take six bytes, since 3 fits in one and 300 needs five. They differ in
        // content, not in size.
        if (e.edgeKind != 0) {
            esc(3);
            esc(300);  // escaped in five bytes
        } else {
            zeros(6);
        }
    }
}

void CgrRecordWriter::surfacicPointItems(int n)
{
    for (int k = 0; k < n; ++k) {
        u8('T');
        i32(0);
        zeros(2);
    }
}

void CgrRecordWriter::surfacicHeader(int32_t skipN, int16_t code)
{
    u8(0xFF);
    i32(0x01020304);
    i16(code);
    zeros(6);
    esc(skipN);
}

void CgrRecordWriter::surfacicGroups(const std::vector<int>& ks)
{
    for (int k : ks) {
        u8(k);
        // A group of k takes 6k + 8 bytes after its own: 20 for k = 2 and 2 for k = -1. From -2
        // down the size would be negative and nothing is added.
        if (6 * k + 8 > 0)
            zeros(static_cast<size_t>(6 * k + 8));
    }
}

std::vector<uint8_t> surfacicReps(bool bigEndian, const std::vector<int32_t>& tags)
{
    CgrRecordWriter w(bigEndian);
    w.surfacicIds(tags);
    return w.bytes;
}

std::vector<uint8_t> cgrContainer(const CgrContainerSpec& spec)
{
    ContainerFileWriter file;
    file.addStream("Root", std::vector<uint8_t>(16, 0));
    // A list of the stream names comes first; only the last entry that names
    // "Describe" holds the release.
    if (spec.withDescribeNames)
        file.addStream("DescribeNames", std::vector<uint8_t>(88, 0));
    for (int k = 0; k < spec.mainDataStreams; ++k) {
        // Only the last of these streams holds the records; those before it have twelve zero
        // bytes. With a count of 0 the records are not written at all.
        const bool last = k == spec.mainDataStreams - 1;
        file.addStream("MainDataStream", last ? spec.records : std::vector<uint8_t>(12, 0));
    }
    if (!spec.sceneGraph.empty()) {
        // Five zero bytes come before the scene's own, so its data starts at offset 5 of the
        // stream.
        std::vector<uint8_t> scene(5, 0);
        scene.insert(scene.end(), spec.sceneGraph.begin(), spec.sceneGraph.end());
        file.addStream("SceneGraph", scene);
    }
    if (!spec.surfacic.empty())
        file.addStream("SurfacicReps", spec.surfacic);
    if (!spec.colorRuns.empty())
        file.addStream("ColorRecords", spec.colorRuns);
    if (spec.withDescribe)
        file.addStream("Describe", spec.describe);
    std::vector<uint8_t> bytes = file.build();
    // These bytes sit in the file's head and can be set only after build has laid it out. They are
    // independent of the "Describe" stream, so a file can carry one, both or neither.
    if (spec.orderAndVersion) {
        bytes[64] = (*spec.orderAndVersion)[0];
        bytes[65] = (*spec.orderAndVersion)[1];
    }
    return bytes;
}

}  // namespace cv5test
