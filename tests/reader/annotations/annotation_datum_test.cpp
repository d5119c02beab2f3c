/*
 * Writes small documents of features and data objects, loads them through the shared fixture, and
 * checks what the datum, datum target and reference frame annotations read back. A test describes
 * its objects, calls load, looks an object up by id in the container and queries an annotation
 * over it, so load has to come before the lookup. In these expectations 1 is success, 4 means that
 * something needed was not found, and 3 is an index out of range. Outputs often start as "stale"
 * or -1, which shows whether a call writes them even when it fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_datum.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_annotation_reference_frame.h"
#include "reader/annotations/c5_annotation_target.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "tests/reader/annotations/annotation_fixture.h"
#include "tests/support/product_document_writer.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;
using Text = std::optional<std::string>;

constexpr int32_t kDatumId = 40;
constexpr int32_t kTargetId = 41;
// Linked from the datum but never added as an object, so its lookup fails while the link still
// counts.
constexpr int32_t kMissingTargetId = 42;
constexpr int32_t kFrameId = 50;
constexpr int32_t kDatumFeatureId = 900;
constexpr int32_t kTargetFeatureId = 901;
// No feature is added under this id, so a record that names it leads nowhere.
constexpr int32_t kNoFeatureId = 999;
// Subtext i gets id 910 + i and its label 920 + i, so ten subtexts fit before the two ranges meet.
constexpr int32_t kSubtextId = 910;
constexpr int32_t kLabelId = 920;
constexpr int32_t kBoxTextId = 60;

// A text feature: a string literal, or no value at all.
SectionFeature textFeature(int32_t id, Text value)
{
    SectionFeature text = drawingFeature("Text", id);
    text.stringValue = std::move(value);
    return text;
}

// A record whose link entries name those objects.
TpsRecord linkRecord(const std::string& name, std::vector<int32_t> ids)
{
    TpsRecord record(name, "CATTPSAnnotData");
    record.linkIds = std::move(ids);
    return record;
}

// One subtext of an annotation feature: the subtext feature and, when
// labelled, its "TextString" feature.
struct Subtext {
    // False leaves the label feature out altogether, while true with an empty value adds a feature
    // that holds no string. The datum tells them apart: getLabel gives 4 for the first and 1 for
    // the second.
    bool hasText;
    Text value;
};

class AnnotationDatumTest : public AnnotationTest {
protected:
    // An annotation feature with those subtexts and attributes, and the data
    // object of that kind over it.
    template <typename T>
    std::unique_ptr<T> loadOne(const std::string& type, std::vector<Subtext> subtexts,
                               std::vector<SectionAttribute> attributes = {}, int32_t featureId = kDatumFeatureId)
    {
        AnnotationDocument document;
        std::vector<int32_t> subtextIds;
        for (size_t i = 0; i < subtexts.size(); ++i) {
            const int32_t id = kSubtextId + int32_t(i);
            subtextIds.push_back(id);
            std::vector<SectionAttribute> links;
            if (subtexts[i].hasText) {
                links.push_back(linkAttribute("TextString", {kLabelId + int32_t(i)}));
                document.add(textFeature(kLabelId + int32_t(i), subtexts[i].value));
            }
            document.add(drawingFeature("SubText", id, {}, links));
        }
        // Without subtexts the attribute is absent, which is not the same as an empty list.
        if (!subtextIds.empty())
            attributes.push_back(linkAttribute("SubtextList", subtextIds));
        // The feature is stored under kDatumFeatureId whatever featureId says. Passing
        // kNoFeatureId therefore changes just the reference in the data object below and leaves it
        // dangling.
        document.add(drawingFeature("Annotation", kDatumFeatureId, {}, attributes));
        // Both links count as targets although only kTargetId exists: getTargetCount gives 2, and
        // index 1 cannot be resolved.
        document.add(AnnotationObject(type, kDatumId,
                                      {annotBloc({featureId}), linkRecord("TargetsBloc", {kTargetId, kMissingTargetId})}));
        document.add(AnnotationObject("CATTPSNonSemanticTarget", kTargetId, {annotBloc({kDatumFeatureId})}));
        load(document);
        const CC5DataObject* object = getTtrsContainer()->findDataObjectById(kDatumId);
        Annotation annotation = CC5AnnotationFactory(object).createAnnotation();
        // Null here means that the factory made no annotation or one of another class, so a test
        // of the pointer also tests the factory's choice.
        return std::unique_ptr<T>(dynamic_cast<T*>(annotation.release()));
    }
};

TEST_F(AnnotationDatumTest, FactoryMakesTheClassOfEachKind)
{
    // Several type names share one kind, and -1 marks a type that should yield no annotation.
    const struct {
        const char* type;
        int kind;
    } cases[] = {
        {"CATTPSView", 1},          {"CATTPSText", 2},           {"CATTPSFlagNote", 3},
        {"CATTPSDatum", 4},         {"CATTPSNonSemanticDatum", 4}, {"CATTPSTarget", 5},
        {"CATTPSNonSemanticTarget", 5}, {"CATTPSReferenceFrame", 6}, {"CATTPSNonSemanticGDT", 7},
        {"CATTPSToleranceWithDRF", 7}, {"CATTPSToleranceWithoutDRF", 7}, {"CATTPSRoughness", 8}, {"CATTPSDimension", 9},
        {"CATTPSNonSemanticDimension", 9}, {"CATTPSCoordDim", 10}, {"CATTPSSet", -1},
        {"CATTPSOther", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        AnnotationDocument document;
        document.add(drawingFeature("Annotation", kDatumFeatureId));
        document.add(AnnotationObject(c.type, kDatumId, {annotBloc({kDatumFeatureId})}));
        load(document);
        Annotation annotation =
            CC5AnnotationFactory(getTtrsContainer()->findDataObjectById(kDatumId)).createAnnotation();
        // Stays -1 when the factory returns null, which is how the last two types are checked.
        int kind = -1;
        if (annotation) {
            EXPECT_EQ(annotation->getKind(kind), 1);
        }
        EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(AnnotationDatumTest, DatumLabel)
{
    const struct {
        const char* what;
        std::vector<Subtext> subtexts;
        int32_t featureId;
        int result;
        Text label;
    } cases[] = {
        {"labelled", {{true, "A"}}, kDatumFeatureId, 1, "A"},
        {"a label feature without string", {{true, std::nullopt}}, kDatumFeatureId, 1, std::nullopt},
        {"a subtext without label feature", {{false, std::nullopt}}, kDatumFeatureId, 4, std::nullopt},
        {"no subtext", {}, kDatumFeatureId, 4, std::nullopt},
        {"no annotation feature", {{true, "A"}}, kNoFeatureId, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto datum = loadOne<CC5AnnotationDatum>("CATTPSDatum", c.subtexts, {}, c.featureId);
        ASSERT_NE(datum, nullptr);
        // The old text must be gone afterwards even when the result is 4, so a caller never sees a
        // label from an earlier call.
        Text label = "stale";
        EXPECT_EQ(datum->getLabel(label), c.result);
        EXPECT_EQ(label, c.label);
        // The targets come from the data object, with or without feature.
        int count = -1;
        EXPECT_EQ(datum->getTargetCount(count), 1);
        EXPECT_EQ(count, 2);
    }
}

TEST_F(AnnotationDatumTest, DatumTargetsByIndex)
{
    // Targets are resolved through the data object's own links, so a dangling annotation feature
    // must not change a result.
    for (int32_t featureId : {kDatumFeatureId, kNoFeatureId}) {
        SCOPED_TRACE(featureId);
        auto datum = loadOne<CC5AnnotationDatum>("CATTPSDatum", {{true, "A"}}, {}, featureId);
        ASSERT_NE(datum, nullptr);
        // With two links, index 0 finds its object and index 1 names the missing one. Index 2,
        // equal to the count, is also expected to give 4, while 3 and -1 are out of range and give
        // 3.
        const struct {
            int index;
            int result;
        } cases[] = {{0, 1}, {1, 4}, {2, 4}, {3, 3}, {-1, 3}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            // Starts as a real target so that a failed call is seen to clear the pointer. Were it
            // left in place, getKind would overwrite the -1 below.
            Annotation target = std::make_unique<CC5AnnotationTarget>(nullptr);
            EXPECT_EQ(datum->getTarget(c.index, target), c.result);
            int kind = -1;
            if (target)
                target->getKind(kind);
            EXPECT_EQ(kind, c.result == 1 ? kAnnotationDatumTarget : -1);
        }
    }
}

TEST_F(AnnotationDatumTest, DatumWithoutTargetRecordOrSet)
{
    AnnotationDocument document;
    document.add(drawingFeature("Annotation", kDatumFeatureId));
    document.add(AnnotationObject("CATTPSDatum", kDatumId, {annotBloc({kDatumFeatureId})}));
    load(document);
    CC5AnnotationDatum datum(getTtrsContainer()->findDataObjectById(kDatumId));
    int count = -1;
    Annotation target;
    EXPECT_EQ(datum.getTargetCount(count), 4);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(datum.getTarget(0, target), 4);
    // Has to follow the checks above, because from here on the datum's calls find no set and must
    // return 4.
    set.reset();
    int preset = 0;
    EXPECT_EQ(datum.getComponentCount(preset), 4) << "the set in use is gone";
    EXPECT_EQ(preset, -1);
    EXPECT_EQ(datum.getTargetCount(count), 4);
}

TEST_F(AnnotationDatumTest, TargetLabels)
{
    // Unlike a datum, a target succeeds as soon as it has a subtext, even one without a label
    // feature. The second label needs a second subtext: one gives 4, two without strings give 1
    // and no text. The diameter flag depends on the first label: with a stored 1 it reads 1 beside
    // "T1" but 0 when the labels hold no strings.
    const struct {
        const char* what;
        std::vector<Subtext> subtexts;
        std::vector<SectionAttribute> attributes;
        int result;
        Text label;
        int hasDiameter;
        int secondResult;
        Text second;
    } cases[] = {
        {"two labels, a diameter", {{true, "T1"}, {true, "T2"}}, {intAttribute("HasDiameter", {1})}, 1, "T1", 1, 1, "T2"},
        {"no diameter flag", {{true, "T1"}}, {}, 1, "T1", 0, 4, std::nullopt},
        {"a flag without integer", {{true, "T1"}}, {intAttribute("HasDiameter", {})}, 1, "T1", 0, 4, std::nullopt},
        {"labels without strings", {{true, std::nullopt}, {true, std::nullopt}}, {intAttribute("HasDiameter", {1})}, 1,
         std::nullopt, 0, 1, std::nullopt},
        {"subtexts without label features", {{false, std::nullopt}, {false, std::nullopt}}, {}, 1, std::nullopt, 0, 1,
         std::nullopt},
        {"no subtext", {}, {}, 4, std::nullopt, 0, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = loadOne<CC5AnnotationTarget>("CATTPSTarget", c.subtexts, c.attributes);
        ASSERT_NE(target, nullptr);
        Text label = "stale";
        int hasDiameter = -1;
        EXPECT_EQ(target->getLabel(label, hasDiameter), c.result);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(hasDiameter, c.hasDiameter);
        Text second = "stale";
        EXPECT_EQ(target->getSecondLabel(second), c.secondResult);
        EXPECT_EQ(second, c.second);
    }
    // The feature with "T1" is in the document, but the object refers to id 999, so neither label
    // can be reached.
    auto orphan = loadOne<CC5AnnotationTarget>("CATTPSTarget", {{true, "T1"}}, {}, kNoFeatureId);
    Text label;
    int hasDiameter = -1;
    EXPECT_EQ(orphan->getLabel(label, hasDiameter), 4);
    EXPECT_EQ(orphan->getSecondLabel(label), 4);
}

TEST_F(AnnotationDatumTest, ReferenceFrameTexts)
{
    const struct {
        const char* what;
        std::vector<Text> boxes;  // the features of the box ids, in order
        bool record;
        std::array<Text, 3> texts;
    } cases[] = {
        {"three boxes", {"A", "B", "C"}, true, {"A", "B", "C"}},
        {"the second box names nothing", {"A"}, true, {"A", std::nullopt, std::nullopt}},
        {"a box without string", {"A", "B", std::nullopt}, true, {"A", "B", std::nullopt}},
        {"two link ids", {"A", "B"}, true, {"A", "B", std::nullopt}},
        {"no record", {}, false, {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationDocument document;
        std::vector<int32_t> ids;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            document.annotations.addFeature(textFeature(kBoxTextId + int32_t(i), c.boxes[i]));
            ids.push_back(kBoxTextId + int32_t(i));
        }
        // The single-box case still links three ids, 60 to 62, of which two have no feature. The
        // two-box case links just two ids, so a missing feature and a missing link are both seen
        // to leave an empty text.
        if (c.boxes.size() == 1)
            ids = {kBoxTextId, kBoxTextId + 1, kBoxTextId + 2};
        std::vector<TpsRecord> records;
        if (c.record)
            records.push_back(linkRecord("FrameBoxBloc", ids));
        document.add(AnnotationObject("CATTPSReferenceFrame", kFrameId, records));
        load(document);
        CC5AnnotationReferenceFrame frame(getTtrsContainer()->findDataObjectById(kFrameId));
        std::array<Text, 3> texts = {"stale", "stale", "stale"};
        // The result is 1 even without a FrameBoxBloc record; the three texts are then merely
        // cleared.
        EXPECT_EQ(frame.getFrameTexts(texts), 1);
        EXPECT_EQ(texts, c.texts);
        int kind = -1;
        frame.getKind(kind);
        EXPECT_EQ(kind, kAnnotationReferenceFrame);
    }
    // A frame over a null object is the case that fails, and it still clears the stale text.
    CC5AnnotationReferenceFrame none(nullptr);
    std::array<Text, 3> texts = {"stale", "stale", "stale"};
    EXPECT_EQ(none.getFrameTexts(texts), 4);
    EXPECT_EQ(texts[0], std::nullopt);
}

}  // namespace
