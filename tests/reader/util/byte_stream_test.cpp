/*
 * Checks the byte stream that reads typed values in the data's byte order and searches raw data
 * for tags and records. Sequential reads move an offset, and one that would pass the length throws
 * CC5CgrException with the stream's current message. Tag and word functions use a separate scan
 * position or explicit bounds, and report a miss by false or 0 instead of throwing. Record
 * searches work between the first and last tag, so the tests locate those beforehand.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "reader/util/c5_byte_stream.h"
#include "reader/util/cgr_exception.h"

namespace {

// Sets data size and data end to the full byte count, so scans cover the whole buffer until a test
// reads a V5 header, which sets a range of its own.
CC5ByteStream streamOf(const std::vector<uint8_t>& bytes, int order)
{
    CC5ByteStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()), order);
    stream.setDataSize(static_cast<uint32_t>(bytes.size()));
    stream.setDataEnd(static_cast<uint32_t>(bytes.size()));
    return stream;
}

// Returns the message rather than a flag, so that tests can check the context in front of the
// failure text as well.
std::string failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const CC5CgrException& e) {
        return e.getMessage();
    }
    return "no failure";
}

TEST(ByteStream, TypedReadsFollowTheDataOrder)
{
    const std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x78, 0x3F, 0x80, 0, 0};
    for (int order : {kStreamBigEndian, kStreamLittleEndian}) {
        CC5ByteStream s = streamOf(bytes, order);
        const bool big = order == kStreamBigEndian;
        EXPECT_EQ(s.readInt32(), big ? 0x12345678 : 0x78563412);
        s.setOffset(0);
        EXPECT_EQ(s.readInt32Swapped(), big ? 0x78563412 : 0x12345678);
        s.setOffset(0);
        // The raw read ignores the data's order, so both passes expect the same number, which is
        // that of a little-endian host.
        EXPECT_EQ(s.readRawUInt32(), 0x78563412u) << "as stored";
        s.setOffset(0);
        EXPECT_EQ(s.readInt16(), big ? 0x1234 : 0x3412);
        // The two int16 reads take bytes 0 to 3, so this one sees 56 78. The float then starts at
        // 4, where 3F 80 00 00 is 1.0 in big-endian order.
        EXPECT_EQ(s.readInt16Swapped(), big ? 0x7856 : 0x5678);
        if (big) {
            EXPECT_EQ(s.readFloat(), 1.0f);
        }
        s.setOffset(0);
        // The four components follow the order too: little-endian data delivers the stored bytes
        // last to first.
        const std::array<int, 4> rgba = s.readRgba();
        EXPECT_EQ(rgba[0], big ? 0x12 : 0x78);
        EXPECT_EQ(rgba[3], big ? 0x78 : 0x12);
    }
}

TEST(ByteStream, AReadPastTheLengthThrowsWithItsContextAndKeepsTheOffset)
{
    CC5ByteStream s = streamOf({1, 2, 3, 4}, kStreamLittleEndian);
    s.setMessage("In Face Data::-");
    s.setOffset(2);
    // A failure appends its text to the message held by the stream. Setting a new context replaces
    // the whole message, so the suffix does not pile up.
    EXPECT_EQ(failureOf([&] { s.readInt32(); }), "In Face Data::-Offset Exceeded Length");
    EXPECT_EQ(s.getOffset(), 2u);
    EXPECT_STREQ(s.getMessage(), "In Face Data::-Offset Exceeded Length") << "the suffix stays until the next context";
    s.setMessage("In Edge Data::-");
    s.readInt16();
    EXPECT_EQ(s.getOffset(), 4u);
    EXPECT_EQ(failureOf([&] { s.readByte(); }), "In Edge Data::-Offset Exceeded Length");
    CC5CgrException copy;
    s.makeException(copy);
    EXPECT_STREQ(copy.getMessage(), s.getMessage());

    // Only one byte is left at offset 3, so each of these must fail. The huge count times 4 does
    // not fit in 32 bits: cut to that width it would be -4 and could slip past a plain comparison.
    // For the counted string, the count byte itself must be given back as well.
    struct Case {
        const char* what;
        std::function<void()> read;
    } failing[] = {
        {"negative skip", [&] { s.skip(-1); }},
        {"skip past the end", [&] { s.skip(2); }},
        {"floats past the end", [&] { s.skipFloats(1); }},
        {"huge float count", [&] { s.skipFloats(0x7FFFFFFF); }},
        {"counted string past the end", [&] { s.readCountedString(1); }},
        {"offset set beyond the length", [&] { s.setOffset(100); s.readByte(); }},
    };
    for (const Case& c : failing) {
        s.setMessage("");
        s.setOffset(3);  // the byte there counts 4 more bytes
        EXPECT_EQ(failureOf(c.read), "Offset Exceeded Length") << c.what;
        // That case moves the offset on purpose, so only its message is checked.
        if (std::string(c.what) != "offset set beyond the length") {
            EXPECT_EQ(s.getOffset(), 3u) << c.what;
        }
    }
    s.setOffset(1);
    // Zero and negative float counts are ignored, whereas a negative skip throws.
    s.skipFloats(0);
    s.skipFloats(-3);
    EXPECT_EQ(s.getOffset(), 1u);
}

TEST(ByteStream, EscapedIntsAndCountedStrings)
{
    // In order: the escape 255 with a four-byte 1, the plain value 254, a count of 3 with two-byte
    // characters, a count of 2 with one-byte characters, the digit '3' with its text, and a lone
    // 'Q'. They fill all 21 bytes, so the last read must end at the length.
    CC5ByteStream s = streamOf({255, 1, 0, 0, 0, 254, 3, 'a', 0, 'b', 0, 'c', 0, 2, 'x', 'y', '3', 'a', 'b', 'c', 'Q'},
                               kStreamLittleEndian);
    EXPECT_EQ(s.readEscapedInt(), 1);
    EXPECT_EQ(s.getOffset(), 5u);
    EXPECT_EQ(s.readEscapedInt(), 254);
    EXPECT_EQ(s.getOffset(), 6u);
    EXPECT_EQ(s.readCountedString(2), "abc");
    EXPECT_EQ(s.readCountedString(1), "xy");
    EXPECT_EQ(s.readDigitCountedString(), "abc");
    EXPECT_EQ(s.readDigitCountedString(), "") << "a non-digit counts as 0";
    EXPECT_EQ(s.getLength(), s.getOffset());
}

TEST(ByteStream, BufferReplacement)
{
    CC5ByteStream s = streamOf({1, 2, 3}, kStreamBigEndian);
    s.readByte();
    const std::vector<uint8_t> longer = {9, 8, 7, 6, 5};
    s.replaceData(longer.data(), 5);
    EXPECT_EQ(s.getLength(), 5u);
    s.setOffset(3);
    EXPECT_EQ(s.readByte(), 6);
    // A new buffer brings its own length and order and puts the offset back to 0, so 9, 8 reads as
    // 0x0809.
    s.setBuffer(longer.data(), 2, kStreamLittleEndian);
    EXPECT_EQ(s.getOffset(), 0u);
    EXPECT_EQ(s.readInt16(), 0x0809);
}

// The word and byte helpers for callers: the scan position moves on, words
// are read at it, caller bytes follow the data's order.
TEST(ByteStream, WordsAtTheScanPositionAndCallerBytes)
{
    const std::vector<uint8_t> bytes = {0, 1, 2, 3, 4, 5, 6};
    for (int order : {kStreamBigEndian, kStreamLittleEndian, kStreamOrderUnset}) {
        SCOPED_TRACE(order);
        CC5ByteStream s = streamOf(bytes, order);
        s.setScanPosition(1);
        s.advanceScan(2);
        EXPECT_EQ(s.getScanPosition(), 3u);
        // Position 3 is the last one with four bytes in a buffer of 7, so one step further gives
        // 0.
        EXPECT_EQ(s.peekBigEndianWord(), 0x03040506u) << "big-endian whatever the data's order";
        s.advanceScan(1);
        EXPECT_EQ(s.peekBigEndianWord(), 0u) << "three bytes left";
        // Adding 4 to this position wraps around to 1 in 32 bits, so a bounds check on the sum
        // alone would let it through.
        s.setScanPosition(0xFFFFFFFDu);
        EXPECT_EQ(s.peekBigEndianWord(), 0u) << "far outside the data";

        // The search compares with the little-endian form of the word in every order, so
        // 0x04030201 matches the bytes 1 2 3 4.
        EXPECT_TRUE(s.containsWord(0x04030201u)) << "stored little-endian at position 1";
        EXPECT_TRUE(s.containsWord(0x06050403u)) << "at the last position that holds a word";
        EXPECT_FALSE(s.containsWord(0x01020304u));
        // Its first three bytes match 4 5 6 at the end, but the fourth would lie outside the
        // buffer.
        EXPECT_FALSE(s.containsWord(0x00060504u)) << "a word past the end is not there";

        // Every byte is compared: the middle one of an odd count stays put
        // whatever the order.
        const bool reversed = order == kStreamBigEndian;
        // Only big-endian data is reversed; an unset order behaves like little-endian here.
        std::vector<uint8_t> word = {1, 2, 3, 4};
        s.toHostOrderWord(word.data());
        EXPECT_EQ(word, reversed ? std::vector<uint8_t>({4, 3, 2, 1}) : std::vector<uint8_t>({1, 2, 3, 4}));
        std::vector<uint8_t> five = {1, 2, 3, 4, 5};
        s.reverseBytesIfBigEndian(five.data(), 5);
        EXPECT_EQ(five, reversed ? std::vector<uint8_t>({5, 4, 3, 2, 1}) : std::vector<uint8_t>({1, 2, 3, 4, 5}));
    }
    EXPECT_FALSE(CC5ByteStream().containsWord(0)) << "no data holds no word";
}

TEST(ByteStream, RecordAndColourTagsByByteOrder)
{
    std::vector<uint8_t> little(16, 0);
    // A little-endian record tag is the bytes 4, 4, 255 with its class byte just in front. The tag
    // at 10 is the same in both attempts; only the class byte at 9 decides.
    little[9] = 'x';
    little[10] = 4, little[11] = 4, little[12] = 255;
    CC5ByteStream s = streamOf(little, kStreamLittleEndian);
    s.setScanPosition(10);
    EXPECT_FALSE(s.isTagAt()) << "class byte 'x' is not allowed before a little-endian record tag";
    little[9] = ' ';
    s = streamOf(little, kStreamLittleEndian);
    s.setScanPosition(10);
    EXPECT_TRUE(s.isTagAt());
    EXPECT_FALSE(s.isColorTagAt());

    // Big-endian data has the class after the tag. A colour tag at 1 is followed by class 20 and
    // the colour 1, 2, 3; a record tag at 8 by class 'Q' and the colour 7, 8, 9. The two colour
    // readers therefore give different results from the same start.
    const std::vector<uint8_t> big = {0, 255, 255, 4, 20, 1, 2, 3, 255, 4, 4, 'Q', 7, 8, 9};
    CC5ByteStream b = streamOf(big, kStreamBigEndian);
    EXPECT_TRUE(b.isNextTagEdgeClass(0, 15));
    EXPECT_FALSE(b.isNextTagPointClass(0, 15));
    EXPECT_TRUE(b.isNextTagOtherClass(0, 15)) << "class 'Q' is other";
    EXPECT_FALSE(b.isNextTagOtherClass(0, 8)) << "no record tag below 8";
    int rgb[3];
    EXPECT_TRUE(b.readTagColor(0, rgb));
    EXPECT_EQ(rgb[0], 1);
    EXPECT_EQ(rgb[2], 3);
    EXPECT_TRUE(b.readTagColorWithDefault(0, rgb, 0));
    EXPECT_EQ(rgb[0], 7);
    EXPECT_EQ(rgb[2], 9);

    CC5ByteStream unset = streamOf(big, kStreamOrderUnset);
    EXPECT_FALSE(unset.readTagColorWithDefault(0, rgb, 0)) << "no tags without a byte order";
    // On failure the output still receives a default colour, so the 7 and 9 read before are
    // overwritten.
    EXPECT_EQ(rgb[0], 210);
    EXPECT_EQ(rgb[2], 255);
}

TEST(ByteStream, V5HeaderSetsTheScanRange)
{
    std::vector<uint8_t> bytes(100, 0);
    bytes[0] = 'V', bytes[1] = '5';
    // The end is big-endian in both passes, but the start differs: 73 for little-endian data and
    // 64 for big-endian.
    bytes[11] = 90;  // big-endian data end at offset 8
    CC5ByteStream little = streamOf(bytes, kStreamLittleEndian);
    little.setScanPosition(0);
    EXPECT_EQ(little.readV5Header(), 1);
    EXPECT_EQ(little.getDataStart(), 73u);
    EXPECT_EQ(little.getDataEnd(), 90u);
    CC5ByteStream big = streamOf(bytes, kStreamBigEndian);
    EXPECT_EQ(big.readV5Header(), 90);
    EXPECT_EQ(big.getDataStart(), 64u);
    // Without the leading V5 the header is not recognised and the call returns the full length,
    // 100.
    bytes[0] = 'X';
    CC5ByteStream plain = streamOf(bytes, kStreamBigEndian);
    EXPECT_EQ(plain.readV5Header(), 100);
    EXPECT_EQ(plain.hasV5Header(), 0);
}

TEST(ByteStream, AScanRangeBeyondTheDataReadsNothingOutsideIt)
{
    // A header that claims far more data than there is, with a tag cut at the end.
    std::vector<uint8_t> bytes(80, 0);
    bytes[0] = 'V', bytes[1] = '5';
    // As the high byte of the big-endian end this claims 0x7F000000 bytes, while only 80 exist.
    bytes[8] = 0x7F;
    bytes[76] = ' ', bytes[77] = 4, bytes[78] = 4, bytes[79] = 255;
    CC5ByteStream s = streamOf(bytes, kStreamLittleEndian);
    s.readV5Header();
    EXPECT_GT(s.getDataEnd(), 80u);
    // The tag fills the last three bytes, 77 to 79. Both searches must find it there without
    // following the claimed end.
    s.findFirstTag();
    s.findLastTag();
    EXPECT_EQ(s.getFirstTag(), 77u);
    EXPECT_EQ(s.getLastTag(), 77u);
    int rgb[3];
    EXPECT_FALSE(s.readTagColorWithDefault(0, rgb, 1)) << "its colour would lie outside the data";
    int64_t position;
    EXPECT_FALSE(s.findRecordById(0x04040000, position, true));
    EXPECT_EQ(position, -1);
}

// Little-endian data: a colour tag of class 20 at 50 follows an edge record
// whose id is preceded by 'R'.
std::vector<uint8_t> edgeData(bool earlyCopy)
{
    // The id 0x11223344 is stored little-endian at 30. The optional copy at 2 lies before the
    // first tag and has no 'R' in front, so a search that accepts the first match would report the
    // wrong place.
    std::vector<uint8_t> bytes(64, 0);
    bytes[10] = 'P', bytes[11] = 4, bytes[12] = 255, bytes[13] = 255;  // the first tag, at 11
    bytes[29] = 'R';
    bytes[30] = 0x44, bytes[31] = 0x33, bytes[32] = 0x22, bytes[33] = 0x11;
    bytes[49] = 20, bytes[50] = 4, bytes[51] = 255, bytes[52] = 255;
    if (earlyCopy)
        bytes[2] = 0x44, bytes[3] = 0x33, bytes[4] = 0x22, bytes[5] = 0x11;
    return bytes;
}

TEST(ByteStream, RecordSearchTakesTheQualifyingOccurrence)
{
    for (bool earlyCopy : {false, true}) {
        CC5ByteStream s = streamOf(edgeData(earlyCopy), kStreamLittleEndian);
        s.findFirstTag();
        s.findLastTag();
        EXPECT_EQ(s.getFirstTag(), 11u);
        int64_t position = 0;
        EXPECT_TRUE(s.findEdgeRecord(0x11223344, position)) << earlyCopy;
        EXPECT_EQ(position, 30) << earlyCopy;
        // The same id is no point record, because the tag after it has an edge class. A miss
        // writes -1 over the position found before.
        EXPECT_FALSE(s.findPointRecord(0x11223344, position));
        EXPECT_EQ(position, -1);
        EXPECT_FALSE(s.findEdgeRecord(0x55555555, position));
    }
}

}  // namespace
