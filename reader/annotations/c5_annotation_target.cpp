/*
 * Reads the two labels of a datum target from its first and second subtext, and the diameter flag
 * from the annotation feature. Both label queries clear their output and share one helper, so a
 * missing feature or subtext answers 4 in either.
 */
#include "reader/annotations/c5_annotation_target.h"

#include "reader/annotations/subtext_label.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"

namespace {

// 4 without the subtext; 1 otherwise, with the text when its feature holds one.
int readLabel(const CC5Feature* annotation, int i, std::optional<std::string>& text)
{
    if (!annotation)
        return kAnnotationNoData;
    const CC5SubtextLabel label = findSubtextLabel(*annotation, i);
    if (!label.subtext)
        return kAnnotationNoData;
    // A subtext without a string still answers 1 and leaves text alone, so callers must clear it
    // beforehand.
    if (const char* value = label.text ? label.text->getStringValue() : nullptr)
        text = std::string(value);
    return kAnnotationOk;
}

}  // namespace

CC5AnnotationTarget::CC5AnnotationTarget(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationDatumTarget, dataObject)
{
}

int CC5AnnotationTarget::getLabel(std::optional<std::string>& text, int& hasDiameter) const
{
    text.reset();
    hasDiameter = 0;
    const int result = readLabel(feature(), 0, text);
    // A text proves that the feature exists, which makes the second feature() call usable here.
    // Without a label text the flag is not looked up and stays 0, even when the result is 1.
    const CC5Attribute* diameter = text ? feature()->findAttribute("HasDiameter") : nullptr;
    if (diameter && diameter->getIntCount() > 0)
        hasDiameter = diameter->getInt(0);
    return result;
}

int CC5AnnotationTarget::getSecondLabel(std::optional<std::string>& text) const
{
    text.reset();
    // Subtexts count from 0, so 1 is the second label.
    return readLabel(feature(), 1, text);
}

int CC5AnnotationTarget::getComponentCount(int& count) const
{
    count = -1;
    return CC5BlockAnnotation::getComponentCount(count);
}

int CC5AnnotationTarget::getTextStyle(CC5TextStyle& style) const
{
    return CC5BlockAnnotation::getTextStyle(style, 1);
}
