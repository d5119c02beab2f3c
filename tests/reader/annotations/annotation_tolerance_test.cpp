/*
 * Loads small in-memory drawing documents and checks what tolerance and roughness annotations
 * report about them. A test supplies attributes; the fixture puts them on a text feature, points
 * an annotation object at that feature, loads the document and has the factory make the
 * annotation. The queries return a result code and write their values through parameters, so the
 * tests preset those parameters to odd values to see whether a query overwrote them. In these
 * checks 1 means success, 3 an index out of range and 4 a missing feature, while 0 commonly goes
 * with an attribute that is absent or empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_annotation_roughness.h"
#include "reader/annotations/c5_annotation_tolerance.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "reader/storage/container_state.h"
#include "tests/reader/annotations/annotation_fixture.h"
#include "tests/support/product_document_writer.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;
using Text = std::optional<std::string>;

constexpr int32_t kAnnotationId = 40;
// No document here contains a feature with this id, so an annotation pointing at it exists as an
// object but has no feature behind it.
constexpr int32_t kNoFeatureId = 999;
// This id and the next one each start a run: RoughnessTexts also uses 911 and 912 for subtexts and
// 921 for a second label, so new ids must stay clear of those.
constexpr int32_t kSubtextId = 910;
constexpr int32_t kLabelId = 920;

// A rich text whose middle character is drawn with the symbol font.
const std::string kSymbolText = "a\xE2\x8C\x80" "b";

// Turns a list of attributes into a loaded annotation of a chosen class. The two short loaders
// only fix the type name and the class, so a change in the document layout belongs in loadOne.
class AnnotationToleranceTest : public AnnotationTest {
protected:
    // The annotation of that type over the text feature of the view chain,
    // with those attributes; features are added to the drawing section.
    template <typename T>
    std::unique_ptr<T> loadOne(const std::string& type, std::vector<SectionAttribute> attributes,
                               std::vector<SectionFeature> features = {}, std::vector<SectionVisu> visu = {},
                               int32_t featureId = kTextFeatureId)
    {
        AnnotationDocument document;
        // The nine numbers are the axis of the view, here an identity matrix. The tests of this
        // fixture do not read it back; they only need a complete chain.
        addViewChain(document, std::move(attributes), {1, 0, 0, 0, 1, 0, 0, 0, 1}, std::move(visu));
        for (const SectionFeature& feature : features)
            document.add(feature);
        document.add(viewObject(kViewId, kViewFeatureId));
        // The bloc names the feature whose attributes the annotation will read. The 15 beside it
        // comes back as placement[2] in PlacementAndDisplay, so changing it here breaks that
        // check.
        document.add(AnnotationObject(type, kAnnotationId, {annotBloc({featureId}, {15})}));
        load(document);
        // The annotation object is looked up in the TTRS container, while its attributes sit on a
        // feature of the drawing section. A query therefore needs both parts of the document
        // loaded.
        Annotation annotation =
            CC5AnnotationFactory(getTtrsContainer()->findDataObjectById(kAnnotationId)).createAnnotation();
        // Ownership moves from the base pointer to one of the requested class. The result is null
        // when the factory made nothing or an object of another class, which is why tests assert
        // on it before using it.
        return std::unique_ptr<T>(dynamic_cast<T*>(annotation.release()));
    }
    std::unique_ptr<CC5AnnotationTolerance> loadTolerance(std::vector<SectionAttribute> attributes)
    {
        return loadOne<CC5AnnotationTolerance>("CATTPSToleranceWithDRF", std::move(attributes));
    }
    std::unique_ptr<CC5AnnotationRoughness> loadRoughness(std::vector<SectionAttribute> attributes,
                                                          std::vector<SectionFeature> features = {})
    {
        return loadOne<CC5AnnotationRoughness>("CATTPSRoughness", std::move(attributes), std::move(features));
    }
};

// StringList is one flat list that BoxNumber cuts into boxes. With counts 3 and 2, box 1 owns s0
// to s2 and box 2 owns s3 and s4, so box 2 index 1 is found at 3 + 1 = 4, which is s4. Box 2 index
// 2 is refused with 3 because that box has only two strings.
TEST_F(AnnotationToleranceTest, BoxTextsArePlacedByTheBoxCounts)
{
    auto tolerance = loadTolerance({intAttribute("BoxNumber", {3, 2}), intAttribute("ToleranceType", {7}),
                                    referenceAttribute("StringList", {"s0", "s1", "s2", "s3", "s4"})});
    ASSERT_NE(tolerance, nullptr);
    int count = -1;
    EXPECT_EQ(tolerance->getBoxCount(count), 1);
    EXPECT_EQ(count, 2);
    // Box numbers start at 1 and string indexes at 0. Box 0 is accepted as well, but only with
    // index 0, and gives the first string of the list; box 3 lies past the two counts.
    const struct {
        int box;
        int index;
        int result;
        Text text;
    } cases[] = {
        {2, 1, 1, "s4"}, {1, 2, 1, "s2"}, {2, 2, 3, std::nullopt}, {2, 0, 1, "s3"}, {1, 0, 1, "s0"},
        {0, 0, 1, "s0"}, {0, 1, 3, std::nullopt}, {3, 0, 3, std::nullopt}, {-1, 0, 3, std::nullopt},
        {1, -1, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.index);
        // Stale contents must vanish even when the call is refused: a result of 3 leaves both text
        // and flags without a value. A plain two-character string gets one '0' flag per character,
        // hence "00".
        Text text = "stale";
        Text flags = "stale";
        EXPECT_EQ(tolerance->getBoxText(c.box, c.index, text, flags), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(flags, c.text ? Text("00") : std::nullopt);
    }
    // The last index is the count less one, so 3 gives 2 and 2 gives 1. ToleranceType holds a
    // single 7, which belongs to box 1; box 2 has no entry of its own and reports 0. Unlike
    // getBoxText, these two queries leave the caller's value alone when they refuse a box, so -5
    // survives.
    const struct {
        int box;
        int result;
        int last;
        int type;
    } boxes[] = {{0, 1, 0, 0}, {1, 1, 2, 7}, {2, 1, 1, 0}, {3, 3, -5, -5}, {-1, 3, -5, -5}};
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.box);
        int last = -5;
        int type = -5;
        EXPECT_EQ(tolerance->getBoxLastIndex(c.box, last), c.result);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(tolerance->getToleranceType(c.box, type), c.result);
        EXPECT_EQ(type, c.type);
    }
}

// Covers counts and strings that do not agree. The last index depends on the counts alone, so
// counts {1, 4} give 3 for box 2 even though the list holds one string, and the text at 1 + 3 = 4
// is then simply absent. That query still returns 1, whereas a missing or empty StringList returns
// 0.
TEST_F(AnnotationToleranceTest, BoxesOutsideTheirLists)
{
    const struct {
        const char* what;
        std::vector<SectionAttribute> attributes;
        int box;
        int lastResult;
        int last;
        int textResult;
    } cases[] = {
        {"a box of no string", {intAttribute("BoxNumber", {0}), referenceAttribute("StringList", {"s0"})}, 1, 1, 0, 1},
        {"counts below 0", {intAttribute("BoxNumber", {-5, 2}), referenceAttribute("StringList", {"s0"})}, 2, 1, 1, 1},
        {"no string list", {intAttribute("BoxNumber", {2})}, 1, 1, 1, 0},
        {"an empty string list", {intAttribute("BoxNumber", {2}), referenceAttribute("StringList", {})}, 1, 1, 1, 0},
        {"strings past the list", {intAttribute("BoxNumber", {1, 4}), referenceAttribute("StringList", {"s0"})}, 2, 1,
         3, 1},
        {"no box numbers", {referenceAttribute("StringList", {"s0"})}, 0, 1, -5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tolerance = loadTolerance(c.attributes);
        ASSERT_NE(tolerance, nullptr);
        // Standard output is captured around both queries because a read past the end of an
        // attribute shows itself as printed text. The capture has to be ended in the same pass of
        // the loop, as the next pass starts a new one.
        testing::internal::CaptureStdout();
        int last = -5;
        EXPECT_EQ(tolerance->getBoxLastIndex(c.box, last), c.lastResult);
        EXPECT_EQ(last, c.last);
        Text text;
        Text flags;
        // Asks for the last string of the box. Where the last index is 0 or was left at -5, index
        // 0 is used, so the index passed on is not negative.
        const int index = c.last > 0 ? c.last : 0;
        EXPECT_EQ(tolerance->getBoxText(c.box, index, text, flags), c.textResult);
        // The absence of a text is checked only for box 2 and for the rows without strings; the
        // remaining rows, with box 0 or 1 and result 1, check the result code alone.
        if (c.box > 1 || c.textResult == 0) {
            EXPECT_EQ(text, std::nullopt) << "no string at that position";
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no read past an attribute";
    }
}

// Both texts pass through the rich text conversion: the three bytes of the symbol become the
// single character D with flag '1', and the control word in the lower text disappears. An
// attribute with an empty list and no attribute at all give the same answer, 0 with no value.
TEST_F(AnnotationToleranceTest, UpperAndLowerTexts)
{
    const struct {
        const char* what;
        std::vector<SectionAttribute> attributes;
        int result;
        Text upper;
        Text flags;
        int lowerResult;
        Text lower;
    } cases[] = {
        {"both, a symbol in the upper", {referenceAttribute("UpperText", {kSymbolText}),
                                         referenceAttribute("LowerText", {"{\\b low}"})},
         1, "aDb", "010", 1, "low"},
        {"empty lists", {referenceAttribute("UpperText", {}), referenceAttribute("LowerText", {})}, 0, std::nullopt,
         std::nullopt, 0, std::nullopt},
        {"none", {}, 0, std::nullopt, std::nullopt, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tolerance = loadTolerance(c.attributes);
        Text text = "stale";
        Text flags = "stale";
        EXPECT_EQ(tolerance->getUpperText(text, flags), c.result);
        EXPECT_EQ(text, c.upper);
        EXPECT_EQ(flags, c.flags);
        // The same two variables are reused without a reset, so in the first row "low" has to
        // replace the "aDb" left by the upper text.
        EXPECT_EQ(tolerance->getLowerText(text, flags), c.lowerResult);
        EXPECT_EQ(text, c.lower);
    }
    // The style is read from the control words inside the text itself. The second query reuses a
    // variable that already holds a style, which shows that a tolerance without texts clears it
    // instead of leaving the old one.
    auto styled = loadTolerance({referenceAttribute("UpperText", {"{\\b\\i x}"})});
    std::optional<CC5TextStyle> style;
    EXPECT_EQ(styled->getTextStyle(style), 1);
    ASSERT_TRUE(style.has_value());
    EXPECT_EQ(style->bold, 1);
    EXPECT_EQ(style->italic, 1);
    auto plain = loadTolerance({});
    EXPECT_EQ(plain->getTextStyle(style), 0);
    EXPECT_EQ(style, std::nullopt);
}

// Tolerances and roughness symbols share the placement and display.
TEST_F(AnnotationToleranceTest, PlacementAndDisplay)
{
    // These values are picked so that each expected result can be traced to its source.
    // AnchorPosition 23 gives row 2 and column 3, and the 45 in AnchorPos must not show up.
    // AnnPositionX has the one double that is wanted, while AnnPositionY has two and is ignored.
    const std::vector<SectionAttribute> attributes = {
        realAttribute("AnnPositionX", {4}), realAttribute("AnnPositionY", {1, 2}), intAttribute("AnchorPosition", {23}),
        intAttribute("AnchorPos", {45}), realAttribute("AnchorLeaderDelta", {1, 2}), realAttribute("LineSpacing", {1.5}),
        intAttribute("OrientationReference", {2}), intAttribute("TextGlobalParameter", {1})};
    // The display takes its values from the third number onwards: 10, 20, 30 are the colour and 6
    // and 7 the two line attributes. The leading nines must not appear in the result.
    const std::vector<SectionVisu> visu = {visuData("VPLine", {9, 9, 10, 20, 30, 6, 7})};
    for (const char* type : {"CATTPSNonSemanticGDT", "CATTPSRoughness"}) {
        SCOPED_TRACE(type);
        // Loading through the common base lets one loop serve both classes; the queries are then
        // called through the concrete class, and one set of checks applies to both.
        auto annotation = loadOne<CC5BlockAnnotation>(type, attributes, {}, visu);
        ASSERT_NE(annotation, nullptr);
        // The preset of -1 separates a field that was written from one that was skipped:
        // placement[1] keeps it, while placement[3] is overwritten with 0.
        double placement[4] = {-1, -1, -1, -1};
        CC5TextFrame frame;
        frame.frameNumber = -1;
        Annotation view;
        int result = 0;
        int viewResult = 0;
        if (auto* tolerance = dynamic_cast<CC5AnnotationTolerance*>(annotation.get())) {
            EXPECT_EQ(tolerance->getPlacement(placement), 1);
            result = tolerance->getDisplay(frame);
            viewResult = tolerance->getView(view);
        } else {
            auto* roughness = dynamic_cast<CC5AnnotationRoughness*>(annotation.get());
            ASSERT_NE(roughness, nullptr);
            EXPECT_EQ(roughness->getPlacement(placement), 1);
            result = roughness->getDisplay(frame);
            viewResult = roughness->getView(view);
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(viewResult, 1);
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(placement[0], 4);
        EXPECT_EQ(placement[1], -1) << "two doubles are not taken";
        EXPECT_EQ(placement[2], 15);
        EXPECT_EQ(placement[3], 0);
        EXPECT_EQ(frame.leaderSide, 0);
        EXPECT_EQ(frame.frameNumber, 81);
        EXPECT_EQ(frame.anchorColumn, 3);
        EXPECT_EQ(frame.anchorRow, 2);
        EXPECT_EQ(frame.textScoring, 1);
        EXPECT_EQ(frame.orientation, 2);
        EXPECT_EQ(frame.lineSpacing, 1.5);
        EXPECT_EQ(frame.colour, (std::array<int32_t, 3>{10, 20, 30}));
        EXPECT_EQ(frame.lineAttributeA, 6);
        EXPECT_EQ(frame.lineAttributeB, 7);
    }
}

// Without annotation feature every query but the kind gives 4.
TEST_F(AnnotationToleranceTest, WithoutAnnotationFeature)
{
    // Creation must succeed even though feature 999 does not exist; only the queries made
    // afterwards report the gap.
    auto tolerance = loadOne<CC5AnnotationTolerance>("CATTPSToleranceWithoutDRF", {}, {}, {}, kNoFeatureId);
    auto roughness = loadOne<CC5AnnotationRoughness>("CATTPSRoughness", {}, {}, {}, kNoFeatureId);
    ASSERT_NE(tolerance, nullptr);
    ASSERT_NE(roughness, nullptr);
    double placement[4];
    CC5TextFrame frame;
    frame.frameNumber = -1;
    int value = 0;
    int second = 0;
    Text text;
    Text flags;
    std::optional<CC5TextStyle> style;
    Annotation view;
    EXPECT_EQ(tolerance->getPlacement(placement), 4);
    EXPECT_EQ(tolerance->getDisplay(frame), 4);
    EXPECT_EQ(tolerance->getBoxCount(value), 4);
    // Box 0 with index 0, and roughness text 1 further down, are positions that other tests read
    // successfully, so the 4 comes from the missing feature and not from a range check.
    EXPECT_EQ(tolerance->getBoxLastIndex(0, value), 4);
    EXPECT_EQ(tolerance->getToleranceType(0, value), 4);
    EXPECT_EQ(tolerance->getTextStyle(style), 4);
    EXPECT_EQ(tolerance->getUpperText(text, flags), 4);
    EXPECT_EQ(tolerance->getLowerText(text, flags), 4);
    EXPECT_EQ(tolerance->getBoxText(0, 0, text, flags), 4);
    EXPECT_EQ(tolerance->getView(view), 4);
    EXPECT_EQ(roughness->getPlacement(placement), 4);
    EXPECT_EQ(roughness->getDisplay(frame), 4);
    EXPECT_EQ(frame.frameNumber, -1) << "the caller's record stays";
    EXPECT_EQ(roughness->getTextStyle(style), 4);
    EXPECT_EQ(roughness->getSymbolType(value, second), 4);
    EXPECT_EQ(roughness->getInversion(value), 4);
    EXPECT_EQ(roughness->getLayMode(value), 4);
    EXPECT_EQ(roughness->getText(1, text, flags), 4);
    EXPECT_EQ(roughness->getView(view), 4);
}

// From 64 to 95 the expected rows fit one pattern. Subtract 64; a remainder of 16 or more means
// inverted and loses 16; what is left divided by 4 gives the contact area less one, and its
// remainder the type less one. For 94: 30, inverted, 14, so 3 remainder 2, contact area 4 and type
// 3. A last remainder of 3, as for 67, 79 and 95, gives 1 and 1 instead. 63 lies below the range
// and also gives 1, 1, not inverted.
TEST_F(AnnotationToleranceTest, RoughnessSymbolFromItsParameters)
{
    const struct {
        const char* what;
        std::vector<SectionAttribute> attributes;
        int result;
        int type;
        int contact;
        int inversionResult;
        int inverted;
    } cases[] = {
        {"85", {intAttribute("GlobalParameter", {85})}, 1, 2, 2, 1, 1},
        {"67", {intAttribute("GlobalParameter", {67})}, 1, 1, 1, 1, 0},
        {"95", {intAttribute("GlobalParameter", {95})}, 1, 1, 1, 1, 1},
        {"63", {intAttribute("GlobalParameter", {63})}, 1, 1, 1, 1, 0},
        {"64", {intAttribute("GlobalParameter", {64})}, 1, 1, 1, 1, 0},
        {"66", {intAttribute("GlobalParameter", {66})}, 1, 3, 1, 1, 0},
        {"72", {intAttribute("GlobalParameter", {72})}, 1, 1, 3, 1, 0},
        {"79", {intAttribute("GlobalParameter", {79})}, 1, 1, 1, 1, 0},
        {"80", {intAttribute("GlobalParameter", {80})}, 1, 1, 1, 1, 1},
        {"90", {intAttribute("GlobalParameter", {90})}, 1, 3, 3, 1, 1},
        {"94", {intAttribute("GlobalParameter", {94})}, 1, 3, 4, 1, 1},
        {"stored", {intAttribute("RoughType", {5}), intAttribute("RoughContactArea", {6}),
                    intAttribute("RoughInvert", {3}), intAttribute("GlobalParameter", {85})},
         1, 5, 6, 1, 3},
        {"type without contact area", {intAttribute("RoughType", {5}), intAttribute("GlobalParameter", {85})}, 1, 2, 2,
         1, 1},
        {"stored without integers", {intAttribute("RoughType", {}), intAttribute("RoughContactArea", {}),
                                     intAttribute("RoughInvert", {})},
         1, 1, 1, 0, 0},
        {"nothing", {}, 0, 1, 1, 0, 0},
    };
    // Stored attributes win over GlobalParameter, but type and contact area count only as a pair:
    // RoughType alone falls back to the 2 and 2 of parameter 85. Stored attributes without
    // integers still give result 1 for the symbol, yet 0 for the inversion. The -5 presets never
    // survive, since defaults are written even when the result is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto roughness = loadRoughness(c.attributes);
        ASSERT_NE(roughness, nullptr);
        int type = -5;
        int contact = -5;
        int inverted = -5;
        EXPECT_EQ(roughness->getSymbolType(type, contact), c.result);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(contact, c.contact);
        EXPECT_EQ(roughness->getInversion(inverted), c.inversionResult);
        EXPECT_EQ(inverted, c.inverted);
    }
}

// The mode comes from the first entry of Texts unless RoughMode is present, which wins even when
// it is empty. Mode 1 is also the fallback, for an unlisted letter such as Z as well as for no
// text, so only the result code tells a symbol that was read from one that was absent.
TEST_F(AnnotationToleranceTest, RoughnessLayMode)
{
    const struct {
        std::vector<SectionAttribute> attributes;
        int result;
        int mode;
    } cases[] = {
        {{referenceAttribute("Texts", {"="})}, 1, 7},
        {{referenceAttribute("Texts", {"C"})}, 1, 3},
        {{referenceAttribute("Texts", {"M"})}, 1, 2},
        {{referenceAttribute("Texts", {"P"})}, 1, 5},
        {{referenceAttribute("Texts", {"\xE2\x8A\xA5"})}, 1, 8},
        {{referenceAttribute("Texts", {"R"})}, 1, 4},
        {{referenceAttribute("Texts", {"X"})}, 1, 6},
        {{referenceAttribute("Texts", {"n"})}, 1, 1},
        {{referenceAttribute("Texts", {"Z"})}, 1, 1},
        {{referenceAttribute("Texts", {""})}, 0, 1},  // an empty name is a null reference
        {{referenceAttribute("Texts", {})}, 0, 1},
        {{intAttribute("RoughMode", {4}), referenceAttribute("Texts", {"C"})}, 1, 4},
        {{intAttribute("RoughMode", {})}, 1, 1},
        {{}, 0, 1},
    };
    for (const auto& c : cases) {
        auto roughness = loadRoughness(c.attributes);
        ASSERT_NE(roughness, nullptr);
        int mode = -5;
        EXPECT_EQ(roughness->getLayMode(mode), c.result);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST_F(AnnotationToleranceTest, RoughnessTexts)
{
    // References 0 to 8: the lay symbol, then t1 .. t8.
    std::vector<std::string> references = {"C"};
    // Position and name agree, so the expected text tells which reference was read. Position 2
    // then swaps t2 for the symbol text.
    for (int k = 1; k <= 8; ++k)
        references.push_back("t" + std::to_string(k));
    references[2] = kSymbolText;
    const struct {
        int index;
        int result;
        Text text;
        Text flags;
    } throughTexts[] = {
        {1, 1, "t7", "00"}, {2, 1, "t8", "00"}, {3, 1, "t5", "00"}, {4, 1, "t4", "00"}, {5, 1, "t1", "00"},
        {6, 1, "aDb", "010"}, {0, 3, std::nullopt, std::nullopt}, {7, 3, std::nullopt, std::nullopt},
    };
    // Subtext 1 has a six-letter label; subtext 2 has a label feature without
    // string; subtext 3 has no label feature.
    std::vector<SectionFeature> features;
    SectionFeature label = drawingFeature("Text", kLabelId);
    label.stringValue = "Ra 1.6";
    features.push_back(label);
    features.push_back(drawingFeature("Text", kLabelId + 1));
    features.push_back(drawingFeature("SubText", kSubtextId, {}, {linkAttribute("TextString", {kLabelId})}));
    features.push_back(drawingFeature("SubText", kSubtextId + 1, {}, {linkAttribute("TextString", {kLabelId + 1})}));
    features.push_back(drawingFeature("SubText", kSubtextId + 2));
    // The three entries of SubtextList serve texts 1 to 3. Text 4 has no entry there and falls
    // back to Texts, where it finds t4. A label without string is still a success with no value,
    // while a subtext without label gives 4.
    const struct {
        int index;
        int result;
        Text text;
        Text flags;
    } throughSubtexts[] = {
        {1, 1, "Ra 1.6", "000000"}, {2, 1, std::nullopt, std::nullopt}, {3, 4, std::nullopt, std::nullopt},
        {4, 1, "t4", "00"},
    };
    for (bool subtexts : {false, true}) {
        SCOPED_TRACE(subtexts ? "through SubtextList" : "through Texts");
        std::vector<SectionAttribute> attributes = {referenceAttribute("Texts", references)};
        if (subtexts)
            attributes.push_back(linkAttribute("SubtextList", {kSubtextId, kSubtextId + 1, kSubtextId + 2}));
        // The subtext features are loaded in both passes, so the only difference between them is
        // the SubtextList attribute that leads to those features.
        auto roughness = loadRoughness(attributes, features);
        ASSERT_NE(roughness, nullptr);
        const auto check = [&](int index, int result, const Text& expected, const Text& expectedFlags) {
            SCOPED_TRACE(index);
            Text text = "stale";
            Text flags = "stale";
            EXPECT_EQ(roughness->getText(index, text, flags), result);
            EXPECT_EQ(text, expected);
            EXPECT_EQ(flags, expectedFlags);
        };
        if (subtexts) {
            for (const auto& c : throughSubtexts)
                check(c.index, c.result, c.text, c.flags);
        } else {
            for (const auto& c : throughTexts)
                check(c.index, c.result, c.text, c.flags);
        }
    }
    // Text 5 would need only reference 1, which is still there. The result is 0 all the same,
    // because a list of fewer than nine references is refused as a whole.
    references.resize(8);
    auto shortList = loadRoughness({referenceAttribute("Texts", references)});
    Text text;
    Text flags;
    EXPECT_EQ(shortList->getText(5, text, flags), 0) << "fewer than nine references";
}

TEST_F(AnnotationToleranceTest, RoughnessTextStyle)
{
    {
        // A linked style feature takes precedence over the control words in Texts. It says nothing
        // about italics, so italic stays at -1 although the rich text asks for it.
        SectionFeature style = drawingFeature("Style", kTextStyleId, {},
                                              {realAttribute("CharHeight", {3.5}), intAttribute("Bold", {1}),
                                               referenceAttribute("PoliceName", {"SSS1"})});
        auto roughness = loadRoughness({linkAttribute("TextStyle", {kTextStyleId}), intAttribute("GlobalTextScoring", {2}),
                                        referenceAttribute("Texts", {"{\\i x}"})},
                                       {style});
        containerState().releaseIndex = 13;
        std::optional<CC5TextStyle> found;
        EXPECT_EQ(roughness->getTextStyle(found), 1);
        // The release index lives in the container state rather than in this test, so it is put
        // back before the assertion that may leave the test early. Otherwise a failure here would
        // carry 13 into whatever runs next.
        containerState().releaseIndex = 0;
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->bold, 1);
        EXPECT_EQ(found->italic, -1) << "from the style feature, not the rich text";
        EXPECT_EQ(found->characterHeight, 3.5);
        EXPECT_EQ(found->fontName, "SSS1");
        EXPECT_EQ(found->scoring, 0);
        EXPECT_EQ(found->widthRatio, 0.0);
    }
    // Without a linked style feature the style falls back to the rich text in Texts. An empty list
    // and a missing one both give 0 and no style.
    const struct {
        std::vector<SectionAttribute> attributes;
        int result;
        bool styled;
    } cases[] = {
        {{referenceAttribute("Texts", {"{\\i x}"})}, 1, true},
        {{referenceAttribute("Texts", {})}, 0, false},
        {{}, 0, false},
    };
    for (const auto& c : cases) {
        auto roughness = loadRoughness(c.attributes);
        std::optional<CC5TextStyle> found;
        EXPECT_EQ(roughness->getTextStyle(found), c.result);
        // This has to be an assertion that stops the test, since the check below reads through the
        // optional.
        ASSERT_EQ(found.has_value(), c.styled);
        if (c.styled) {
            EXPECT_EQ(found->italic, 1);
        }
    }
}

}  // namespace
