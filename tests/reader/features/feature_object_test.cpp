/*
 * Writes feature records byte by byte, reads them back through CC5Feature and checks both the
 * decoded values and the byte where reading stops. A TagStreamWriter builds the bytes, a
 * SectionFixture opens them, and the constructor reads a header from the current position of the
 * shared tagStream(). A full feature therefore has a fixed reading order: constructor, one
 * readByte for the byte between header and body, readBody, then readExtension. The stopping place
 * matters as much as the values, since a record read too short or too far puts the next one out of
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/util/cgr_exception.h"
#include "tests/reader/features/section_fixture.h"
#include "tests/support/feature_section_writer.h"

using cv5test::kSentinel;
using cv5test::SectionFixture;
using cv5test::TagStreamWriter;

namespace {

// The header of a full feature up to its id, in the stream's version.
struct HeaderStart {
    // The header values and the byte after them.
    std::function<void(TagStreamWriter&)> values = [](TagStreamWriter& w) { w.number(1).number(2).number(3).number(4).byte(0); };
    // The first number is the instance number, here 9; the 5 after it has to be consumed too, or
    // the id would be read from the wrong place.
    std::function<void(TagStreamWriter&)> instance = [](TagStreamWriter& w) { w.number(9).number(5); };
};

// Returns the writer so that a test can chain the listed-name count and the type slot onto it. The
// id comes last, so a wrong length read in either replaceable step shows up as a wrong id.
TagStreamWriter& fullHeader(TagStreamWriter& w, const HeaderStart& start, int32_t id = 77)
{
    w.name("Pad");
    start.values(w);
    w.byte(0x10);
    start.instance(w);
    return w.int32LittleEndian(id);
}

// No listed names, untyped, no attributes, nothing after.
TagStreamWriter& plainRest(TagStreamWriter& w)
{
    // The zeros are the listed-name count and the type slot, 0xFE closes the empty attribute list,
    // and 222 is the directory end that the constructor must leave unread.
    return w.number(0).number(0).byte(0xFE).byte(222);
}

struct HeaderCase {
    const char* what;
    uint8_t version;
    HeaderStart start;
    int32_t instance;
};

// The header's values before the id take the forms of their markers; the id
// and everything after it are read in step in every case.
TEST(FeatureHeader, ValuesBeforeTheIdTakeTheirForms)
{
    HeaderStart twoValues;
    // One number fewer than the default: in version 141 the 3 is absent and the 4 follows the 2
    // directly.
    twoValues.values = [](TagStreamWriter& w) { w.number(1).number(2).number(4).byte(0); };
    HeaderStart blob;  // a marker as the last value: no fourth value, and 0xF6 skips 16 bytes
    blob.values = [](TagStreamWriter& w) { w.number(1).number(2).marker(233).byte(0xF6).bytes(std::vector<uint8_t>(16, 0x55)); };
    HeaderStart namedInstance;
    // The byte 0x07 belongs to the marker, so the instance number is 12 and not 7.
    namedInstance.instance = [](TagStreamWriter& w) { w.marker(255).byte(0x07).number(12).number(5); };
    HeaderStart noInstance;
    noInstance.instance = [](TagStreamWriter& w) { w.marker(234); };
    const HeaderCase cases[] = {
        {"three values above version 141", 142, HeaderStart(), 9},
        {"two values in version 141", 141, twoValues, 9},
        {"sixteen-byte blob", 150, blob, 9},
        {"instance after a named marker", 150, namedInstance, 12},
        {"no instance number", 150, noInstance, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w(false, c.version);
        fullHeader(w, c.start);
        plainRest(w);
        SectionFixture f(w);
        CC5Feature feature(&f.container);
        EXPECT_STREQ(feature.getName(), "Pad");
        EXPECT_EQ(feature.getId(), 77);
        EXPECT_EQ(feature.getInstanceNumber(), c.instance);
        EXPECT_EQ(feature.getFirstHeaderValue(), 1);
        EXPECT_TRUE(feature.isUntyped());
        EXPECT_EQ(feature.getKind(), kObjectFeature);
        EXPECT_EQ(tagStream().peekByte(), 222) << "stopped before the next object";
    }
}

// Three headers lie in one stream, and the definer must be read first: it becomes type object 1 of
// the container, counted from 1, and the referrer's marker 253 with the number 1 points back to
// it.
TEST(FeatureHeader, TypeSlotDefinesRefersToOrLeavesTheType)
{
    TagStreamWriter w;
    fullHeader(w, HeaderStart(), 10).number(0).typeDefinition(getCatalogIdentifier(kCatalogMechMod), 17, 62).number(3);
    // 0xFE ends the empty attribute list; the 0 is the byte that readByte takes away before the
    // next constructor runs.
    w.byte(0xFE).byte(0);
    fullHeader(w, HeaderStart(), 11).number(0).marker(253).number(1).byte(0xFE).byte(0);
    // A plain number without marker 253 is no reference, even when it is not zero: 6 leaves the
    // feature untyped.
    fullHeader(w, HeaderStart(), 12).number(0).number(6).byte(0xFE).byte(222);
    SectionFixture f(w);
    CC5Feature definer(&f.container);
    tagStream().readByte();
    CC5Feature referrer(&f.container);
    tagStream().readByte();
    CC5Feature untyped(&f.container);

    EXPECT_EQ(definer.getTypeObject(), &definer);
    EXPECT_FALSE(definer.isUntyped());
    EXPECT_STREQ(definer.getTypeName(), "MechanicalTool");
    EXPECT_EQ(f.container.getTypeObjectCount(), 1);
    EXPECT_EQ(f.container.getTypeObject(1), &definer);
    EXPECT_EQ(referrer.getTypeObject(), &definer);
    EXPECT_TRUE(referrer.isOfKind(kCatalogMechMod, kTypeMechanicalTool));
    EXPECT_FALSE(referrer.isUntyped());
    EXPECT_TRUE(untyped.isUntyped());
    EXPECT_EQ(untyped.getTypeObject(), nullptr);
    // The type getters of an untyped feature answer with kUnknownCatalog, -1 and null, so they can
    // be called without checking the type object first.
    EXPECT_EQ(untyped.getCatalogIndex(), kUnknownCatalog);
    EXPECT_EQ(untyped.getTypeIndex(), -1);
    EXPECT_EQ(untyped.getTypeName(), nullptr);
    EXPECT_FALSE(isFeatureOfKind(nullptr, kCatalogMechMod, kTypeMechanicalTool));
}

// Listed names, attributes and the literal value after them.
TEST(FeatureHeader, AttributesAndLiteralValueFollowTheListedNames)
{
    struct Case {
        const char* what;
        std::function<void(TagStreamWriter&)> after;  // after the attributes' end byte
        bool integer;
        int32_t value;
    };
    // A 7 or a 222 after the attributes starts no literal, so the value stays -1. The 0 that
    // starts a literal may come at once or behind one more 0xFE; in both forms the value is the
    // number after the empty name, 42 or 8.
    const Case cases[] = {
        {"next object", [](TagStreamWriter& w) { w.byte(7); }, false, -1},
        {"directory end", [](TagStreamWriter& w) { w.byte(222); }, false, -1},
        {"integer literal", [](TagStreamWriter& w) { w.number(0).number(17).number(0).emptyName().number(42).byte(0); }, true, 42},
        {"end byte, then the literal",
         [](TagStreamWriter& w) { w.byte(0xFE).number(0).number(28).number(0).emptyName().number(8).byte(0); }, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w;
        fullHeader(w, HeaderStart()).number(2).name("First").name("Last").number(0);
        w.name("VisuOnOff").number(0).marker(232).byte(0xC0).byte(1).byte(1).number(0).byte(0xFE);
        w.name("Weights").number(0).marker(232).byte(0xE0).byte(7).byte(1).number(1).number(0).doubleValue(0.5).byte(0xFE);
        // Each attribute closed with its own 0xFE; this further one closes the list of attributes.
        w.byte(0xFE);
        c.after(w);
        SectionFixture f(w);
        CC5Feature feature(&f.container);
        ASSERT_EQ(feature.getAttributeCount(), 2);
        EXPECT_STREQ(feature.getAttribute(1)->getName(), "Weights");
        EXPECT_EQ(feature.getAttribute(2), nullptr);
        EXPECT_EQ(feature.findAttribute("Weights"), feature.getAttribute(1));
        EXPECT_EQ(feature.findAttribute("weights"), nullptr) << "names compare exactly";
        // "First" and "Last" are names 1 and 2 of the table, the attributes' 3 and 4.
        EXPECT_EQ(feature.getAttributeByNameIndex(3), feature.getAttribute(0));
        // Index 1 is a valid name, First, but no attribute carries it.
        EXPECT_EQ(feature.getAttributeByNameIndex(1), nullptr);
        EXPECT_EQ(feature.isIntegerLiteral(), c.integer);
        EXPECT_EQ(feature.getIntegerValue(), c.value);
        EXPECT_FALSE(feature.isRealLiteral());
        // An integer literal sets the real value to 0.0; without a literal both values stay -1.
        EXPECT_EQ(feature.getRealValue(), c.integer ? 0.0 : -1.0);
        EXPECT_FALSE(feature.hasLiteralMagnitude());
        EXPECT_EQ(feature.getMagnitudeName(), nullptr);
    }
}

struct ShortCase {
    const char* what;
    std::function<void(TagStreamWriter&)> tail;  // from the byte after the listed-name count
};

// The byte after the listed-name count picks the form of the tail. In the 229 form the number
// after the block decides what follows: after 0 the next number is the 4, after 3 a byte and one
// more number come in between. The sentinel shows that each form ends at its last written byte.
TEST(FeatureHeader, ShortFormReadsItsTailByItsLeadByte)
{
    const ShortCase cases[] = {
        {"end at once", [](TagStreamWriter& w) { w.byte(0x10).byte(0xFE); }},
        {"block with a value that is not positive",
         [](TagStreamWriter& w) { w.byte(229).int32(3).bytes({1, 2, 3}).number(0).number(4).byte(0x00); }},
        {"block with a positive value",
         [](TagStreamWriter& w) { w.byte(229).int32(0).number(3).byte(0x01).number(1).number(4).byte(0x00); }},
        {"double lead", [](TagStreamWriter& w) { w.byte(230).byte(0x44).byte(0xFE); }},
        {"prefix lead", [](TagStreamWriter& w) { w.byte(253).number(600).name("N").number(1).number(2).byte(0x00); }},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w;
        // The id is stored low byte first, as 04 03 02 01, so reading it in the wrong byte order
        // would give 0x04030201.
        w.name("Short").name("Dropped").number(1).number(2).byte(0).int32LittleEndian(0x01020304).number(0);
        c.tail(w);
        w.byte(kSentinel);
        SectionFixture f(w);
        CC5Feature feature(&f.container, kObjectShortFeature);
        EXPECT_EQ(feature.getKind(), kObjectShortFeature);
        EXPECT_STREQ(feature.getName(), "Short");
        EXPECT_EQ(feature.getId(), 0x01020304);
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
}

// A typed, attribute-less feature header for body and extension tests.
void typedHeader(TagStreamWriter& w, int catalog, int type)
{
    fullHeader(w, HeaderStart()).number(0).typeDefinition(getCatalogIdentifier(catalog), 17, static_cast<uint8_t>(type)).number(0);
    // Attr starts with an empty list, which gives the named values of a body something to fill.
    w.name("Attr").number(0).marker(232).byte(0xE0).byte(23).byte(1).number(0).byte(0xFE);
    w.byte(0xFE).byte(222);
}

// Differs from typedHeader in the type slot alone, so a difference in how the body is read comes
// from the missing type.
void untypedHeader(TagStreamWriter& w)
{
    fullHeader(w, HeaderStart()).number(0).number(0);
    w.name("Attr").number(0).marker(232).byte(0xE0).byte(23).byte(1).number(0).byte(0xFE);
    w.byte(0xFE).byte(222);
}

// The parents are the positive leading numbers in stream order, and linked is the list Attr holds
// afterwards. Both are compared whole, so an empty list means that nothing may be added.
struct BodyCase {
    const char* what;
    uint8_t version;
    bool typed;
    std::function<void(TagStreamWriter&)> body;
    std::vector<int32_t> parents;
    std::vector<int32_t> linked;
};

// The cases take the kind from the low four bits of the flags byte: 0x19 is kind 9 and 0x0D is
// kind 13. In version 150 a kind 13 body has a name and a further number after its first number,
// so 1, Owner, 0, 2, 3 gives the parents 1, 2, 3, just as the plain numbers 1, 2, 3 do in version
// 143.
TEST(FeatureBody, LeadingNumbersNamedValuesAndEndMarker)
{
    const BodyCase cases[] = {
        {"flags kind 9: no leading numbers", 150, true, [](TagStreamWriter& w) { w.byte(0x19).end(); }, {}, {}},
        {"one leading number", 150, true, [](TagStreamWriter& w) { w.byte(0x00).number(12).end(); }, {12}, {}},
        {"numbers that are not positive are no parents", 150, true,
         [](TagStreamWriter& w) { w.byte(0x07).number(0).int32Number(-4).number(5).number(6).end(); }, {5, 6}, {}},
        {"markers before a number are passed over", 150, true,
         [](TagStreamWriter& w) { w.byte(0x00).block({1, 2}).marker(238).bytes(std::vector<uint8_t>(8, 0)).number(3).end(); },
         {3}, {}},
        {"flags kind 13 names its first number", 150, true,
         [](TagStreamWriter& w) { w.byte(0x0D).number(1).name("Owner").number(0).number(2).number(3).end(); }, {1, 2, 3}, {}},
        {"flags kind 13 before version 144", 143, true,
         [](TagStreamWriter& w) { w.byte(0x0D).number(1).number(2).number(3).end(); }, {1, 2, 3}, {}},
        {"untyped: one value after the numbers", 150, false, [](TagStreamWriter& w) { w.byte(0x00).number(4).number(0).end(); },
         {4}, {}},
        {"untyped: first number ended by the end marker", 150, false,
         [](TagStreamWriter& w) { w.byte(0x01).end().number(5).name("Name").number(0).number(0).end(); }, {5}, {}},
        {"untyped: last number ended by the end marker", 150, false, [](TagStreamWriter& w) { w.byte(0x01).number(5).end().end(); },
         {5}, {}},
        {"named values fill the attribute's list", 150, true,
         [](TagStreamWriter& w) { w.byte(0x19).name("Attr").number(2).number(0).number(30).number(31).end(); }, {}, {30, 31}},
        {"a name of no attribute ends the named values", 150, true,
         [](TagStreamWriter& w) { w.byte(0x19).name("Other").end(); }, {}, {}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w(false, c.version);
        if (c.typed)
            typedHeader(w, kCatalogPartDesign, kTypeAdd);
        else
            untypedHeader(w);
        c.body(w);
        w.byte(kSentinel);
        SectionFixture f(w);
        CC5Feature feature(&f.container);
        tagStream().readByte();  // the directory end
        feature.readBody();
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
        std::vector<int32_t> parents;
        for (int i = 0; i < feature.getParentCount(); ++i)
            parents.push_back(feature.getParentId(i));
        EXPECT_EQ(parents, c.parents);
        // An index one past the last parent gives -1.
        EXPECT_EQ(feature.getParentId(feature.getParentCount()), -1);
        const CC5Attribute* attribute = feature.findAttribute("Attr");
        std::vector<int32_t> linked;
        for (int i = 0; i < attribute->getIntCount(); ++i)
            linked.push_back(attribute->getInt(i));
        EXPECT_EQ(linked, c.linked);
    }
}

// The product context repository skips its named values round by round until
// the end marker; a round that consumes nothing is a format error.
TEST(FeatureBody, ContextRepositorySkipsNamedValuesToTheEndMarker)
{
    {
        TagStreamWriter w;
        typedHeader(w, kCatalogProductModel, kTypeContextRepository);
        // Attr is written twice so that the skipping has to go on past the first name and its
        // numbers. The skipped numbers are not checked, just the stop behind 0xFE.
        w.byte(0x19).name("Attr").byte(0x00).byte(0x01).number(1).number(7).number(0).number(5);
        w.name("Attr").byte(0x00).byte(0xFE).byte(kSentinel);
        SectionFixture f(w);
        CC5Feature feature(&f.container);
        tagStream().readByte();
        feature.readBody();
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
    TagStreamWriter w;
    typedHeader(w, kCatalogProductModel, kTypeContextRepository);
    w.byte(0x19).byte(0x7F);  // a reference past the name table
    SectionFixture f(w);
    CC5Feature feature(&f.container);
    tagStream().readByte();
    // A round that moves nothing would repeat forever, so the reader has to throw here.
    EXPECT_THROW(feature.readBody(), CC5CgrException);
}

// When atEnd is set nothing is written behind the extension, not even the sentinel, and the stream
// itself must report its end.
struct ExtensionCase {
    const char* what;
    uint8_t version;
    std::function<void(TagStreamWriter&)> extension;
    std::vector<std::string> names;
    bool atEnd;
};

// Zeros ahead of the count are passed over, so 0, 0, 2 announces two values. The version decides
// whether name-only values come ahead of the visual values: with a leading 1, version 147 yields P
// and R, while versions 153 and 154 yield R alone.
TEST(FeatureExtension, CountNameOnlyValuesAndVisualValues)
{
    const ExtensionCase cases[] = {
        {"zeros before the count", 150, [](TagStreamWriter& w) { w.number(0).number(0).number(2).name("A").number(14).name("B").number(0); },
         {"A", "B"}, false},
        {"end marker at the end of the section", 150, [](TagStreamWriter& w) { w.end(); }, {}, true},
        {"name-only values from version 146", 146,
         [](TagStreamWriter& w) { w.number(3).name("P").number(2).number(0).name("Q").number(0).name("R").number(14); },
         {"P", "Q", "R"}, false},
        {"name-only prefix without further names", 147, [](TagStreamWriter& w) { w.number(1).name("P").number(0).name("R").number(14); },
         {"P", "R"}, false},
        {"none in version 153", 153, [](TagStreamWriter& w) { w.number(1).name("R").number(14); }, {"R"}, false},
        {"none in version 154", 154, [](TagStreamWriter& w) { w.number(1).name("R").number(14); }, {"R"}, false},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w(false, c.version);
        typedHeader(w, kCatalogPartDesign, kTypeAdd);
        // A kind 9 body that ends at once has no parents and no named values, and brings the
        // stream to the extension.
        w.byte(0x19).end();
        c.extension(w);
        if (!c.atEnd)
            w.byte(kSentinel);
        SectionFixture f(w);
        CC5Feature feature(&f.container);
        tagStream().readByte();
        feature.readBody();
        feature.readExtension();
        std::vector<std::string> names;
        for (int i = 0; i < feature.getVisuValueCount(); ++i)
            names.push_back(feature.getVisuValue(i)->getName());
        EXPECT_EQ(names, c.names);
        if (c.atEnd)
            EXPECT_TRUE(tagStream().atEnd());
        else
            EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
}

// A short feature has no directory end between header and body, so readBody follows the
// constructor directly and takes the single byte 0x00. In the extension 0x81 is consumed and means
// no visual values, while a count is read as usual and gives the one value VPGlobal.
TEST(FeatureExtension, ShortFormHasNoneAfterItsMark)
{
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "0x81" : "a count");
        TagStreamWriter w;
        w.name("Short").name("Dropped").number(1).number(2).byte(0).int32LittleEndian(5).number(0).byte(0x10).byte(0xFE);
        w.byte(0x00);  // the body
        if (marked)
            w.byte(0x81);
        else
            w.number(1).name("VPGlobal").number(14);
        w.byte(kSentinel);
        SectionFixture f(w);
        CC5Feature feature(&f.container, kObjectShortFeature);
        feature.readBody();
        feature.readExtension();
        EXPECT_EQ(feature.getVisuValueCount(), marked ? 0 : 1);
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
}

// Kind 11 needs the exact name DrwLeader; the suffix in DrwLeader.1 already leads to 12, as Pad
// does. The search for visual values is just as strict about case and answers false for a null
// name.
TEST(FeatureObject, AnnotationKindAndVisualValueSearch)
{
    for (const char* name : {"DrwLeader", "DrwLeader.1", "Pad"}) {
        TagStreamWriter w;
        w.name(name).number(1).number(2).number(3).number(4).byte(0).byte(0x10).number(1).number(5).int32LittleEndian(3);
        // The 0x19 brings no leading numbers, and the 0 behind it is the one value that an untyped
        // feature has before the end marker.
        w.number(0).number(0).byte(0xFE).byte(222).byte(0x19).number(0).end();
        w.number(2).name("VPGlobal").number(14).name("IsRoot").number(14);
        SectionFixture f(w);
        CC5Feature feature(&f.container);
        tagStream().readByte();
        feature.readBody();
        feature.readExtension();
        EXPECT_EQ(feature.getAnnotationKind(), std::string(name) == "DrwLeader" ? 11 : 12) << name;
        EXPECT_TRUE(feature.hasVisuValue("IsRoot"));
        EXPECT_FALSE(feature.hasVisuValue("isroot"));
        EXPECT_FALSE(feature.hasVisuValue(nullptr));
    }
}

}  // namespace
