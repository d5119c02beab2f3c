/*
 * Builds small annotation documents in memory, loads them and asks a CC5AnnotationBlock about
 * anchor, rotation, view, toleranced components and text style. Each test adds its features first,
 * because loadText adds the text object and loads the document in one step. The block then starts
 * at that text object and follows links to features and other objects. Many output variables are
 * filled with odd values beforehand, which shows whether a call writes them or leaves them alone.
 * The component and style tests also set up reader state that is shared between rows, the naming
 * manager and the release index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/annotations/c5_annotation_block.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/storage/container_state.h"
#include "tests/reader/annotations/annotation_fixture.h"
#include "tests/support/mfbrp_section_writer.h"

using namespace cv5test;

namespace {

using Doubles = std::vector<double>;

class AnnotationBlock : public AnnotationTest {
protected:
    // The text object over the text feature, in a view when withView.
    const CC5DataObject& loadText(AnnotationDocument& document, std::vector<TpsRecord> records = {annotBloc({kTextFeatureId})})
    {
        // The text object goes in last and the load follows at once, so whatever the block is to
        // find must be in the document before this call.
        document.add(AnnotationObject("CATTPSText", kTextId, std::move(records)));
        load(document);
        const CC5DataObject* object = getTtrsContainer()->findDataObjectById(kTextId);
        EXPECT_NE(object, nullptr);
        return *object;
    }
};

TEST_F(AnnotationBlock, AnchorCodesAndPosition)
{
    // The three rows with valid codes agree with 3 * horizontal + 3 - vertical: 1 and 2 give 4, 0
    // and 0 give 3, 2 and 0 give 9. The last two rows have a missing horizontal code and one out
    // of range.
    const struct {
        std::vector<SectionAttribute> attributes;
        int anchor;
    } cases[] = {
        {{intAttribute("HorzAnchor", {1}), intAttribute("VertAnchor", {2})}, 4},
        {{intAttribute("HorzAnchor", {0}), intAttribute("VertAnchor", {0})}, 3},
        {{intAttribute("HorzAnchor", {2}), intAttribute("VertAnchor", {0})}, 9},
        {{intAttribute("VertAnchor", {1})}, -7},
        {{intAttribute("HorzAnchor", {3}), intAttribute("VertAnchor", {1})}, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        AnnotationDocument document;
        std::vector<SectionAttribute> attributes = c.attributes;
        attributes.push_back(realAttribute("AnnPositionX", {12.5}));
        addViewChain(document, attributes);
        CC5AnnotationBlock block(&loadText(document));
        // The -7 is what the last two rows expect back: without a usable pair of codes the anchor
        // keeps the caller's value, while the call still returns 1 and fills the position.
        int anchor = -7;
        double position[2] = {1, 1};
        EXPECT_EQ(block.getAnchorPosition(anchor, position), 1);
        EXPECT_EQ(anchor, c.anchor);
        EXPECT_EQ(position[0], 12.5);
        EXPECT_EQ(position[1], -9999.9999) << "a missing position is the attribute default";
    }
    // A block without an object answers 4 and still overwrites the position, here with 0 instead
    // of the attribute default.
    CC5AnnotationBlock none(nullptr);
    int anchor = 0;
    double position[2] = {1, 1};
    EXPECT_EQ(none.getAnchorPosition(anchor, position), 4);
    EXPECT_EQ(position[0], 0.0);
}

TEST_F(AnnotationBlock, RotationIsTheNormalOfTheView)
{
    const double c = std::sqrt(0.5);
    // The expected axis is the cross product of the first three doubles with the last three.
    // Swapping x and y turns (0, 0, 1) into (0, 0, -1). In the 45 degree row z is c * c + c * c,
    // which may miss 1 by a rounding error, hence the small tolerance below. The axis stays zero
    // when the angle is 0 or missing, when the view has five doubles instead of six, and when no
    // view is found; in the last two the angle is still 30.
    const struct {
        const char* what;
        Doubles rotation;
        Doubles axisData;
        bool underView;
        int result;
        double angle;
        Doubles axis;
    } cases[] = {
        {"x and y", {30}, {1, 0, 0, 0, 1, 0}, true, 1, 30, {0, 0, 1}},
        {"y and x", {30}, {0, 1, 0, 1, 0, 0}, true, 1, 30, {0, 0, -1}},
        {"turned 45 degrees", {30}, {c, c, 0, -c, c, 0}, true, 1, 30, {0, 0, 1}},
        {"five doubles", {30}, {1, 0, 0, 0, 1}, true, 5, 30, {0, 0, 0}},
        {"not turned", {0}, {1, 0, 0, 0, 1, 0}, true, 1, 0, {0, 0, 0}},
        {"no angle", {}, {1, 0, 0, 0, 1, 0}, true, 1, 0, {0, 0, 0}},
        {"no view above", {30}, {1, 0, 0, 0, 1, 0}, false, 0, 30, {0, 0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        AnnotationDocument document;
        addViewChain(document, {}, k.axisData);
        if (!k.underView)
            document.add(drawingFeature("Text.2", kTextFeatureId + 1, {kViewFeatureId}));
        // Without underView the annotation names the second text, whose parent is the view feature
        // itself and not a dress-up. That direct link does not count as a view above it, so the
        // result is 0.
        CC5AnnotationBlock block(&loadText(document, {annotBloc({k.underView ? kTextFeatureId : kTextFeatureId + 1}, k.rotation)}));
        // Neither -1 nor the nines are expected in any row, so the call has to write the angle and
        // all three axis values even when it finds no axis.
        double angle = -1;
        double axis[3] = {9, 9, 9};
        EXPECT_EQ(block.getRotation(angle, axis), k.result);
        EXPECT_EQ(angle, k.angle);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(axis[i], k.axis[i], 1e-15) << i;
    }
}

TEST_F(AnnotationBlock, ViewOfTheAnnotation)
{
    // The first row puts a view object of another feature in front, so a search that took the
    // first view would return kViewId + 1. In the third row the right view does exist, but stands
    // behind the one that ends the search.
    const struct {
        const char* what;
        std::vector<AnnotationObject> views;
        int32_t parent;
        int32_t id;
    } cases[] = {
        {"its view", {viewObject(kViewId + 1, kViewFeatureId + 5), viewObject(kViewId, kViewFeatureId)}, kDressUpId, kViewId},
        {"no view object", {viewObject(kViewId + 1, kViewFeatureId + 5)}, kDressUpId, -1},
        {"a view without view block ends the search",
         {AnnotationObject("CATTPSView", kViewId + 1), viewObject(kViewId, kViewFeatureId)}, kDressUpId, -1},
        {"no dress-up", {viewObject(kViewId, kViewFeatureId)}, kViewFeatureId, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationDocument document;
        addViewChain(document);
        // This second text takes its parent from the row and is the one the annotation names, so
        // the text already in the view chain has no part in the result.
        document.add(drawingFeature("Text.2", kTextFeatureId + 1, {c.parent}));
        for (const AnnotationObject& view : c.views)
            document.add(view);
        CC5AnnotationBlock block(&loadText(document, {annotBloc({kTextFeatureId + 1})}));
        EXPECT_EQ(block.findViewId(block.getAnnotationFeature()), c.id);
    }
}

// The chain from the annotation to the cell tags of its toleranced geometry:
// the naming items of objects 77 and 78 carry the tags 4242 and 4343.
TEST_F(AnnotationBlock, ComponentsThroughTheTolerancingChain)
{
    auto links = [](const char* name, const char* type, std::vector<int32_t> ids) {
        TpsRecord record(name, type);
        record.linkIds = std::move(ids);
        return record;
    };
    auto component = [&](int32_t id, std::vector<TpsRecord> geometry) {
        return AnnotationObject("CATTPSComponent", id, std::move(geometry));
    };
    // A count or tag of -1 means no components were reached, and a tag of 0 means the component at
    // that index yields none. In the nested row index 0 goes from 40 to 41, 43, past the link 0 to
    // object 78 and so to 4343. Index 1 names object 42, which is not in the document, yet it is
    // included in the count of 2. With a single component the index is ignored, so even 5 gives
    // 4242.
    const struct {
        const char* what;
        bool chained;
        std::vector<AnnotationObject> chain;
        int count;
        std::vector<int32_t> tags;  // of the indexes 0, 1 and 5
    } cases[] = {
        {"no chain", false, {}, -1, {-1, -1, -1}},
        {"no tolerancing object", true, {}, -1, {-1, -1, -1}},
        {"tolerancing object without components", true, {AnnotationObject("CATTPSTTRS", 40)}, -1, {-1, -1, -1}},
        {"one component serves every index", true,
         {AnnotationObject("CATTPSTTRS", 40, {links("Components", "RGEComponent", {41})}),
          component(41, {links("AgregatedGeom", "RGESpecObject", {77})})},
         1, {4242, 4242, 4242}},
        {"components of components", true,
         {AnnotationObject("CATTPSTTRS", 40, {links("Components", "RGEComponent", {41, 42})}),
          AnnotationObject("CATTPSTTRS", 41, {links("Components", "RGEComponent", {43})}),
          component(43, {links("AgregatedGeom", "RGESpecObject", {0}), links("ReferencedGeom", "RGESpecObject", {78})})},
         2, {4343, 0, 0}},
        {"geometry without naming item", true,
         {AnnotationObject("CATTPSTTRS", 40, {links("Components", "RGEComponent", {41})}),
          component(41, {links("ReferencedGeom", "RGESpecObject", {79})})},
         1, {0, 0, 0}},
    };
    MFBrpSectionWriter naming(10, false);
    naming.addItem({100, 77, 1, {}, {{2, 4242}}});
    naming.addItem({101, 78, 1, {}, {{2, 4343}}});
    const std::vector<uint8_t> namingBytes = naming.build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationDocument document;
        addViewChain(document);
        for (const AnnotationObject& object : c.chain)
            document.add(object);
        std::vector<TpsRecord> records = {annotBloc({kTextFeatureId})};
        // The first row leaves this record out, so the text has no link to follow. The second has
        // the link, but its object 40 is not in the document.
        if (c.chained)
            records.push_back(links("TTRSBloc", "CATTPSTTRSData", {40}));
        CC5AnnotationBlock block(&loadText(document, records));
        // The manager has to exist before the naming section is read into it, and the section must
        // be read before the tags are asked for. It is deleted at the end of each row, so the next
        // row starts with a new one.
        createMFBrpManager();
        readMFBrpSection(namingBytes.data(), static_cast<int32_t>(namingBytes.size()), 0);
        EXPECT_EQ(block.getComponentCount(), c.count);
        const int indexes[] = {0, 1, 5};
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(block.getComponentTag(indexes[k]), c.tags[k]) << indexes[k];
        deleteMFBrpManager();
    }
}

TEST_F(AnnotationBlock, TextStyleOfTheStyleFeature)
{
    SectionAttribute colour = intAttribute("Color", {0x11223300});
    colour.wideInts = true;
    // The colour is taken from the three upper bytes of the integer: 0x11223300 gives 0x11, 0x22
    // and 0x33, while 255 fills just the lowest byte and gives black. Release, mode and colour all
    // change between the two rows, and so do the expected width ratio and scoring.
    const struct {
        int release;
        int mode;
        SectionAttribute colour;
        double widthRatio;
        int scoring;
        std::array<int32_t, 3> rgb;
    } cases[] = {
        {12, 0, colour, 0.0, 2, {0x11, 0x22, 0x33}},
        {13, 1, intAttribute("Color", {255}), 100.0, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        AnnotationDocument document;
        addViewChain(document, {linkAttribute("TextStyle", {kTextStyleId}), intAttribute("GlobalTextScoring", {2})});
        document.add(drawingFeature("Style", kTextStyleId, {},
                                    {realAttribute("CharHeight", {3.5}), intAttribute("Bold", {1}),
                                     referenceAttribute("PoliceName", {"SSS1"}), c.colour}));
        CC5AnnotationBlock block(&loadText(document));
        // The release index is global and outlasts the row, so it is set for each row before the
        // style is read and put back to 0 after the loop.
        containerState().releaseIndex = c.release;
        CC5TextStyle style;
        // Nothing in the document gives a justification, so the caller's 3 must survive the call.
        // The missing italic attribute is treated differently and comes out as -1.
        style.justification = 3;
        EXPECT_EQ(block.getTextStyle(style, c.mode), 1);
        EXPECT_EQ(style.characterHeight, 3.5);
        EXPECT_EQ(style.bold, 1);
        EXPECT_EQ(style.italic, -1);
        EXPECT_EQ(style.fontName, "SSS1");
        EXPECT_EQ(style.colour, c.rgb);
        EXPECT_EQ(style.widthRatio, c.widthRatio);
        EXPECT_EQ(style.scoring, c.scoring);
        EXPECT_EQ(style.justification, 3);
    }
    containerState().releaseIndex = 0;
    AnnotationDocument without;
    addViewChain(without);
    CC5AnnotationBlock block(&loadText(without));
    CC5TextStyle style;
    // With no style feature linked the call returns 4, and a font name left from earlier use must
    // be cleared rather than kept.
    style.fontName = "kept?";
    EXPECT_EQ(block.getTextStyle(style, 0), 4);
    EXPECT_EQ(style.fontName, std::nullopt);
}

}  // namespace
