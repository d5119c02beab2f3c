/*
 * Pins the compact integer encoding from three sides: known byte strings with their values and
 * lengths, streams that end too early, and values that go through the test writer and come back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/cgm/compact_int.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/cgr_exception.h"
#include "tests/support/cgm_stream_writer.h"

namespace {

struct CompactCase {
    std::vector<uint8_t> bytes;
    int32_t value;
    int64_t size;
};

TEST(CompactInt, DecodesEveryForm)
{
    // In the longer form bits 3 to 6 of the first byte say which of the four value bytes follow,
    // lowest first, and absent ones are zero: 0x18 announces two, so 0x10, 0x27 give 0x2710, or
    // 10000.
    const CompactCase cases[] = {
        {{0x85}, 5, 1},
        {{0x00}, 0, 1},
        {{0x07}, 7, 1},                 // a low bit alone makes the one-byte form
        {{0xFF}, 127, 1},
        {{0x08, 0x2C}, 44, 2},
        {{0x18, 0x10, 0x27}, 10000, 3},
        {{0x18, 0x92, 0x29}, 10642, 3},  // the record count of a real part
        {{0x20, 0x01}, 0x10000, 2},      // only the third byte follows
        {{0x78, 0x01, 0x02, 0x03, 0x04}, 0x04030201, 5},
        {{0x78, 0xFF, 0xFF, 0xFF, 0xFF}, -1, 5},
    };
    for (const CompactCase& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        bytes.push_back(0xAA);  // what follows is not taken
        CUtByteCursor cursor(bytes);
        EXPECT_EQ(readCompactInt(cursor), c.value) << c.value;
        EXPECT_EQ(cursor.position(), c.size) << c.value;
    }
}

TEST(CompactInt, CutShortThrowsAndStaysInside)
{
    // An empty stream, then one that promises two value bytes and holds one, then one with three
    // of four.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{0x18, 0x10},
                                               std::vector<uint8_t>{0x78, 1, 2, 3}}) {
        CUtByteCursor cursor(bytes);
        EXPECT_THROW(readCompactInt(cursor), CC5CgrException) << bytes.size();
    }
}

TEST(CompactInt, WriterEncodingReadsBack)
{
    // 0x10000 and INT32_MIN have zero bytes below a set one.
    for (int32_t value : {0, 1, 127, 128, 255, 256, 0x10000, 0x123456, INT32_MAX, -1, INT32_MIN}) {
        const std::vector<uint8_t> bytes = cv5test::encodeCompactInt(value);
        CUtByteCursor cursor(bytes);
        EXPECT_EQ(readCompactInt(cursor), value);
        EXPECT_TRUE(cursor.atEnd()) << value;
    }
}

}  // namespace
