/*
 * Builds one property at a time as section bytes, reads it back through CC5VisuValue and checks
 * the tag, the length and what the accessors make of the value. Property writes the name, first
 * number, value bytes and a sentinel, and its constructor checks that reading stopped right at the
 * sentinel. Each case thus tests how many bytes were consumed as well as what was decoded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/features/c5_visu_value.h"
#include "tests/reader/features/section_fixture.h"

using cv5test::kSentinel;
using cv5test::SectionFixture;
using cv5test::TagStreamWriter;

namespace {

// A property read from its section, which owns its name.
struct Property {
    Property(const char* name, const std::vector<uint8_t>& value, int32_t firstNumber)
        : section(TagStreamWriter().name(name).number(firstNumber).bytes(value).byte(kSentinel))
    {
        visu.read();
        EXPECT_EQ(tagStream().peekByte(), kSentinel) << name << ": stopped at " << tagStream().tell();
    }
    SectionFixture section;
    CC5VisuValue visu;
};

// A property named `name` whose first tagged number is firstNumber and whose
// value bytes, tag byte first, follow.
std::unique_ptr<Property> readProperty(const char* name, const std::vector<uint8_t>& value, int32_t firstNumber = 1)
{
    // Held on the heap so that its address never changes: the stream is attached to the byte
    // vector and container inside the property. Destroying a property detaches the stream, so
    // whatever needs the stream must be done by then; the accessors used below work on a value
    // already read.
    return std::make_unique<Property>(name, value, firstNumber);
}

TEST(VisuValue, ValueLengthsByTagByte)
{
    // The length leaves out the tag byte, so tag 230 with eight bytes after it gives 8. In the
    // last cases a name or number follows that is consumed but not counted.
    struct Case {
        std::vector<uint8_t> value;
        int32_t tag;
        int32_t length;
    } cases[] = {
        {{128, 1, 0xC8, 0x64, 0x32}, 128, 4},
        {{230, 1, 2, 3, 4, 5, 6, 7, 8}, 230, 8},
        {{231, 0x90, 0x00}, 231, 2},
        {{232}, 232, 0},                // the sentinel is not followed by 0: no bytes
        {{235, 0, 0x40, 0xC8, 0x64, 0x32}, 235, 5},
        {{254, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 254, 24},
        {{134}, 134, 0},                // the small integer 5
        {{0xD1, 0x05}, 0xD1, 0},        // a two-byte integer
        {{229}, 229, 0},                // a block marker alone
        {{255, 0x01}, 255, 0},          // an empty name follows
        {{0x03, 'a', 'b'}, 0x03, 0},    // a name follows
        {{0x00, 0x01, 0x81}, 0, 0},     // a name and a number follow
    };
    for (const Case& c : cases) {
        const auto property = readProperty("VPMesh", c.value);
        const CC5VisuValue& visu = property->visu;
        EXPECT_EQ(visu.getTag(), c.tag) << int(c.value[0]);
        EXPECT_EQ(visu.getLength(), c.length) << int(c.value[0]);
    }
    // With 0 or 14 as first number no value bytes follow, and that number itself is reported as
    // the tag.
    for (int32_t none : {0, 14}) {
        const auto property = readProperty("IsRoot", {}, none);
        EXPECT_EQ(property->visu.getTag(), none);
        EXPECT_EQ(property->visu.getLength(), 0);
    }
}

TEST(VisuValue, ColoursLayersAndLineKinds)
{
    int rgb[3];
    const auto meshProperty = readProperty("VPMesh", {128, 0x01, 0xC8, 0x64, 0x32});
    const CC5VisuValue& mesh = meshProperty->visu;
    EXPECT_STREQ(mesh.getName(), "VPMesh");
    // The has... checks return 0 for yes and -1 for no.
    EXPECT_EQ(mesh.hasColorTag(), 0);
    mesh.getColor(rgb);
    // Tag 128 stores the colour backwards: C8 64 32 reads as 50, 100, 200. Tag 235 below gives the
    // same three bytes in stored order.
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{50, 100, 200}));

    readProperty("VPGlobal", {235, 0x00, 0x40, 0xC8, 0x64, 0x32})->visu.getColor(rgb);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{200, 100, 50}));

    // The expected numbers fit the top two bits of the second byte times 256, plus the third byte:
    // 0x40 gives 256 + 200 = 456, and 0xFF gives 768 + 232 = 1000. getLayer returns the number as
    // it is, but sets the layer to -1 for 1001.
    struct LayerCase {
        std::vector<uint8_t> value;
        int number;
        int layer;
    } layers[] = {
        {{234, 0x00, 0x40, 0xC8, 0x00}, 456, 456},
        {{234, 0x00, 0xFF, 0x00, 0x00}, 768, 768},
        {{233, 0x00, 0xFF, 0xE8}, 1000, 1000},
        {{233, 0x00, 0xFF, 0xE9}, 1001, -1},
    };
    for (const LayerCase& c : layers) {
        const auto property = readProperty("VPLine", c.value);
        const CC5VisuValue& visu = property->visu;
        EXPECT_EQ(visu.hasLayerTag(), 0);
        EXPECT_EQ(visu.hasColorTag(), -1);
        int layer = 0;
        EXPECT_EQ(visu.getLayer(layer), c.number);
        EXPECT_EQ(layer, c.layer);
    }

    struct LineCase {
        uint8_t byte1;
        int kind;
    } lines[] = {{3, 1}, {199, 1}, {9, 2}, {43, 2}, {239, 2}, {11, 3}, {207, 3}, {4, 0}};
    for (const LineCase& c : lines) {
        EXPECT_EQ(readProperty("VPLine", {233, 0, c.byte1, 0})->visu.getLineKind(), c.kind) << int(c.byte1);
    }
    const auto emptyProperty = readProperty("VPLine", {134});
    CC5VisuValue& empty = emptyProperty->visu;
    EXPECT_EQ(empty.getLineKind(), 0);
    int untouched[3] = {1, 2, 3};
    empty.getColor(untouched);  // no bytes: nothing is read outside the value
    // The first component goes from 1 to 0, so an empty value still writes to the output.
    EXPECT_EQ(untouched[0], 0);
}

TEST(VisuValue, AssemblyShowFlagAndColour)
{
    // The last byte decides: 0x02 hides the assembly and 0x03 shows it.
    EXPECT_EQ(readProperty("VPAsm", {235, 0, 0, 0, 0, 0x02})->visu.isShown(), 0);
    EXPECT_EQ(readProperty("VPAsm", {235, 0, 0, 0, 0, 0x03})->visu.isShown(), 1);
    EXPECT_EQ(readProperty("VPMesh", {235, 0, 0, 0, 0, 0x02})->visu.isShown(), 1) << "only VPAsm says hidden";

    int rgb[3] = {7, 8, 9};
    // With ':' as the second byte after the tag the caller's array is left alone; with 5 the three
    // bytes after it are copied.
    readProperty("VPAsm", {235, 0, ':', 1, 2, 3})->visu.getAsmColor(rgb);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{7, 8, 9}));
    readProperty("VPAsm", {235, 0, 5, 1, 2, 3})->visu.getAsmColor(rgb);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{1, 2, 3}));
}

}  // namespace
