#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The control words that the RTF reader knows, with what each one does.
enum class CC5RtfKind {
    Character,    // prints the character of its index
    Destination,  // skips the rest of its group
    Property,     // sets a field of the reader's state
    Special,      // binary data, skip of an unknown destination, hexadecimal byte
    Ignored,
};

// The fields that properties set.
enum CC5RtfProperty : int {
    kRtfBold,
    kRtfScoring,
    kRtfItalic,
    kRtfCharacterHeight,
    kRtfSpacing,
    kRtfWidthRatio,
    kRtfFontIndex,
    kRtfColourIndex,
    kRtfJustification,
    kRtfLeftIndent,
    kRtfRightIndent,
    kRtfFirstIndent,
    kRtfColumns,
    kRtfSectionBreak,
    kRtfPageNumberX,
    kRtfPageNumberY,
    kRtfPageNumberFormat,
    kRtfPaperWidth,
    kRtfPaperHeight,
    kRtfMarginLeft,
    kRtfMarginRight,
    kRtfMarginTop,
    kRtfMarginBottom,
    kRtfFirstPageNumber,
    kRtfFacingPages,
    kRtfLandscape,
};

enum CC5RtfSpecial : int {
    kRtfBinaryData,
    kRtfSkipUnknown,
    kRtfHexByte,
};

struct CC5RtfSymbol {
    const char* keyword;
    int32_t defaultValue;
    bool useDefault;  // the default holds whatever the parameter
    CC5RtfKind kind;
    int index;  // a property, a special or the character printed
};

const std::vector<CC5RtfSymbol>& rtfSymbolTable();
// The row of the keyword, compared exactly; null when the reader does not know it.
const CC5RtfSymbol* findRtfSymbol(const std::string& keyword);
