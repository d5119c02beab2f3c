/*
 * Formats values as the text of a STEP file: strings in quotes with escapes, reals with enough
 * digits to read back exactly, and lists in parentheses. stepString decodes UTF-8 one code point
 * at a time through nextCodePoint. The list methods of StepArgs build their text and pass it to
 * raw, which joins arguments with commas and returns the object for chaining.
 */
#include "host/step/step_args.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/step/step_write_error.h"

namespace cv5step {

namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes give U+FFFD.
uint32_t nextCodePoint(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = (lead >= 0xF0 && lead < 0xF5) ? 3 : (lead >= 0xE0) ? 2 : (lead >= 0xC2 && lead < 0xE0) ? 1 : -1;
  if (extra < 0 || lead >= 0xF5) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte: for C3 A9, extra is 1, C3 & 1F is 3, and 3
  // << 6 | 29 (hex) gives U+00E9.
  uint32_t code = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A bad following byte is left unread and starts the next sequence, so C3 41 gives U+FFFD and
    // then A.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (byte(i++) & 0x3F);
  }
  static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
  return code;
}

}  // namespace

std::string stepString(const std::string& utf8) {
  std::string out = "'";
  std::string wide;  // pending \X2\ hex of the current run of non-ASCII characters
  const auto flushWide = [&]() {
    if (!wide.empty()) out += "\\X2\\" + wide + "\\X0\\";
    wide.clear();
  };
  for (size_t i = 0; i < utf8.size();) {
    uint32_t code = nextCodePoint(utf8, i);
    if (code >= 0x20 && code < 0x7F) {
      flushWide();
      if (code == '\'') out += "''";
      else if (code == '\\') out += "\\\\";
      else out += static_cast<char>(code);
    } else if (code > 0xFFFF) {
      flushWide();
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
      out += std::string("\\X4\\") + hex + "\\X0\\";
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
      wide += hex;
    }
  }
  flushWide();
  return out + "'";
}

std::string stepReal(double value) {
  if (!std::isfinite(value)) throw StepWriteError("a real value is not finite");
  // to_chars writes what printf's %.*G writes (lower-case exponent), many
  // times faster: every coordinate of a file passes here.
  char buffer[40];
  char* end = buffer;
  // Seventeen digits identify any finite double; fewer are tried first, so that 0.1 stays 0.1
  // while 1/3 takes 16.
  for (int precision = 15; precision <= 17; ++precision) {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision).ptr;
    double back = 0;
    std::from_chars(buffer, end, back);
    if (back == value) break;
  }
  std::string text(buffer, end);
  for (char& c : text)
    if (c == 'e') c = 'E';
  size_t exponent = text.find('E');
  std::string mantissa = text.substr(0, exponent);
  // A STEP real must have a decimal point, ahead of any exponent: 5 becomes 5. and 1e+20 becomes
  // 1.E+20 here.
  if (mantissa.find('.') == std::string::npos) mantissa += '.';
  return exponent == std::string::npos ? mantissa : mantissa + text.substr(exponent);
}

StepArgs& StepArgs::refs(const std::vector<int64_t>& instances) {
  std::string list = "(";
  for (size_t i = 0; i < instances.size(); ++i) list += (i ? ",#" : "#") + std::to_string(instances[i]);
  return raw(list + ")");
}

StepArgs& StepArgs::reals(const std::vector<double>& values) {
  std::string list = "(";
  for (size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + stepReal(values[i]);
  return raw(list + ")");
}

StepArgs& StepArgs::integers(const std::vector<int64_t>& values) {
  std::string list = "(";
  for (size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + std::to_string(values[i]);
  return raw(list + ")");
}

StepArgs& StepArgs::raw(const std::string& value) {
  // The flag, not the text, tells whether an argument came before, so even an empty value keeps
  // its place between commas.
  if (!empty_) text_ += ',';
  text_ += value;
  empty_ = false;
  return *this;
}

}  // namespace cv5step
