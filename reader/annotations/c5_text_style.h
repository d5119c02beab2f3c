#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The style of an annotation text: what the annotation's text style feature
// gives, or the character format in force at the end of its rich text. Every
// holder has its own copy. A default record is the RTF reader's format before
// any control word: nothing bold, underlined or italic, no font, no colour.
struct CC5TextStyle {
    int32_t bold = 0;
    int32_t scoring = 0;  // underline
    int32_t italic = 0;
    std::optional<std::string> fontName;
    double characterHeight = 0.0;
    std::optional<std::array<int32_t, 3>> colour;  // red, green, blue
    double widthRatio = 0.0;
    double spacing = 0.0;
    int32_t justification = 0;  // paragraph alignment in the low byte
};
