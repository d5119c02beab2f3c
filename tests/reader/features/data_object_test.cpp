/*
 * Writes tag streams by hand and checks what CC5DataObject reads from them. The constructor reads
 * the header, then readBody and readExtension continue from where the stream stands, so they must
 * run in that order. An object takes either the location form, with entries, parents and children,
 * or the annotation form, with member blocks and their links. Most tests end by peeking at the
 * next byte, which shows whether the reader consumed exactly its own data. The last test loads a
 * whole section instead and lets objects find each other through their container.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/features/section_fixture.h"
#include "tests/support/feature_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

using cv5test::FeatureSectionWriter;
using cv5test::kSentinel;
using cv5test::SectionFeature;
using cv5test::SectionFixture;
using cv5test::TagStreamWriter;

namespace {

using Ids = std::vector<int32_t>;

// Copies the ids in stored order, so that a failed comparison shows the whole list and not just
// the first index that differs.
Ids parentsOf(const CC5DataObject& object)
{
    Ids ids;
    for (int i = 0; i < object.getParentCount(); ++i)
        ids.push_back(object.getParentId(i));
    return ids;
}

Ids childrenOf(const CC5DataObject& object)
{
    Ids ids;
    for (int i = 0; i < object.getChildCount(); ++i)
        ids.push_back(object.getChildId(i));
    return ids;
}

// The codes of all entries run together in one list: entries with two, one and no codes give {5,
// 6, 7}.
Ids codesOf(const CC5DataObject& object)
{
    Ids ids;
    for (int i = 0; i < object.getLocationCodeCount(); ++i)
        ids.push_back(object.getLocationCode(i));
    return ids;
}

// The values also form one list across the entries, without a trace of which entry each came from.
Ids valuesOf(const CC5DataObject& object)
{
    Ids ids;
    for (int i = 0; i < object.getLocationValueCount(); ++i)
        ids.push_back(object.getLocationValue(i));
    return ids;
}

// The header of a B-rep location object after its two names: three entries,
// whose values pick the number of trailing values, the last one ending them.
void locationEntries(TagStreamWriter& w)
{
    // After the zero byte comes the id, 900, in four bytes, and the last of the three numbers is
    // the count of entries that follow.
    w.byte(0).int32LittleEndian(900).number(1).number(2).number(3);
    w.name("E1").name("Loc").number(2).number(5).number(6);  // two location codes
    w.number(10).number(0).number(2);                        // a, a value, two pairs
    // First of the two pairs announced above: 100 is kept, the 1 says that one value follows, and
    // that 0 is skipped.
    w.number(100).number(1).number(0);                       // a value with one value to skip
    // Second pair: it has to be consumed to stay in step, but a marker in place of the value adds
    // nothing to the list.
    w.marker(233).number(0);                                 // a marker: not kept
    w.name("E2").name("Loc").number(1).number(7);
    // One code, 7, was read before this; here 7168 is a, 0 the value after it, and 1 the number of
    // pairs, so 200 is the only value this entry adds.
    w.number(7168).number(0).number(1).number(200).number(0);  // four trailing values from here on
    // These four follow the pairs because a is 7168; the first entry, with a of 10, has none. A
    // reader that missed them would take a 1 for the name of E3.
    w.number(1).number(1).number(1).number(1);
    w.name("E3").name("Loc").number(0).number(0).number(0);  // a = 0 ends the entries
}

TEST(DataObjectHeader, LocationFormFillsItsCodesAndValues)
{
    TagStreamWriter w;
    w.name("BrpLocation").name("CATBrpType");
    locationEntries(w);
    // A byte that belongs to no object. If it is still the next one after the read, the reader
    // took neither too few bytes nor too many.
    w.byte(kSentinel);
    SectionFixture f(w);
    // The constructor reads the whole header from the stream, so the getters below need no further
    // call.
    CC5DataObject object(&f.container);
    EXPECT_FALSE(object.isAnnotation());
    EXPECT_EQ(object.getKind(), kObjectDataObject);
    EXPECT_EQ(object.getId(), 900);
    EXPECT_STREQ(object.getName(), "BrpLocation");
    EXPECT_STREQ(object.getTypeName(), "CATBrpType");
    // Codes and values pile up over the entries, but the entry name is overwritten by each one,
    // which leaves the last.
    EXPECT_STREQ(object.getEntryName(), "E3");
    EXPECT_FALSE(object.isEndSeen());
    EXPECT_EQ(codesOf(object), (Ids{5, 6, 7}));
    EXPECT_EQ(valuesOf(object), (Ids{100, 200}));
    EXPECT_EQ(object.getAnnotationKind(), kAnnotationOther);
    EXPECT_EQ(tagStream().peekByte(), kSentinel);
}

// The names decide the form: an empty name takes the type name, "data" is a
// location object whatever its type, and a location block names an object
// that has no type name.
TEST(DataObjectHeader, NamesDecideTheForm)
{
    // A case writes only the two names; the rest of the header is the same for all, so a
    // difference in the result can come only from the names.
    struct Case {
        const char* what;
        std::function<void(TagStreamWriter&)> names;
        const char* name;
        const char* typeName;
    };
    const Case cases[] = {
        {"named by its type", [](TagStreamWriter& w) { w.emptyName().name("CATEarlySpecBrpLocation"); },
         "CATEarlySpecBrpLocation", "CATEarlySpecBrpLocation"},
        {"\"data\" of an annotation type", [](TagStreamWriter& w) { w.name("data").name("CATTPSText"); }, "data", "CATTPSText"},
        {"type from the location block", [](TagStreamWriter& w) { w.name("BrpLocation").emptyName(); }, "BrpLocation", "Loc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w;
        c.names(w);
        locationEntries(w);
        w.byte(kSentinel);
        SectionFixture f(w);
        CC5DataObject object(&f.container);
        EXPECT_FALSE(object.isAnnotation());
        EXPECT_STREQ(object.getName(), c.name);
        EXPECT_STREQ(object.getTypeName(), c.typeName);
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
}

// One body layout and the ids it must yield. endSeen chooses the header written before it, because
// a header that met the end byte changes how the body is read.
struct LocationBodyCase {
    const char* what;
    bool endSeen;
    std::function<void(TagStreamWriter&)> body;
    Ids parents;
    Ids children;
};

// The normal body has three parent slots. A slot that holds a marker or a block is consumed
// without giving an id, and a 1 in front of the second slot means it is absent, so the list of
// parents can be shorter than three.
TEST(DataObjectBody, LocationFormReadsParentsAndChildren)
{
    const LocationBodyCase cases[] = {
        {"three parents and children", false,
         [](TagStreamWriter& w) {
             // Each parent has a number in front of it: 0 11, 0 12, 0 13. One more number follows,
             // then the child count 2 and the children 40 and 41.
             w.number(0).number(11).number(0).number(12).number(0).number(13).number(0).number(2).number(40).number(41);
         },
         {11, 12, 13}, {40, 41}},
        {"no second parent after a 1, a block as the third", false,
         [](TagStreamWriter& w) { w.number(0).number(11).number(1).number(0).block({1, 2, 3}).number(0).number(0); }, {11}, {}},
        {"marker as first parent", false,
         [](TagStreamWriter& w) { w.number(0).marker(233).number(0).number(12).number(0).number(13).number(0).number(0); },
         {12, 13}, {}},
        {"after the end byte: a number and one more", true, [](TagStreamWriter& w) { w.number(3).number(4); }, {}, {}},
        {"after the end byte: two values closed by 255", true,
         [](TagStreamWriter& w) { w.marker(233).number(1).marker(255); }, {}, {}},
        {"after the end byte: back to one value", true, [](TagStreamWriter& w) { w.marker(233).number(1); }, {}, {}},
    };
    for (const LocationBodyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w;
        w.name("BrpLocation").name("T").byte(0).int32LittleEndian(5).number(1).number(2).number(1);
        // The end byte 0xFE stands where the entry's type name would be. It sets isEndSeen and
        // switches the body to its other form, which yields neither parents nor children in these
        // cases.
        if (c.endSeen)
            w.name("E").byte(0xFE).number(5).number(0).number(0).number(0);  // a, value, b, e + 1 = 1 value
        else
            w.name("E").name("Loc").number(0).number(0).number(0);
        c.body(w);
        w.byte(kSentinel);
        SectionFixture f(w);
        CC5DataObject object(&f.container);
        EXPECT_EQ(object.isEndSeen(), c.endSeen);
        object.readBody();
        EXPECT_EQ(parentsOf(object), c.parents);
        EXPECT_EQ(childrenOf(object), c.children);
        // In these cases 11 occurs only as the first parent, so looking at the first id is enough;
        // for an empty list the answer must be false.
        EXPECT_TRUE(object.hasParentId(11) == (c.parents.size() > 0 && c.parents[0] == 11));
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
    }
}

// The extension starts with the count of its visual values. The byte 0x81 is a zero and is
// consumed, giving no values, whereas the end marker 0xFE also gives none but must be left in the
// stream.
TEST(DataObjectExtension, LocationFormCountsItsVisualValues)
{
    struct Case {
        const char* what;
        uint8_t version;
        std::function<void(TagStreamWriter&)> extension;
        std::vector<std::string> names;
        // The byte that must come next after the extension: the sentinel where everything was
        // consumed, or the end marker that stays unread.
        uint8_t next;
    };
    const Case cases[] = {
        {"no extension", 150, [](TagStreamWriter& w) { w.byte(0x81); }, {}, kSentinel},
        {"end marker: none, and it stays", 150, [](TagStreamWriter& w) { w.end(); }, {}, 0xFE},
        // A zero in its one-byte form would be the byte 0x81.
        {"values after zeros", 150, [](TagStreamWriter& w) { w.bytes({0xD1, 0x00}).number(1).name("VPGlobal").number(14); },
         {"VPGlobal"}, kSentinel},
        {"name-only values from version 147", 147,
         [](TagStreamWriter& w) { w.number(2).name("P").number(1).number(0).name("VPGlobal").number(14); }, {"P", "VPGlobal"}, kSentinel},
        {"none in version 146", 146, [](TagStreamWriter& w) { w.number(1).name("VPGlobal").number(14); }, {"VPGlobal"}, kSentinel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The version goes into the stream because it affects how the values are laid out; the
        // cases lie on both sides of 147, and at it.
        TagStreamWriter w(false, c.version);
        w.name("BrpLocation").name("T").byte(0).int32LittleEndian(5).number(1).number(2).number(0);
        // Eight zeros make a body without children: three pairs of a number and a parent, one
        // further number, and a child count of 0.
        w.number(0).number(0).number(0).number(0).number(0).number(0).number(0).number(0);  // the body
        c.extension(w);
        // In the end marker case that marker is itself the byte to look for, so nothing is
        // appended.
        if (c.next == kSentinel)
            w.byte(kSentinel);
        SectionFixture f(w);
        CC5DataObject object(&f.container);
        object.readBody();
        object.readExtension();
        std::vector<std::string> names;
        for (int i = 0; i < object.getVisuValueCount(); ++i)
            names.push_back(object.getVisuValue(i)->getName());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(tagStream().peekByte(), c.next);
    }
}

// In these cases a set lowest bit gives 0, as in 0x09 and 0x1F. With the two lowest bits clear the
// state is 1, as in 0x08 and 0x10, and 0x0A, where only the second of them is set, gives -1.
TEST(DataObjectExtension, ShowStateFromTheGlobalValue)
{
    const struct {
        uint8_t byte1;
        int state;
    } cases[] = {{0x08, 1}, {0x09, 0}, {0x0A, -1}, {0x1F, 0}, {0x10, 1}};
    for (const auto& c : cases) {
        TagStreamWriter w;
        w.name("BrpLocation").name("T").byte(0).int32LittleEndian(5).number(1).number(2).number(0);
        w.number(0).number(0).number(0).number(0).number(0).number(0).number(0).number(0);
        // 0xEB is followed by five data bytes, and the one under test is the second of them.
        w.number(1).name("VPGlobal").number(1).bytes({0xEB, 0x00, c.byte1, 0x00, 0x00, 0x00});
        SectionFixture f(w);
        CC5DataObject object(&f.container);
        object.readBody();
        object.readExtension();
        EXPECT_EQ(object.getShowState(), c.state) << int(c.byte1);
        EXPECT_TRUE(object.hasVisuValue("VPGlobal"));
        EXPECT_EQ(object.findVisuValue("VPGlobal"), object.getVisuValue(0));
    }
}

// An annotation object: its member blocks in the header, their link lists in
// the body, and entries of named values in the extension.
TEST(DataObjectAnnotation, MemberBlocksLinksAndEntries)
{
    TagStreamWriter w;
    // The header begins like that of a location object, but the last number, 2, counts member
    // blocks here instead of entries.
    w.name("Text.1").name("CATTPSText").byte(0).int32LittleEndian(300).number(1).number(2).number(2);
    // Each list in a block is preceded by its count: one double, 2.5, then one integer, 8, then an
    // empty list.
    w.name("AnnotBloc").name("CATTPSAnnotData").number(1).doubleValue(2.5).number(1).number(8).number(0);
    // The one text name has to be read to reach the end of the block, although the object does not
    // keep it.
    w.name("TextBloc").name("CATTPSTextData").number(1).name("text").number(0);
    w.number(0);
    // Body: the owner, one link list for the annotation block (code 6), none for
    // the text block (code -3).
    std::vector<uint8_t> block(30, 0);
    // Bytes 25 and 26 hold the block's id with the low byte first, so 0x34 and 0x12 give 0x1234.
    block[25] = 0x34;
    block[26] = 0x12;
    // The owner is 50. The 1 does not exceed the two members, so no extra value follows it; the 2
    // is the number of links, and the block stands before their ids 60 and 61.
    w.number(50).number(1).number(2).block(block).number(60).number(61).byte(0xFE);
    // Extension: four entries.
    w.number(4);
    w.name("A").number(6).doubleValue(1.5);
    w.name("B").number(13).bytes({0xEB, 1, 2, 3, 4, 5});
    w.name("EditorVisu").number(5).number(0);
    w.name("D").number(13).byte(0xED).number(3).bytes({0, 0, 0, 0, 0, 0});
    w.byte(kSentinel);

    SectionFixture f(w);
    CC5DataObject object(&f.container);
    ASSERT_TRUE(object.isAnnotation());
    EXPECT_EQ(object.getId(), 300);
    EXPECT_EQ(object.getAnnotationKind(), kAnnotationText);
    EXPECT_EQ(object.getAnnouncedTpsCount(), 2);
    ASSERT_EQ(object.getTpsObjectCount(), 2);
    // Index 2 is one past the last member and gives null instead of reading beyond the list.
    EXPECT_EQ(object.getTpsObject(2), nullptr);
    const CC5TpsObject* annot = object.getTpsObject(0);
    EXPECT_EQ(object.findTpsObject("AnnotBloc"), annot);
    EXPECT_EQ(object.findTpsObject("TextBloc"), object.getTpsObject(1));
    EXPECT_EQ(object.findTpsObject("ViewBloc"), nullptr);
    EXPECT_STREQ(annot->getName(), "AnnotBloc");
    EXPECT_EQ(annot->getTypeCode(), 6);
    ASSERT_EQ(annot->getDoubleCount(), 1);
    EXPECT_EQ(annot->getDouble(0), 2.5);
    ASSERT_EQ(annot->getIntCount(), 1);
    EXPECT_EQ(annot->getInt(0), 8);
    EXPECT_EQ(object.getTpsObject(1)->getTypeCode(), -3);
    EXPECT_EQ(object.getTpsObject(1)->getReferenceCount(), 0) << "text names are not kept";

    // The link lists are filled into the member blocks that the header made, so the pointer annot
    // taken earlier must stay valid and show the new ids.
    object.readBody();
    EXPECT_EQ(parentsOf(object), (Ids{50}));
    ASSERT_EQ(annot->getBlockIdCount(), 1);
    EXPECT_EQ(annot->getBlockId(0), 0x1234);
    ASSERT_EQ(annot->getLinkIdCount(), 2);
    EXPECT_EQ(annot->getLinkId(0), 60);
    EXPECT_EQ(annot->getLinkId(1), 61);
    EXPECT_EQ(object.getTpsObject(1)->getLinkIdCount(), 0);

    object.readExtension();
    ASSERT_EQ(object.getVisuValueCount(), 4);
    // This value holds a double, 1.5, and the answer for a value without an integer is -1.
    EXPECT_EQ(object.getVisuValue(0)->getIntValue(), -1);
    EXPECT_EQ(object.getVisuValue(1)->getLength(), 5) << "0xEB carries 5 data bytes";
    EXPECT_EQ(object.getVisuValue(2)->getIntValue(), 0);
    EXPECT_EQ(object.getVisuValue(3)->getIntValue(), 0) << "the integer in hand";
    // The EditorVisu value of 0 makes this false; without such a value the answer is true, as the
    // set further down shows.
    EXPECT_FALSE(object.isEditorVisible());
    // There is no VPGlobal value here, and the show state then defaults to 1.
    EXPECT_EQ(object.getShowState(), 1);
    EXPECT_EQ(tagStream().peekByte(), kSentinel);
}

// A member block whose list count is missing, near the end of the section:
// the next block's name stands where the count belongs, counts 255 without
// being read, its list ends at the first integer, which reads no byte either,
// and the blocks after it are read in step.
TEST(DataObjectAnnotation, AMemberBlockWithoutItsCountKeepsTheBlocksAfterIt)
{
    TagStreamWriter w;
    w.name("Text.1").name("CATTPSText").byte(0).int32LittleEndian(300).number(1).number(2).number(2);
    // No list count is written after these two names, so the reader meets the name of the second
    // block in its place.
    w.name("First").name("CATTPSCaptureCGData");
    w.name("Second").name("CATTPSCaptureCGData").number(1).number(7);
    w.number(0);
    w.byte(kSentinel);
    // Keeps the case as intended: the count of 255 must be larger than the bytes the section has
    // left.
    ASSERT_LT(w.size(), 255);
    SectionFixture f(w);
    CC5DataObject object(&f.container);
    ASSERT_EQ(object.getTpsObjectCount(), 2);
    // The first block was written without an integer but ends up with one, the integer that closed
    // its list.
    EXPECT_EQ(object.getTpsObject(0)->getIntCount(), 1);
    const CC5TpsObject* second = object.findTpsObject("Second");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->getIntCount(), 1);
    EXPECT_EQ(second->getInt(0), 7);
    EXPECT_EQ(tagStream().peekByte(), kSentinel);
}

// A set whose first body value is the end marker takes the next one as its
// owner; a link count past the member count is followed by one more value.
TEST(DataObjectAnnotation, SetOwnerAfterEndMarkerAndLargeLinkCounts)
{
    TagStreamWriter w;
    // The name is left empty, so the object is named by its type, CATTPSSet.
    w.emptyName().name("CATTPSSet").byte(0).int32LittleEndian(301).number(1).number(2).number(1);
    w.name("SetBloc").name("CATTPSSetViewData").number(0).number(0);
    w.number(0);
    w.end().number(77);            // the owner after the end marker
    w.number(9).number(0).number(1).number(62);  // a = 9 > 1 member, one more value, one link
    // The byte 0x81 is a zero, so the extension holds no values, and the editor visibility below
    // is the default.
    w.byte(0x81).byte(kSentinel);
    SectionFixture f(w);
    CC5DataObject object(&f.container);
    EXPECT_STREQ(object.getName(), "CATTPSSet");
    EXPECT_EQ(object.getAnnotationKind(), kAnnotationSet);
    object.readBody();
    EXPECT_EQ(parentsOf(object), (Ids{77}));
    EXPECT_EQ(object.getTpsObject(0)->getLinkId(0), 62);
    object.readExtension();
    EXPECT_EQ(object.getVisuValueCount(), 0);
    EXPECT_TRUE(object.isEditorVisible());
    EXPECT_EQ(tagStream().peekByte(), kSentinel);
}

// Names must match in full and in case: CATTPSTexts and cattpstext both fall through to 12, the
// same answer as for an empty or null name. Several type names can share one kind, as the three of
// kind 7 do.
TEST(DataObjectAnnotation, KindsByTypeName)
{
    const struct {
        const char* typeName;
        int kind;
    } cases[] = {
        {"CATTPSSet", 0}, {"CATTPSView", 1}, {"CATTPSText", 2}, {"CATTPSFlagNote", 3}, {"CATTPSDatum", 4},
        {"CATTPSNonSemanticDatum", 4}, {"CATTPSTarget", 5}, {"CATTPSNonSemanticTarget", 5},
        {"CATTPSReferenceFrame", 6}, {"CATTPSNonSemanticGDT", 7}, {"CATTPSToleranceWithDRF", 7},
        {"CATTPSToleranceWithoutDRF", 7}, {"CATTPSRoughness", 8}, {"CATTPSDimension", 9},
        {"CATTPSNonSemanticDimension", 9}, {"CATTPSCoordDim", 10}, {"CATTPSTexts", 12}, {"cattpstext", 12},
        {"", 12}, {nullptr, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(annotationKindOfTypeName(c.typeName), c.kind) << (c.typeName ? c.typeName : "null");
}

// The section test loads a container that outlives the test body, so it is released here, and the
// reader error is cleared for whatever runs next.
class DataObjectInSection : public ::testing::Test {
protected:
    void TearDown() override
    {
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
    }
};

// A location object read in a section: its parents name features of the
// container, by which it tells whether it locates their cells.
TEST_F(DataObjectInSection, LocationOfFeaturesByTheirTypes)
{
    // All features get the same name, so only the catalog and the type index can make the location
    // objects treat them differently.
    auto typed = [](int32_t id, int catalog, int type) {
        SectionFeature feature{"F", id};
        feature.catalog = catalog;
        feature.typeIndex = type;
        return feature;
    };
    FeatureSectionWriter writer;
    writer.addFeature(typed(10, kCatalogBrepAccess, 3));
    writer.addFeature(typed(11, kCatalogMechMod, kTypeSolid));
    writer.addFeature(typed(12, kCatalogPartDesign, kTypeMirror));
    writer.addFeature(typed(13, kCatalogHybridShape, 40));
    writer.add(cv5test::locationObject(20, true));
    writer.add(cv5test::locationObject(21, false));
    std::vector<uint8_t> bytes = writer.build();
    loadPartContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
    const CC5FeatureContainer* container = getPartContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
    ASSERT_EQ(container->getDataObjectCount(), 2);
    const CC5DataObject* coded = container->findDataObjectById(20);
    const CC5DataObject* bare = container->findDataObjectById(21);
    ASSERT_NE(coded, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(container->findObjectById(20), nullptr) << "features and data objects are apart";
    EXPECT_EQ(container->findObjectInList(20), coded);
    // An object can reach its siblings by id, since it knows the container it was read into.
    EXPECT_EQ(coded->findDataObjectThroughContainer(21), bare);
    EXPECT_EQ(childrenOf(*coded), (Ids{21}));
    EXPECT_TRUE(coded->hasCatalogZeroParent());

    // Feature 10, from the B-rep access catalog, is located by neither object, and the mirror, 12,
    // by both. The solid, 11, and the hybrid shape, 13, are located only by object 20.
    const struct {
        int32_t feature;
        bool coded;
        bool bare;
    } cases[] = {{10, false, false}, {11, true, false}, {12, true, true}, {13, true, false}};
    for (const auto& c : cases) {
        const CC5Feature* feature = container->findObjectById(c.feature);
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(coded->isLocationOf(*feature), c.coded) << c.feature;
        EXPECT_EQ(bare->isLocationOf(*feature), c.bare) << c.feature;
    }
}

}  // namespace
