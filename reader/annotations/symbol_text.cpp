/*
 * Separates interleaved byte pairs into two strings.
 */
#include "reader/annotations/symbol_text.h"

std::string splitSymbolText(const std::string& pairs, std::string* flags)
{
    std::string text;
    text.reserve(pairs.size() / 2 + 1);
    if (flags)
        flags->clear();
    // Even positions are characters, odd ones flags: "A0Q1" gives "AQ" and "01".
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (k % 2 == 0)
            text.push_back(pairs[k]);
        else if (flags)
            flags->push_back(pairs[k]);
    }
    return text;
}
