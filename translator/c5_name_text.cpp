/*
 * Turns a name into UTF-8 by checking the whole text first and rewriting it byte by byte only if
 * the check fails. The choice covers the entire name, so one stray byte also splits up well-formed
 * sequences beside it.
 */
#include "translator/c5_name_text.h"

#include <cstdint>
#include <cstring>

namespace oxTranslatorCATIA5 {

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no
// surrogates, nothing above U+10FFFF); 0 when there is none.
size_t sequenceLength(const unsigned char* text, size_t size, size_t i) {
  const unsigned char lead = text[i];
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint32_t low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 with a second byte below A0 would be overlong, and ED with one above 9F would be a
    // surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Has to precede the reads below, which would otherwise run past a sequence cut off by the end.
  if (i + length > size) return 0;
  if (text[i + 1] < low || text[i + 1] > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (text[i + k] < 0x80 || text[i + k] > 0xBF) return 0;
  return length;
}

bool isUtf8(const unsigned char* text, size_t size) {
  for (size_t i = 0; i < size;) {
    const size_t length = sequenceLength(text, size, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string nameAsUtf8(const char* name) {
  if (!name) return std::string();
  const auto* text = reinterpret_cast<const unsigned char*>(name);
  const size_t size = std::strlen(name);
  if (isUtf8(text, size)) return std::string(name, size);
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // The top two bits go into the first byte and the low six into the second: F6 gives C3 B6.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace oxTranslatorCATIA5
