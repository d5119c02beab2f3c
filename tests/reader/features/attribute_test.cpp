/*
 * Writes single attribute and value records as raw tagged bytes and checks how the constructors
 * read them. CC5Attribute and CC5ValueRecord take no arguments: they read from the global tag
 * stream, which a SectionFixture has to set up first. A sentinel byte follows most records, and
 * finding it next in the stream proves that the reader consumed its record exactly. That matters
 * as much as the values, because a reader that stops early or late would misread whatever comes
 * next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_value_record.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/stream_string.h"
#include "tests/reader/features/section_fixture.h"

using cv5test::kSentinel;
using cv5test::SectionFixture;
using cv5test::TagStreamWriter;

namespace {

// The two differ in bit 0x20. hasCountPrefix reports the bit as 0 when it is set and as -1 when it
// is not, so its result must not be used as a boolean.
constexpr uint8_t kPrefixed = 0xE0;  // flags with the count-prefix bit
constexpr uint8_t kPlain = 0xC0;

// Name, first value, marker and the flags and value-type bytes of a record.
TagStreamWriter& header(TagStreamWriter& w, const char* name, uint8_t flags, uint8_t type, uint8_t marker = 232)
{
    // Returns the writer so that a case can append the rest of its record. Cases with marker 233
    // add a sub-type byte next, which decides whether the attribute is tabular.
    return w.name(name).int32Number(0x10B7C).marker(marker).byte(flags).byte(type);
}

struct Case {
    // Named in the failure message, since all cases run in one test.
    const char* what;
    std::function<void(TagStreamWriter&)> write;
    std::function<void(const CC5Attribute&)> check;
};

TEST(Attribute, ValueTypesSelectTheirReaders)
{
    const Case cases[] = {
        {"one integer without count prefix",
         [](TagStreamWriter& w) { header(w, "VisuGraph", kPlain, 28).byte(1).bytes({0x80, 0x00, 0x11, 0x22, 0x33}).end(); },
         [](const CC5Attribute& a) {
             EXPECT_STREQ(a.getName(), "VisuGraph");
             EXPECT_EQ(a.getValueCount(), 1);
             EXPECT_EQ(a.getIntCount(), 1);
             EXPECT_EQ(a.hasCountPrefix(), -1);
             // The four bytes that follow the leading 0x80, in stream order, so index 0 is the
             // 0x00 and index 3 the 0x33.
             const uint8_t* raw = a.getRawIntBytes();
             EXPECT_EQ(raw[3], 0x33) << "red";
             EXPECT_EQ(raw[2], 0x22) << "green";
             EXPECT_EQ(raw[1], 0x11) << "blue";
         }},
        {"counted integers",
         [](TagStreamWriter& w) { header(w, "_FtrList", kPrefixed, 1).byte(1).number(3).number(0).number(5).number(600).int32Number(-7).end(); },
         [](const CC5Attribute& a) {
             EXPECT_EQ(a.hasCountPrefix(), 0);
             // The count 3 is followed by a 0 that is not one of the values; the list starts with
             // the 5.
             ASSERT_EQ(a.getIntCount(), 3);
             EXPECT_EQ(a.getInt(1), 600);
             EXPECT_EQ(a.getInt(2), -7);
             int32_t first;
             a.getFirstInt(first);
             EXPECT_EQ(first, 5);
         }},
        {"end marker in place of the count",
         [](TagStreamWriter& w) { header(w, "Position", kPrefixed, 7, 233).byte(4).byte(1).end().end(); },
         [](const CC5Attribute& a) {
             // An end marker where the count belongs means no values. It is not an error.
             EXPECT_EQ(a.getValueCount(), 0);
             EXPECT_EQ(a.getDoubleCount(), 0);
             double first;
             a.getFirstDouble(first);
             // The value given when there is no first double. A caller that has to tell it from
             // real data should look at the count.
             EXPECT_EQ(first, -9999.9999);
             EXPECT_EQ(a.isTabular(), -1) << "sub-type 4 is not tabular";
         }},
        {"doubles",
         [](TagStreamWriter& w) { header(w, "Values", kPrefixed, 7).byte(1).number(2).number(0).doubleValue(2.5).marker(231).end(); },
         [](const CC5Attribute& a) {
             ASSERT_EQ(a.getDoubleCount(), 2);
             EXPECT_EQ(a.getDouble(0), 2.5);
             // Marker 231 stands for the value 1.0 without any further bytes.
             EXPECT_EQ(a.getDouble(1), 1.0);
         }},
        {"names with a name trailer",
         [](TagStreamWriter& w) { header(w, "Names", kPrefixed, 18).byte(1).number(2).number(0).name("a").name("Names").name("t"); },
         [](const CC5Attribute& a) {
             ASSERT_EQ(a.getReferenceCount(), 2);
             EXPECT_STREQ(a.getReference(0), "a");
             // A value may equal the attribute's own name. The "t" written after it is the
             // trailer: it is consumed but not counted as a value.
             EXPECT_STREQ(a.getReference(1), "Names");
             // Indexes outside the list give null on both sides, past the end and below zero.
             EXPECT_EQ(a.getReference(2), nullptr);
             EXPECT_EQ(a.getReference(-1), nullptr);
         }},
        {"one name and a second name",
         [](TagStreamWriter& w) { header(w, "Feat", kPlain, 29).name("second").name("only").end(); },
         [](const CC5Attribute& a) {
             ASSERT_EQ(a.getReferenceCount(), 1);
             // The name written first is consumed and dropped; the value is the one after it.
             EXPECT_STREQ(a.getReference(0), "only");
         }},
        {"a named sub-object before the first value",
         [](TagStreamWriter& w) { w.name("Sub").marker(255).name("dropped").number(9).marker(232).byte(kPlain).byte(26).byte(1).end().end(); },
         [](const CC5Attribute& a) {
             // The attribute keeps the name in front of the sub-object, while the sub-object's own
             // name and number are skipped.
             EXPECT_STREQ(a.getName(), "Sub");
             EXPECT_EQ(a.getValueType(), 26);
             EXPECT_EQ(a.getIntCount(), 0) << "links are read by the feature body";
         }},
        {"mixed list with a block and a zero marker",
         [](TagStreamWriter& w) {
             header(w, "Mixed", kPlain, 24).byte(1).number(4).block({1, 2, 3}).number(0);
         },
         [](const CC5Attribute& a) {
             // Only the 4 is kept. The block and the closing 0 are consumed, as the sentinel check
             // confirms.
             ASSERT_EQ(a.getIntCount(), 1);
             EXPECT_EQ(a.getInt(0), 4);
         }},
        {"block bytes that capture the byte after FF 91 3C",
         [](TagStreamWriter& w) {
             // The count of 7 covers exactly the seven raw bytes written after the 0.
             header(w, "MngFlgs", kPrefixed, 10).byte(1).number(7).number(0).bytes({0x80, 0xFF, 0x91, 0x3C, 0x42, 0x00, 0x00}).end();
         },
         [](const CC5Attribute& a) {
             // Taken from the first of the seven bytes. The mark byte is found by its position
             // after FF 91 3C, here 0x42.
             EXPECT_EQ(a.getBlockByte(), 0x80);
             EXPECT_EQ(a.getMarkByte(), 0x42);
         }},
        {"block bytes whose count is the end marker",
         [](TagStreamWriter& w) { header(w, "_Algo", kPrefixed, 10).byte(1).end().end(); },
         [](const CC5Attribute& a) {
             // -1 lies outside the range of a byte, so "no block" cannot be mistaken for a byte
             // that was read.
             EXPECT_EQ(a.getBlockByte(), -1);
             EXPECT_EQ(a.getMarkByte(), -1);
         }},
        {"tabular names with rows",
         [](TagStreamWriter& w) {
             header(w, "Table", kPlain, 18, 233).byte(1).byte(1).name("col");
             w.number(3).number(0);             // three rows, the first implied
             // A negative count announces names: -2 is followed by two of them. The next row has a
             // positive 2 and therefore two numbers.
             w.int32Number(-2).name("r1").name("r2");
             w.number(2).doubleValue(0.5).number(8);
             w.end();
         },
         [](const CC5Attribute& a) {
             EXPECT_EQ(a.isTabular(), 0);
             // The rows are read past and not kept; just the column name counts as a reference.
             ASSERT_EQ(a.getReferenceCount(), 1);
             EXPECT_STREQ(a.getReference(0), "col");
         }},
        {"tabular names whose row count is 0",
         [](TagStreamWriter& w) { header(w, "Table", kPlain, 18, 233).byte(1).byte(1).name("col").number(0).number(0).end(); },
         [](const CC5Attribute& a) {
             EXPECT_EQ(a.isTabular(), 0);
             EXPECT_EQ(a.getReferenceCount(), 1);
         }},
        {"tabular integers whose row count is 1",
         [](TagStreamWriter& w) {
             header(w, "Table", kPrefixed, 8, 233).byte(5).byte(1).number(1).number(0).number(6);
             w.number(1).number(0).end();
         },
         [](const CC5Attribute& a) {
             // Sub-type 5 is tabular like sub-type 1 above, whereas 4 is not.
             EXPECT_EQ(a.isTabular(), 0);
             ASSERT_EQ(a.getIntCount(), 1);
             EXPECT_EQ(a.getInt(0), 6);
         }},
        {"a negative count reads no value",
         [](TagStreamWriter& w) { header(w, "Negative", kPrefixed, 7).byte(1).int32Number(-5).number(0).end(); },
         [](const CC5Attribute& a) {
             // The value count keeps the negative number as it was read, while the list stays
             // empty. Loops should be bounded by the count of the typed list.
             EXPECT_EQ(a.getValueCount(), -5);
             EXPECT_EQ(a.getDoubleCount(), 0);
         }},
        {"a negative count of names reads no name",
         [](TagStreamWriter& w) { header(w, "Negative", kPrefixed, 18).byte(1).int32Number(-2).number(0).name("t"); },
         [](const CC5Attribute& a) { EXPECT_EQ(a.getReferenceCount(), 0); }},
        {"a negative count of mixed values reads no value",
         [](TagStreamWriter& w) { header(w, "Negative", kPrefixed, 24).byte(1).int32Number(-2).number(0); },
         [](const CC5Attribute& a) { EXPECT_EQ(a.getIntCount(), 0); }},
        {"block bytes of a negative count",
         [](TagStreamWriter& w) { header(w, "MngFlgs", kPrefixed, 10).byte(1).int32Number(-3).number(0).number(0).end(); },
         [](const CC5Attribute& a) { EXPECT_EQ(a.getMarkByte(), -1); }},
        {"any other value type",
         [](TagStreamWriter& w) { header(w, "Other", kPlain, 26).byte(1).number(77).end(); },
         [](const CC5Attribute& a) { EXPECT_EQ(a.getIntCount(), 0); }},
    };
    for (const Case& c : cases) {
        TagStreamWriter w;
        c.write(w);
        w.byte(kSentinel);
        SectionFixture section(w);
        // Reads the record the fixture has just put on the stream, so the fixture has to come
        // first.
        const CC5Attribute attribute;
        c.check(attribute);
        // Fails if the reader stopped short of the end or ran beyond it, and the message gives the
        // position.
        EXPECT_EQ(tagStream().peekByte(), kSentinel) << c.what << ": stopped at " << tagStream().tell();
    }
}

TEST(Attribute, BlockListsOfFeatureBodies)
{
    // Only offset 25 is set, so the expected 0x21 can come from no other place in the block.
    std::vector<uint8_t> block(40, 0);
    block[25] = 0x21;
    TagStreamWriter w;
    // An attribute of value type 26 stops before its list. The elements written below are left for
    // a separate call.
    header(w, "ToolList", kPrefixed, 26).byte(1).end().end();
    w.number(3).number(0);                        // three elements
    w.block(block).number(41);                    // an id with its block id
    w.number(42);                                 // an id alone
    w.int32Number(-2).name("n1").name("n2");      // names
    w.byte(kSentinel);
    SectionFixture section(w);
    CC5Attribute attribute;
    // Continues where the constructor left the stream, so nothing else may be read in between.
    attribute.readBlockList();
    EXPECT_EQ(tagStream().peekByte(), kSentinel);
    // Counts elements and not ids: 41 with its block, 42 without one, and the group of names.
    ASSERT_EQ(attribute.getBlockIdCount(), 3);
    EXPECT_EQ(attribute.getBlockId(0), 0x21);
    // An element without a block gives -1, and so does an index past the last element.
    EXPECT_EQ(attribute.getBlockId(1), -1);
    EXPECT_EQ(attribute.getBlockId(3), -1);
    // The group of names adds no integer, so integer and block indexes agree only as long as no
    // names come before them.
    ASSERT_EQ(attribute.getIntCount(), 2);
    EXPECT_EQ(attribute.getInt(0), 41);
    EXPECT_EQ(attribute.getInt(1), 42);
    ASSERT_EQ(attribute.getReferenceCount(), 2);
    EXPECT_STREQ(attribute.getReference(1), "n2");
}

TEST(Attribute, SkippingNamedValuesStopsOnTheEndMarker)
{
    TagStreamWriter w;
    header(w, "Named", kPlain, 26).byte(1).end().end();
    w.byte(0x05).byte(0x01).number(2).number(1).number(2).number(0);  // a byte, then two groups
    w.byte(0x07).end();                                               // a byte, then the end
    SectionFixture section(w);
    CC5Attribute attribute;
    // The first call reads its byte and both groups, then ends at the closing 0 and leaves 0x07
    // for the next call.
    attribute.skipNamedValues();
    EXPECT_EQ(tagStream().peekByte(), 0x07);
    attribute.skipNamedValues();
    // The second call reads 0x07 and meets the end marker. It leaves the marker unread, so the
    // caller can still see it and close the record.
    EXPECT_EQ(tagStream().remaining(), 1) << "stepped back onto the end marker";
    EXPECT_EQ(tagStream().peekByte(), 0xFE);
}

TEST(Attribute, CountsThatCannotFitAreFormatErrors)
{
    // The first record announces far more integers than there are bytes left. In the second, 0x80
    // should be followed by four bytes, but only one is there.
    const std::function<void(TagStreamWriter&)> writers[] = {
        [](TagStreamWriter& w) { header(w, "Huge", kPrefixed, 1).byte(1).int32Number(0x7FFFFFF0).number(0).end(); },
        [](TagStreamWriter& w) { header(w, "Cut", kPlain, 28).byte(1).bytes({0x80, 1}); },
    };
    for (const auto& write : writers) {
        TagStreamWriter w;
        write(w);
        SectionFixture section(w);
        // The constructor itself throws, so a cut or oversized record never yields an attribute
        // with half its values.
        EXPECT_THROW(CC5Attribute(), CC5CgrException);
    }
}

TEST(ValueRecord, LiteralValuesByKind)
{
    struct RecordCase {
        // The stream version affects the layout in front of the value: the two versions used here
        // differ in how many numbers come before the magnitude.
        uint8_t version;
        std::function<void(TagStreamWriter&)> write;
        // The second number selects the kind: 21 is a real, 17 an integer and 18 a string.
        std::function<void(const CC5ValueRecord&)> check;
    } cases[] = {
        {150, [](TagStreamWriter& w) { w.number(1).number(21).number(0).name("LENGTH").marker(231); },
         [](const CC5ValueRecord& r) {
             EXPECT_TRUE(r.isReal());
             // Marker 231 reads as 1.0 here too, as in an attribute's list of doubles.
             EXPECT_EQ(r.getRealValue(), 1.0);
             EXPECT_TRUE(r.hasMagnitude());
             EXPECT_STREQ(r.getMagnitudeName(), "LENGTH");
         }},
        {141, [](TagStreamWriter& w) { w.number(1).number(17).byte(0xFE).number(12); },
         [](const CC5ValueRecord& r) {
             EXPECT_TRUE(r.isInteger());
             EXPECT_EQ(r.getIntValue(), 12) << "two leading values, then a missing magnitude";
             // The byte 0xFE stands where the magnitude's name would be. The record then has no
             // magnitude, its name is null, and the 12 is still read as the value.
             EXPECT_FALSE(r.hasMagnitude());
             EXPECT_EQ(r.getMagnitudeName(), nullptr);
         }},
        {150, [](TagStreamWriter& w) { w.number(1).number(18).number(0).emptyName().name("text"); },
         [](const CC5ValueRecord& r) {
             EXPECT_TRUE(r.isString());
             // The name before "text" takes the magnitude's place, so the string value is the
             // second name.
             EXPECT_STREQ(r.getStringValue(), "text");
         }},
        {150, [](TagStreamWriter& w) { w.number(1).number(3).number(0).emptyName(); },
         [](const CC5ValueRecord& r) {
             // Kind 3 is none of the three. The record ends after the magnitude, no value is read,
             // and the string getter gives null.
             EXPECT_FALSE(r.isReal() || r.isInteger() || r.isString());
             EXPECT_EQ(r.getStringValue(), nullptr);
         }},
    };
    for (const RecordCase& c : cases) {
        // The version goes to the writer before anything is written, as it belongs to the stream
        // and not to the record.
        TagStreamWriter w(false, c.version);
        c.write(w);
        w.byte(kSentinel);
        SectionFixture section(w);
        const CC5ValueRecord record;
        c.check(record);
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
}

}  // namespace
