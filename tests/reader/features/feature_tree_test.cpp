/*
 * Builds part sections in memory, loads them and checks the trees of results that the container
 * makes of the part's bodies. Binding is done by the time a test asks: bodies give trees, their
 * members give nodes, and a Solid's list gives labels with the supports and limits of their naming
 * features. Choosing the result that stands for a body takes a separate collecting call after the
 * load. The objects refer to each other by id, and some ids name nothing, which shows what a
 * missing target does. The last test links trees by hand, without a container.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_tree.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/section_feature_fixtures.h"

using cv5test::bodyFeature;
using cv5test::FeatureSectionWriter;
using cv5test::locationObject;
using cv5test::meshColor;
using cv5test::partFeature;
using cv5test::PartSectionTest;
using cv5test::SectionFeature;
using cv5test::typedFeature;

namespace {

// Attribute type of the references below: the integers are ids of other objects. "_FtrList" holds
// ids as well, but under type 1.
constexpr int kLink = 23;
constexpr int kTypeLabel = 19;

class FeatureTrees : public PartSectionTest {};

// Body 10 (the main tool) lists a Solid result 12 whose "_FtrList" holds two
// labels, a pad 13, a rule-base feature 16 and the member 14, which body 20
// lists too; the Solid's first label names the location objects 70 and the
// missing 99 as supports.
TEST_F(FeatureTrees, NodesBindResultsAndLabelsOnce)
{
    // The members are out of id order on purpose of the index checks below: 14, 12, 13 here must
    // come back as nodes 12, 13, 14.
    SectionFeature main = bodyFeature("PartBody", 10, {14, 12, 13});
    main.parents = {2};
    SectionFeature solid = typedFeature("Solid", 12, kCatalogMechMod, kTypeSolid, {10});
    solid.attributes = {{"_FtrList", 1, {17, 18}}, {"ResultOUT", kLink, {15}}};
    SectionFeature result = typedFeature("Solid", 15, kCatalogMechMod, kTypeSolid, {12});
    SectionFeature pad = typedFeature("Pad", 13, kCatalogPartDesign, 1, {10});
    pad.attributes = {{"ResultOUT", kLink, {12}}, {"ResultIN", kLink, {15}}, {"_MechModInactiveResultOUT", kLink, {15}}};
    SectionFeature label = typedFeature("Label", 17, kCatalogMechMod, kTypeLabel);
    label.attributes = {{"Label", kLink, {19}}};
    label.visu = {meshColor(1, 2, 3)};
    SectionFeature plainLabel = typedFeature("Label", 18, kCatalogMechMod, kTypeLabel);  // no "VPMesh"
    SectionFeature naming = typedFeature("Naming", 19, kCatalogMechMod, 5);
    // The 9 and the limit 70 follow the missing support 99, so they show where the reading stops:
    // getAlgo stays 0 and no limit is made, although 70 itself exists.
    naming.attributes = {{"_Strategy", 18, {}, {"AllOrientedIncluded"}},
                         {"_Support", kLink, {70, 99}},
                         {"_Algo", 1, {9}},
                         {"_Limits", kLink, {70}}};
    FeatureSectionWriter writer;
    // 11, 16 and 21 are in no body's member list, so the load gives them no node. 11 and 16 are
    // offered to a tree by hand further down, and 21 stays outside every tree.
    for (const SectionFeature& f :
         {partFeature({10, 20}, 10), main, bodyFeature("Body.2", 20, {14}), solid, result, pad, label, plainLabel,
          naming, typedFeature("Member", 14, kCatalogHybridShape, 3), typedFeature("Rule", 16, kCatalogRuleBase, 1),
          typedFeature("Shape", 11, kCatalogHybridShape, 3), typedFeature("Shape", 21, kCatalogHybridShape, 3)})
        writer.addFeature(f);
    // Added after the features, so it is the last object of the container; the getObjectIndex
    // check relies on that.
    writer.add(locationObject(70, true));
    CC5FeatureContainer& container = loadWriter(writer);

    ASSERT_EQ(container.getFeatureTreeCount(), 2);
    CC5FeatureTree* first = container.findFeatureTree(10);
    CC5FeatureTree* second = container.findFeatureTree(20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getNodeCount(), 3);
    EXPECT_EQ(second->getNodeCount(), 0) << "member 14 has its node in the first tree";
    // The container's count is the sum over its trees, 3 + 0, because a feature has one node in
    // the whole container even when two bodies list it.
    EXPECT_EQ(container.getFeatureNodeCount(), 3);
    EXPECT_EQ(first->getNode(0)->getFeatureId(), 12) << "nodes in feature-id order";
    EXPECT_EQ(first->getNode(2)->getFeatureId(), 14);
    EXPECT_EQ(first->getNode(3), nullptr);

    const CC5FeatureNode* solidNode = first->findNode(12);
    ASSERT_NE(solidNode, nullptr);
    EXPECT_EQ(solidNode->getFeature(), &feature(12)) << "a result directly in a body stands for itself";
    EXPECT_EQ(solidNode->getResultOut(), &feature(15));
    ASSERT_EQ(solidNode->getLabelCount(), 1) << "only a label with a mesh colour";
    const CC5LabelNode* labelNode = solidNode->getLabel(0);
    EXPECT_EQ(labelNode->getFeature(), &feature(17));
    int rgb[3];
    // Asserted rather than expected, since rgb starts uninitialised and is read on the next line.
    ASSERT_TRUE(labelNode->getMeshColor(rgb));
    EXPECT_EQ(rgb[2], 3);
    EXPECT_TRUE(labelNode->hasStrategy("AllOrientedIncluded"));
    EXPECT_FALSE(labelNode->hasStrategy("None"));
    EXPECT_EQ(labelNode->getSupportCount(), 1) << "the first support is kept";
    EXPECT_EQ(labelNode->getSupport(0)->getId(), 70);
    EXPECT_EQ(labelNode->getAlgo(), 0) << "the missing second support stops the reading";
    EXPECT_EQ(labelNode->getLimitCount(), 0);

    const CC5FeatureNode* padNode = first->findNode(13);
    ASSERT_NE(padNode, nullptr);
    EXPECT_EQ(padNode->getResultOut(), &feature(12));
    EXPECT_EQ(padNode->getResultIn(), &feature(15));
    EXPECT_EQ(padNode->getResultInId(), 15);
    EXPECT_TRUE(padNode->isInactive());
    EXPECT_FALSE(padNode->isActive());

    // feature() hands out a const reference while addFeatureNode takes a mutable pointer, hence
    // the casts. A refused feature is reported by nothing but the unchanged node count.
    first->addFeatureNode(&const_cast<CC5Feature&>(feature(16)));
    EXPECT_EQ(first->getNodeCount(), 3) << "a rule-base feature holds no results";
    first->addFeatureNode(&const_cast<CC5Feature&>(feature(14)));
    EXPECT_EQ(first->getNodeCount(), 3) << "the container has its node";
    second->addFeatureNode(&const_cast<CC5Feature&>(feature(11)));
    EXPECT_EQ(second->getNodeCount(), 1);

    // This has to run before addChild: the same lookup misses 11 while the trees are separate and
    // finds it once the second tree hangs below the first.
    EXPECT_EQ(first->findNode(11), nullptr);
    ASSERT_TRUE(first->addChild(second));
    EXPECT_EQ(first->findNode(11), second->getNode(0)) << "found in the child tree";
    EXPECT_FALSE(second->addChild(first)) << "a tree is no child of its own child";
    EXPECT_FALSE(first->addChild(first));
    EXPECT_FALSE(first->addChild(nullptr));

    EXPECT_EQ(container.findFeatureTreeOfObject(13), first);
    // The answer is the feature of the tree, here body 10, not the tree itself. A feature in no
    // tree, such as 21, is returned as its own container.
    EXPECT_EQ(container.findTreeFeatureContaining(&feature(13)), &feature(10));
    EXPECT_EQ(container.findTreeFeatureContaining(&feature(21)), &feature(21));
    EXPECT_EQ(container.findObjectById(70), nullptr) << "a data object is no feature";
    EXPECT_NE(container.findObjectInList(70), nullptr);
    EXPECT_EQ(container.getObjectIndex(container.findObjectInList(70)), container.getObjectCount() - 1);
    EXPECT_EQ(container.getBodyPathLength(10), -1) << "never reached as an operand";
    EXPECT_EQ(container.getBodyPathElement(10, 0), -1);
    EXPECT_EQ(container.findTtrsGroup(70), nullptr);
}

// The Solid 12 of body 10 lists the label 17, whose naming feature 19 has
// every support and limits: the location objects under 80 (no codes, no
// locating parent), 81 (codes, with the child 85 whose parent is a mirror) and
// 86 (codes, but no parent feature that it locates), and the missing 99. A
// label takes only what locates its parents; a limit takes every object with
// codes or a located parent, and looks below the others too.
TEST_F(FeatureTrees, LabelLimitsTakeTheirLocationsAndThoseBelowThem)
{
    SectionFeature solid = typedFeature("Solid", 12, kCatalogMechMod, kTypeSolid, {10});
    solid.attributes = {{"_FtrList", 1, {17}}};
    SectionFeature label = typedFeature("Label", 17, kCatalogMechMod, kTypeLabel);
    label.attributes = {{"Label", kLink, {19}}};
    label.visu = {meshColor(1, 2, 3)};
    SectionFeature naming = typedFeature("Naming", 19, kCatalogMechMod, 5);
    // Support 86 exists but does not qualify, so it is merely skipped and "_Algo" is still read as
    // 8. A support id that names no object, as in the test above, ends the reading instead.
    naming.attributes = {{"_Support", kLink, {70, 86}}, {"_Algo", 1, {8}}, {"_Limits", kLink, {80, 99, 81, 86}}};
    FeatureSectionWriter writer;
    for (const SectionFeature& f :
         {partFeature({10}, 10), bodyFeature("PartBody", 10, {12}), solid, label, naming,
          typedFeature("Pad", 13, kCatalogPartDesign, 1), typedFeature("Shape", 11, kCatalogHybridShape, 3),
          typedFeature("Mirror", 31, kCatalogPartDesign, kTypeMirror)})
        writer.addFeature(f);
    // After the id come the codes, then the ids of the objects below, then, where given, the three
    // parents.
    writer.add(locationObject(70, {4}, {}));
    // Without codes or a located parent, 80 is not among its own limit's locations, yet the search
    // goes on below it and finds 82 through its code 5.
    writer.add(locationObject(80, {}, {82, 83}));
    writer.add(locationObject(82, {5}, {}));
    writer.add(locationObject(83, {}, {80}));  // back to 80: visited once
    writer.add(locationObject(81, {6}, {84, 85}));
    writer.add(locationObject(84, {}, {}));
    // It has no codes, so only the mirror 31 among its parents makes it a location. Its sibling 84
    // has neither and is left out, which gives {81, 85} for the limit 81.
    writer.add(locationObject(85, {}, {}, {31, 12, 11}));
    // No feature 77, 78 or 79 is in the section. That rules 86 out as a support, but its code 7 is
    // enough for a limit.
    writer.add(locationObject(86, {7}, {87}, {77, 78, 79}));
    writer.add(locationObject(87, {8}, {}));
    loadWriter(writer);

    const CC5FeatureNode* node = getPartContainer()->findFeatureTree(10)->findNode(12);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getLabelCount(), 1);
    const CC5LabelNode& labelNode = *node->getLabel(0);
    // Keeps the order in which the limit holds its locations, so the comparisons below check that
    // order too: an object comes before those below it.
    auto locations = [](const CC5LimitNode& limit) {
        std::vector<int32_t> ids;
        for (int i = 0; i < limit.getLocationCount(); ++i)
            ids.push_back(limit.getLocation(i)->getId());
        return ids;
    };
    ASSERT_EQ(labelNode.getSupportCount(), 1) << "86 locates none of its parents: it and its child are no support";
    EXPECT_EQ(labelNode.getSupport(0)->getId(), 70);
    EXPECT_EQ(labelNode.getAlgo(), 8);
    // The limits keep the order of "_Limits" with the missing id closed up: 80, 99, 81, 86 give
    // the indices 0, 1 and 2 to 80, 81 and 86.
    ASSERT_EQ(labelNode.getLimitCount(), 3) << "the missing 99 makes no limit";
    EXPECT_EQ(labelNode.getLimit(0)->getObject()->getId(), 80);
    EXPECT_EQ(locations(*labelNode.getLimit(0)), (std::vector<int32_t>{82}));
    EXPECT_EQ(locations(*labelNode.getLimit(1)), (std::vector<int32_t>{81, 85}));
    EXPECT_EQ(locations(*labelNode.getLimit(2)), (std::vector<int32_t>{86, 87}));
    EXPECT_TRUE(labelNode.hasLimitObject(81));
    EXPECT_TRUE(labelNode.hasLimitObject(86));
    EXPECT_FALSE(labelNode.hasLimitObject(82)) << "a location is not a limit's object";
    EXPECT_FALSE(labelNode.hasLimitObject(99));
}

// Bodies 10 to 15 of the part, each a case of the result selection.
TEST_F(FeatureTrees, ResultSelectionPicksTheResultThatStandsForEachBody)
{
    // Appends to the attributes that bodyFeature has set instead of replacing them, so that what
    // the builder put there is kept.
    auto body = [](int32_t id, std::vector<int32_t> members, std::vector<cv5test::SectionAttribute> more) {
        SectionFeature f = bodyFeature("Body", id, members);
        f.attributes.insert(f.attributes.end(), more.begin(), more.end());
        return f;
    };
    auto solid = [](int32_t id, std::vector<cv5test::SectionAttribute> attributes) {
        SectionFeature f = typedFeature("Solid", id, kCatalogMechMod, kTypeSolid);
        f.attributes = std::move(attributes);
        return f;
    };
    // Works on its own copy of the feature and marks it with an "Activity" of 0.
    auto inactive = [](SectionFeature f) {
        f.attributes.push_back({"Activity", 1, {0}});
        return f;
    };
    // Sketch 40 comes after pad 41 in body 12, and still the body's result is 41.
    SectionFeature sketch = typedFeature("Sketch", 40, kCatalogPartSketch, 2);
    sketch.attributes = {{"ResultOUT", kLink, {31}}};
    // Its "ResultOUT" 32 must not turn up among the results: the pad itself stands for body 12.
    SectionFeature pad = typedFeature("Pad", 41, kCatalogPartDesign, 1);
    pad.attributes = {{"ResultOUT", kLink, {32}}};
    load({partFeature({10, 11, 12, 13, 14, 16}, 10),
          body(10, {}, {{"VisuOnOff", 1, {0}}, {"ResultOUT", kLink, {30}}}),
          body(11, {}, {{"ResultOUT", kLink, {33}}}),
          body(12, {41, 40}, {{"ResultOUT", kLink, {34}}}),
          body(13, {42}, {{"ResultOUT", kLink, {34}}}),
          body(14, {}, {{"ResultOUT", kLink, {30}}}),
          body(16, {}, {}),
          solid(30, {}),
          solid(31, {}),
          solid(32, {}),
          solid(33, {{"ResultIN", kLink, {30}}, {"ResultOUT", kLink, {31}}}),
          inactive(solid(34, {})),
          sketch,
          pad,
          inactive(typedFeature("Pad", 42, kCatalogPartDesign, 1))});
    CC5FeatureContainer& container = *getPartContainer();
    // The result ids are read only after this call. They follow the order of the bodies: 31 for
    // body 11, 41 for 12 and 30 for 14, with nothing for 10, 13 and 16.
    container.collectResultBodies();
    // 10 hidden: nothing. 11: the ResultOUT of its result, which has a
    // ResultIN. 12: its result is inactive, the sketch is passed over, the pad
    // stands (no naming items, so not its result). 13: every member inactive.
    // 14: its active result. 16: no ResultOUT and no members.
    EXPECT_EQ(container.getResultIds(), (std::vector<int32_t>{31, 41, 30}));
    EXPECT_TRUE(container.isResultId(41));
    EXPECT_FALSE(container.isResultId(30 + 1000));
}

}  // namespace

namespace {

// Each tree lists the next one twice (as a body naming the same operand body
// in two boolean operations does): 2^40 paths lead to the last tree.
TEST(FeatureTreeChildren, ASearchThroughTreesReachedByManyPathsEnds)
{
    // Sized once and never grown, because addChild is given pointers to the elements and a
    // reallocation would leave them dangling.
    std::vector<CC5FeatureTree> trees(41);
    for (size_t k = 0; k + 1 < trees.size(); ++k) {
        // Listing the same child twice is allowed, and both calls succeed; only a link that would
        // close a cycle is refused.
        ASSERT_TRUE(trees[k].addChild(&trees[k + 1]));
        ASSERT_TRUE(trees[k].addChild(&trees[k + 1]));
    }
    // No tree holds 999, so no early hit can cut the search short: it ends in reasonable time only
    // if a tree already searched is not entered again.
    EXPECT_EQ(trees[0].findNode(999), nullptr);
    // Tree 40 is below tree 0 only through 40 links, so the refusal has to look at all
    // descendants, not just at direct children.
    EXPECT_FALSE(trees[40].addChild(&trees[0])) << "no cycle";
}

}  // namespace
