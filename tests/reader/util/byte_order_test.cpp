/*
 * Checks the byte-swapping helpers, the narrowing of UTF-16 names and integer formatting. Array
 * readers copy values out, converting them by a mode and, for one mode, a global flag, and return
 * the bytes consumed so that calls can be chained. The in-place swaps reverse each value where it
 * lies, and their flagged forms do so only while the flag is set. Expected numbers assume a
 * little-endian host.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reader/util/byte_order.h"

namespace {

class ByteOrderTest : public ::testing::Test {
protected:
    // The flag outlives a test, so it is reset here to keep a test that sets it from affecting the
    // next one.
    void TearDown() override { setByteSwapFlag(0); }
};

TEST_F(ByteOrderTest, Int32ReaderConvertsByModeAndFlag)
{
    // Swapped, these bytes give 1; copied as stored, they give 1 << 24.
    const uint8_t bytes[4] = {0x00, 0x00, 0x00, 0x01};
    struct Case {
        int mode;
        int flag;
        int32_t expected;
    };
    // The flag matters only for kSwapIfFlagged. Unknown modes such as 3 and -1 copy without
    // swapping even when the flag is set.
    const Case cases[] = {
        {kSwapAlways, 0, 1},          {kSwapAlways, 1, 1},
        {kSwapNever, 0, 1 << 24},     {kSwapNever, 1, 1 << 24},
        {kSwapIfFlagged, 1, 1},       {kSwapIfFlagged, 0, 1 << 24},
        {3, 1, 1 << 24},              {-1, 1, 1 << 24},
    };
    for (const Case& c : cases) {
        setByteSwapFlag(c.flag);
        int32_t value = 0;
        EXPECT_EQ(readSwappedInt32Array(bytes, 1, &value, c.mode), 4);
        EXPECT_EQ(value, c.expected) << "mode " << c.mode << " flag " << c.flag;
    }
}

TEST_F(ByteOrderTest, ReadersConsumeWholeArraysAndChain)
{
    // A record read as a chain: two big-endian int16, one big-endian double, one int32.
    const uint8_t bytes[] = {0x00, 0x02, 0xFF, 0xFE, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
    const uint8_t* p = bytes;
    int16_t shorts[2];
    double real = 0;
    int32_t word = 0;
    // Each return value is the size of the record part just read: 4 + 8 + 4 = 16 bytes, so the
    // pointer must land exactly on the end.
    p += readSwappedInt16Array(p, 2, shorts, kSwapAlways);
    p += readSwappedDoubleArray(p, 1, &real, kSwapAlways);
    p += readSwappedInt32Array(p, 1, &word, kSwapAlways);
    EXPECT_EQ(p, bytes + sizeof bytes);
    EXPECT_EQ(shorts[0], 2);
    EXPECT_EQ(shorts[1], -2);
    EXPECT_EQ(real, 1.0);
    EXPECT_EQ(word, 0x12345678);
}

TEST_F(ByteOrderTest, InPlaceSwapsReverseEachValue)
{
    uint8_t one[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(swapInt64Array(one, 1), 0);
    double value;
    std::memcpy(&value, one, 8);
    EXPECT_EQ(value, 1.0);

    uint8_t words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    swapInt32Array(words, 2);
    EXPECT_EQ(std::vector<uint8_t>(words, words + 8), (std::vector<uint8_t>{4, 3, 2, 1, 8, 7, 6, 5}));
    // Zero and negative counts leave the data alone.
    swapInt16Array(words, 0);  // nothing
    swapInt16Array(words, -3);
    EXPECT_EQ(words[0], 4);
    // This works on the result of the int32 swap: 4 3 2 1 becomes 3 4 1 2, and 8 7 6 5 becomes 7 8
    // 5 6.
    swapInt16Array(words, 4);
    EXPECT_EQ(std::vector<uint8_t>(words, words + 8), (std::vector<uint8_t>{3, 4, 1, 2, 7, 8, 5, 6}));
}

TEST_F(ByteOrderTest, ReverseBytesReversesOneValueOfAnyWidth)
{
    // The buffer is one byte longer than the width 5, so the untouched 6 shows that nothing beyond
    // the value moves. In an odd width the middle byte stays put; widths of 1 or less change
    // nothing.
    const struct {
        int n;
        std::vector<uint8_t> after;
    } cases[] = {
        {5, {5, 4, 3, 2, 1, 6}},
        {6, {6, 5, 4, 3, 2, 1}},
        {1, {1, 2, 3, 4, 5, 6}},
        {0, {1, 2, 3, 4, 5, 6}},
        {-2, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
        reverseBytes(bytes, c.n);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 6), c.after) << c.n;
    }
}

TEST_F(ByteOrderTest, FlaggedSwapsFollowTheFlag)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    setByteSwapFlag(0);
    // With the flag at 0 both calls must leave the bytes as they are; a single swap would already
    // change the first byte.
    swapInt32ArrayIfFlagged(bytes, 1);
    swapInt16ArrayIfFlagged(bytes, 2);
    EXPECT_EQ(bytes[0], 1);
    setByteSwapFlag(1);
    swapInt32ArrayIfFlagged(bytes, 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
    swapInt16ArrayIfFlagged(bytes, 2);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{3, 4, 1, 2}));
    uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    swapInt64ArrayIfFlagged(eight, 1);
    EXPECT_EQ(eight[0], 8);
}

TEST(Utf16Text, NarrowsToLowBytesUpToTheZeroUnit)
{
    // Only the low byte of each unit is kept, so 0x14D becomes 0x4D, the letter M. The zero unit
    // ends the name before the x.
    const char16_t name[] = {u'C', u'G', 0x14D, u'M', 0, u'x'};
    EXPECT_EQ(utf16Length(name), 4u);
    EXPECT_EQ(narrowUtf16(name), std::string("CG\x4DM"));
    const char16_t empty[] = {0};
    EXPECT_EQ(narrowUtf16(empty), "");
    EXPECT_EQ(utf16Length(empty), 0u);
}

TEST(Utf16Text, LengthIsBoundedByTheLimitAndTheCallersCount)
{
    // The zero unit lies 50 units beyond the limit, so the limit is what stops the count.
    std::vector<char16_t> longText(kMaxUtf16Units + 50, u'a');
    longText.push_back(0);
    EXPECT_EQ(utf16Length(longText.data()), kMaxUtf16Units);
    EXPECT_EQ(narrowUtf16(longText.data()).size(), kMaxUtf16Units);
    // A counted name without a zero unit ends with its field.
    const char16_t counted[] = {u'D', u'a', u't', u'a'};
    // The array has no zero unit, so the count passed in is what keeps the scan inside it.
    EXPECT_EQ(narrowUtf16(counted, 4), "Data");
    EXPECT_EQ(narrowUtf16(counted, 2), "Da");
}

TEST(FormatInt, FormatsAndCutsLongResults)
{
    EXPECT_EQ(formatInt("%x", 255), "ff");
    EXPECT_EQ(formatInt("Cont_%d", -3), "Cont_-3");
    // The result is cut to 255 characters. The 7 would be character 300, so only padding is left.
    const std::string wide = formatInt("%300d", 7);
    EXPECT_EQ(wide.size(), 255u);
    EXPECT_EQ(wide.back(), ' ');
}

}  // namespace
