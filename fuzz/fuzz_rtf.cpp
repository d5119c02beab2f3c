// Feeds arbitrary bytes to the rich-text reader as an annotation text. The
// output is pairs (an even length), every flag is '0' or '1', no input byte
// gives more than one pair, and the same text converts the same way again:
// nothing of one conversion carries over to the next.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reader/annotations/rtf_reader.h"
#include "reader/annotations/symbol_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    CC5TextStyle style;
    const std::string pairs = rtfConvertToText(rtf, &style);
    if (pairs.size() % 2 != 0 || pairs.size() / 2 > size)
        std::abort();
    std::string flags;
    const std::string text = splitSymbolText(pairs, &flags);
    if (text.size() != flags.size())
        std::abort();
    for (char flag : flags)
        if (flag != '0' && flag != '1')
            std::abort();
    CC5TextStyle again;
    if (rtfConvertToText(rtf, &again) != pairs || again.fontName != style.fontName || again.colour != style.colour ||
        again.bold != style.bold)
        std::abort();
    return 0;
}
