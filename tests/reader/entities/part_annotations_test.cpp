/*
 * Checks that an opened part offers an annotation set only when its drawing section is present and
 * readable. A helper writes a part whose drawing, part and tolerancing sections belong together,
 * leaving out or cutting the drawing section on request. The test opens each variant with feature
 * and annotation reading on, and compares the reader error and the set's contents.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_set.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_data_object.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/annotation_writer.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

// A part whose drawing section names its standard and whose part section
// holds one text; the drawing section is cut to drawingSize bytes.
std::unique_ptr<TemporaryFile> annotatedPart(bool withDrawing, size_t drawingSize = SIZE_MAX)
{
    FeatureSectionWriter drawing;
    drawing.addFeature(drawingFeature("DrwStandard", 5, {}, {referenceAttribute("StandardName", {"ANSI"})}));
    drawing.addFeature(drawingFeature("Text.1", 6));
    std::vector<uint8_t> drawingBytes = drawing.build();
    // The smaller size wins, so SIZE_MAX keeps the section whole and 40 leaves its first 40 bytes.
    drawingBytes.resize(std::min(drawingSize, drawingBytes.size()));
    TpsRecord annot("AnnotBloc", "CATTPSAnnotData");
    // Refers to feature 6 of the drawing section, the "Text.1" above.
    annot.blockIds = {6};
    FeatureSectionWriter partSection;
    partSection.addFeature(partFeature({}, 0));
    partSection.add(annotationObject(AnnotationObject("CATTPSText", 30, {annot})));
    std::vector<ContainerFixture> containers = {{"CGMGeom", geometryStream()}, {"CATPrtCont", partSection.build()},
                                                {"CATTTRSCont", FeatureSectionWriter().build()}};
    if (withDrawing)
        containers.push_back({"CATDrwCont", drawingBytes});
    return writeDocument("annotated.CATPart", containers);
}

TEST(PartAnnotations, SetOverTheDrawingAndTolerancingSections)
{
    enableFeatureReading();
    enableAnnotationReading();
    const struct {
        const char* what;
        bool withDrawing;
        size_t drawingSize;
        bool hasSet;
        // An absent section is no error, a damaged one is; neither yields a set.
        int error;
    } cases[] = {
        {"both sections", true, SIZE_MAX, true, kReaderErrorNone},
        {"no drawing section", false, SIZE_MAX, false, kReaderErrorNone},
        {"drawing section cut short", true, 40, false, kReaderErrorDrawing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = annotatedPart(c.withDrawing, c.drawingSize);
        CC5PartEntity part(file->path().c_str());
        // Read straight after opening, as the error is global and the next case's part reports
        // through it too.
        EXPECT_EQ(getReaderError(), c.error);
        std::unique_ptr<CC5AnnotationSet> set = part.getAnnotationSet();
        ASSERT_EQ(set != nullptr, c.hasSet);
        // The case without a set ends here, its absence having just been confirmed.
        if (!set)
            continue;
        std::optional<std::string> standard;
        EXPECT_EQ(set->getDrawingStandard(standard), 1);
        EXPECT_EQ(standard, "ANSI");
        int count = 0;
        set->getAnnotationCount(kAnnotationText, count);
        EXPECT_EQ(count, 1);
    }
    disableFeatureReading();
    readerState().annotationReading = 0;  // no operation switches it off again
    setReaderError(kReaderErrorNone);
}

}  // namespace
