/*
 * Checks how a view finds the annotations it shows, and how a leader reports its points, gaps,
 * branches and the annotation it hangs on. The view tests load a document and take the view from
 * the loaded result, then list annotations by position and by kind. The leader tests add a leader
 * feature below an owner feature and make the leader straight from the drawing container. The
 * answers combine attributes of several features, so most of the setup lies in the parent lists
 * and the ids that tie these features together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_annotation_leader.h"
#include "reader/annotations/c5_annotation_view.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "tests/reader/annotations/annotation_fixture.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;
using Doubles = std::vector<double>;

using AnnotationViewTest = AnnotationTest;

// Two texts and a flag note under the view; a text under another view and a
// reference frame under this one are not its annotations.
TEST_F(AnnotationViewTest, ListsTheAnnotationsItShows)
{
    // The second pass stores eight doubles instead of nine. The axis is then refused with 0 and
    // the caller's array stays as it was, while the listing of annotations must not change.
    for (size_t axisSize : {9u, 8u}) {
        SCOPED_TRACE(axisSize);
        AnnotationDocument document;
        addViewChain(document, {}, Doubles(axisSize, 0.5));
        // This second chain runs from its own view through its own dress-up to Text.2, and the
        // parent ids alone separate it from the first. The annotation kTextId + 1 refers to Text.2
        // and must therefore not be listed.
        document.add(drawingFeature("View", kViewFeatureId + 50));
        document.add(drawingFeature("DrwDressUp", kDressUpId + 50, {kViewFeatureId + 50}));
        document.add(drawingFeature("Text.2", kTextFeatureId + 1, {kDressUpId + 50}));
        document.add(viewObject(kViewId, kViewFeatureId));
        document.add(AnnotationObject("CATTPSText", kTextId, {annotBloc({kTextFeatureId})}));
        document.add(AnnotationObject("CATTPSText", kTextId + 1, {annotBloc({kTextFeatureId + 1})}));
        document.add(AnnotationObject("CATTPSFlagNote", kTextId + 2, {annotBloc({kTextFeatureId})}));
        document.add(AnnotationObject("CATTPSReferenceFrame", kTextId + 3, {annotBloc({kTextFeatureId})}));
        // Refers to the same feature as the first text and is still counted on its own. With the
        // flag note that makes three annotations, in the order text, flag note, text.
        document.add(AnnotationObject("CATTPSText", kTextId + 4, {annotBloc({kTextFeatureId})}));
        Annotation made;
        ASSERT_EQ(load(document).getAnnotation(kAnnotationView, 0, made), 1);
        // The cast to a reference throws if the object is of another class, so a wrong kind fails
        // the test here instead of in the checks below.
        const auto& view = dynamic_cast<const CC5AnnotationView&>(*made);
        double axis[9] = {};
        EXPECT_EQ(view.getAxis(axis), axisSize == 9 ? 1 : 0);
        EXPECT_EQ(axis[8], axisSize == 9 ? 0.5 : 0.0);
        int count = 0;
        EXPECT_EQ(view.getAnnotationCount(count), 1);
        EXPECT_EQ(count, 3);
        // Position 3 equals the count and gives 10, while 4 and -1 give 3. The query by kind has
        // the same boundary with another code: with two texts, position 2 gives 4 and position 3
        // gives 3. Callers that test for one particular code have to know this difference.
        const struct {
            int position;
            int result;
            int kind;
        } positions[] = {{0, 1, kAnnotationText}, {1, 1, kAnnotationFlagNote}, {2, 1, kAnnotationText},
                         {3, 10, 0}, {4, 3, 0}, {-1, 3, 0}};
        for (const auto& p : positions) {
            Annotation annotation;
            EXPECT_EQ(view.getAnnotation(p.position, annotation), p.result) << p.position;
            // The kind stays 0 when no annotation was handed out, which lets the failing rows use
            // the same comparison.
            int kind = 0;
            if (annotation)
                annotation->getKind(kind);
            EXPECT_EQ(kind, p.kind) << p.position;
        }
        view.getAnnotationCountOfKind(kAnnotationText, count);
        EXPECT_EQ(count, 2);
        Annotation annotation;
        EXPECT_EQ(view.getAnnotationOfKind(kAnnotationText, 1, annotation), 1);
        EXPECT_EQ(view.getAnnotationOfKind(kAnnotationText, 2, annotation), 4);
        EXPECT_EQ(view.getAnnotationOfKind(kAnnotationText, 3, annotation), 3);
    }
}

// The view object points at a feature that this document does not contain. The view is still made:
// its axis gives 7, and its count succeeds with 0 although a text exists in the other chain. A
// view built on no object at all gives 4 instead.
TEST_F(AnnotationViewTest, ViewWithoutViewFeature)
{
    AnnotationDocument document;
    addViewChain(document);
    document.add(viewObject(kViewId, kViewFeatureId + 50));
    document.add(AnnotationObject("CATTPSText", kTextId, {annotBloc({kTextFeatureId})}));
    Annotation made;
    ASSERT_EQ(load(document).getAnnotation(kAnnotationView, 0, made), 1);
    const auto& view = dynamic_cast<const CC5AnnotationView&>(*made);
    double axis[9] = {};
    EXPECT_EQ(view.getAxis(axis), 7);
    int count = -1;
    EXPECT_EQ(view.getAnnotationCount(count), 1);
    EXPECT_EQ(count, 0);
    CC5AnnotationView orphan(nullptr);
    EXPECT_EQ(orphan.getAnnotationCount(count), 4);
    int state = 0;
    EXPECT_EQ(orphan.getShowState(state), 4);
}

constexpr int32_t kOwnerId = 900;
constexpr int32_t kLeaderId = 910;
constexpr int32_t kBranchId = 920;

// Loads a leader together with the feature it belongs to. The parent list of the leader holds
// kOwnerId alone, which is what getAttachment needs in order to find the owner's attributes.
class AnnotationLeaderTest : public AnnotationTest {
protected:
    // A leader under the annotation feature kOwnerId.
    std::unique_ptr<CC5AnnotationLeader> loadLeader(std::vector<SectionAttribute> leader,
                                                    std::vector<SectionAttribute> owner = {},
                                                    std::vector<SectionFeature> others = {})
    {
        AnnotationDocument document;
        document.add(drawingFeature("Text.9", kOwnerId, {}, std::move(owner)));
        document.add(drawingFeature("DrwLeader", kLeaderId, {kOwnerId}, std::move(leader)));
        // Further features, such as branches, go into the same document before it is loaded.
        for (const SectionFeature& feature : others)
            document.add(feature);
        load(document);
        // A leader is a feature of the drawing container, so it is looked up there and made by
        // createLeader, not through an annotation object.
        return CC5AnnotationFactory(getDrawingContainer()->findObjectById(kLeaderId)).createLeader();
    }
};

// The first entry of the coordinate lists is not counted as a point; AttachmentToItsAnnotation
// reads it as the attachment position. Three entries thus give two points, and point 1 is entry 2
// of each list, (3, 6). Gaps are pairs: gap 1 takes values 2 and 3, which are 3 and 4, and the
// fifth value is left over without a partner.
TEST_F(AnnotationLeaderTest, PointsAndGaps)
{
    auto leader = loadLeader({realAttribute("XList", {1, 2, 3}), realAttribute("YList", {4, 5, 6}),
                              realAttribute("GapList", {1, 2, 3, 4, 5}), intAttribute("AnchorPoint", {2})});
    ASSERT_NE(leader, nullptr);
    int kind = 0;
    leader->getKind(kind);
    EXPECT_EQ(kind, kAnnotationLeader);
    int count = 0;
    EXPECT_EQ(leader->getPointCount(count), 1);
    EXPECT_EQ(count, 2);
    double point[2] = {};
    EXPECT_EQ(leader->getPoint(point, 1), 1);
    EXPECT_EQ(point[0], 3);
    EXPECT_EQ(point[1], 6);
    EXPECT_EQ(leader->getPoint(point, 2), 3);
    EXPECT_EQ(leader->getPoint(point, 3), 3);
    EXPECT_EQ(leader->getGapCount(count), 1);
    EXPECT_EQ(count, 2);
    double gap[2] = {};
    EXPECT_EQ(leader->getGap(gap, 1), 1);
    EXPECT_EQ(gap[0], 3);
    EXPECT_EQ(gap[1], 4);
    EXPECT_EQ(leader->getGap(gap, 2), 3);
    int anchor = 0;
    EXPECT_EQ(leader->getAnchorPoint(anchor), 1);
    EXPECT_EQ(anchor, 2);

    // The count follows the X list alone. With two Y values it still says 2, and the missing
    // partner shows only when point 1 is read, with result 5. An empty X list gives 0 points, not
    // -1.
    const struct {
        const char* what;
        std::vector<SectionAttribute> attributes;
        int points;
        int pointResult;
        int anchorResult;
    } lists[] = {
        {"short Y list", {realAttribute("XList", {1, 2, 3}), realAttribute("YList", {4, 5})}, 2, 5, 5},
        {"empty X list", {realAttribute("XList", {}), intAttribute("AnchorPoint", {})}, 0, 3, 0},
        {"no lists", {}, 0, 3, 5},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.what);
        auto other = loadLeader(c.attributes);
        EXPECT_EQ(other->getPointCount(count), 1);
        EXPECT_EQ(count, c.points);
        EXPECT_EQ(other->getPoint(point, 1), c.pointResult);
        anchor = 0;
        EXPECT_EQ(other->getAnchorPoint(anchor), c.anchorResult);
        // None of these rows has a readable anchor point, so the value must be -100 both for an
        // empty attribute, result 0, and for a missing one, result 5.
        EXPECT_EQ(anchor, c.anchorResult == 1 ? anchor : -100);
    }
}

// Three deltas 1, 2, 3 arrive as -1, 2 and -3: the first and third change sign, the second does
// not. A single delta fills only the first field, and four are ignored, which leaves -10000 there.
// Otherwise the leader looks up its own anchor point in LeaderDeltaPos: anchor 2 is the second
// entry of {5, 2}, so the second delta, 20, is used as -20. An entry without a matching delta, or
// an anchor not listed, gives 0.
TEST_F(AnnotationLeaderTest, AttachmentToItsAnnotation)
{
    const struct {
        const char* what;
        std::vector<SectionAttribute> owner;
        std::vector<SectionAttribute> leader;
        CC5LeaderAttachment expected;
    } cases[] = {
        {"three deltas", {realAttribute("AnchorLeaderDelta", {1, 2, 3}), realAttribute("WrappingWidth", {40})},
         {realAttribute("XList", {7}), realAttribute("YList", {8})}, {7, 8, -1, 40, 2, -3}},
        {"one delta", {realAttribute("AnchorLeaderDelta", {1})}, {}, {0, 0, -1, -10000, 0, 0}},
        {"four deltas set nothing", {realAttribute("AnchorLeaderDelta", {1, 2, 3, 4})}, {}, {0, 0, -10000, -10000, 0, 0}},
        {"listed delta of its anchor",
         {intAttribute("LeaderDeltaPos", {5, 2}), realAttribute("LeaderDelta", {10, 20})},
         {intAttribute("AnchorPoint", {2})}, {0, 0, -20, -10000, 0, 0}},
        {"listed position without delta",
         {intAttribute("LeaderDeltaPos", {5, 2}), realAttribute("LeaderDelta", {10})},
         {intAttribute("AnchorPoint", {2})}, {0, 0, 0, -10000, 0, 0}},
        {"anchor not listed", {intAttribute("LeaderDeltaPos", {5}), realAttribute("LeaderDelta", {10})},
         {intAttribute("AnchorPoint", {2})}, {0, 0, 0, -10000, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table lists the owner first, but the loader takes the leader's attributes first;
        // swapping them would compile and read the wrong feature.
        auto leader = loadLeader(c.leader, c.owner);
        CC5LeaderAttachment a;
        EXPECT_EQ(leader->getAttachment(a), 1);
        EXPECT_EQ(a.x, c.expected.x);
        EXPECT_EQ(a.y, c.expected.y);
        EXPECT_EQ(a.delta, c.expected.delta);
        EXPECT_EQ(a.wrappingWidth, c.expected.wrappingWidth);
        EXPECT_EQ(a.secondDelta, c.expected.secondDelta);
        EXPECT_EQ(a.thirdDelta, c.expected.thirdDelta);
    }
}

// A branch names by its AnchorPoint the point of the main leader where it starts, counted from 1:
// 2 takes the second X value, which is 2. Both 0 and 9 fall outside the list and give 0 with a
// branch still made. Without AnchorPoint the result is 5 and no branch is returned, but the point
// is reset from -1 to 0.
TEST_F(AnnotationLeaderTest, BranchesAndSymbol)
{
    const struct {
        const char* what;
        std::vector<SectionAttribute> branch;
        int result;
        double x;
    } cases[] = {
        {"at the second point", {intAttribute("AnchorPoint", {2})}, 1, 2},
        {"at the anchor", {intAttribute("AnchorPoint", {0})}, 1, 0},
        {"outside the lists", {intAttribute("AnchorPoint", {9})}, 1, 0},
        {"no anchor point", {}, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto leader = loadLeader(
            {realAttribute("XList", {1, 2, 3}), realAttribute("YList", {4, 5, 6}), intAttribute("LeaderList", {kBranchId, 5})},
            {linkAttribute("LeaderList", {kBranchId})},
            {drawingFeature("DrwLeader", kBranchId, {}, [&] {
                 // Builds the branch from a copy of the row's attributes plus a symbol type. The
                 // main leader has no SymbolType of its own, so the 6 expected below can only come
                 // from this feature.
                 std::vector<SectionAttribute> attributes = c.branch;
                 attributes.push_back(intAttribute("SymbolType", {6}));
                 return attributes;
             }())});
        int count = 0;
        EXPECT_EQ(leader->getBranchCount(count), 1);
        EXPECT_EQ(count, 2);
        std::unique_ptr<CC5AnnotationLeader> branch;
        double point[2] = {-1, -1};
        EXPECT_EQ(leader->getBranch(branch, point, 0), c.result);
        EXPECT_EQ(branch != nullptr, c.result == 1);
        EXPECT_EQ(point[0], c.x);
        // The count of 2 includes id 5, which has no feature. Such an entry is noticed only when
        // it is fetched, and its code 4 differs from the 3 for a position past the list.
        EXPECT_EQ(leader->getBranch(branch, point, 1), 4) << "no feature 5";
        EXPECT_EQ(leader->getBranch(branch, point, 2), 3);
        int symbol = 0;
        EXPECT_EQ(leader->getSymbolType(symbol), 1);
        EXPECT_EQ(symbol, 6);
    }
}

// The type name has to match exactly: DrwLeader makes a leader, DrwLeader.1 does not. A factory
// without a feature returns null from both of its methods.
TEST_F(AnnotationLeaderTest, OnlyLeadersAreMade)
{
    auto leader = loadLeader({}, {}, {drawingFeature("DrwLeader.1", kBranchId)});
    EXPECT_NE(leader, nullptr);
    EXPECT_EQ(CC5AnnotationFactory(getDrawingContainer()->findObjectById(kBranchId)).createLeader(), nullptr);
    EXPECT_EQ(CC5AnnotationFactory().createAnnotation(), nullptr);
    EXPECT_EQ(CC5AnnotationFactory().createLeader(), nullptr);
    // A leader with two parents has no annotation to attach to.
    AnnotationDocument document;
    // Being created does not depend on the parents. Only the queries that go through the owner,
    // attachment and symbol, give 4.
    document.add(drawingFeature("DrwLeader", kLeaderId, {1, 2}));
    load(document);
    auto orphan = CC5AnnotationFactory(getDrawingContainer()->findObjectById(kLeaderId)).createLeader();
    CC5LeaderAttachment a;
    EXPECT_EQ(orphan->getAttachment(a), 4);
    int symbol = 0;
    EXPECT_EQ(orphan->getSymbolType(symbol), 4);
}

}  // namespace
