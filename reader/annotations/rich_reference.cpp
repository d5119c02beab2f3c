/*
 * Turns an RTF string into plain text and a matching string of symbol flags, either directly or
 * for one checked entry of an attribute's reference list.
 */
#include "reader/annotations/rich_reference.h"

#include <string_view>

#include "reader/annotations/c5_annotation_base.h"
#include "reader/annotations/rtf_reader.h"
#include "reader/annotations/symbol_text.h"
#include "reader/features/c5_attribute.h"

void convertRichText(const char* rtf, std::optional<std::string>& text, std::optional<std::string>& flags,
                     CC5TextStyle* style)
{
    std::string symbolFlags;
    // rtf must not be null here, because the string_view measures its length.
    text = splitSymbolText(rtfConvertToText(std::string_view(rtf), style), &symbolFlags);
    flags = std::move(symbolFlags);
}

int convertRichReference(const CC5Attribute* list, int i, std::optional<std::string>& text,
                         std::optional<std::string>& flags, CC5TextStyle* style)
{
    if (!list || i < 0 || i >= list->getReferenceCount())
        return kAnnotationFailed;
    const char* rtf = list->getReference(i);
    // With a null reference, text, flags and style keep what the caller had in them.
    if (!rtf)
        return kAnnotationOk;
    convertRichText(rtf, text, flags, style);
    return kAnnotationOk;
}
