/*
 * Holds the printf-style formatting and the UTF-16 to UTF-8 conversion behind the text classes.
 * The variadic functions, TextBase::format included, only collect their arguments and leave the
 * work to formatTextV. utf8FromUtf16 joins surrogate pairs into code points, and appendUtf8
 * encodes them as bytes.
 */
#include "host/base/ox_string.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace oxString {

std::string formatTextV(const char* format, va_list args) {
  // The first vsnprintf call, which measures the length, uses up its argument list, so it gets a
  // copy and args stays fresh for the second call.
  va_list probe;
  va_copy(probe, args);
  int needed = std::vsnprintf(nullptr, 0, format, probe);
  va_end(probe);
  // Covers a formatting error (negative) as well as an empty result. The length excludes the
  // terminating zero, hence the extra byte in the buffer.
  if (needed <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(needed) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(needed));
}

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatTextV(format, args);
  va_end(args);
  return text;
}

static void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // For example, U+20AC becomes E2 82 AC: the top 4 bits go into the lead byte, then 6 bits into
    // each following byte.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string utf8FromUtf16(std::u16string_view text) {
  constexpr uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        uint32_t low = text[++i];
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i above has
        // already consumed the low half.
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      } else {
        // The following unit is not consumed; it gets its own turn in the loop.
        appendUtf8(out, kReplacement);
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

template <class Derived>
Derived& TextBase<Derived>::format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The new text is complete before it replaces the old one, so an argument may point into this
  // object's own text.
  text_ = formatTextV(format, args);
  va_end(args);
  return static_cast<Derived&>(*this);
}

// format is defined here and not in the header, so a further Derived class that calls it needs its
// own instantiation.
template class TextBase<CString>;
template class TextBase<IString>;

}  // namespace oxString
