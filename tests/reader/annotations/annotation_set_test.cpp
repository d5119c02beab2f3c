/*
 * Checks how an annotation set indexes the objects of a loaded section, reports its own name,
 * state and drawing standard, and shares the global annotation slots with other sets. Most cases
 * build a document in memory, load it through the fixture and compare result codes and outputs. In
 * these tests 1 means success, 3 an index out of range, 4 no data and 7 an object that makes no
 * annotation. The later tests build sets by hand, because they depend on which container, link
 * table or set currently fills the slots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_set.h"
#include "reader/annotations/c5_annotation_text.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/product/c5_link_table.h"
#include "tests/reader/annotations/annotation_fixture.h"
#include "tests/support/link_stream_writer.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;

// A set object, a view without blocks, two texts and a text whose "AnnotBloc"
// names no feature.
AnnotationDocument indexedDocument(bool withSet, const std::string& setName = "Set.7")
{
    // Texts 30 and 31 name the same drawing feature and are both indexed; text 32 names none and
    // is left out, so the text count is 2.
    AnnotationDocument document;
    addViewChain(document);
    if (withSet) {
        AnnotationObject set("CATTPSSet", kSetId);
        set.name = setName;
        set.entries = {{"EditorVisu", 0}};
        document.add(set);
    }
    document.add(AnnotationObject("CATTPSView", kViewId));
    document.add(AnnotationObject("CATTPSText", kTextId, {annotBloc({kTextFeatureId})}));
    document.add(AnnotationObject("CATTPSText", kTextId + 1, {annotBloc({kTextFeatureId})}));
    document.add(AnnotationObject("CATTPSText", kTextId + 2, {annotBloc({})}));
    return document;
}

using AnnotationSet = AnnotationTest;

TEST_F(AnnotationSet, IndexesAnnotationsByKind)
{
    // The counts are the same in both passes: the index is built from the section, while the set's
    // own name, kind and states need a set object.
    for (bool withSet : {true, false}) {
        SCOPED_TRACE(withSet);
        AnnotationDocument document = indexedDocument(withSet);
        CC5AnnotationSet& annotations = load(document);
        int count = -1;
        EXPECT_EQ(annotations.getAnnotationCount(kAnnotationText, count), 1);
        EXPECT_EQ(count, 2) << "a text without block ids is not indexed";
        annotations.getAnnotationCount(kAnnotationView, count);
        EXPECT_EQ(count, 1) << "a view is indexed without block";
        annotations.getAnnotationCount(kAnnotationSet, count);
        EXPECT_EQ(count, 0) << "a set is indexed only with an annotation block";

        int kind = -1;
        int state = -1;
        bool visible = true;
        std::optional<std::string> name;
        const int expected = withSet ? kAnnotationOk : kAnnotationNoData;
        EXPECT_EQ(annotations.getKind(kind), expected);
        EXPECT_EQ(annotations.getName(name), expected);
        EXPECT_EQ(annotations.getShowState(state), expected);
        EXPECT_EQ(annotations.isEditorVisible(visible), expected);
        if (withSet) {
            EXPECT_EQ(kind, 0);
            EXPECT_EQ(name, "Set.7");
            // The fixture gives the set only an EditorVisu entry, and the show state still reads
            // 1.
            EXPECT_EQ(state, 1);
            // Comes from the EditorVisu entry of 0; visible starts as true so that an untouched
            // output would fail.
            EXPECT_FALSE(visible);
        } else {
            EXPECT_EQ(name, std::nullopt);
        }
    }
}

TEST_F(AnnotationSet, GetAnnotationChecksItsIndex)
{
    AnnotationDocument document = indexedDocument(true);
    // A set object with an annotation block is indexed, but makes no annotation.
    AnnotationObject set("CATTPSSet", kSetId + 1, {annotBloc({kTextFeatureId})});
    // Set object 10 has no block and is not indexed, so this one, with id 11, is what index 0 of
    // the set kind finds.
    document.add(set);
    CC5AnnotationSet& annotations = load(document);
    // The index equal to the count answers 4 and anything beyond it 3. With two texts, index 2
    // gives 4 and index 3 gives 3; with no leader, index 0 gives 4 and index 1 gives 3. A negative
    // index gives 3.
    const struct {
        int kind;
        int index;
        int result;
    } cases[] = {
        {kAnnotationText, 0, 1}, {kAnnotationText, 1, 1}, {kAnnotationText, 2, 4}, {kAnnotationText, 3, 3},
        {kAnnotationText, -1, 3}, {kAnnotationView, 0, 1}, {kAnnotationLeader, 0, 4}, {kAnnotationLeader, 1, 3},
        {kAnnotationSet, 0, 7}, {kAnnotationDatum, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.index);
        // Starts non-null, so a failing call has to clear the pointer and not merely leave it
        // alone.
        Annotation annotation = std::make_unique<CC5AnnotationText>(nullptr);
        EXPECT_EQ(annotations.getAnnotation(c.kind, c.index, annotation), c.result);
        EXPECT_EQ(annotation != nullptr, c.result == 1);
        int kind = -1;
        if (annotation) {
            annotation->getKind(kind);
            EXPECT_EQ(kind, c.kind);
        }
    }
}

TEST_F(AnnotationSet, GeneratedSetNameIsShownAsItsTitle)
{
    // Only the full stored name ending in ".1" is replaced. The same name ending in ".10" is
    // reported as stored, so a match on the beginning would be wrong.
    const struct {
        std::string stored;
        std::string reported;
    } cases[] = {
        {"f4a2d38f3ddc11d3a929006094b99c4b.1", "Annotation Set.1"},
        {"f4a2d38f3ddc11d3a929006094b99c4b.10", "f4a2d38f3ddc11d3a929006094b99c4b.10"},
        {"", "CATTPSSet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        AnnotationDocument document = indexedDocument(true, c.stored);
        std::optional<std::string> name;
        EXPECT_EQ(load(document).getName(name), 1);
        EXPECT_EQ(name, c.reported);
    }
}

TEST_F(AnnotationSet, DrawingStandardOfTheDrawingSection)
{
    // A section without a standard feature is a success with no name, while a standard feature
    // that lacks its value answers 0. The feature name has to match in full: "DrwStandard.1" does
    // not count as a standard.
    const struct {
        const char* what;
        std::vector<SectionFeature> features;
        int result;
        std::optional<std::string> name;
    } cases[] = {
        {"named standard",
         {drawingFeature("Other", 1), drawingFeature("DrwStandard", kStandardId, {}, {referenceAttribute("StandardName", {"ISO"})})},
         1, "ISO"},
        {"no standard feature", {drawingFeature("DrwStandard.1", 1)}, 1, std::nullopt},
        {"no feature", {}, 1, std::nullopt},
        {"standard without name", {drawingFeature("DrwStandard", kStandardId)}, 0, std::nullopt},
        {"name without value", {drawingFeature("DrwStandard", kStandardId, {}, {referenceAttribute("StandardName", {})})}, 0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationDocument document;
        for (const SectionFeature& feature : c.features)
            document.add(feature);
        std::optional<std::string> name = "before";
        EXPECT_EQ(load(document).getDrawingStandard(name), c.result);
        EXPECT_EQ(name, c.name);
    }
    // The new set is built before the assignment deletes the old one, so this line relies on an
    // old set leaving a newer set's slots alone.
    set = std::make_unique<CC5AnnotationSet>(nullptr, getTtrsContainer());
    std::optional<std::string> name;
    EXPECT_EQ(set->getDrawingStandard(name), 0) << "no drawing section";
}

// The part section, when the library owns one, holds the annotations.
TEST_F(AnnotationSet, PartSectionHoldsTheAnnotationsWhenLoaded)
{
    AnnotationDocument document = indexedDocument(true);
    document.load();
    // The same bytes are loaded a second time as the part section, so either container could
    // supply the two texts.
    loadPartContainer(document.annotationBytes.data(), static_cast<int32_t>(document.annotationBytes.size()));
    // With no tolerancing container passed in, the texts can only come from the part section.
    set = std::make_unique<CC5AnnotationSet>(getDrawingContainer(), nullptr);
    EXPECT_EQ(annotationSlots().data, getPartContainer());
    int count = 0;
    set->getAnnotationCount(kAnnotationText, count);
    EXPECT_EQ(count, 2);
    // Once the flag is off, a new set passes over the part container, though it is still loaded,
    // and takes the tolerancing container it was given.
    getPartContainer()->setStandAlone(false);
    CC5AnnotationSet other(getDrawingContainer(), getTtrsContainer());
    EXPECT_EQ(annotationSlots().data, getTtrsContainer());
    // Put back before TearDown releases the containers, so that the part container is released
    // with the flag on.
    getPartContainer()->setStandAlone(true);
}

// A set reads its own link table from the document property and deletes it;
// a set going away leaves the slots of a newer set alone, and the objects of
// a set that is gone answer "no data".
TEST_F(AnnotationSet, OwnLinkTableAndSlotsLiveWithTheirSet)
{
    LinkStreamWriter links;
    LinkRecordFixture linked;
    linked.storedPath = "C:\\parts\\screw.CATPart";
    links.addRecord(linked);
    links.addId(9);
    AnnotationDocument document = indexedDocument(true);
    load(document);
    const std::vector<uint8_t> property = links.build();
    // Has to run before the first set is made, because that set reads its link table from this
    // property.
    parseDocumentProperty(property.data(), static_cast<int32_t>(property.size()));

    auto first = std::make_unique<CC5AnnotationSet>(getDrawingContainer(), getTtrsContainer());
    ASSERT_NE(first->getLinkTable(), nullptr);
    // A 0 here marks the table as the set's own, which the set deletes, unlike the table handed to
    // the second set.
    EXPECT_EQ(first->getLinkTable()->isOwnedByReader(), 0);
    EXPECT_STRNE(first->getLinkTable()->getLinkDocumentName(9), "");
    Annotation text;
    ASSERT_EQ(first->getAnnotation(kAnnotationText, 0, text), 1);

    // Declared before the second set, so the table outlives the set that points to it.
    CC5LinkTable given;
    auto second = std::make_unique<CC5AnnotationSet>(getDrawingContainer(), getTtrsContainer(), &given);
    EXPECT_EQ(second->getLinkTable(), &given);
    first.reset();
    EXPECT_EQ(second->getLinkTable(), &given) << "the older set leaves the newer one's slots";
    int layer = 0;
    // The text came from the first set, which is gone, yet it answers because the second set holds
    // the same drawing and tolerancing containers.
    EXPECT_EQ(static_cast<CC5AnnotationText&>(*text).getLayer(layer), 1);
    second.reset();
    EXPECT_EQ(annotationSlots().drawing, nullptr);
    EXPECT_EQ(annotationSlots().linkTable, nullptr);
    EXPECT_EQ(static_cast<CC5AnnotationText&>(*text).getLayer(layer), 4) << "its set is gone";
    set.reset();
}

// A cut annotation section keeps the objects read before the cut: the set
// indexes only those whose annotation block got its links, and each of them
// can be fetched.
TEST_F(AnnotationSet, CutAnnotationSectionIndexesWhatWasRead)
{
    AnnotationDocument document = indexedDocument(true);
    document.load();
    const std::vector<uint8_t> whole = document.annotationBytes;
    int previous = 0;
    // Tries each prefix from 0 bytes up to two bytes short of the whole, so a section of 100 bytes
    // is cut at 0 to 98.
    for (size_t cut = 0; cut + 1 < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        // The old set goes before its tolerancing container is replaced below.
        set.reset();
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        // Cleared in each pass, so that the error expected below has to come from this cut and not
        // from the one before.
        setReaderError(kReaderErrorNone);
        loadTtrsContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(getReaderError(), kReaderErrorTolerancing);
        set = std::make_unique<CC5AnnotationSet>(getDrawingContainer(), getTtrsContainer());
        int count = 0;
        set->getAnnotationCount(kAnnotationText, count);
        EXPECT_LE(count, 2);
        EXPECT_GE(count, previous) << "a longer section never indexes less";
        // Carries the count to the next, longer cut. It may only rise, from 0 to the 2 checked
        // after the loop.
        previous = count;
        for (int i = 0; i < count; ++i) {
            Annotation text;
            EXPECT_EQ(set->getAnnotation(kAnnotationText, i, text), 1);
        }
    }
    EXPECT_EQ(previous, 2);
}

}  // namespace
