#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "reader/annotations/c5_annotation_set.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "tests/support/annotation_writer.h"

namespace cv5test {

// Ids of the drawing features and annotation objects of the fixtures.
constexpr int32_t kStandardId = 500;
constexpr int32_t kViewFeatureId = 600;
constexpr int32_t kAxisFeatureId = 601;
constexpr int32_t kDressUpId = 610;
constexpr int32_t kTextFeatureId = 700;
constexpr int32_t kTextStyleId = 710;
constexpr int32_t kSetId = 10;
constexpr int32_t kViewId = 20;
constexpr int32_t kTextId = 30;

// An "AnnotBloc" that names the annotation feature, turned by rotation.
inline TpsRecord annotBloc(std::vector<int32_t> featureIds, std::vector<double> rotation = {})
{
    TpsRecord record("AnnotBloc", "CATTPSAnnotData", {}, std::move(rotation));
    record.blockIds = std::move(featureIds);
    return record;
}

// A view data object over the "View" feature of that id.
inline AnnotationObject viewObject(int32_t id, int32_t viewFeature)
{
    TpsRecord viewBloc("ViewBloc", "CATTPSViewData");
    viewBloc.blockIds = {viewFeature};
    return AnnotationObject("CATTPSView", id, {viewBloc});
}

// A view feature with its axis feature, a dress-up under it, and the text
// feature under the dress-up.
inline void addViewChain(AnnotationDocument& document, std::vector<SectionAttribute> textAttributes = {},
                         std::vector<double> axis = {1, 0, 0, 0, 1, 0, 0, 0, 1}, std::vector<SectionVisu> textVisu = {})
{
    document.add(drawingFeature("View", kViewFeatureId, {}, {linkAttribute("AbsoluteAxis", {kAxisFeatureId})}));
    document.add(drawingFeature("Axis", kAxisFeatureId, {}, {realAttribute("DataBloc", axis)}));
    document.add(drawingFeature("DrwDressUp", kDressUpId, {kViewFeatureId}));
    SectionFeature text = drawingFeature("Text.1", kTextFeatureId, {kDressUpId}, std::move(textAttributes));
    text.visu = std::move(textVisu);
    document.add(text);
}

// Each test loads its own sections and releases them, and every set it made
// is gone before the sections are.
class AnnotationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        set.reset();
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
    }
    CC5AnnotationSet& load(AnnotationDocument& document)
    {
        set.reset();
        document.load();
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        set = std::make_unique<CC5AnnotationSet>(getDrawingContainer(), getTtrsContainer());
        return *set;
    }
    std::unique_ptr<CC5AnnotationSet> set;
};

}  // namespace cv5test
