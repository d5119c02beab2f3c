/*
 * Builds whole feature sections in memory, loads them and checks the container that results: its
 * objects, lookups, part and root feature, body trees and body paths. FeatureSectionWriter turns
 * feature descriptions into bytes, loadPart hands them to loadPartContainer, and the tests read
 * the result through getPartContainer. Containers and the reader error code are shared state
 * outside the fixture, so tests that load in a loop release the containers between rounds.
 * Failures show up in two ways, as a status of -1 or as a section error code, and the tests keep
 * the two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "reader/util/tag_stream.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/feature_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

using cv5test::addOperation;
using cv5test::bodyFeature;
using cv5test::FeatureSectionWriter;
using cv5test::partFeature;
using cv5test::SectionAttribute;
using cv5test::SectionFeature;
using cv5test::SectionVisu;
using cv5test::TagStreamWriter;

namespace {

using Ids = std::vector<int32_t>;

Ids treeRoots(const CC5FeatureContainer& container)
{
    Ids roots;
    for (int i = 0; i < container.getFeatureTreeCount(); ++i)
        roots.push_back(container.getFeatureTreeAt(i)->getRoot()->getId());
    return roots;
}

Ids seenBodies(const CC5FeatureContainer& container)
{
    Ids seen;
    for (size_t i = 0; i < container.getSeenBodies().count(); ++i)
        seen.push_back(container.getSeenBodies()(i));
    return seen;
}

// Gives the ids of the bodies above id, outermost first. An id without an entry gives {-1}, which
// keeps it apart from an entry whose path is empty.
Ids bodyPath(const CC5FeatureContainer& container, int32_t id)
{
    CUtTValOrderedVector<int32_t> path;
    if (!container.getBodyPaths().find(id, path))
        return {-1};
    Ids ids;
    for (size_t i = 0; i < path.count(); ++i)
        ids.push_back(path(i));
    return ids;
}

// Owns the bytes of the loaded section and clears the shared containers and error code after each
// test, so that no result leaks into the next one.
class FeatureContainerLoad : public ::testing::Test {
protected:
    const CC5FeatureContainer& loadPart(const std::vector<uint8_t>& bytes)
    {
        // The copy lets a test pass the temporary from writer.build() and keeps the bytes in place
        // while the container is examined.
        bytes_ = bytes;
        loadPartContainer(bytes_.data(), static_cast<int32_t>(bytes_.size()));
        const CC5FeatureContainer* container = getPartContainer();
        EXPECT_NE(container, nullptr);
        return *container;
    }
    void TearDown() override
    {
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
    }
    std::vector<uint8_t> bytes_;
};

// A part with its part feature, two bodies, a geometrical set, a feature typed
// by reference, a literal, a short feature and a B-rep location object runs
// through the three passes whichever way its directory ends.
TEST_F(FeatureContainerLoad, PassesReadEveryObjectInDirectoryOrder)
{
    for (bool endEarly : {true, false}) {
        SCOPED_TRACE(endEarly ? "directory ends with 222" : "exact object count");
        FeatureSectionWriter writer;
        writer.addFeature(partFeature({10, 20, 30}, 10));
        SectionFeature main = bodyFeature("PartBody", 10, {});
        main.parents = {2};
        main.visu = {{"IsRoot"}, {"VPGlobal", {0x82, 0xEB, 0x00, 0x08, 0x00, 0x00, 0x00}}};
        writer.addFeature(main);
        writer.addFeature(bodyFeature("Body.2", 20, {}));
        writer.addFeature(bodyFeature("Geometrical Set.1", 30, {}, kTypeGeometricalSet));
        // The four type-defining features are 2, 10, 20 and 30 in directory order, and references
        // count from 1, so reference 2 resolves to feature 10.
        SectionFeature plane{"Plane", 40};
        plane.typeRef = 2;  // the type of the second type-defining feature: a body
        plane.parents = {10, 20, 30};
        writer.addFeature(plane);
        SectionFeature length{"Length", 50};
        length.integerLiteral = true;
        length.integerValue = 7;
        writer.addFeature(length);
        writer.addShortFeature("Short", 60);
        const std::vector<uint8_t> bytes = writer.build(endEarly);
        const CC5FeatureContainer& container = loadPart(bytes);

        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        EXPECT_EQ(container.getStatus(), 1);
        ASSERT_EQ(container.getObjectCount(), 8);
        EXPECT_EQ(container.getFeatureCount(), 8);
        // Seven features are added and the writer puts its own catalogManager first, which makes 8
        // objects. With an early end the section announces 11, and the load stops at the marker
        // 222 without treating the difference as an error.
        EXPECT_EQ(container.getAnnouncedObjectCount(), endEarly ? 11 : 8);
        EXPECT_EQ(container.getHeaderVersion(), 150 - 129);
        EXPECT_EQ(container.getTypeObjectCount(), 4);
        const Ids ids = {0, 2, 10, 20, 30, 40, 50, 60};
        int32_t next = 7;  // after the six header bytes and the count
        for (int i = 0; i < container.getObjectCount(); ++i) {
            const CC5SectionObject* object = container.getObjectAt(i);
            EXPECT_EQ(object->getId(), ids[size_t(i)]);
            EXPECT_EQ(container.findObjectById(ids[size_t(i)]), object);
            EXPECT_EQ(object->getContainer(), &container);
            // Each header has to begin where the one before it ended. A header read one byte short
            // or long moves the next offset, and the message then names the object.
            EXPECT_EQ(object->getHeaderOffset(), next) << "object " << i;
            next = object->getHeaderOffset() + object->getHeaderLength();
        }
        // Bodies and extensions follow one another to the closing end marker.
        const CC5SectionObject* last = container.getObjectAt(7);
        EXPECT_EQ(last->getExtensionOffset() + last->getExtensionLength(), static_cast<int32_t>(bytes.size()) - 1);
        for (int i = 1; i < container.getObjectCount(); ++i) {
            const CC5SectionObject* before = container.getObjectAt(i - 1);
            EXPECT_EQ(container.getObjectAt(i)->getBodyOffset(), before->getBodyOffset() + before->getBodyLength());
            EXPECT_EQ(container.getObjectAt(i)->getExtensionOffset(),
                      before->getExtensionOffset() + before->getExtensionLength());
        }

        EXPECT_EQ(container.getPartFeature(), container.findObjectById(2));
        EXPECT_EQ(container.getMainTool(), container.findObjectById(10));
        EXPECT_EQ(container.getRootFeature(), container.findObjectById(10));
        const CC5Feature* plane40 = container.findObjectById(40);
        EXPECT_EQ(plane40->getTypeObject(), container.findObjectById(10));
        EXPECT_STREQ(plane40->getTypeName(), "HybridBody");
        EXPECT_EQ(plane40->getParentCount(), 3);
        EXPECT_EQ(plane40->getParentId(2), 30);
        EXPECT_EQ(container.findObjectById(10)->getParentId(0), 2);
        EXPECT_EQ(container.findObjectById(50)->getIntegerValue(), 7);
        EXPECT_EQ(container.findObjectById(60)->getKind(), kObjectShortFeature);
        EXPECT_STREQ(container.findObjectById(60)->getName(), "Short");
        // The geometrical set 30 is listed among the part's bodies and so is seen, but no tree is
        // made for it.
        EXPECT_EQ(treeRoots(container), (Ids{10, 20}));
        EXPECT_EQ(seenBodies(container), (Ids{10, 20, 30}));
        releaseFeatureContainers();
    }
}

TEST_F(FeatureContainerLoad, CountOfZeroLoadsAnEmptyContainer)
{
    TagStreamWriter w;
    w.number(0);
    const CC5FeatureContainer& container = loadPart(w.data());
    EXPECT_EQ(container.getStatus(), 1);
    EXPECT_EQ(container.getObjectCount(), 0);
    EXPECT_EQ(container.getPartFeature(), nullptr);
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
}

// The count 1 announces pairs of values before the real count.
TEST_F(FeatureContainerLoad, CountOneIsFollowedByPairsAndTheRealCount)
{
    TagStreamWriter w;
    // After the 1 comes the number of pairs, 2. The first pair is 7 and a block, the second the
    // marked value 4 and 9. The marker 254 closes them, and the 0 behind it is the count that
    // holds, so the announced count is 0 and not 1.
    w.number(1).number(2).number(7).block({1, 2, 3}).marker(253).number(4).number(9).marker(254).number(0);
    const CC5FeatureContainer& container = loadPart(w.data());
    EXPECT_EQ(container.getStatus(), 1);
    EXPECT_EQ(container.getAnnouncedObjectCount(), 0);
}

// A section of nothing but its descriptor counts 1, with or without an end
// marker before the count: the directory's kind byte that follows is no
// number of pairs.
TEST_F(FeatureContainerLoad, CountOneBeforeTheDirectoryIsTheCount)
{
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "end marker first" : "count alone");
        FeatureSectionWriter writer;
        if (marked)
            writer.markCount();
        // Passing false makes the announced count exact. The one object is the writer's own
        // catalogManager, so the count really is 1, the same value that introduces pairs in the
        // test above.
        const CC5FeatureContainer& container = loadPart(writer.build(false));
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        EXPECT_EQ(container.getStatus(), 1);
        EXPECT_EQ(container.getAnnouncedObjectCount(), 1);
        ASSERT_EQ(container.getObjectCount(), 1);
        EXPECT_STREQ(container.getFeatureAt(0)->getName(), "catalogManager");
        releaseFeatureContainers();
    }
}

TEST_F(FeatureContainerLoad, LaterObjectOfAnIdReplacesTheEarlierInLookups)
{
    FeatureSectionWriter writer;
    writer.addFeature({"First", 7});
    writer.addFeature({"Second", 7});
    const CC5FeatureContainer& container = loadPart(writer.build());
    // Both features stay in the container, and with catalogManager they make 3. The lookup by id
    // gives the one stored last, while the search through the list stops at the first.
    EXPECT_STREQ(container.findObjectById(7)->getName(), "Second");
    EXPECT_STREQ(container.findObjectInList(7)->getName(), "First");
    EXPECT_EQ(container.getFeatureCount(), 3);
}

TEST_F(FeatureContainerLoad, PartFeatureFallsBackToTheProductOrTheSecondFeature)
{
    {
        // The product is the third feature, behind "Plain", so its type and not its position makes
        // it the part feature. Without a mechanical part there is neither a main tool nor a tree.
        FeatureSectionWriter writer;
        writer.addFeature({"Plain", 5});
        SectionFeature product{"Product1", 6};
        product.catalog = kCatalogProductModel;
        product.typeIndex = kTypeProduct;
        writer.addFeature(product);
        const CC5FeatureContainer& container = loadPart(writer.build());
        EXPECT_EQ(container.getPartFeature(), container.findObjectById(6));
        EXPECT_EQ(container.getMainTool(), nullptr);
        EXPECT_EQ(container.getFeatureTreeCount(), 0);
        releaseFeatureContainers();
    }
    // With no product either, the choice falls on the feature after catalogManager. Nothing here
    // carries "IsRoot", so the root stays null.
    FeatureSectionWriter writer;
    writer.addFeature({"Plain", 5});
    const CC5FeatureContainer& container = loadPart(writer.build());
    EXPECT_EQ(container.getPartFeature(), container.findObjectById(5));
    EXPECT_EQ(container.getRootFeature(), nullptr);
}

TEST_F(FeatureContainerLoad, RootNeedsIsRootAmongFewerThanElevenValues)
{
    FeatureSectionWriter writer;
    SectionFeature crowded{"Crowded", 5};
    // Ten values and "IsRoot" make eleven. A list that long is not searched at all, which is why
    // even "V0" is not found, and the root becomes feature 6 although 5 comes first.
    for (int i = 0; i < 10; ++i)
        crowded.visu.push_back({"V" + std::to_string(i)});
    crowded.visu.push_back({"IsRoot"});
    writer.addFeature(crowded);
    SectionFeature root{"Root", 6};
    root.visu = {{"IsRoot"}};
    writer.addFeature(root);
    const CC5FeatureContainer& container = loadPart(writer.build());
    EXPECT_FALSE(container.findObjectById(5)->hasVisuValue("IsRoot"));
    EXPECT_TRUE(container.findObjectById(5)->hasVisuValue("V0") == false);
    EXPECT_EQ(container.getRootFeature(), container.findObjectById(6));
}

// Bodies reached as operands of boolean operations get their own tree and the
// chain of bodies above them; "VisuOnOff" 0 keeps a body's operands unwalked.
TEST_F(FeatureContainerLoad, OperandWalkGivesEachBodyOneTreeAndItsPath)
{
    // roots and seen are compared in order. pathOf30 holds the bodies above body 30 without 30
    // itself, or {-1} when the walk stored no path for it.
    struct Case {
        const char* what;
        std::vector<SectionFeature> features;
        Ids roots;
        Ids seen;
        Ids pathOf30;
    };
    // Body 10 lists operation 11, whose operand is body 30 in the cases below. The value 0 hides
    // body 10, so the walk does not go on to 30.
    SectionFeature hidden = bodyFeature("Hidden", 10, {11});
    hidden.attributes.push_back({"VisuOnOff", 1, {0}});
    SectionFeature noIntegers = bodyFeature("Hidden", 10, {11});
    noIntegers.attributes.push_back({"VisuOnOff", 1, {}});
    // addOperation(11, 20) is operation 11 with body 20 as operand, so in the first case 10 leads
    // through 11 to 20 and through 21 to 30. In the second case 30 is reached from 10 before the
    // part's next body 20 is started, hence the order 10, 30, 20. Body 20 then reaches 30 again:
    // no second tree is made, but the stored path is now {20}. In the cycle, coming back to 10
    // ends the walk, and 30 keeps the path {10}. A body that is its own operand gets no path.
    const Case cases[] = {
        {"operand of an operand",
         {partFeature({10}, 10), bodyFeature("PartBody", 10, {11}), addOperation(11, 20), bodyFeature("Body.2", 20, {21}),
          addOperation(21, 30), bodyFeature("Body.3", 30, {})},
         {10, 20, 30}, {10, 20, 30}, {10, 20}},
        {"one operand through two operations",
         {partFeature({10, 20}, 10), bodyFeature("PartBody", 10, {11}), addOperation(11, 30), bodyFeature("Body.2", 20, {21}),
          addOperation(21, 30), bodyFeature("Body.3", 30, {})},
         {10, 30, 20}, {10, 30, 20}, {20}},
        {"operands of a hidden body", {partFeature({10}, 10), hidden, addOperation(11, 30), bodyFeature("Body.3", 30, {})},
         {10}, {10}, {-1}},
        {"hidden by a list without integers",
         {partFeature({10}, 10), noIntegers, addOperation(11, 30), bodyFeature("Body.3", 30, {})}, {10}, {10}, {-1}},
        {"operands that form a cycle",
         {partFeature({10, 30}, 10), bodyFeature("PartBody", 10, {11}), addOperation(11, 30), bodyFeature("Body.3", 30, {31}),
          addOperation(31, 10)},
         {10, 30}, {10, 30}, {10}},
        {"a body that is its own operand",
         {partFeature({30}, 30), bodyFeature("Body.3", 30, {31}), addOperation(31, 30)}, {30}, {30}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeatureSectionWriter writer;
        for (const SectionFeature& feature : c.features)
            writer.addFeature(feature);
        const CC5FeatureContainer& container = loadPart(writer.build());
        EXPECT_EQ(container.getStatus(), 1);
        EXPECT_EQ(treeRoots(container), c.roots);
        EXPECT_EQ(seenBodies(container), c.seen);
        EXPECT_EQ(bodyPath(container, 30), c.pathOf30);
        releaseFeatureContainers();
    }
}

// A chain of bodies deeper than any call stack would hold, and a lattice whose
// paths double at every level: both walks end, with a tree for every body.
TEST_F(FeatureContainerLoad, OperandWalkEndsOnDeepChainsAndLattices)
{
    {
        constexpr int32_t kBodies = 3000;
        FeatureSectionWriter writer;
        writer.addFeature(partFeature({1000}, 1000));
        for (int32_t i = 0; i < kBodies; ++i) {
            // Bodies have even ids and the operation between two bodies has the odd id in between:
            // body 1004 lists operation 1005, whose operand is body 1006. The last body lists
            // nothing, as there is no operation behind it.
            const int32_t id = 1000 + 2 * i;
            writer.addFeature(bodyFeature("Body", id, i + 1 < kBodies ? Ids{id + 1} : Ids{}));
            if (i + 1 < kBodies)
                writer.addFeature(addOperation(id + 1, id + 2));
        }
        const CC5FeatureContainer& container = loadPart(writer.build());
        EXPECT_EQ(container.getFeatureTreeCount(), kBodies);
        EXPECT_EQ(bodyPath(container, 1004), (Ids{1000, 1002}));
        releaseFeatureContainers();
    }
    constexpr int32_t kLevels = 24;
    FeatureSectionWriter writer;
    writer.addFeature(partFeature({100}, 100));
    for (int32_t level = 0; level < kLevels; ++level) {
        for (int32_t side = 0; side < 2; ++side) {
            // Ids of a level start at a multiple of ten: level 0 has body 100 with operations 101
            // and 102, and body 104 with 105 and 106. Each pair of operations leads to 110 and
            // 114, the bodies of level 1.
            const int32_t id = 100 + 10 * level + 4 * side;
            if (level + 1 == kLevels) {
                writer.addFeature(bodyFeature("Body", id, {}));
                continue;
            }
            const int32_t below = 100 + 10 * (level + 1);
            writer.addFeature(bodyFeature("Body", id, {id + 1, id + 2}));
            writer.addFeature(addOperation(id + 1, below));
            writer.addFeature(addOperation(id + 2, below + 4));
        }
    }
    // From body 100 a body on level n is reached along 2^(n-1) paths, over four million on the
    // last level, so the walk ends in reasonable time only if it does not go down again from a
    // body it has already seen.
    const CC5FeatureContainer& container = loadPart(writer.build());
    // The first body and every body below it; the second body of the top level
    // is reached by nothing.
    EXPECT_EQ(container.getFeatureTreeCount(), 2 * kLevels - 1);
}

// A kind byte that names no object ends the load with status -1: the part
// section keeps its container, the other sections lose theirs, and no error
// code is recorded.
TEST_F(FeatureContainerLoad, UnknownDirectoryKindFailsTheLoad)
{
    FeatureSectionWriter writer;
    writer.addFeature({"Kept", 5});
    // Kind 9 comes with three writers that write nothing, so the kind byte alone is what stops the
    // load. The objects before it are catalogManager and "Kept".
    writer.add({9, [](TagStreamWriter&) {}, [](TagStreamWriter&) {}, [](TagStreamWriter&) {}});
    const std::vector<uint8_t> bytes = writer.build();
    const CC5FeatureContainer& container = loadPart(bytes);
    EXPECT_EQ(container.getStatus(), -1);
    EXPECT_EQ(container.getObjectCount(), 2) << "objects read before stay";
    // Code that checks just the reader error does not notice this failure; it shows in the status
    // of the part container and in the null pointers of the other two.
    EXPECT_EQ(getReaderError(), kReaderErrorNone);

    loadDrawingContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(getDrawingContainer(), nullptr);
    loadTtrsContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(getTtrsContainer(), nullptr);
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
}

// A type reference past the registry leaves the feature without type.
TEST_F(FeatureContainerLoad, TypeReferenceOutsideTheRegistryGivesNoType)
{
    // Written by hand: the reference k after the marker 253 (one type definer).
    for (int32_t k : {0, 2, 200, -3}) {
        SCOPED_TRACE(k);
        TagStreamWriter w;
        w.number(3).byte(0);
        cv5test::writeFeatureHeader(w, {"catalogManager"}, 150);
        w.byte(0);
        cv5test::writeFeatureHeader(w, bodyFeature("PartBody", 10, {}), 150);
        w.byte(0).name("Stray").number(1).number(2).number(3).number(4).byte(0).byte(0x10).number(1).number(5);
        w.int32LittleEndian(20).number(0).marker(253).number(k).byte(0xFE);
        w.byte(222).byte(1).bytes({0, 0}).name("catalogManager").number(0).number(0).number(0);
        cv5test::writeFeatureBody(w, bodyFeature("PartBody", 10, {}));
        w.byte(9).end();  // the stray's body: no leading numbers, typed
        for (int i = 0; i < 3; ++i)
            w.number(1).name("NoVisu").byte(0x8F);
        w.end();
        const CC5FeatureContainer& container = loadPart(w.data());
        EXPECT_EQ(container.getStatus(), 1);
        const CC5Feature* stray = container.findObjectById(20);
        ASSERT_NE(stray, nullptr);
        EXPECT_EQ(stray->getTypeObject(), nullptr);
        EXPECT_EQ(stray->getCatalogIndex(), kUnknownCatalog);
        EXPECT_EQ(stray->getTypeIndex(), -1);
        EXPECT_EQ(stray->getTypeName(), nullptr);
        releaseFeatureContainers();
    }
}

// Every cut of a section ends its load with the section's error code and keeps
// what was read; nothing is read outside the bytes.
TEST_F(FeatureContainerLoad, TruncatedSectionsRecordTheirErrorCode)
{
    FeatureSectionWriter writer;
    writer.addFeature(partFeature({10}, 10));
    writer.addFeature(bodyFeature("PartBody", 10, {11}));
    writer.addFeature(addOperation(11, 20));
    writer.addFeature(bodyFeature("Body.2", 20, {}));
    writer.addShortFeature("Short", 30);
    const std::vector<uint8_t> whole = writer.build();
    // The cuts run from no bytes at all to two bytes short of the whole. One byte short is left
    // out, since that removes just the closing marker and is checked after the loop.
    for (size_t cut = 0; cut + 1 < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        // A private copy of the cut bytes, so that a read past them is caught.
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        setReaderError(kReaderErrorNone);
        loadPartContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(getReaderError(), kReaderErrorPartFeatures);
        EXPECT_NE(getPartContainer(), nullptr);
        setReaderError(kReaderErrorNone);
        loadTtrsContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(getReaderError(), kReaderErrorTolerancing);
        // Unlike an unknown kind byte, a section that ends too soon leaves a container behind in
        // the tolerancing case too.
        EXPECT_NE(getTtrsContainer(), nullptr);
        releaseFeatureContainers();
    }
    // Only the closing end marker is not read by the load.
    setReaderError(kReaderErrorNone);
    const std::vector<uint8_t> withoutEnd(whole.begin(), whole.end() - 1);
    loadPartContainer(withoutEnd.data(), static_cast<int32_t>(withoutEnd.size()));
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
    EXPECT_EQ(getPartContainer()->getObjectCount(), 6);
}

// A tabular attribute announces its rows as a count one above them: a count
// of 0 or 1 is a table without rows, which the part's later features and
// their names and colours must not cost.
TEST_F(FeatureContainerLoad, TablesWithoutRowsLeaveTheSectionWhole)
{
    // The counts 0, 1 and -3 give no rows, and 3 stands for two. The same checks hold for all
    // four, because the point is that the reader stays in step behind the table.
    for (int32_t rows : {0, 1, -3, 3}) {
        SCOPED_TRACE(rows);
        SectionAttribute table("Table", 18, {}, {"Column"});
        table.tabularRows = rows;
        SectionFeature tabled = bodyFeature("PartBody", 10, {11});
        // The table goes in front of the attributes that bodyFeature supplies, so "_FtrList" can
        // be found only if reading resumed at the right byte.
        tabled.attributes.insert(tabled.attributes.begin(), table);
        SectionFeature later = bodyFeature("Body.2", 11, {});
        later.visu = {cv5test::meshColor(10, 20, 30)};
        FeatureSectionWriter writer;
        writer.addFeature(partFeature({10, 11}, 10)).addFeature(tabled).addFeature(later);
        setReaderError(kReaderErrorNone);
        const CC5FeatureContainer& container = loadPart(writer.build());
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        const CC5Feature* body = container.findObjectById(10);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->findAttribute("Table"), nullptr);
        EXPECT_EQ(body->findAttribute("Table")->isTabular(), 0);
        EXPECT_NE(body->findAttribute("_FtrList"), nullptr) << "the attributes after the table are read";
        const CC5Feature* next = container.findObjectById(11);
        ASSERT_NE(next, nullptr);
        int rgb[3] = {0, 0, 0};
        ASSERT_TRUE(next->findMeshColor(rgb, false));
        EXPECT_EQ(rgb[1], 20);
        releaseFeatureContainers();
    }
}

}  // namespace
