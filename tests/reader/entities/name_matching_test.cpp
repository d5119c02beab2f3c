/*
 * Builds a part's labels and the naming records of its faces in memory, then checks which label
 * fits which record. A label with the strategy "None" is compared through its supports, the other
 * two strategies through limits looked up in a body adjacency, which knows the faces by their
 * edges. The matcher puts both together: it searches the labels of a feature node, stores the one
 * it finds in the record and reads the colour from there. Part container and record manager are
 * global, so a test loads its labels and records before it takes references to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_body_adjacency.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_name_comparisons.h"
#include "reader/entities/c5_name_matcher.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

constexpr int kLink = 23;
constexpr int kTypeLabelMember = 19;

// One "Label" of the Solid 12: the strategy, the ids of its support and limit
// locations and its "_Algo".
struct LabelFields {
    // The tests give supports to labels with the strategy "None" and limits to those with the
    // other two.
    std::string strategy;
    std::vector<int32_t> supports;
    std::vector<int32_t> limits;
    int32_t algo = 9;
};

// The part's body 10 holds the Solid 12, whose labels are the members 201,
// 202, ..., each naming through 301, 302, ...; the location 400 + k carries
// the code k and names the features 13 (a pad), 12 and 11. The naming item 1
// (object 13) lists the records; records key it, so a record with the codes
// {k} is named by the location 400 + k.
class NameMatching : public PartSectionTest {
protected:
    void TearDown() override
    {
        // The manager and the CGM tables are global and would carry over into the next test. This
        // also runs after tests that loaded no records.
        deleteMFBrpManager();
        forgetCgmDocument();
        PartSectionTest::TearDown();
    }

    // Loads a new part holding one Solid with the given labels. Label i becomes the member 201 + i
    // and its naming 301 + i, so the second label is 202 with the naming 302. A test may call this
    // repeatedly; solidNode_ then points into the latest part. The Solid is the body's one member
    // unless bodyMembers says otherwise.
    void loadLabels(const std::vector<LabelFields>& labels, const std::vector<int32_t>& bodyMembers = {12})
    {
        std::vector<int32_t> members;
        for (size_t i = 0; i < labels.size(); ++i)
            members.push_back(static_cast<int32_t>(201 + i));
        SectionFeature body = bodyFeature("PartBody", 10, bodyMembers);
        body.parents = {2};
        SectionFeature solid = typedFeature("Solid", 12, kCatalogMechMod, kTypeSolid, {10});
        solid.attributes = {{"_FtrList", 1, members}};
        FeatureSectionWriter writer;
        for (const SectionFeature& f : {partFeature({10}, 10), body, solid, typedFeature("Pad", 13, kCatalogPartDesign, 1),
                                        typedFeature("Shape", 11, kCatalogHybridShape, 3)})
            writer.addFeature(f);
        for (size_t i = 0; i < labels.size(); ++i) {
            SectionFeature member = typedFeature("Label", members[i], kCatalogMechMod, kTypeLabelMember);
            member.attributes = {{"Label", kLink, {static_cast<int32_t>(301 + i)}}};
            // The red value tells the labels apart: label 1 is coloured (11, 0, 0), which shows a
            // colour test where its answer came from.
            member.visu = {meshColor(static_cast<uint8_t>(10 + i), 0, 0)};
            SectionFeature naming = typedFeature("Naming", static_cast<int32_t>(301 + i), kCatalogMechMod, 5);
            naming.attributes = {{"_Strategy", 18, {}, {labels[i].strategy}},
                                 {"_Support", kLink, labels[i].supports},
                                 {"_Algo", 1, {labels[i].algo}},
                                 {"_Limits", kLink, labels[i].limits}};
            writer.addFeature(member);
            writer.addFeature(naming);
        }
        // The locations 401 to 409 exist in every part, whether a label uses them or not. A limit
        // such as 407 can therefore be a valid location that no face of the test answers to.
        for (int32_t k = 1; k <= 9; ++k)
            writer.add(locationObject(400 + k, {k}, {}));
        loadWriter(writer);
        solidNode_ = getPartContainer()->findFeatureNode(12);
        ASSERT_NE(solidNode_, nullptr);
        ASSERT_EQ(solidNode_->getLabelCount(), static_cast<int>(labels.size()));
    }
    // Reads solidNode_, so loadLabels has to come first; take the reference anew after each
    // further call.
    const CC5LabelNode& label(int i) const { return *solidNode_->getLabel(i); }

    // Records of item 1: (record id, face tag, location codes, sub-record ids).
    struct RecordFields {
        int32_t id;
        int32_t face;
        std::vector<uint8_t> codes;
        std::vector<int32_t> subs;
    };
    // Replaces the manager by one that has read just these records, so references to records of an
    // earlier call must not be used any more. The face tag goes into the record's pair, which is
    // the key recordOfFace looks up. The bytes are kept in section_ and outlive this call.
    CC5MFBrpManager& loadRecords(const std::vector<RecordFields>& records, int8_t version = 9)
    {
        MFBrpSectionWriter writer(version);
        std::vector<int32_t> ids;
        for (const RecordFields& r : records)
            ids.push_back(r.id);
        writer.addItem({1, 13, 0, ids, {{2, 999}}});
        for (const RecordFields& r : records)
            writer.addRecord({r.id, 1, r.subs, 0, r.codes, {}, 0, {}, {{1, r.face}}});
        section_ = writer.build();
        deleteMFBrpManager();
        createMFBrpManager();
        readMFBrpSection(section_.data(), static_cast<int32_t>(section_.size()), 0);
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        return *getMFBrpManager();
    }
    // The face has to be one of those given to the last loadRecords, since the result is a
    // reference and cannot express a missing record.
    const CC5MFBrpRecord& recordOfFace(int32_t face) const
    {
        const CC5MFBrpRecord* record = item().findRecordByPairId(face);
        EXPECT_NE(record, nullptr) << face;
        return *record;
    }
    const CC5MFBrpItem& item() const { return *getMFBrpManager()->findItemById(1); }

    CC5FeatureNode* solidNode_ = nullptr;
    std::vector<uint8_t> section_;
};

// The record 70 has the sub-records 61 and 62 with the codes {1} and {2}, the record 71 has none.
// Labels are compared with the sub-records, whereas a location is compared with the codes of the
// record itself, which is why 401 fits 61 but not 70.
TEST_F(NameMatching, SupportsMatchPositionByPositionOrInAnyOrderWithAlgo8)
{
    loadLabels({});
    loadRecords({{61, 1001, {1}, {}}, {62, 1002, {2}, {}}, {70, 1010, {}, {61, 62}}, {71, 1011, {}, {}}});
    const CC5DataObject* one = getPartContainer()->findDataObjectById(401);
    const CC5DataObject* two = getPartContainer()->findDataObjectById(402);
    const CC5MFBrpRecord& first = recordOfFace(1001);
    EXPECT_TRUE(locationMatchesRecord(one, &first));
    EXPECT_FALSE(locationMatchesRecord(two, &first)) << "other codes";
    EXPECT_FALSE(locationMatchesRecord(one, &recordOfFace(1010))) << "no codes of its own";
    EXPECT_FALSE(locationMatchesRecord(nullptr, &first));
    EXPECT_TRUE(recordsEqual(&first, &first));
    EXPECT_FALSE(recordsEqual(&first, &recordOfFace(1002)));
    EXPECT_FALSE(recordsEqual(&first, nullptr));

    // In order, 401 meets the codes {1} of 61 and 402 the codes {2} of 62; swapped, the first
    // position already differs. With algo 8 the single support 402 is enough although there are
    // two sub-records. Without supports the record must have no sub-records either.
    const struct {
        const char* what;
        LabelFields fields;
        int32_t face;
        bool matches;
    } cases[] = {
        {"in order", {"None", {401, 402}, {}, 0}, 1010, true},
        {"out of order", {"None", {402, 401}, {}, 0}, 1010, false},
        {"out of order, any order with algo 8", {"None", {402}, {}, 8}, 1010, true},
        {"a support no sub-record has, algo 8", {"None", {403}, {}, 8}, 1010, false},
        {"no supports, no sub-records", {"None", {}, {}, 9}, 1011, true},
        {"no supports against two sub-records", {"None", {}, {}, 9}, 1010, false},
        {"a support against no sub-records, algo 8", {"None", {401}, {}, 8}, 1011, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the labels change from case to case; the records read before the loop stay loaded.
        loadLabels({c.fields});
        EXPECT_EQ(labelMatchesRecord(label(0), recordOfFace(c.face)), c.matches);
    }
}

// The face P (tag from the B-rep) amid six side faces 1001 to 1006 on its six
// edges; side k carries the codes {k}, so the location 400 + k names it.
class RingOfSixFaces : public NameMatching {
protected:
    void SetUp() override
    {
        const int32_t plane = brep_.plane();
        const int32_t face = brep_.rectangleFace(plane, 0, 1, 0, 1);
        const int32_t forwards = brep_.skin({face}, {1});
        // The same face in a second skin with the opposite sign, so that one tag can be tested in
        // both orientations.
        const int32_t backwards = brep_.skin({face}, {-1});
        brep_.load();
        forwardSkin_ = std::make_unique<CC5SkinEntity>(BRepWriter::index(forwards), nullptr);
        backwardSkin_ = std::make_unique<CC5SkinEntity>(BRepWriter::index(backwards), nullptr);
        forwardFace_.reset(forwardSkin_->getFace(0));
        backwardFace_.reset(backwardSkin_->getFace(0));
        ASSERT_TRUE(forwardFace_ && backwardFace_);
        face_ = forwardFace_->getTag();
        // Side k shares the edge k with P and has 20 + k to itself. The sides therefore do not
        // touch one another, and the order of P's edges alone decides the order of its neighbours.
        ring_.addFace(face_, {1, 2, 3, 4, 5, 6});
        for (int32_t k = 1; k <= 6; ++k)
            ring_.addFace(1000 + k, {k, 20 + k});
    }
    // P gets the record 50 without codes, so no location names it; side k gets the record 60 + k
    // with the codes {k}.
    void loadRing(int8_t version = 9)
    {
        std::vector<RecordFields> records{{50, face_, {}, {}}};
        for (int32_t k = 1; k <= 6; ++k)
            records.push_back({60 + k, 1000 + k, {static_cast<uint8_t>(k)}, {}});
        loadRecords(records, version);
    }

    BRepWriter brep_;
    // Members are destroyed in reverse order, so the faces go before the skins they were taken
    // from.
    std::unique_ptr<CC5SkinEntity> forwardSkin_;
    std::unique_ptr<CC5SkinEntity> backwardSkin_;
    std::unique_ptr<CC5GeomBoundedSurface> forwardFace_;
    std::unique_ptr<CC5GeomBoundedSurface> backwardFace_;
    int32_t face_ = 0;
    CC5BodyAdjacency ring_{nullptr, false};
};

TEST_F(RingOfSixFaces, AllOrientedLimitsComeInCyclicOrderWithinOneTurn)
{
    // Adding faces records their edges; the neighbour lists come from this call. They follow the
    // order of the edges, which puts side k at position k.
    ring_.buildFaceNeighbours();
    ASSERT_EQ(*ring_.findFaceNeighbours(face_), (std::vector<int32_t>{1001, 1002, 1003, 1004, 1005, 1006}));
    // Limits fit when their positions rise and stay less than six apart from first to last.
    // Forwards, {402, 404, 401} lies at 2, 4 and 1 + 6 = 7, a span of 5. Counted from the end the
    // same limits lie at 5, 3 + 6 = 9 and 6 + 6 = 12, a span of 7, which is too long. The same
    // position twice spans a full turn of 6 and fails as well.
    const struct {
        const char* what;
        std::vector<int32_t> limits;
        bool forwards;
        bool backwards;
    } cases[] = {
        // Positions counted from the head, forwards; backwards from the end.
        {"2, 4, then 1 in the second half of the turn", {402, 404, 401}, true, false},
        {"3, 2, 5: past the first position again (backwards 4, 5, 2)", {403, 402, 405}, false, true},
        {"backwards 2, 4, 1", {405, 403, 406}, false, true},
        {"one limit anywhere", {406}, true, true},
        {"a limit no neighbour carries", {407}, false, false},
        {"the same position twice", {402, 402}, false, false},
        {"no limits", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadLabels({{"AllOrientedIncluded", {}, c.limits}});
        // Reads the records anew, so no binding from the case before is left.
        loadRing();
        CC5MFBrpRecord& record = const_cast<CC5MFBrpRecord&>(recordOfFace(face_));
        // The bound face supplies the orientation; the tag in the record is the same for both
        // skins.
        record.setBoundEntity(forwardFace_.get());
        EXPECT_EQ(ring_.matchesAllOriented(label(0), record, item()), c.forwards);
        record.setBoundEntity(backwardFace_.get());
        EXPECT_EQ(ring_.matchesAllOriented(label(0), record, item()), c.backwards) << "reversed in its skin";
        record.setBoundEntity(nullptr);
        // An unbound record is walked like a reversed one: {402, 404, 401}, which fits the forward
        // face, fails here.
        EXPECT_EQ(ring_.matchesAllOriented(label(0), record, item()), c.backwards) << "bound to no face";
    }
}

TEST_F(RingOfSixFaces, ANeighbourWithoutRecordCountsTwiceAndSectionsOfVersion10HaveNoNeighbours)
{
    // Without a record for side 2 the counter reaches 6 at side 5 and starts
    // again, so no turn reaches side 6; side 4 is at position 5.
    loadLabels({{"AllOrientedIncluded", {}, {404, 406}}, {"AllOrientedIncluded", {}, {403, 401}}});
    std::vector<RecordFields> records{{50, face_, {}, {}}};
    // Side 2 stays in the ring as a face and loses just its record.
    for (int32_t k : {1, 3, 4, 5, 6})
        records.push_back({60 + k, 1000 + k, {static_cast<uint8_t>(k)}, {}});
    loadRecords(records);
    ring_.buildFaceNeighbours();
    CC5MFBrpRecord& record = const_cast<CC5MFBrpRecord&>(recordOfFace(face_));
    record.setBoundEntity(forwardFace_.get());
    EXPECT_FALSE(ring_.matchesAllOriented(label(0), record, item())) << "side 6 lies beyond every turn";
    // Side 2 takes up the positions 2 and 3, so side 3 is at 4. Side 1 follows at 1 + 6 = 7, three
    // further on and within one turn.
    EXPECT_TRUE(ring_.matchesAllOriented(label(1), record, item())) << "positions 4, then 1";

    // A body read for a section of version 10 has no neighbour lists.
    loadLabels({{"AllOrientedIncluded", {}, {402}}});
    loadRing(10);
    // buildFaceNeighbours is left out here on purpose of the test: the lookup then gives null, not
    // an empty list, and even a single limit that a side carries is turned down.
    CC5BodyAdjacency plain(nullptr, false);
    plain.addFace(face_, {1, 2, 3, 4, 5, 6});
    for (int32_t k = 1; k <= 6; ++k)
        plain.addFace(1000 + k, {k});
    EXPECT_EQ(plain.findFaceNeighbours(face_), nullptr);
    EXPECT_FALSE(plain.matchesAllOriented(label(0), recordOfFace(face_), item()));
}

// A box: the top 1 on the edges 1 to 4, the bottom 2 on 5 to 8, the sides 3 to
// 6, side k on the edges k, 4 + k, 8 + k and the next side's 8 + k. A face
// with a hole: 10 with the outer edges 31 to 34 (faces 11 to 14) and the inner
// edges 35 to 38 (faces 15 to 18). Face f carries the codes {f mod 10}
// unless given; the location 400 + k names the codes {k}.
TEST_F(NameMatching, AtLeastOneNoSharedCountsTheLimitsOnTheEdgesOfAFace)
{
    CC5BodyAdjacency box(nullptr, false);
    box.addFace(1, {1, 2, 3, 4});
    box.addFace(2, {5, 6, 7, 8});
    // The remainder closes the ring of sides: for k = 4 the last edge is 8 + 0 + 1 = 9, the edge
    // side 3 starts from. Edge 9 thus belongs to the faces 3 and 6.
    for (int32_t k = 1; k <= 4; ++k)
        box.addFace(2 + k, {k, 4 + k, 8 + k, 8 + (k % 4) + 1});
    box.buildFaceNeighbours();
    ASSERT_EQ(box.findEdgeFaces(9)->size(), 2u);
    EXPECT_EQ(box.findFaceNeighbours(3)->size(), 4u) << "top, bottom and two sides";
    // This body never gets neighbour lists, yet its case below is accepted: the strategy works
    // from the edges of the faces.
    CC5BodyAdjacency hole(nullptr, false);
    std::vector<int32_t> holeEdges;
    for (int32_t k = 1; k <= 8; ++k) {
        holeEdges.push_back(30 + k);
        hole.addFace(10 + k, {30 + k, 40 + k});
    }
    hole.addFace(10, holeEdges);

    // Two limits on four edges are enough, but a limit on none of them, like the bottom 408,
    // spoils the match. The third case differs from the second in that side 3 carries the top's
    // codes {9}; its edge 5 then brings in the bottom. With five limits the match holds although
    // no face carries 407, because each of the four edges has its limit. A missing record for side
    // 3 rejects even 404, which lies on another edge.
    const struct {
        const char* what;
        const CC5BodyAdjacency& body;
        std::vector<RecordFields> records;
        std::vector<int32_t> limits;
        bool accepted;
    } cases[] = {
        {"two sides of the top", box, {{1, 1, {9}, {}}, {2, 2, {8}, {}}, {3, 3, {3}, {}}, {4, 4, {4}, {}},
                                       {5, 5, {5}, {}}, {6, 6, {6}, {}}}, {403, 405}, true},
        {"a side and the bottom, which no edge of the top bounds", box,
         {{1, 1, {9}, {}}, {2, 2, {8}, {}}, {3, 3, {3}, {}}, {4, 4, {4}, {}}, {5, 5, {5}, {}}, {6, 6, {6}, {}}},
         {403, 408}, false},
        {"the bottom through a side equal to the top", box,
         {{1, 1, {9}, {}}, {2, 2, {8}, {}}, {3, 3, {9}, {}}, {4, 4, {4}, {}}, {5, 5, {5}, {}}, {6, 6, {6}, {}}},
         {404, 408}, true},
        {"more limits than edges, one on each edge", box,
         {{1, 1, {9}, {}}, {2, 2, {8}, {}}, {3, 3, {3}, {}}, {4, 4, {4}, {}}, {5, 5, {5}, {}}, {6, 6, {6}, {}}},
         {403, 404, 405, 406, 407}, true},
        {"a face on an edge without record", box,
         {{1, 1, {9}, {}}, {2, 2, {8}, {}}, {4, 4, {4}, {}}, {5, 5, {5}, {}}, {6, 6, {6}, {}}}, {404}, false},
        {"an outer and an inner neighbour of the holed face", hole,
         {{10, 10, {9}, {}}, {11, 11, {1}, {}}, {12, 12, {2}, {}}, {13, 13, {3}, {}}, {14, 14, {4}, {}},
          {15, 15, {5}, {}}, {16, 16, {6}, {}}, {17, 17, {7}, {}}, {18, 18, {8}, {}}}, {402, 407}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadLabels({{"AtLeastOneNoSharedIncluded", {}, c.limits}});
        loadRecords(c.records);
        // The face under test is the one of the first record in a case: 1 for the box, 10 for the
        // holed face.
        const int32_t tested = c.records.front().face;
        EXPECT_EQ(c.body.matchesAtLeastOneNoShared(label(0), recordOfFace(tested), item()), c.accepted);
    }
}

TEST_F(NameMatching, LabelsAreTriedFromTheLastAndColourTheirRecords)
{
    // Labels 0 and 2 fit a record without sub-records, label 1 asks for a
    // limit no adjacency has, label 3 for a support the record lacks.
    loadLabels({{"None", {}, {}}, {"None", {}, {}}, {"AllOrientedIncluded", {}, {401}}, {"None", {401}, {}, 0}});
    loadRecords({{50, 100, {}, {}}, {51, 101, {1}, {}}});
    CC5MFBrpItem& namingItem = *getMFBrpManager()->findItemById(1);
    // Built without an adjacency, so a label whose strategy needs one can never be accepted.
    CC5NameMatcher matcher(&namingItem);
    CC5MFBrpRecord& plain = *namingItem.findRecordByPairId(100);
    EXPECT_FALSE(matcher.labelAccepts(label(2), plain)) << "no adjacency accepts a named strategy";
    EXPECT_TRUE(matcher.labelAccepts(label(0), plain));
    ASSERT_TRUE(matcher.findLabelInNode(plain, solidNode_));
    // Label 3 fails on its support and label 2 on the missing adjacency, so label 1 is the first
    // to fit and label 0 is not reached.
    EXPECT_EQ(plain.getLabelFeature(), label(1).getFeature()) << "the last label that fits";
    EXPECT_TRUE(label(1).isResolved());
    EXPECT_FALSE(label(0).isResolved());

    // The colour comes through the label stored in the record, so this has to follow
    // findLabelInNode. The result says whether the face has a record, found whether a colour was
    // there: face 100 gives true and 1, face 101 true and 0, face 555 false and 0. Setting found
    // to -1 before a call shows that the call writes it in each case.
    int rgb[3] = {0, 0, 0};
    int found = -1;
    EXPECT_TRUE(matcher.getRecordColor(100, rgb, found));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{11, 0, 0}));
    found = -1;
    EXPECT_TRUE(matcher.getRecordColor(101, rgb, found)) << "a record without label or link feature";
    EXPECT_EQ(found, 0);
    found = -1;
    EXPECT_FALSE(matcher.getRecordColor(555, rgb, found));
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(matcher.findLabelInNode(plain, nullptr));
}

// Runs the search across two nodes of the tree. The pad is listed as a second member of the body
// so that the tree has a node for it.
TEST_F(NameMatching, WithoutAFitInItsNodeARecordTriesTheNodeOfItsFirstSubRecord)
{
    // The record 70 of the pad's item derives from 71 of the Solid's item,
    // which carries the codes {1} that the Solid's label supports.
    loadLabels({{"None", {401}, {}, 0}}, {12, 13});
    // Written by hand because loadRecords makes a single item, while here the record and its
    // sub-record must belong to different ones.
    MFBrpSectionWriter writer(9);
    writer.addItem({1, 13, 0, {70}, {{2, 998}}});
    writer.addItem({2, 12, 0, {71}, {{2, 999}}});
    writer.addRecord({70, 1, {71}, 0, {}, {}, 0, {}, {{1, 100}}});
    writer.addRecord({71, 2, {}, 0, {1}, {}, 0, {}, {{1, 101}}});
    section_ = writer.build();
    createMFBrpManager();
    readMFBrpSection(section_.data(), static_cast<int32_t>(section_.size()), 0);
    CC5MFBrpManager& manager = *getMFBrpManager();
    // Ties the second item to the Solid, so that the way from the sub-record 71 leads over its
    // item to the node that has the labels.
    manager.findItemById(2)->setFeature(getPartContainer()->findObjectById(12));
    CC5FeatureTree& tree = *getPartContainer()->findFeatureTree(10);
    CC5FeatureNode* padNode = tree.findNode(13);
    ASSERT_NE(padNode, nullptr);
    // The pad has no labels, so the first try cannot succeed and a match must come from the
    // Solid's node.
    ASSERT_EQ(padNode->getLabelCount(), 0);
    CC5MFBrpRecord& record = *manager.findRecordById(70);
    CC5NameMatcher matcher(manager.findItemById(1));
    matcher.findLabelForRecord(record, *padNode, tree);
    EXPECT_EQ(record.getLabelFeature(), label(0).getFeature());
    EXPECT_TRUE(label(0).isResolved());
}

// A damaged loop record whose use names no curve (here the plane) gives no
// edge for that use: the adjacency lists the face with the edges that could
// still be read.
TEST_F(NameMatching, AFaceOfADamagedBodyKeepsTheEdgesThatCouldBeRead)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    std::vector<int32_t> edges;
    std::vector<std::pair<int32_t, int32_t>> uses;
    for (int k = 0; k < 3; ++k) {
        const int32_t curve = brep.pcurve(plane, k, 0, 1, 0, 1);
        edges.push_back(brep.edge(curve, 0, 1));
        uses.emplace_back(curve, edges.back());
    }
    const int32_t whole = brep.loop({uses[0], uses[1]}, plane);
    // The first use names the plane where a curve belongs, the second is intact. Both refer to the
    // third edge, so that edge can still be read through the second use.
    const int32_t cut = brep.loop({{plane, edges[2]}, uses[2]}, plane);
    const int32_t face = brep.face(plane, {whole, cut});
    const int32_t skin = brep.skin({face});
    const int32_t body = brep.body(skin);
    brep.load();

    CC5BodyEntity entity(BRepWriter::index(body), nullptr);
    // Given an entity and true, the adjacency fills itself from the body, neighbour lists
    // included; the other tests pass null and add faces by hand.
    CC5BodyAdjacency adjacency(&entity, true);
    ASSERT_EQ(adjacency.getFaces(), std::vector<int32_t>{face});
    ASSERT_NE(adjacency.findFaceEdges(face), nullptr);
    // The two edges of the whole loop come first, then the one of the damaged loop, listed once.
    EXPECT_EQ(*adjacency.findFaceEdges(face), edges);
    ASSERT_NE(adjacency.findFaceNeighbours(face), nullptr);
    // The body has a single face, so its neighbour list exists but is empty, unlike the null of an
    // adjacency whose lists were not built.
    EXPECT_TRUE(adjacency.findFaceNeighbours(face)->empty());
}

}  // namespace
