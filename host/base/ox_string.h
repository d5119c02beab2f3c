#pragma once
// Text of the base library. IString is user-visible text (names, paths) kept
// as UTF-8; CString is plain byte text (type names, option names, formats).
// Both share one implementation of their common operations.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#define OX_PRINTF_LIKE(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

namespace oxString {

// printf into a std::string.
std::string formatText(const char* format, ...) OX_PRINTF_LIKE(1, 2);
std::string formatTextV(const char* format, va_list args);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

template <class Derived>
class TextBase {
 public:
  TextBase() = default;
  TextBase(const char* text) : text_(text ? text : "") {}
  TextBase(std::string text) : text_(std::move(text)) {}

  const std::string& str() const { return text_; }
  bool isEmpty() const { return text_.empty(); }
  size_t length() const { return text_.size(); }
  bool isAscii() const {
    for (unsigned char c : text_)
      if (c >= 0x80) return false;
    return true;
  }

  // Replaces the text by the printf-style formatted arguments.
  Derived& format(const char* format, ...) OX_PRINTF_LIKE(2, 3);

  // Lower-cases the ASCII letters; other characters stay as they are.
  Derived& toLowerCase() {
    for (char& c : text_)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<Derived&>(*this);
  }

  // Byte-wise equality; with ignoreCase ASCII letters compare without case.
  bool equal(const Derived& other, bool ignoreCase = false) const {
    if (!ignoreCase) return text_ == other.text_;
    if (text_.size() != other.text_.size()) return false;
    for (size_t i = 0; i < text_.size(); ++i)
      if (lowerAscii(text_[i]) != lowerAscii(other.text_[i])) return false;
    return true;
  }

  // Byte position of the first occurrence of part at or after from, or -1.
  int64_t find(const Derived& part, size_t from = 0) const {
    size_t at = text_.find(part.text_, from);
    return at == std::string::npos ? -1 : static_cast<int64_t>(at);
  }

  friend bool operator==(const Derived& a, const Derived& b) { return a.text_ == b.text_; }
  friend bool operator!=(const Derived& a, const Derived& b) { return a.text_ != b.text_; }
  friend bool operator<(const Derived& a, const Derived& b) { return a.text_ < b.text_; }

 protected:
  static char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

  std::string text_;
};

class CString : public TextBase<CString> {
 public:
  using TextBase::TextBase;
  const char* asChar() const { return text_.c_str(); }
};

class IString : public TextBase<IString> {
 public:
  using TextBase::TextBase;
  IString(std::u16string_view wide) : TextBase(utf8FromUtf16(wide)) {}
  IString(const char16_t* wide) : TextBase(wide ? utf8FromUtf16(wide) : std::string()) {}
  explicit IString(const CString& text) : TextBase(text.str()) {}

  // The text as the multibyte (UTF-8) string that the file system takes.
  const std::string& asMultibyte() const { return text_; }
};

}  // namespace oxString
