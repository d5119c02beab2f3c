/*
 * Builds a string from the next n stream bytes, folding two-byte UTF-8 pairs on the way, or takes
 * over a finished text.
 */
#include "reader/util/stream_string.h"

#include <utility>

#include "reader/util/tag_stream.h"

CUtStreamString::CUtStreamString(int n) : CUtStreamString(tagStream(), n)
{
}

CUtStreamString::CUtStreamString(CUtTagStream& stream, int n) : hasText_(true)
{
    stream.require(n);
    for (int i = 0; i < n; ++i) {
        const uint8_t byte = stream.readByte();
        if (isFoldedUtf8Lead(byte)) {
            text_ += foldUtf8Pair(byte, stream.readByte());
            // The pair's second byte counts towards n: a pair and a plain byte use up n = 3 in two
            // passes.
            ++i;
        } else {
            text_ += static_cast<char>(byte);
        }
    }
}

CUtStreamString::CUtStreamString(std::string text) : text_(std::move(text)), hasText_(true)
{
}
