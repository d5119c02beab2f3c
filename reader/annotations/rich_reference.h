#pragma once

#include <optional>
#include <string>

#include "reader/annotations/c5_text_style.h"

class CC5Attribute;

// The plain text of a rich text and its symbol flags ('1' for each character
// drawn with the symbol font), the same length; style, when given, receives
// the character format at the end of the text.
void convertRichText(const char* rtf, std::optional<std::string>& text, std::optional<std::string>& flags,
                     CC5TextStyle* style = nullptr);

// Converts reference i of a list of rich texts: 0 without the list or past
// its references, 1 for a null reference (nothing converted) and 1 after the
// conversion.
int convertRichReference(const CC5Attribute* list, int i, std::optional<std::string>& text,
                         std::optional<std::string>& flags, CC5TextStyle* style = nullptr);
