#pragma once

#include <string>

#include "reader/util/c5_object.h"

class CUtTagStream;

// A short text of the tagged object stream. Writers store the characters
// U+0080 to U+00FF as two-byte UTF-8 sequences; the text keeps them as single
// (Latin-1) bytes, so that names compare byte by byte with the library's own.
class CUtStreamString : public CC5Object {
public:
    CUtStreamString() = default;  // empty: no text
    // Reads n bytes of the process-wide tagged object stream.
    explicit CUtStreamString(int n);
    // Reads n bytes of the given stream: 0xC3 x gives x + 0x40, 0xC2 x gives x,
    // and each such pair counts as two of the n bytes. A pair that starts on the
    // last of the n bytes takes its second byte from beyond them.
    CUtStreamString(CUtTagStream& stream, int n);
    // Takes the characters as they are (a text read by length, not folded).
    explicit CUtStreamString(std::string text);

    // The characters; null for an empty object.
    const char* getText() const { return hasText_ ? text_.c_str() : nullptr; }
    int getLength() const { return static_cast<int>(text_.size()); }

private:
    std::string text_;
    bool hasText_ = false;
};

// The folding of a two-byte UTF-8 sequence: the character of lead 0xC3 or 0xC2
// followed by x.
inline char foldUtf8Pair(unsigned char lead, unsigned char x)
{
    return static_cast<char>(lead == 0xC3 ? x + 0x40 : x);
}
inline bool isFoldedUtf8Lead(unsigned char byte)
{
    return byte == 0xC2 || byte == 0xC3;
}
