/*
 * Checks what text and flag note annotations read from their drawing feature: placement, style,
 * frame, leaders, view, states and hyperlinks. Each test passes attributes to loadNote, which
 * builds a document around one text feature, loads it and returns the first annotation of the
 * wanted kind. Outputs are mostly preset to odd values such as -3 or -5, so a field left unchanged
 * can be told from one set to a default. The annotation reads through the slots filled by the
 * fixture's set, so that set has to stay alive while the annotation is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_flag_note.h"
#include "reader/annotations/c5_annotation_leader.h"
#include "reader/annotations/c5_annotation_text.h"
#include "reader/annotations/c5_annotation_view.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "reader/product/c5_link_table.h"
#include "reader/util/byte_buffer.h"
#include "tests/reader/annotations/annotation_fixture.h"
#include "tests/support/link_stream_writer.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;

class AnnotationTextTest : public AnnotationTest {
protected:
    // The first annotation of that kind, over a text feature with those attributes.
    template <typename T>
    std::unique_ptr<T> loadNote(int kind, std::vector<SectionAttribute> attributes, std::vector<TpsRecord> extra = {},
                                std::vector<std::pair<std::string, int32_t>> entries = {},
                                std::vector<SectionVisu> visu = {}, std::vector<SectionFeature> features = {})
    {
        AnnotationDocument document;
        addViewChain(document, std::move(attributes), {1, 0, 0, 0, 1, 0, 0, 0, 1}, std::move(visu));
        for (const SectionFeature& feature : features)
            document.add(feature);
        // Feature 800 is a leader under the text and 801 is a feature of another type; the leader
        // test lists both.
        document.add(drawingFeature("DrwLeader", 800, {kTextFeatureId}));
        document.add(drawingFeature("Pad", 801));
        document.add(viewObject(kViewId, kViewFeatureId));
        // The 15 is the rotation of the annotation block, which the placement test expects back
        // apart from the AnnAngle attribute.
        std::vector<TpsRecord> records = {annotBloc({kTextFeatureId}, {15})};
        records.insert(records.end(), extra.begin(), extra.end());
        // Any kind other than text is written as a flag note, so another kind would need its own
        // type name here.
        AnnotationObject object(kind == kAnnotationText ? "CATTPSText" : "CATTPSFlagNote", kTextId, records);
        object.entries = std::move(entries);
        document.add(object);
        load(document);
        Annotation annotation;
        EXPECT_EQ(set->getAnnotation(kind, 0, annotation), 1);
        // Ownership moves from the base pointer to the wanted type. A null fetch or a wrong type
        // gives null, which the callers check first.
        return std::unique_ptr<T>(dynamic_cast<T*>(annotation.release()));
    }
};

TEST_F(AnnotationTextTest, PlacementTextAndStyle)
{
    // A position or angle counts only if its attribute has exactly one value. With two values, x
    // keeps its preset -3 while the angle becomes 0, so the two fall back differently.
    const struct {
        const char* what;
        std::vector<SectionAttribute> attributes;
        std::optional<std::string> text;
        double x;
        double angle;
        bool styled;
    } cases[] = {
        {"rich text and one value each",
         {referenceAttribute("RTFString", {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b A;B\\par C}"}), realAttribute("AnnPositionX", {4}),
          realAttribute("AnnAngle", {90})},
         "A;B\nC", 4, 90, true},
        {"two values are not taken", {realAttribute("AnnPositionX", {4, 5}), realAttribute("AnnAngle", {1, 2})},
         std::nullopt, -3, 0, false},
        {"no rich text value", {referenceAttribute("RTFString", {})}, std::nullopt, -3, 0, false},
        {"an empty name is no value", {referenceAttribute("RTFString", {""})}, std::nullopt, -3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = loadNote<CC5AnnotationText>(kAnnotationText, c.attributes, {}, {{"TPSDisplayParallelOnScreen", 1}});
        ASSERT_NE(text, nullptr);
        CC5TextPlacement placement;
        placement.x = -3;
        placement.angle = -3;
        // Starts with a style present, so a text without rich text has to clear it. In the first
        // case "\b" gives bold 1 and font entry f0 gives "Arial".
        std::optional<CC5TextStyle> style = CC5TextStyle();
        EXPECT_EQ(text->getText(placement, style), 1);
        EXPECT_EQ(placement.parallelToScreen, 1);
        EXPECT_EQ(placement.text, c.text);
        EXPECT_EQ(placement.x, c.x);
        EXPECT_EQ(placement.angle, c.angle);
        EXPECT_EQ(placement.rotation, 15);
        ASSERT_EQ(style.has_value(), c.styled);
        if (c.styled) {
            EXPECT_EQ(style->bold, 1);
            EXPECT_EQ(style->fontName, "Arial");
        }
    }
}

TEST_F(AnnotationTextTest, FrameFields)
{
    // Both values lie above 255, namely 257 and 30467, and are marked wide; the 255 in the last
    // case is not. They are expected as scoring 2 and 3, while 255 and a missing attribute both
    // give 1.
    SectionAttribute scoringOne = intAttribute("TextGlobalParameter", {0x101});
    scoringOne.wideInts = true;
    SectionAttribute scoringThree = intAttribute("TextGlobalParameter", {0x7703});
    scoringThree.wideInts = true;
    // A missing attribute and an empty one differ: without OrientationReference or LineSpacing the
    // field becomes 0, but with an attribute that has no value it keeps -5. The leader side is 1
    // for the rising pair 2.0, 5.0 and 0 for the falling pair, for three values or for none. From
    // VPLine the third to fifth values give the colour 10, 20, 30. The two values after them fill
    // the line attributes, which stay at -5 when the list ends at five.
    const struct {
        const char* what;
        std::vector<SectionAttribute> attributes;
        std::vector<SectionVisu> visu;
        CC5TextFrame expected;
    } cases[] = {
        {"anchor 23, side, scoring 1",
         {intAttribute("AnchorPos", {23}), realAttribute("AnchorLeaderDelta", {2.0, 5.0}), scoringOne,
          intAttribute("OrientationReference", {4}), realAttribute("LineSpacing", {1.5})},
         {visuData("VPLine", {9, 9, 10, 20, 30, 6, 7})},
         {4, 1, 7, 6, {10, 20, 30}, 1.5, 12, 3, 2, 2}},
        {"nothing: defaults and unchanged fields", {}, {}, {0, 0, -5, -5, {-5, -5, -5}, 0.0, 0, -5, -5, 1}},
        {"side from two doubles only, scoring 3",
         {realAttribute("AnchorLeaderDelta", {2.0, 5.0, 1.0}), scoringThree, intAttribute("OrientationReference", {}),
          realAttribute("LineSpacing", {})},
         {visuData("VPLine", {9, 9, 10, 20, 30})},
         {-5, 0, -5, -5, {10, 20, 30}, -5, 0, -5, -5, 3}},
        {"side falls, scoring 255", {realAttribute("AnchorLeaderDelta", {5.0, 2.0}), intAttribute("TextGlobalParameter", {255})},
         {}, {0, 0, -5, -5, {-5, -5, -5}, 0.0, 0, -5, -5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SectionAttribute> attributes = c.attributes;
        // Links the note to the frame feature below. Its DescriptNo is written from the expected
        // number, so a frame number of 0 is a stored value here and not a default.
        attributes.push_back(linkAttribute("GlobalTextFrame", {kTextStyleId}));
        const SectionFeature textFrame =
            drawingFeature("Frame", kTextStyleId, {}, {intAttribute("DescriptNo", {c.expected.frameNumber})});
        auto note = loadNote<CC5AnnotationFlagNote>(kAnnotationFlagNote, attributes, {}, {}, c.visu, {textFrame});
        ASSERT_NE(note, nullptr);
        // Presets each field to -5, the value the table uses for "not written".
        CC5TextFrame frame{-5, -5, -5, -5, {-5, -5, -5}, -5, -5, -5, -5, -5};
        EXPECT_EQ(note->getFrame(frame), 1);
        EXPECT_EQ(frame.orientation, c.expected.orientation);
        EXPECT_EQ(frame.leaderSide, c.expected.leaderSide);
        EXPECT_EQ(frame.lineAttributeB, c.expected.lineAttributeB);
        EXPECT_EQ(frame.lineAttributeA, c.expected.lineAttributeA);
        EXPECT_EQ(frame.colour, c.expected.colour);
        EXPECT_EQ(frame.lineSpacing, c.expected.lineSpacing);
        EXPECT_EQ(frame.frameNumber, c.expected.frameNumber);
        EXPECT_EQ(frame.anchorColumn, c.expected.anchorColumn);
        EXPECT_EQ(frame.anchorRow, c.expected.anchorRow);
        EXPECT_EQ(frame.textScoring, c.expected.textScoring);
    }
}

TEST_F(AnnotationTextTest, LeadersViewsLayersAndShowStates)
{
    // The count is the length of this list, whatever the ids point to: 3, though only 800 is a
    // leader.
    auto text = loadNote<CC5AnnotationText>(kAnnotationText, {intAttribute("LeaderList", {800, 801, 999})});
    ASSERT_NE(text, nullptr);
    int count = 0;
    EXPECT_EQ(text->getLeaderCount(count), 1);
    EXPECT_EQ(count, 3);
    const struct {
        int index;
        int result;
    } cases[] = {{0, 1}, {1, 7}, {2, 4}, {3, 3}, {4, 3}, {-1, 3}};
    // Feature 801 exists but is no leader, which gives 7, and 999 does not exist, which gives 4.
    // An index equal to the count gives 3 here, unlike the set's getAnnotation, where it gives 4.
    for (const auto& c : cases) {
        std::unique_ptr<CC5AnnotationLeader> leader;
        EXPECT_EQ(text->getLeader(leader, c.index), c.result) << c.index;
        EXPECT_EQ(leader != nullptr, c.result == 1) << c.index;
    }
    Annotation view;
    // The text feature sits under the dress-up, which sits under view feature 600, and the view
    // object names that same feature in its block.
    EXPECT_EQ(text->getView(view), 1);
    int kind = 0;
    ASSERT_NE(view, nullptr);
    view->getKind(kind);
    EXPECT_EQ(kind, kAnnotationView);
    int state = -5;
    EXPECT_EQ(text->getShowState(state), 1);
    EXPECT_EQ(state, 1);
    int components = -5;
    // An annotation without components answers 0 with a count of -1, while the orphan below
    // answers 4 with a count of 0.
    EXPECT_EQ(text->getComponentCount(components), 0);
    EXPECT_EQ(components, -1);
    std::unique_ptr<CC5Object> geometry;
    EXPECT_EQ(text->getComponentGeometry(0, geometry), 0);

    // Without data object nothing is found.
    CC5AnnotationFlagNote orphan(nullptr);
    state = -5;
    EXPECT_EQ(orphan.getShowState(state), 4);
    EXPECT_EQ(state, 1) << "a flag note presets shown";
    int layer = 0;
    EXPECT_EQ(orphan.getLayer(layer), 4);
    EXPECT_EQ(layer, -1);
    components = -5;
    EXPECT_EQ(orphan.getComponentCount(components), 4);
    EXPECT_EQ(components, 0);
    EXPECT_EQ(orphan.getView(view), 4);
    EXPECT_EQ(orphan.getLeaderCount(count), 4);
}

// Items 254 and links to unloadable documents are no hyperlinks.
TEST_F(AnnotationTextTest, HyperlinksNameLoadableDocuments)
{
    // Item 254 is skipped, 7 will lead to an unloadable document, 9 to a part, and 11 gets no
    // entry in the link table, so one hyperlink is left.
    TpsRecord items("FlagNoteBloc", "CATTPSFlagNoteData", {254, 7, 9, 11});
    auto note = loadNote<CC5AnnotationFlagNote>(kAnnotationFlagNote, {}, {items});
    ASSERT_NE(note, nullptr);
    int count = -1;
    EXPECT_EQ(note->getHyperlinkCount(count), 4) << "no link table";
    EXPECT_EQ(count, 0);

    LinkStreamWriter writer;
    LinkRecordFixture unloadable;
    unloadable.storageKind = "CATUnloadable";
    unloadable.pathLengthOverride = 0x229F;  // the mark that repeats the last text as the path
    writer.addRecord(unloadable);
    LinkRecordFixture screw;
    screw.storedPath = "C:\\parts\\screw.CATPart";
    writer.addRecord(screw);
    writer.addId(7).addId(9);
    CUtByteBuffer buffer(writer.build());
    CC5LinkTable links(buffer, "/nowhere");
    // Confirms that the ids follow the order of the records, 7 to the first and 9 to the second,
    // before the hyperlinks are judged by them.
    ASSERT_STREQ(links.getLinkDocumentName(7), "CATUnloadable");
    const std::string screwPath = links.getLinkDocumentName(9);
    ASSERT_NE(screwPath, "");
    // The note was fetched from the fixture's set, but finds this table because the new set takes
    // over the slots with the same containers. The table is declared first and so outlives the
    // set.
    CC5AnnotationSet withLinks(getDrawingContainer(), getTtrsContainer(), &links);
    EXPECT_EQ(note->getHyperlinkCount(count), 1);
    EXPECT_EQ(count, 1);
    std::optional<std::string> path;
    // The index counts the hyperlinks that are left and not the stored items: index 0 gives the
    // path of item 9, the third in the block.
    EXPECT_EQ(note->getHyperlink(path, 0), 1);
    EXPECT_EQ(path, screwPath);
    EXPECT_EQ(note->getHyperlink(path, 1), 3);
    // A failed call also clears the path left by the successful one before it.
    EXPECT_EQ(path, std::nullopt);
    EXPECT_EQ(note->getHyperlink(path, -1), 3);
}

}  // namespace
