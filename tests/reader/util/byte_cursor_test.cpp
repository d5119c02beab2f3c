/*
 * Checks a bounded cursor over a byte array, the mapping from swap modes to byte orders, and the
 * exception text that failures carry. Typed reads take their byte order as an argument and move
 * the position on. Any read, seek or skip that would leave the data throws CC5CgrException and
 * keeps the position, so a caller can carry on from the same place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/util/byte_cursor.h"
#include "reader/util/cgr_exception.h"

namespace {

// Runs one action and returns the exception's message, or "no failure" when nothing was thrown.
// Exceptions of other types pass through and fail the test.
std::string failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const CC5CgrException& e) {
        return e.getMessage();
    }
    return "no failure";
}

TEST(ByteCursor, ReadsInBothOrders)
{
    // The 13 bytes are an int32, a big-endian 1.0 and a final 0xFF, which reads as -1 when signed.
    const std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x78, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0xFF};
    CUtByteCursor cursor(bytes);
    EXPECT_EQ(cursor.readInt32(CUtByteOrder::BigEndian), 0x12345678);
    cursor.seek(0);
    EXPECT_EQ(cursor.readUInt32(CUtByteOrder::LittleEndian), 0x78563412u);
    EXPECT_EQ(cursor.readDouble(CUtByteOrder::BigEndian), 1.0);
    EXPECT_EQ(cursor.readInt8(), -1);
    EXPECT_TRUE(cursor.atEnd());
    cursor.seek(0);
    EXPECT_EQ(cursor.readInt16(CUtByteOrder::LittleEndian), 0x3412);
}

TEST(ByteCursor, AFailedReadThrowsAndKeepsThePosition)
{
    const std::vector<uint8_t> bytes(4, 0);
    CUtByteCursor cursor(bytes);
    cursor.setContext("In Directory::-");
    // Two of four bytes remain: too few for an int32, but an int16 fits exactly and ends at 4.
    cursor.seek(2);
    EXPECT_EQ(failureOf([&] { cursor.readInt32(CUtByteOrder::BigEndian); }),
              "In Directory::-Offset Exceeded Length");
    EXPECT_EQ(cursor.position(), 2);
    cursor.readInt16(CUtByteOrder::BigEndian);
    EXPECT_EQ(cursor.position(), 4);
    EXPECT_NE(failureOf([&] { cursor.readUInt8(); }), "no failure");
    EXPECT_EQ(cursor.position(), 4);
}

TEST(ByteCursor, SeeksSkipsAndLengthsAreBounded)
{
    const std::vector<uint8_t> bytes(16, 7);
    CUtByteCursor cursor(bytes);
    struct Case {
        const char* what;
        std::function<void()> move;
    };
    // Each case starts at 0 of 16 bytes. The length 1 << 40 has only zeros in its low 32 bits, so
    // cutting it to 32 bits would turn it into a valid empty read. The array case asks for 5 * 4 =
    // 20 bytes.
    const Case failing[] = {
        {"seek before the start", [&] { cursor.seek(-1); }},
        {"seek past the end", [&] { cursor.seek(17); }},
        {"skip past the end", [&] { cursor.skip(17); }},
        {"skip back past the start", [&] { cursor.skip(-1); }},
        {"negative length", [&] { cursor.take(-4); }},
        {"huge length", [&] { cursor.readBytes(int64_t(1) << 40); }},
        {"array past the end", [&] { int32_t w[5]; cursor.readSwappedInt32s(5, w, kSwapNever); }},
    };
    for (const Case& c : failing) {
        cursor.seek(0);
        EXPECT_NE(failureOf(c.move), "no failure") << c.what;
        EXPECT_EQ(cursor.position(), 0) << c.what;
    }
    cursor.seek(16);  // the end itself is a valid position
    cursor.skip(-16);
    // From position 0, 3 bytes and two int32 values end at 3 + 8 = 11.
    EXPECT_EQ(cursor.readBytes(3), (std::vector<uint8_t>{7, 7, 7}));
    int32_t words[2];
    cursor.readSwappedInt32s(2, words, kSwapAlways);
    EXPECT_EQ(cursor.position(), 11);
    EXPECT_EQ(words[0], 0x07070707);
}

TEST(ByteCursor, AnEmptyCursorHasNoBytes)
{
    // With a null pointer the claimed size of 100 is ignored, so no read can reach it.
    CUtByteCursor cursor(nullptr, 100);
    EXPECT_EQ(cursor.size(), 0);
    EXPECT_NE(failureOf([&] { cursor.readUInt8(); }), "no failure");
}

TEST(ByteCursor, DocumentOrderFollowsTheSwapFlag)
{
    // The flag is global to the program; the test ends with it at 0.
    setByteSwapFlag(1);
    EXPECT_EQ(documentByteOrder(), CUtByteOrder::BigEndian);
    EXPECT_EQ(byteOrderOfSwapMode(kSwapIfFlagged), CUtByteOrder::BigEndian);
    setByteSwapFlag(0);
    EXPECT_EQ(documentByteOrder(), CUtByteOrder::LittleEndian);
    EXPECT_EQ(byteOrderOfSwapMode(kSwapAlways), CUtByteOrder::BigEndian);
    // A mode outside the named ones means little-endian, even where the flag is not consulted.
    EXPECT_EQ(byteOrderOfSwapMode(7), CUtByteOrder::LittleEndian);
}

TEST(CgrException, KeepsAtMost99Characters)
{
    CC5CgrException e("In Face Data::-");
    e.appendMessage("Offset Exceeded Length");
    EXPECT_STREQ(e.getMessage(), "In Face Data::-Offset Exceeded Length");
    // The text is cut to 99 characters, and appending to a full message adds nothing.
    e.setMessage(std::string(150, 'x').c_str());
    EXPECT_EQ(std::string(e.getMessage()), std::string(99, 'x'));
    e.appendMessage("more");
    EXPECT_EQ(std::string(e.getMessage()).size(), 99u);
    CC5CgrException copy(e);
    EXPECT_STREQ(copy.getMessage(), e.getMessage());
}

}  // namespace
