/*
 * Checks how CUtTagStream turns tagged bytes into numbers, names and strings, and how it passes
 * over blocks and markers. A TagStreamWriter builds the bytes, a Bound puts a stream over them,
 * and the reads follow in the order of writing, since each starts where the last one stopped. The
 * writer calls and the expectations therefore have to change together. Checks of tell() and
 * atEnd() catch a read that takes too much or too little.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/features/c5_feature_container.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"
#include "tests/support/tag_stream_writer.h"

using cv5test::TagStreamWriter;

namespace {

// A stream over the writer's bytes with its cursor on the first object byte.
struct Bound {
    // The stream reads from the bytes member, not from the writer, so the writer may be a
    // temporary. Both bytes and owner are declared before stream and so outlive it. A header,
    // recognised by its leading 'S', takes six bytes.
    explicit Bound(const TagStreamWriter& w) : bytes(w.data())
    {
        stream.attach(bytes.data(), &owner, static_cast<int32_t>(bytes.size()));
        if (bytes.size() >= 6 && bytes[0] == 'S')
            stream.seek(6);
    }
    std::vector<uint8_t> bytes;
    CC5FeatureContainer owner;
    CUtTagStream stream;
};

// True only for a CC5CgrException with exactly this message. No exception, or another message,
// gives false, and an exception of another type passes through to the test.
bool fails(const std::function<void()>& read)
{
    try {
        read();
    } catch (const CC5CgrException& e) {
        return std::string(e.getMessage()) == "Offset Exceeded Length";
    }
    return false;
}

TEST(TagStream, DecodesEveryFormOfTaggedNumber)
{
    // One byte from 0x81 to 0xD0 holds tag - 129, so 0xD0 (208) gives 79. A tag from 0xD1 to 0xE4
    // takes a second byte: (tag - 209) * 256 + second, so 0xE4 0xFF gives 19 * 256 + 255 = 5119.
    // 0x80 announces four bytes. Other tags come back with present false, either as the tag itself
    // or as 255 for a structure byte.
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t value;
        bool present;
        int32_t consumed;
    } cases[] = {
        {{0x81}, 0, true, 1},
        {{0xD0}, 79, true, 1},
        {{0xD1, 0x05}, 5, true, 2},
        {{0xE4, 0xFF}, 5119, true, 2},
        {{0x80, 0xFE, 0xFF, 0xFF, 0xFF}, -2, true, 5},
        {{0x41}, 255, false, 0},  // a structure byte is left in place
        {{0xE5}, 229, false, 1},
        {{0xFE}, 254, false, 1},
        {{0xFF}, 255, false, 1},
    };
    for (const Case& c : cases) {
        Bound b(TagStreamWriter().bytes(c.bytes));
        // Starts as the opposite of the expected result, so a read that forgets to set it fails.
        bool present = !c.present;
        EXPECT_EQ(b.stream.readTaggedValue(present), c.value) << int(c.bytes[0]);
        EXPECT_EQ(present, c.present) << int(c.bytes[0]);
        EXPECT_EQ(b.stream.tell(), 6 + c.consumed) << int(c.bytes[0]);
    }
}

TEST(TagStream, NumbersFollowTheByteOrderFlagButIdsAndTwoByteFormsDoNot)
{
    for (bool bigEndian : {false, true}) {
        TagStreamWriter w(bigEndian);
        // With the big-endian flag the bytes 01 00 00 00 after 0x80 mean 1 << 24, without it 1.
        // 0xD2 0x03 is (210 - 209) * 256 + 3 = 259 either way, and the untagged int32 is
        // little-endian either way.
        w.bytes({0x80, 0x01, 0x00, 0x00, 0x00}).bytes({0xD2, 0x03}).bytes({0x01, 0x00, 0x00, 0x00});
        w.byte(230).rawDouble(2.5);
        Bound b(w);
        EXPECT_EQ(b.stream.isNative(), !bigEndian);
        uint8_t raw[4] = {};
        bool present;
        EXPECT_EQ(b.stream.readTaggedValue(present, raw), bigEndian ? 1 << 24 : 1);
        // The raw bytes come out in stream order, before any swapping.
        EXPECT_EQ(std::vector<uint8_t>(raw, raw + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
        EXPECT_EQ(b.stream.readTaggedValue(present), 256 + 3);
        EXPECT_EQ(b.stream.readRawInt32(), 1);
        EXPECT_EQ(b.stream.readTaggedDouble(present), 2.5);
        EXPECT_TRUE(present);
    }
}

TEST(TagStream, TaggedDoublesAndTheirConstants)
{
    // Tag 0x85 would be the integer 4 to readTaggedValue, but the double reader knows no such form
    // and returns the tag itself, 133, as not present.
    struct Case {
        uint8_t tag;
        double value;
        bool present;
    } cases[] = {{231, 1.0, true}, {232, 0.0, true}, {233, -1.0, true}, {254, 254.0, false}, {0x85, 133.0, false}};
    for (const Case& c : cases) {
        Bound b(TagStreamWriter().byte(c.tag));
        bool present = !c.present;
        EXPECT_EQ(b.stream.readTaggedDouble(present), c.value);
        EXPECT_EQ(present, c.present);
        EXPECT_TRUE(b.stream.atEnd()) << "the tag is consumed";
    }
}

TEST(TagStream, CountsAndCountedReads)
{
    Bound b(TagStreamWriter().count(0).count(48).count(700).byte(0x32).byte(3).text("abc").bytes({'x', 'y'}));
    bool present;
    EXPECT_EQ(b.stream.readCount(present), 0);
    EXPECT_EQ(b.stream.readCount(present), 48);
    EXPECT_EQ(b.stream.readCount(present), 700);
    EXPECT_EQ(b.stream.readCount(present), -1);
    EXPECT_FALSE(present);
    // The byte 0x32 is not a count and was left in place, so it has to be passed over before the
    // string's length byte 3.
    b.stream.skip(1);
    EXPECT_EQ(b.stream.readCountedString(), "abc");
    EXPECT_EQ(b.stream.readBytes(2), "xy");
}

TEST(TagStream, NamesAreInternedPerSection)
{
    TagStreamWriter w;
    w.inlineName("abcd").nameIndex(0).emptyName().byte(0x34 + 5).byte(0xFE);
    w.bytes({0x32, 1, 0, 0, 0});
    Bound b(w);
    bool present;
    int32_t id = -7;
    CUtStreamString* first = b.stream.readObjectReference(present, id);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getText(), "abcd");
    // Ids start at 52 (0x34) for index 0, so the inline name and the later reference to it report
    // the same id.
    EXPECT_EQ(id, 52);
    EXPECT_EQ(b.owner.getNameCount(), 1);
    EXPECT_EQ(b.stream.readObjectReference(present, id), first);
    EXPECT_EQ(id, 52);

    id = -7;
    EXPECT_EQ(b.stream.readObjectReference(present, id), nullptr) << "a name of length 0";
    EXPECT_TRUE(present);
    EXPECT_EQ(id, -7);
    EXPECT_EQ(b.owner.getNameCount(), 1);

    const int32_t before = b.stream.tell();
    EXPECT_EQ(b.stream.readObjectReference(present, id), nullptr) << "beyond the table";
    EXPECT_TRUE(present);
    // The byte 0x39 asks for index 5 while the table holds one name. The id is still reported,
    // which lets a caller see what was asked for.
    EXPECT_EQ(id, 5 + 52);
    EXPECT_EQ(b.stream.tell(), before) << "the cursor goes back onto the reference";

    b.stream.skip(1);
    EXPECT_EQ(b.stream.readObjectReference(present, id), nullptr) << "no name";
    EXPECT_FALSE(present);
    EXPECT_EQ(id, 254);
    EXPECT_EQ(b.stream.readByte(), 0xFE) << "not consumed";
    // This form counts from 1: the value 1 after 0x32 names the entry that 0x34 names in one byte.
    EXPECT_EQ(b.stream.readObjectReference(present, id), first) << "int32 form of the index";
}

TEST(TagStream, NamesWithoutOwnerStayWithTheStream)
{
    std::vector<uint8_t> bytes = TagStreamWriter().inlineName("p").nameIndex(0).data();
    CUtTagStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.seek(6);
    CUtStreamString* name = stream.readObjectReference();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(stream.readObjectReference(), name);
    EXPECT_EQ(stream.getNameCount(), 1);
}

TEST(TagStream, StreamStringsFoldLatinOneSequences)
{
    Bound b(TagStreamWriter().bytes({0xC2, 0xB0, 'C'}).bytes({'a', 0xC3, 0xA9, 'z'}));
    // The length given is in stream bytes, not characters: C2 B0 folds into the single character
    // B0, so three bytes leave a length of 2.
    CUtStreamString degrees(b.stream, 3);
    EXPECT_EQ(degrees.getLength(), 2);
    // The literal is split because a hex escape runs on as long as hex digits follow, and 'C' is
    // one.
    EXPECT_EQ(std::string(degrees.getText()), std::string("\xB0" "C"));
    // A pair that starts on the last byte takes its second byte beyond the n.
    CUtStreamString accent(b.stream, 2);
    EXPECT_EQ(std::string(accent.getText()), std::string("a\xE9"));
    EXPECT_EQ(b.stream.readByte(), 'z');
    EXPECT_EQ(CUtStreamString().getText(), nullptr);
}

TEST(TagStream, ValueOrSkipBlock)
{
    Bound b(TagStreamWriter().block({1, 2, 3}).marker(253).number(7).end().number(3));
    bool present;
    EXPECT_EQ(b.stream.readValueOrSkipBlock(present), 229);
    EXPECT_FALSE(present);
    // The 7 behind the prefix is consumed by the same call, although only the prefix is returned.
    // The next read therefore meets the end marker.
    EXPECT_EQ(b.stream.readValueOrSkipBlock(present), 253);
    EXPECT_TRUE(present) << "as the read after the prefix set it";
    EXPECT_EQ(b.stream.readValueOrSkipBlock(present), 254);
    EXPECT_EQ(b.stream.readValueOrSkipBlock(present), 3);
    EXPECT_TRUE(b.stream.atEnd());
}

TEST(TagStream, SkipToNumberPassesOverMarkersAndTheirPayloads)
{
    TagStreamWriter w;
    // Marker 238 carries 8 bytes and marker 246 carries 16. Both are jumped over without being
    // decoded, and the kind stays at 238 although 246 comes later.
    w.block({9, 9}).marker(238).text("8bytes!!").marker(246).bytes(std::vector<uint8_t>(16, 0xEE));
    w.number(42);
    w.marker(253).number(1).number(2);
    w.marker(255).inlineName("sub").number(4).number(5).end();
    Bound b(w);
    bool present;
    int32_t kind = 0;
    EXPECT_EQ(b.stream.skipToNumber(present, kind), 42);
    EXPECT_TRUE(present);
    EXPECT_EQ(kind, 238);
    EXPECT_EQ(b.stream.skipToNumber(present, kind), 2) << "the value after a prefix is dropped";
    EXPECT_EQ(kind, 253);
    // The name and the numbers 4 and 5 are consumed along with marker 255, and the name still
    // enters the owner's table.
    EXPECT_EQ(b.stream.skipToNumber(present, kind), 255);
    EXPECT_FALSE(present);
    EXPECT_EQ(b.owner.getNameCount(), 1);
    EXPECT_EQ(b.stream.skipToNumber(present, kind), 254);
    EXPECT_FALSE(present);
    EXPECT_TRUE(b.stream.atEnd());
}

TEST(TagStream, SkipValueReportsBlockIdsAndPrefixNames)
{
    std::vector<uint8_t> longBlock(40, 0);
    longBlock[25] = 0x2A;  // the id of a block of 30 bytes or more
    TagStreamWriter w;
    w.block(longBlock).number(11);
    // With 29 bytes the block is one short of carrying an id, so -1 is reported, and the 42 of the
    // block before must not linger.
    w.block(std::vector<uint8_t>(29, 0x77)).number(12);
    w.marker(251).marker(251).number(13);
    w.marker(252).number(14).block({1});
    // The names that close the 253 prefixes come after the value, one for each prefix, innermost
    // first.
    w.marker(253).marker(253).number(15).inlineName("first").inlineName("second");
    Bound b(w);
    bool present;
    int32_t kind = 0, blockId = 0;
    CUtStreamString* name = nullptr;
    EXPECT_EQ(b.stream.skipValue(present, kind, name, blockId), 11);
    EXPECT_EQ(blockId, 42);
    EXPECT_EQ(kind, 229);
    EXPECT_EQ(b.stream.skipValue(present, kind, name, blockId), 12);
    EXPECT_EQ(blockId, -1);
    EXPECT_EQ(b.stream.skipValue(present, kind, name, blockId), 13);
    EXPECT_EQ(kind, 251);
    EXPECT_EQ(b.stream.skipValue(present, kind, name, blockId), 14);
    EXPECT_EQ(kind, 252);
    EXPECT_EQ(b.stream.skipValue(present, kind, name, blockId), 15);
    EXPECT_EQ(kind, 253);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getText(), "first") << "the first name closes the innermost prefix";
    EXPECT_EQ(b.owner.getNameCount(), 2) << "the second is read and dropped";
    EXPECT_TRUE(b.stream.atEnd());
}

TEST(TagStream, ALongRunOfPrefixesDoesNotRecurse)
{
    TagStreamWriter w;
    // Each prefix stays open until its name after the number, so 200000 are pending at once. One
    // call frame per prefix could exhaust the stack.
    const int prefixes = 200000;
    for (int i = 0; i < prefixes; ++i)
        w.marker(253);
    w.number(1);
    for (int i = 0; i < prefixes; ++i)
        w.emptyName();
    Bound b(w);
    bool present;
    int32_t kind, blockId;
    CUtStreamString* name = nullptr;
    EXPECT_EQ(b.stream.skipValue(present, kind, name, blockId), 1);
    EXPECT_TRUE(b.stream.atEnd());
}

TEST(TagStream, EveryReadIsBoundedBySectionBytes)
{
    const std::vector<uint8_t> tail = {0x80, 1, 2};  // an int32 cut short
    // Each entry must fail inside the section's bytes. Bound adds six header bytes, so with one
    // byte of content the section ends at 7: skip(2) from 6 and seek(8) both aim at 8, and
    // skip(-7) aims at -1.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<void(CUtTagStream&)> read;
    } cases[] = {
        {"truncated int32", tail, [](CUtTagStream& s) { s.readTaggedValue(); }},
        {"truncated two-byte form", {0xD1}, [](CUtTagStream& s) { s.readTaggedValue(); }},
        {"truncated double", {230, 0, 0}, [](CUtTagStream& s) { bool p; s.readTaggedDouble(p); }},
        {"block past the end", {229, 50, 0, 0, 0, 1}, [](CUtTagStream& s) { bool p; s.readValueOrSkipBlock(p); }},
        {"negative block length", {229, 0xFF, 0xFF, 0xFF, 0xFF}, [](CUtTagStream& s) { bool p; s.readValueOrSkipBlock(p); }},
        {"inline name past the end", {0x09, 'a', 'b'}, [](CUtTagStream& s) { s.readObjectReference(); }},
        {"negative name length", {0x00, 0xF0, 0xFF, 0xFF, 0xFF}, [](CUtTagStream& s) { s.readObjectReference(); }},
        {"counted string past the end", {5, 'a'}, [](CUtTagStream& s) { s.readCountedString(); }},
        {"negative byte run", {1}, [](CUtTagStream& s) { s.readBytes(-1); }},
        {"skip back past the start", {1}, [](CUtTagStream& s) { s.skip(-7); }},
        {"skip past the end", {1}, [](CUtTagStream& s) { s.skip(2); }},
        {"seek past the end", {1}, [](CUtTagStream& s) { s.seek(8); }},
        {"read at the end", {}, [](CUtTagStream& s) { s.readByte(); }},
        {"16 bytes past the end", {246, 1}, [](CUtTagStream& s) { bool p; int32_t k; s.skipToNumber(p, k); }},
    };
    for (const Case& c : cases) {
        Bound b(TagStreamWriter().bytes(c.bytes));
        const int32_t before = b.stream.tell();
        EXPECT_TRUE(fails([&] { c.read(b.stream); })) << c.what;
        const std::string what = c.what;
        // Matches by the beginning of the description, so the wording of the skip and seek entries
        // decides whether the cursor is checked too.
        if (what.rfind("skip", 0) == 0 || what.rfind("seek", 0) == 0) {
            EXPECT_EQ(b.stream.tell(), before) << c.what << ": a failed move stays where it was";
        }
    }
}

TEST(TagStream, NameObjectsOfTheProcessWideStream)
{
    TagStreamWriter w = TagStreamWriter::headerless();
    // Here a name is a four-byte length and its text, with no tag. Length 0 gives no object, and
    // the last length, 9, promises more than the two bytes left.
    w.int32(3).text("abc").int32(0).int32(9).text("ab");
    const std::vector<uint8_t> bytes = w.data();
    CUtTagStream& stream = tagStream();
    stream.setBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_TRUE(stream.isNative());
    auto name = readNameObject();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getText(), "abc");
    EXPECT_EQ(readNameObject(), nullptr);
    EXPECT_TRUE(fails([] { readNameObject(); }));
}

}  // namespace
