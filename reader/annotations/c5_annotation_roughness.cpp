/*
 * Reads a surface roughness symbol from either of two storage forms. Dedicated attributes, a style
 * link or subtext features are tried first; without them the values come out of the packed
 * "GlobalParameter" integer or the rich texts of "Texts". Each query fetches the annotation
 * feature anew and answers 4 without one. Outputs get their defaults before anything is read, so a
 * value that is not stored leaves a usable result.
 */
#include "reader/annotations/c5_annotation_roughness.h"

#include <cstdint>

#include "reader/annotations/rich_reference.h"
#include "reader/annotations/subtext_label.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"

namespace {

// The "Texts" reference of each text when it has no subtext feature; the
// list holds at least this many references when it holds texts at all.
constexpr int kTextsReference[CC5AnnotationRoughness::kTextCount] = {7, 8, 5, 4, 1, 2};
// Reference 8 is the highest that kTextsReference names, so nine entries make every index in that
// table valid. A larger index there needs a larger minimum here.
constexpr int kTextsMinimum = 9;

// "GlobalParameter" packs the symbol from 64 to 94: above 64, the low two
// bits give the type (3 names none) and the next two the contact area; the
// tens say whether the symbol is inverted (80 and above).
constexpr int32_t kPackedFirst = 64;
constexpr int32_t kPackedLast = 94;

// Leaves value untouched when there is no integer. Callers rely on this: they store their default
// first and may ignore the answer.
bool firstInt(const CC5Attribute* attribute, int32_t& value)
{
    if (!attribute || attribute->getIntCount() == 0)
        return false;
    value = attribute->getInt(0);
    return true;
}

// 0 means that the character is no lay symbol, which lets getLayMode keep its default; 'n' is a
// real symbol whose mode equals that default.
int layModeOf(char symbol)
{
    switch (symbol) {
    case '=':
        return 7;
    case 'C':
        return 3;
    case 'M':
        return 2;
    case 'P':
        return 5;
    case 'Q':
        return 8;
    case 'R':
        return 4;
    case 'X':
        return 6;
    case 'n':
        return 1;
    default:
        return 0;
    }
}

}  // namespace

CC5AnnotationRoughness::CC5AnnotationRoughness(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationRoughness, dataObject)
{
}

int CC5AnnotationRoughness::getTextStyle(std::optional<CC5TextStyle>& style) const
{
    style.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // The link alone decides for this form: the result of the common reading is not passed on, and
    // the lay symbol's format is not consulted.
    if (annotation->getLinkedFeature("TextStyle", 0)) {
        CC5TextStyle own;
        CC5BlockAnnotation::getTextStyle(own, 1);
        // Set after the common reading, so these three are 0 whatever it stored in them.
        own.widthRatio = 0.0;
        own.spacing = 0.0;
        own.justification = 0;
        style = std::move(own);
        return kAnnotationOk;
    }
    std::optional<std::string> text;
    std::optional<std::string> flags;
    CC5TextStyle format;
    const int result = convertRichReference(annotation->findAttribute("Texts"), 0, text, flags, &format);
    // The format counts only when the conversion produced a text; otherwise style stays empty and
    // the result tells why.
    if (text)
        style = std::move(format);
    return result;
}

int CC5AnnotationRoughness::getSymbolType(int& type, int& contactArea) const
{
    type = contactArea = 1;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    const CC5Attribute* roughType = annotation->findAttribute("RoughType");
    const CC5Attribute* contact = annotation->findAttribute("RoughContactArea");
    // Both attributes must be present; one alone sends the reading to the packed form. An
    // attribute that is present but holds no integer leaves its value at 1.
    if (roughType && contact) {
        firstInt(roughType, type);
        firstInt(contact, contactArea);
        return kAnnotationOk;
    }
    int32_t packed = 0;
    if (!firstInt(annotation->findAttribute("GlobalParameter"), packed))
        return kAnnotationFailed;
    // A number outside the packed range carries no symbol, so both values stay 1 and the answer is
    // still 1.
    if (packed < kPackedFirst || packed > kPackedLast)
        return kAnnotationOk;
    // For 86 the offset is 22, binary 10110: the low two bits are 2, giving type 3, and the next
    // two are 1, giving contact area 2. For 67 the low bits are 3, so both values stay 1, contact
    // area included.
    const int32_t symbol = (packed - kPackedFirst) & 3;
    if (symbol != 3) {
        type = symbol + 1;
        contactArea = (((packed - kPackedFirst) >> 2) & 3) + 1;
    }
    return kAnnotationOk;
}

int CC5AnnotationRoughness::getInversion(int& inverted) const
{
    inverted = 0;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // A stored integer wins and is handed over as it is, not reduced to 0 or 1.
    if (firstInt(annotation->findAttribute("RoughInvert"), inverted))
        return kAnnotationOk;
    int32_t packed = 0;
    if (!firstInt(annotation->findAttribute("GlobalParameter"), packed))
        return kAnnotationFailed;
    // Integer division keeps the tens: 86 gives 8 and is inverted, 74 gives 7 and is not.
    const int32_t tens = packed / 10;
    if (tens == 8 || tens == 9)
        inverted = 1;
    return kAnnotationOk;
}

int CC5AnnotationRoughness::getLayMode(int& mode) const
{
    mode = 1;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // The presence of "RoughMode" settles the source. When it holds no integer the mode stays 1,
    // and the lay symbol is not looked at.
    if (const CC5Attribute* stored = annotation->findAttribute("RoughMode")) {
        firstInt(stored, mode);
        return kAnnotationOk;
    }
    const CC5Attribute* texts = annotation->findAttribute("Texts");
    if (!texts || texts->getReferenceCount() == 0 || !texts->getReference(0))
        return kAnnotationFailed;
    std::optional<std::string> symbol;
    std::optional<std::string> flags;
    // The conversion result is dropped on purpose of the default: a lay symbol that gives no text
    // leaves mode 1 with answer 1. The flags are needed only for the call.
    convertRichReference(texts, 0, symbol, flags);
    // Only the first character is looked up; an empty text is ruled out first because it has none.
    if (symbol && !symbol->empty() && layModeOf((*symbol)[0]) != 0)
        mode = layModeOf((*symbol)[0]);
    return kAnnotationOk;
}

int CC5AnnotationRoughness::getText(int index, std::optional<std::string>& text, std::optional<std::string>& flags) const
{
    text.reset();
    flags.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    if (index < 1 || index > kTextCount)
        return kAnnotationOutOfRange;
    // Callers count texts from 1, subtexts are counted from 0.
    const CC5SubtextLabel label = findSubtextLabel(*annotation, index - 1);
    if (label.subtext) {
        // Once the subtext exists, "Texts" is no longer a fallback: a subtext without a text
        // feature answers 4, and one whose feature has no string answers 1 with no text.
        if (!label.text)
            return kAnnotationNoData;
        const char* value = label.text->getStringValue();
        if (!value)
            return kAnnotationOk;
        text = std::string(value);
        // One '0' for each byte of the text, so flags and text keep equal length and no character
        // is marked as a symbol.
        flags = std::string(text->size(), '0');
        return kAnnotationOk;
    }
    const CC5Attribute* texts = annotation->findAttribute("Texts");
    if (!texts || texts->getReferenceCount() < kTextsMinimum)
        return kAnnotationFailed;
    // Text 3 reads kTextsReference[2], which is reference 5; the range check above keeps the table
    // index between 0 and 5.
    const int reference = kTextsReference[index - 1];
    if (!texts->getReference(reference))
        return kAnnotationFailed;
    return convertRichReference(texts, reference, text, flags);
}

int CC5AnnotationRoughness::getView(std::unique_ptr<CC5AnnotationBase>& view) const
{
    return CC5BlockAnnotation::getView(view, kAnnotationNoData);
}

int CC5AnnotationRoughness::getComponentCount(int& count) const
{
    count = 0;
    return CC5BlockAnnotation::getComponentCount(count);
}
