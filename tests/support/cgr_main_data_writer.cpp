/*
 * Writes annotation records field by field through the public writer w. The caller opens a block
 * or group with its child count and must then write that many children, since no count is patched
 * afterwards. A record137 nests the rest itself: p writes its q parts, and each q writes its text
 * leaves. annotatedCgrFile wraps two finished streams in a container file.
 */
#include "tests/support/cgr_main_data_writer.h"

#include "tests/support/container_file_writer.h"

namespace cv5test {

void MainDataWriter::cRule(bool withMatrix, const std::array<float, 16>& matrix)
{
    if (!withMatrix) {
        w.i32(0);  // its first byte is not 255
        return;
    }
    w.u8(255);
    w.i16(0);
    w.u8(1);
    // The matrix goes out in the order of the array, unlike CgrRecordWriter::transform, which
    // writes it column by column.
    for (float m : matrix)
        w.f32(m);
}

void MainDataWriter::beginBlock(int modeByte, int32_t childCount)
{
    w.u8('b');
    w.u8(0);
    w.u8(modeByte);
    w.i16(0);
    w.u8(0);
    w.i32(0);
    w.i16(0);
    w.zeros(20);
    w.i32(0);
    w.u8(0);
    cRule(false, {});
    w.u8(0);
    w.i32(childCount);
    // Without children the block ends at its count. beginGroup writes this byte whatever the count
    // is.
    if (childCount != 0)
        w.u8(0);
}

void MainDataWriter::beginGroup(int32_t childCount)
{
    w.u8('b');
    w.u8(0);
    w.i32(0);
    w.i32(0);
    w.i16(0);
    w.zeros(20);
    w.i32(0);
    w.u8(0);
    cRule(false, {});
    w.u8(0);
    w.i32(childCount);
    w.u8(0);
}

void MainDataWriter::record137(const Record137Spec& spec)
{
    w.u8(137);
    w.u8(0);
    w.i32(0);
    w.i32(0);
    w.i16(0);
    w.zeros(20);
    w.i32(0);
    w.u8(0);
    cRule(spec.withMatrix, spec.matrix);
    w.u8(0);
    w.i32(0);
    w.u8(0);
    if (spec.withP) {
        w.u8('p');
        p(spec.p);
    } else {
        w.u8(0);
    }
}

void MainDataWriter::p(const PSpec& spec)
{
    w.u8(0);
    w.i32(0);
    w.i32(0);
    w.i16(0);
    for (float v : spec.values)
        w.f32(v);
    w.u8(spec.withMatrix ? 1 : 0);
    if (spec.withMatrix)
        for (float m : spec.matrix)
            w.f32(m);
    w.esc(static_cast<int32_t>(spec.qs.size()));
    w.u8(0);
    for (const QSpec& qs : spec.qs) {
        w.u8('q');
        q(qs);
        w.u8(0);
    }
    w.zeros(12);
}

void MainDataWriter::q(const QSpec& spec)
{
    for (int k = 0; k < 2; ++k) {
        w.u8(0);
        w.i32(0);
    }
    w.i32(0);
    w.i16(0);
    w.zeros(20);
    // The count covers the text leaves and the leaf written after them: two texts and otherLeafTag
    // 131 give 3.
    w.u8(static_cast<int>(spec.texts.size()) + (spec.otherLeafTag ? 1 : 0));
    for (const TextLeafSpec& t : spec.texts)
        textLeaf(t);
    if (spec.otherLeafTag == 131) {
        w.u8(131);
        w.i16(0);
        w.i32(0);
        w.u8(0);  // a
        w.u8(1);  // k
        w.zeros(8);
        w.zeros(8);
    }
}

void MainDataWriter::textLeaf(const TextLeafSpec& spec)
{
    w.u8(105);
    // Both lengths are single bytes, so font and text may have at most 255 characters. The text's
    // length counts characters, though each takes two bytes, low byte first in either byte order:
    // "AB" is 2, 'A', 0, 'B', 0.
    w.u8(static_cast<int>(spec.font.size()));
    for (char c : spec.font)
        w.u8(c);
    w.u8(static_cast<int>(spec.text.size()));
    for (char c : spec.text) {
        w.u8(c);
        w.u8(0);
    }
    w.i16(0);
    for (float f : spec.floats)
        w.f32(f);
    w.zeros(22);
    w.zeros(24);
    w.i16(0);
    w.zeros(8);
    w.zeros(4);
    w.u8(0);
    w.i16(0);
    static const char* const kStroke[] = {"SYM1.font", "SYM2.font", "SYM3.font", "SYM4.font", "SSS1.font",
                                          "SSS2.font", "SSS3.font", "SSS4.font", "GOTH.font", "KANJ.font",
                                          "KOHG.font", "LINE.font", "ROM1.font", "ROM2.font", "ROM3.font",
                                          "SICH.font", "TRCH.font", "SYM2_Italic.font"};
    bool stroke = false;
    for (const char* font : kStroke)
        stroke = stroke || spec.font == font;
    // The font's name decides the size of the block: 113 zero bytes for a name in the list, 141
    // for others. The match is exact, extension included.
    if (stroke) {
        w.zeros(28 * 4 + 1);
    } else {
        w.zeros(27 * 4 + 2 + 1 + 7 * 4 + 2);
    }
    for (int b : spec.styleBytes)
        w.u8(b);
}

void MainDataWriter::dRecord(int32_t n, size_t filler)
{
    w.u8('d');
    w.u8(0);
    w.i32(n);
    // The filler does not depend on n, so the caller has to make the two agree.
    w.zeros(filler);
}

std::vector<uint8_t> annotatedCgrFile(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second)
{
    ContainerFileWriter file;
    file.addStream("Root", std::vector<uint8_t>(16, 0));
    for (int k = 0; k < 3; ++k)
        file.addStream("MainDataStream", std::vector<uint8_t>(4, 0));
    file.addStream("MainDataHeader", std::vector<uint8_t>(4, 0));  // the entry after the named one
    file.addStream("AnnotationFirst", first);
    file.addStream("AnnotationSecond", second);
    file.addStream("CATTPSCont", std::vector<uint8_t>(8, 0));
    file.addStream("SceneGraph", std::vector<uint8_t>(1, 0));
    file.addStream("Describe", {1, 118});
    std::vector<uint8_t> bytes = file.build();
    // The order byte and the version are repeated in the file's head, with the values of the
    // "Describe" stream. They mean little-endian and release 14, so both annotation streams have
    // to be written in that order.
    bytes[64] = 1;
    bytes[65] = 118;
    return bytes;
}

}  // namespace cv5test
