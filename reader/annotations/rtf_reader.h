#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reader/annotations/c5_text_style.h"

// Converts an annotation's rich text (RTF) into pairs of bytes: each character
// of the plain text, then '1' when it is to be drawn with the symbol font
// (a tolerancing symbol written in UTF-8) or '0'. Every other byte passes
// through as it is, so a text has at most one pair per input byte. The
// character format in force at the end of the text goes to style, when given.
// Each conversion starts afresh: a broken text never changes the next one.
// Null text gives nothing; an empty one an empty result.
std::optional<std::string> rtfConvertToText(const char* rtf, CC5TextStyle* style = nullptr);
std::string rtfConvertToText(std::string_view rtf, CC5TextStyle* style = nullptr);

// Error codes of the parse; the output before an error is kept.
enum CC5RtfError : int {
    kRtfOk = 0,
    kRtfStackUnderflow = 1,
    kRtfNoMemory = 2,
    kRtfUnmatchedBrace = 3,
    kRtfInvalidHex = 4,
    kRtfBadTable = 5,
    kRtfBadInputState = 6,
    kRtfEndOfFile = 7,
};
// The same conversion, with the parse's error code.
std::string rtfConvertToText(std::string_view rtf, CC5TextStyle* style, int& error);
