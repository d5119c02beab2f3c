/*
 * Checks the naming pass on a small part written to a temporary file, whose geometry, feature and
 * naming sections refer to each other by tag and id. Opening the part runs the pass, which binds
 * faces to records and records to features; a face's colour is then asked for through the
 * entities, as an export would do. The sections contain loops on purpose, so that a walk without
 * an end condition would hang the test. The manager and the reading switches are global, so the
 * fixture sets and restores the switches, and results are read while the part is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_links.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_name_matcher.h"
#include "reader/entities/c5_naming_pass.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/cgr_documents.h"
#include "tests/support/cgr_record_writer.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

constexpr int kLink = 23;

// The part's features: body 10 holds the Solid 12, the pad 13 (green, with a
// "Label" member 201 on no supports that is red) and the pad 16, whose
// "ResultIN" objects lead from one to the other and back; the Add 14 of body
// 10 names body 20 as its second operand and the Add 21 of body 20 names
// body 10.
std::vector<uint8_t> partSection()
{
    SectionFeature body = bodyFeature("PartBody", 10, {12, 13, 16, 14});
    body.parents = {2};
    SectionFeature other = bodyFeature("Body.2", 20, {21});
    other.parents = {2};
    SectionFeature solid = typedFeature("Solid", 12, kCatalogMechMod, kTypeSolid, {10});
    SectionFeature pad = typedFeature("Pad", 13, kCatalogPartDesign, 1, {10});
    // "ResultIN" leads from 13 to 16, and 16 below leads back to 13. Neither reaches the Add 21,
    // which is the point: a search along this chain must notice that it has come round.
    pad.attributes = {{"ResultOUT", kLink, {12}}, {"ResultIN", kLink, {16}}, {"_FtrList", 1, {201}}};
    pad.visu = {meshColor(15, 102, 15)};
    SectionFeature back = typedFeature("Pad", 16, kCatalogPartDesign, 1, {10});
    back.attributes = {{"ResultOUT", kLink, {12}}, {"ResultIN", kLink, {13}}};
    SectionFeature add = typedFeature("Add", 14, kCatalogPartDesign, kTypeAdd, {10});
    add.attributes = {{"SecondOperand", kLink, {20}}};
    SectionFeature addBack = typedFeature("Add", 21, kCatalogPartDesign, kTypeAdd, {20});
    // Closes the loop between the bodies: 10 reaches 20 through Add 14, and 20 reaches 10 through
    // this one.
    addBack.attributes = {{"SecondOperand", kLink, {10}}};
    SectionFeature label = typedFeature("Label", 201, kCatalogMechMod, 19);
    label.attributes = {{"Label", kLink, {301}}};
    label.visu = {meshColor(255, 0, 0)};
    SectionFeature naming = typedFeature("Naming", 301, kCatalogMechMod, 5);
    naming.attributes = {{"_Strategy", 18, {}, {"None"}}, {"_Algo", 1, {9}}};
    FeatureSectionWriter writer;
    for (const SectionFeature& f : {partFeature({10, 20}, 10), body, other, solid, pad, back, add, addBack, label, naming})
        writer.addFeature(f);
    return writer.build();
}

// Item 1 stands for the Solid under the owner tag (the solid group's), item 2
// for the pad, item 3 for the Add of body 20. Records of the faces: the first without history takes the
// red label, the second with codes keeps the pad's green; then a self-loop,
// a two-cycle, and a record of kind 1 whose key's "ResultIN" chain runs in a
// circle.
std::vector<uint8_t> namingSection(int32_t ownerTag, int32_t face1, int32_t face2)
{
    // The section version matters to the test: with version 10 the adjacency lists its faces but
    // has no neighbours for them.
    MFBrpSectionWriter writer(10);
    // Joins both worlds: object id 12 is the Solid in the feature section, ownerTag the set of
    // solids in the geometry. The matcher made for it is later found by either key.
    writer.addItem({1, 12, 0, {1, 2, 3, 4, 5, 6}, {{2, ownerTag}}});
    // The tags 7777 and 7778 are not taken from the written geometry; the test expects one matcher
    // in all, that of item 1.
    writer.addItem({2, 13, 0, {}, {{2, 7777}}});
    writer.addItem({3, 21, 0, {}, {{2, 7778}}});
    // The second number is the key item, here 2 and so the pad 13. The last pair carries the
    // face's tag, by which a colour request finds its record.
    writer.addRecord({1, 2, {}, 0, {}, {}, 0, {}, {{1, face1}}});
    writer.addRecord({2, 2, {}, 0, {4}, {}, 0, {}, {{1, face2}}});
    // The third field lists the records this one goes back to: 3 names itself, 4 names 5, and 5
    // names 4. Record 6 then starts from 3 and 5, so it enters both loops.
    writer.addRecord({3, 3, {3}, 2, {}, {}, 0, {}, {{1, 9003}}});
    writer.addRecord({4, 3, {5}, 2, {}, {}, 0, {}, {{1, 9004}}});
    writer.addRecord({5, 3, {4}, 2, {}, {}, 0, {}, {{1, 9005}}});
    writer.addRecord({6, 2, {3, 5}, 1, {}, {}, 0, {}, {{1, 9006}}});
    return writer.build();
}

// Counts the hooks made and the exports begun through them.
struct RecordingCreator : public CC5ExportEntityCreator {
    struct Hook : public CC5ExportEntity {
        // Holds a reference to the creator's counter, so the creator must outlive each hook it
        // made. The test declares it before the part for that reason.
        explicit Hook(int& begun) : begun_(begun) {}
        int beginExport() override { return ++begun_, 1; }
        int& begun_;
    };
    // Ownership passes to the caller; the creator keeps the count but no pointer.
    CC5ExportEntity* create(int) override { return ++made, new Hook(begun); }
    int made = 0;
    int begun = 0;
};

class NamingPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Colour reading is off by default here, so that colours can come from the names alone; a
        // test that needs the records switches it on itself.
        enableFeatureReading();
        setCgrReading(0);
    }
    void TearDown() override
    {
        disableFeatureReading();
        setCgrReading(cgrReading_);
        setReaderError(kReaderErrorNone);
    }
    // Initialised when the fixture is constructed, before SetUp changes the switch, so it holds
    // the value TearDown has to put back.
    int cgrReading_ = isCgrReadingEnabled();
};

// One solid group of one solid of one body with a skin of two faces, the
// two sections above and, when given, a colour container.
struct NamedPart {
    int32_t face1 = 0;
    int32_t face2 = 0;
    int32_t group = 0;
    // The document stays on disk as long as this struct lives, so callers keep the struct while
    // they open the part.
    std::unique_ptr<TemporaryFile> file;
};

// The geometry is built first because the naming section has to quote the tags it hands out.
// releaseTag decides, together with the colours, whether the pass runs.
NamedPart writeNamedPart(const std::string& releaseTag, const std::vector<uint8_t>& colours = {})
{
    NamedPart written;
    BRepWriter brep;
    brep.writer.releaseTag = releaseTag;
    brep.writer.newerLayout = false;
    const int32_t plane = brep.plane();
    written.face1 = brep.rectangleFace(plane, 0, 1, 0, 1);
    written.face2 = brep.rectangleFace(plane, 1, 2, 0, 1);
    const int32_t skin = brep.skin({written.face1, written.face2});
    written.group = brep.set({brep.solid(skin)});
    std::vector<ContainerFixture> containers{{"CGMGeom", brep.writer.build()},
                                             {"CATPrtCont", partSection()},
                                             {"CATMFBRP", namingSection(written.group, written.face1, written.face2)}};
    // Empty bytes leave the container out altogether instead of writing an empty one.
    if (!colours.empty())
        containers.push_back({"CATCGRCont", colours});
    written.file = writeDocument("named.CATPart", containers);
    return written;
}

TEST_F(NamingPass, FacesOfSolidBodiesTakeTheirRecordsColoursAndEveryWalkEnds)
{
    const NamedPart written = writeNamedPart("V5R10");
    const int32_t face1 = written.face1, face2 = written.face2, group = written.group;
    const auto& file = written.file;
    RecordingCreator recorder;
    // The recorder is in place only while the part is opened, so it counts the hooks of entities
    // made by the pass and none of those the test creates further down.
    CC5ExportEntityCreator* previous = setExportEntityCreator(&recorder);
    // On the heap, so that the test can end the document in the middle and look at the state
    // afterwards.
    auto part = std::make_unique<CC5PartEntity>(file->path().c_str());
    setExportEntityCreator(previous);
    ASSERT_EQ(getReaderError(), kReaderErrorNone);
    ASSERT_FALSE(isNamingPassSkipped());
    EXPECT_GT(recorder.made, 0) << "the pass's entities have hooks";
    EXPECT_EQ(recorder.begun, 0) << "and none is exported";
    const CC5MFBrpManager& manager = *getMFBrpManager();
    ASSERT_EQ(manager.getBodyEntityCount(), 1);
    EXPECT_EQ(static_cast<CC5Entity*>(manager.getBodyEntity(0))->getParent(), nullptr) << "its solid is gone";
    EXPECT_TRUE(manager.getShownBodyTags().empty()) << "the group is not listed as shown";
    ASSERT_EQ(manager.getNameMatcherCount(), 1);
    const auto& matcher = *static_cast<const CC5NameMatcher*>(manager.getNameMatcher(0));
    EXPECT_EQ(manager.findMatcherByTag(group), &matcher);
    EXPECT_EQ(manager.findMatcherByObjectId(12), &matcher);
    EXPECT_EQ(matcher.getSkinCount(), 1);
    EXPECT_EQ(matcher.getBoundFaceCount(), 2);
    ASSERT_EQ(matcher.getAdjacencyCount(), 1);
    EXPECT_EQ(matcher.getAdjacency(0)->getFaces(), (std::vector<int32_t>{face1, face2}));
    EXPECT_EQ(matcher.getAdjacency(0)->findFaceNeighbours(face1), nullptr) << "a version 10 section";

    for (int i = 0; i < manager.getRecordCount(); ++i) {
        const CC5MFBrpRecord* record = manager.getRecord(i);
        SCOPED_TRACE("record " + std::to_string(record->getRecordId()));
        EXPECT_TRUE(record->isFirstPassDone());
        EXPECT_TRUE(record->isSecondPassDone());
        EXPECT_NE(record->getLinkFeatureDescending(), nullptr);
    }
    // Record 3 has key item 3, which stands for object 21. Since its history leads only to itself,
    // that object remains the answer.
    EXPECT_EQ(manager.findRecordById(3)->getFirstLinkFeature()->getId(), 21) << "a self-loop keeps its key feature";
    EXPECT_EQ(manager.findRecordById(6)->getFirstLinkFeature()->getId(), 13)
        << "the pads' ResultIN chain goes round without reaching the Add: the key feature";
    const CC5FeatureContainer& container = *getPartContainer();
    EXPECT_TRUE(container.findFeatureTree(10)->isResolved());
    EXPECT_TRUE(container.findFeatureTree(20)->isResolved());
    // Both trees are resolved although each body names the other: 20 takes in 10 with its pad 13,
    // while 10 does not take in 20, which breaks the loop.
    EXPECT_NE(container.findFeatureTree(20)->findNode(13), nullptr) << "body 20 lists body 10 as a child";
    EXPECT_EQ(container.findFeatureTree(10)->findNode(21), nullptr) << "and not the other way round";

    // The faces as the export walk meets them.
    std::unique_ptr<CC5EntityGroup> solids(part->getGroup(0));
    ASSERT_TRUE(solids);
    std::unique_ptr<CC5Entity> solidEntity(solids->createChild(0));
    std::unique_ptr<CC5BodyEntity> bodyEntity(static_cast<CC5SolidEntity&>(*solidEntity).getBody(0));
    std::unique_ptr<CC5SkinEntity> skinEntity(bodyEntity->getSkin(0));
    // By face order: the red of label 201 for the first, the green of pad 13 for the second. A
    // swap would show that a record was bound to the wrong face.
    const std::vector<std::vector<int>> colours{{255, 0, 0}, {15, 102, 15}};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CC5GeomBoundedSurface> face(skinEntity->getFace(i));
        int rgb[3] = {0, 0, 0};
        int found = 0;
        face->getFaceColor(rgb, &found);
        EXPECT_EQ(found, 1) << i;
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), colours[static_cast<size_t>(i)]) << i;
    }
    int rgb[3] = {1, 2, 3};
    // 7 is neither of the answers 0 and 1, so it shows whether the call wrote at all. An unknown
    // body tag leaves it alone, while a known body with an unknown face sets 0.
    int found = 7;
    getMFBrpLinkFlag(face1, 12345, rgb, &found);
    EXPECT_EQ(found, 7) << "no matcher for that body tag";
    getMFBrpLinkFlag(4242, group, rgb, &found);
    EXPECT_EQ(found, 0) << "no record names that face";
    // Ending the part also ends the manager. The request that worked above must then return
    // without touching its output.
    part.reset();
    EXPECT_EQ(getMFBrpManager(), nullptr);
    found = 7;
    getMFBrpLinkFlag(face1, group, rgb, &found);
    EXPECT_EQ(found, 7) << "between documents";
}

// From release 10 on, colour records whose first body has vertices stand for
// the names: the pass does not run.
TEST_F(NamingPass, ColourRecordsWithVerticesOfRelease10OnSkipThePass)
{
    const struct {
        const char* releaseTag;
        bool withVertices;
        // The expected count, and 0 also stands for a skipped pass. Only release 10 together with
        // vertices gives 0; taking away either one brings back the single matcher.
        int matchers;
    } cases[] = {{"V5R10", true, 0}, {"V5R10", false, 1}, {"V5R9", true, 1}};
    setCgrReading(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.releaseTag) + (c.withVertices ? " with vertices" : ""));
        const NamedPart written = writeNamedPart(c.releaseTag, c.withVertices ? cv5test::oneTriangleColourContainer() : std::vector<uint8_t>{});
        // Declared after the file's owner, so it is closed before the file goes and before the
        // next case opens its own document.
        CC5PartEntity part(written.file->path().c_str());
        ASSERT_NE(getMFBrpManager(), nullptr);
        EXPECT_EQ(isNamingPassSkipped(), c.matchers == 0);
        EXPECT_EQ(getMFBrpManager()->getNameMatcherCount(), c.matchers);
        EXPECT_EQ(getMFBrpManager()->getBodyEntityCount(), c.matchers);
    }
}

}  // namespace
