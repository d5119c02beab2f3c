/*
 * Checks two ways of reading binary data and their different failure rules. The byte buffer never
 * throws in these tests: a read or move outside the data records an error code, which stays until
 * a rewind. The swap stream takes its version and byte order from a three-byte header and throws
 * CC5CgrException when a read or move leaves the data. The expected numbers assume a little-endian
 * host.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "reader/util/byte_buffer.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/cut_string.h"
#include "reader/util/swap_stream.h"

namespace {

TEST(ByteBuffer, ReadsAndStopsAtTheEnd)
{
    // Layout of the 11 bytes: an int32 at 0, a raw byte at 4, the string length 3 at 5, its text
    // at 6 to 8, and two spare bytes at 9 and 10.
    CUtByteBuffer buffer(std::vector<uint8_t>{0x01, 0x00, 0x00, 0x02, 0xFF, 3, 'a', 'b', 'c', 9, 9});
    int32_t word;
    buffer.readInt32(word);
    EXPECT_EQ(word, 0x02000001);
    buffer.rewind();
    // With the swap on, 01 00 00 02 gives 0x01000002 instead of 0x02000001.
    buffer.setSwap(1);
    buffer.readInt32(word);
    EXPECT_EQ(word, 0x01000002);
    int8_t small;
    buffer.readRawInt8(small);
    EXPECT_EQ(small, -1);
    CUtString text;
    buffer.readPascalString(text);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(buffer.getError(), kByteBufferOk);

    // The start value differs from zero to prove that a failed read overwrites its output with
    // 0.0.
    double value = 7.0;
    buffer.readDouble(value);  // only two bytes remain
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(buffer.getError(), kByteBufferPastEnd);
    EXPECT_TRUE(buffer.atEnd());

    buffer.rewind();
    buffer.seek(8);
    buffer.skip(5);
    EXPECT_EQ(buffer.getPosition(), buffer.getSize()) << "skip (5) from 8 of 11 stops at the end";
    EXPECT_EQ(buffer.getError(), kByteBufferPastEnd);
    // Rewinding clears the error as well as the position; without it the next error check would
    // pass on the old code.
    buffer.rewind();
    EXPECT_EQ(buffer.getPosition(), 0u);
    EXPECT_EQ(buffer.getError(), kByteBufferOk);
    buffer.skip(-1);
    EXPECT_EQ(buffer.getError(), kByteBufferPastEnd) << "before the start";
    buffer.rewind();
    // The new position is returned: 11 - 2 = 9. Peeking then leaves it there.
    EXPECT_EQ(buffer.seekFromEnd(2), 9u);
    uint8_t peeked;
    buffer.peekByte(peeked);
    EXPECT_EQ(peeked, 9);
    EXPECT_EQ(buffer.getPosition(), 9u);
}

TEST(ByteBuffer, FoldsLatinOneSequences)
{
    // A two-byte sequence folds into one Latin-1 byte: C3 A9 becomes E9 and C2 B0 becomes B0. The
    // length argument counts source bytes, so reading 4 bytes yields 3 characters.
    CUtByteBuffer buffer(std::vector<uint8_t>{'A', 0xC3, 0xA9, 'B', 0xC2, 0xB0, 'x', 0xC3});
    CUtString text;
    buffer.readUtf8String(text, 4);
    // The literal is split because a hex escape would otherwise take in the following B as another
    // digit.
    EXPECT_EQ(text, "A\xE9" "B");
    EXPECT_EQ(buffer.getPosition(), 4u);
    buffer.readUtf8String(text, 4);
    EXPECT_EQ(text, "\xB0x\xC3") << "a lead byte in the last position is kept";
    buffer.readUtf8String(text, 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(buffer.getError(), kByteBufferPastEnd);
}

TEST(ByteBuffer, WholeFiles)
{
    // An empty file has an error code of its own, while a missing file and a folder share the
    // cannot-open code.
    const std::string folder = ::testing::TempDir();
    const std::string empty = folder + "/cv5_empty_buffer.bin";
    const std::string full = folder + "/cv5_full_buffer.bin";
    std::FILE* file = std::fopen(empty.c_str(), "wb");
    std::fclose(file);
    file = std::fopen(full.c_str(), "wb");
    std::fputs("V5", file);
    std::fclose(file);
    EXPECT_EQ(CUtByteBuffer(empty).getError(), kByteBufferEmpty);
    EXPECT_EQ(CUtByteBuffer(folder + "/cv5_missing_buffer.bin").getError(), kByteBufferCannotOpen);
    EXPECT_EQ(CUtByteBuffer(folder).getError(), kByteBufferCannotOpen) << "a folder is no file";
    CUtByteBuffer buffer(full);
    EXPECT_EQ(buffer.getSize(), 2u);
    buffer.clear();
    EXPECT_EQ(buffer.getSize(), 0u);
    std::remove(empty.c_str());
    std::remove(full.c_str());
}

TEST(SwapStream, TheHeaderGivesVersionAndByteOrder)
{
    for (uint8_t mark : {0, 1}) {
        // The first byte is the signed version, 0xFE being -2, and the third is the order mark.
        // After this header come an int32 and a double, both stored big-endian.
        const std::vector<uint8_t> bytes = {0xFE, 0, mark, 0x00, 0x00, 0x00, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
        CUtSwapStream stream;
        stream.attach(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(stream.getVersion(), -2);
        EXPECT_EQ(stream.isNative(), mark == 1);
        // Attaching already makes version and order known without moving; only readHeader steps
        // over the three bytes.
        EXPECT_EQ(stream.tell(), 0u);
        EXPECT_EQ(stream.readHeader(), mark);
        EXPECT_EQ(stream.tell(), 3u);
        EXPECT_EQ(stream.readInt32(), mark == 1 ? 0x01000000 : 1);
        // The stored double spells 1.0 only when it is read as big-endian, which mark 0 selects.
        if (mark == 0) {
            EXPECT_EQ(stream.readDouble(), 1.0);
        }
    }
}

TEST(SwapStream, ReadsAreBounded)
{
    const std::vector<uint8_t> bytes = {1, 0, 1, 7};
    CUtSwapStream stream;
    stream.attach(bytes.data(), 4);
    stream.readHeader();
    // One byte is left after the header, so an int16 does not fit. The failed read keeps position
    // 3, as do the failed moves, and the last byte can still be read.
    EXPECT_THROW(stream.readInt16(), CC5CgrException);
    EXPECT_EQ(stream.tell(), 3u);
    EXPECT_THROW(stream.seek(5), CC5CgrException);
    EXPECT_THROW(stream.skip(-4), CC5CgrException);
    EXPECT_EQ(stream.readByte(), 7);
    EXPECT_EQ(stream.current(), nullptr);
    CUtSwapStream tooShort;
    EXPECT_THROW(tooShort.attach(bytes.data(), 2), CC5CgrException);
}

}  // namespace
