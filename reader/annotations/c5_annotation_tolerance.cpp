/*
 * Reads a geometric tolerance whose boxes share one flat list of strings. "BoxNumber" holds one
 * integer per box, the number of its strings, so it gives the box count, the last index within a
 * box and, by summing, where a box starts in "StringList". Box queries pass one range check before
 * they touch the feature. The upper and lower texts are separate attributes, and the text style
 * comes from the upper one.
 */
#include "reader/annotations/c5_annotation_tolerance.h"

#include <cstdint>

#include "reader/annotations/rich_reference.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"

CC5AnnotationTolerance::CC5AnnotationTolerance(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationTolerance, dataObject)
{
}

int CC5AnnotationTolerance::getBoxCount(int& count) const
{
    count = 0;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // The number of integers is the box count; their values are string counts. Without the
    // attribute there are 0 boxes and the answer is still 1.
    if (const CC5Attribute* boxes = annotation->findAttribute("BoxNumber"))
        count = boxes->getIntCount();
    return kAnnotationOk;
}

// 1 for a box from 0 to the box count, else 4 or 3 as the common checks say.
int CC5AnnotationTolerance::boxInRange(int box) const
{
    int count = 0;
    if (getBoxCount(count) != kAnnotationOk)
        return kAnnotationNoData;
    // Boxes count from 1, so box equal to count is the last one. Box 0 also passes, and the
    // callers handle it apart. An answer of 1 also proves that feature() is not null, which they
    // rely on.
    return box < 0 || box > count ? kAnnotationOutOfRange : kAnnotationOk;
}

int CC5AnnotationTolerance::getBoxLastIndex(int box, int& last) const
{
    const int checked = boxInRange(box);
    if (checked != kAnnotationOk)
        return checked;
    const CC5Attribute* boxes = feature()->findAttribute("BoxNumber");
    // last is left untouched here, as it is when the range check fails, so a caller needs a value
    // in it beforehand.
    if (!boxes || boxes->getIntCount() == 0)
        return kAnnotationOk;
    // With counts {1, 3}, box 2 reads 3 and its last index is 2. Box 0 has no entry and is treated
    // as having no strings.
    const int32_t strings = box >= 1 ? boxes->getInt(box - 1) : 0;
    last = strings >= 1 ? strings - 1 : 0;
    return kAnnotationOk;
}

int CC5AnnotationTolerance::getToleranceType(int box, int& type) const
{
    const int checked = boxInRange(box);
    if (checked != kAnnotationOk)
        return checked;
    const CC5Attribute* types = feature()->findAttribute("ToleranceType");
    // The type list is separate from "BoxNumber" and may be shorter, so it needs its own bound:
    // with three boxes and two types, box 3 gets 0.
    type = types && box >= 1 && box <= types->getIntCount() ? types->getInt(box - 1) : 0;
    return kAnnotationOk;
}

int CC5AnnotationTolerance::getTextStyle(std::optional<CC5TextStyle>& style) const
{
    style.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    std::optional<std::string> text;
    std::optional<std::string> flags;
    CC5TextStyle format;
    const CC5Attribute* upper = annotation->findAttribute("UpperText");
    const int result = convertRichReference(upper, 0, text, flags, &format);
    // The format is passed on only with a text; otherwise style stays empty beside the
    // conversion's result.
    if (text)
        style = std::move(format);
    return result;
}

int CC5AnnotationTolerance::getUpperText(std::optional<std::string>& text, std::optional<std::string>& flags) const
{
    text.reset();
    flags.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    return convertRichReference(annotation->findAttribute("UpperText"), 0, text, flags);
}

int CC5AnnotationTolerance::getLowerText(std::optional<std::string>& text, std::optional<std::string>& flags) const
{
    text.reset();
    flags.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    return convertRichReference(annotation->findAttribute("LowerText"), 0, text, flags);
}

int CC5AnnotationTolerance::getBoxText(int box, int index, std::optional<std::string>& text,
                                       std::optional<std::string>& flags) const
{
    text.reset();
    flags.reset();
    const int checked = boxInRange(box);
    if (checked != kAnnotationOk)
        return checked;
    // Preset because getBoxLastIndex can return without setting it; then only index 0 is accepted.
    int last = 0;
    getBoxLastIndex(box, last);
    if (index < 0 || index > last)
        return kAnnotationOutOfRange;
    const CC5Attribute* boxes = feature()->findAttribute("BoxNumber");
    // Sums of stored counts may leave 32 bits or go below 0.
    int64_t position = index;
    // Adds the strings of the boxes before this one. With counts {1, 2, 2}, box 3 and index 1 give
    // 1 + 1 + 2 = 4, the fifth string. Boxes 0 and 1 add nothing.
    for (int k = 0; boxes && k <= box - 2 && k < boxes->getIntCount(); ++k)
        position += boxes->getInt(k);
    const CC5Attribute* strings = feature()->findAttribute("StringList");
    if (!strings || strings->getReferenceCount() == 0)
        return kAnnotationFailed;
    // A position outside the list means no text, not a failure: the answer is 1 with both outputs
    // empty. The test also makes the narrowing to int below exact.
    if (position < 0 || position >= strings->getReferenceCount())
        return kAnnotationOk;
    return convertRichReference(strings, static_cast<int>(position), text, flags);
}

int CC5AnnotationTolerance::getView(std::unique_ptr<CC5AnnotationBase>& view) const
{
    return CC5BlockAnnotation::getView(view, kAnnotationNoData);
}

int CC5AnnotationTolerance::getComponentCount(int& count) const
{
    count = 0;
    return CC5BlockAnnotation::getComponentCount(count);
}
