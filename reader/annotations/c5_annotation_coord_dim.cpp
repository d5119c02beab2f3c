/*
 * Reads the subtexts of a coordinate dimension from its drawing feature and narrows the shared
 * block queries to what this kind needs, fixing the style mode and the starting count.
 */
#include "reader/annotations/c5_annotation_coord_dim.h"

#include "reader/annotations/subtext_label.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"

CC5AnnotationCoordDim::CC5AnnotationCoordDim(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationCoordinateDimension, dataObject)
{
}

int CC5AnnotationCoordDim::getSubtexts(std::array<std::optional<std::string>, kSubtextCount>& texts) const
{
    // Cleared before the feature is checked, so a failed call leaves no texts from an earlier one.
    for (std::optional<std::string>& text : texts)
        text.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // Each slot is filled on its own: a missing subtext 1 does not stop subtext 2, and the call
    // succeeds even when all three stay null.
    for (int i = 0; i < kSubtextCount; ++i) {
        const CC5SubtextLabel label = findSubtextLabel(*annotation, i);
        if (const char* value = label.text ? label.text->getStringValue() : nullptr)
            texts[size_t(i)] = std::string(value);
    }
    return kAnnotationOk;
}

int CC5AnnotationCoordDim::getComponentCount(int& count) const
{
    count = 0;
    return CC5BlockAnnotation::getComponentCount(count);
}

int CC5AnnotationCoordDim::getTextStyle(CC5TextStyle& style) const
{
    return CC5BlockAnnotation::getTextStyle(style, 0);
}
