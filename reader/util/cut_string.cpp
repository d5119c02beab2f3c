/*
 * Implements the text class on top of std::string, which does the storage and growth. Null
 * pointers are caught here before they reach the standard library, where they would be undefined.
 * Insertions and removals of a range go through replace, and the comparison operators share one
 * strcmp helper. Much of the code passes text on as a C string, so there a zero byte ends it.
 */
#include "reader/util/cut_string.h"

#include "reader/util/range_messages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

constexpr size_t kMaxFormatted = 199;
constexpr size_t kMaxStreamRead = 1999;

std::string lowered(const char* text)
{
    std::string s(text);
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // from 0x80 on have where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// strcmp promises only the sign of its result, so compare uses this to give exactly -1, 0 or 1.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

CUtString::CUtString(const char* text)
    : text_(text ? text : "")
{
}

CUtString::CUtString(char character)
    : text_(1, character)
{
}

// A negative count converted to size_t would ask for a huge string, hence the test before the
// cast.
CUtString::CUtString(char character, int count)
    : text_(count > 0 ? static_cast<size_t>(count) : 0, character)
{
}

// The format must consume exactly one int, as "%d" does. snprintf cuts the output to the buffer
// and terminates it.
CUtString::CUtString(const char* format, int value)
{
    char buffer[kMaxFormatted + 1];
    std::snprintf(buffer, sizeof buffer, format ? format : "", value);
    text_ = buffer;
}

// The format must take a double: "%.2f" with 1.5 gives "1.50".
CUtString::CUtString(const char* format, double value)
{
    char buffer[kMaxFormatted + 1];
    std::snprintf(buffer, sizeof buffer, format ? format : "", value);
    text_ = buffer;
}

CUtString& CUtString::assign(const char* text)
{
    if (text)
        text_ = text;
    return *this;
}

CUtString& CUtString::assignString(const CUtString& other)
{
    text_ = other.text_;
    return *this;
}

CUtString& CUtString::append(const char* text)
{
    if (text)
        text_ += text;
    return *this;
}

CUtString& CUtString::operator+=(const CUtString& other)
{
    text_ += other.text_;
    return *this;
}

// A count below 1 leaves the string unchanged.
CUtString& CUtString::appendRepeated(char character, int count)
{
    if (count > 0)
        text_.append(static_cast<size_t>(count), character);
    return *this;
}

CUtString& CUtString::replace(size_t position, size_t length, const char* text)
{
    const char* replacement = text ? text : "";
    // This case must come first: it keeps the subtraction below from wrapping around. For
    // "abcdef", position 2 and length 10, the length becomes min(10, 4) = 4, so "ab" stays and the
    // new text follows.
    if (position >= text_.size()) {
        text_ += replacement;
        return *this;
    }
    text_.replace(position, std::min(length, text_.size() - position), replacement);
    return *this;
}

CUtString& CUtString::replaceString(size_t position, size_t length, const CUtString& other)
{
    // A copy, so that a string may replace part of itself.
    const std::string replacement = other.text_;
    return replace(position, length, replacement.c_str());
}

CUtString& CUtString::insertString(size_t position, const CUtString& other)
{
    // Length 0 replaces nothing, so the text is only put in; at or beyond the end it is appended.
    return replaceString(position, 0, other);
}

CUtString& CUtString::removeFrom(size_t position)
{
    // std::string::erase throws for a position past the end; such a call does nothing here.
    if (position < text_.size())
        text_.erase(position);
    return *this;
}

CUtString& CUtString::toLower()
{
    for (char& c : text_)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CUtString& CUtString::toUpper()
{
    for (char& c : text_)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

// The empty string counts as ASCII.
bool CUtString::isAscii() const
{
    for (char c : text_)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

int CUtString::findChar(char character) const
{
    const size_t at = text_.find(character);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CUtString::findLastChar(char character) const
{
    const size_t at = text_.rfind(character);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Case is ignored by comparing lowered copies, so neither text is changed.
int CUtString::compare(const char* text, int mode) const
{
    if (!text)
        return 1;
    if (mode == kCaseSensitive)
        return sign(std::strcmp(text_.c_str(), text));
    return sign(std::strcmp(lowered(text_.c_str()).c_str(), lowered(text).c_str()));
}

// The empty text is found in any string, the empty one included.
bool CUtString::contains(const char* text, int mode) const
{
    return text && find(text, 0, mode) >= 0;
}

int CUtString::find(const char* text, size_t from, int mode) const
{
    if (!text)
        return -1;
    // An empty string still holds the empty text at its start.
    if (from >= text_.size() && !(from == 0 && *text == '\0'))
        return -1;
    // Lowering works byte by byte and keeps the length, so an index found in the lowered copy is
    // valid in the original.
    const size_t at = mode == kCaseSensitive ? text_.find(text, from)
                                             : lowered(text_.c_str()).find(lowered(text), from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool CUtString::toLong(int64_t& value) const
{
    if (text_.empty())
        return false;
    char* end = nullptr;
    // strtoll skips leading white space but not trailing: " 12" succeeds, while "12 " and "12a"
    // store 12 and return false. A number beyond the range is stored as the nearest limit and
    // still counts as consumed.
    value = std::strtoll(text_.c_str(), &end, 10);
    return *end == '\0';
}

bool CUtString::toDouble(double& value) const
{
    if (text_.empty())
        return false;
    char* end = nullptr;
    // strtod also takes exponents, "inf" and "nan", and expects the decimal point of the current C
    // locale.
    value = std::strtod(text_.c_str(), &end);
    return *end == '\0';
}

// With the set ";", the text "a;;b;c" gives "b;c": the whole first run is skipped, later
// separators stay. A null set matches nothing and so gives the empty string.
CUtString CUtString::afterSeparators(const char* set) const
{
    const char* separators = set ? set : "";
    const char* s = text_.c_str();
    size_t at = std::strcspn(s, separators);
    if (s[at] == '\0')
        return CUtString();
    at += std::strspn(s + at, separators);
    return CUtString(s + at);
}

// The reference is valid until the string changes. For a bad index it refers to a shared element
// that is reset at each such call, so a write to it never reaches the text.
char& CUtString::operator[](size_t i)
{
    if (i >= text_.size()) {
        reportOutOfRange("Out of range in CUtString::operator[]");
        return outOfRangeElement<char>();
    }
    return text_[i];
}

char& CUtString::operator()(size_t i)
{
    if (i >= text_.size()) {
        reportOutOfRange("Out of range in CUtString::operator()");
        return outOfRangeElement<char>();
    }
    return text_[i];
}

char CUtString::operator[](size_t i) const
{
    if (i >= text_.size()) {
        reportOutOfRange("Out of range in CUtString::operator[] const");
        return '\0';
    }
    return text_[i];
}

char CUtString::operator()(size_t i) const
{
    if (i >= text_.size()) {
        reportOutOfRange("Out of range in CUtString::operator() const");
        return '\0';
    }
    return text_[i];
}

CUtString CUtString::operator()(size_t position, size_t length) const
{
    // A position equal to the length is already out of range, even for length 0.
    if (position >= text_.size()) {
        reportOutOfRange("Out of range in CUtString::operater()(size_t, size_t)");
        return CUtString();
    }
    return CUtString(text_.substr(position, length).c_str());
}

CUtString operator+(const CUtString& a, const CUtString& b)
{
    CUtString sum(a);
    sum += b;
    return sum;
}

CUtString operator+(const CUtString& a, const char* b)
{
    CUtString sum(a);
    sum += b;
    return sum;
}

// A null left operand becomes "" in the constructor, and a null right operand is ignored by
// append, so neither fails.
CUtString operator+(const char* a, const CUtString& b)
{
    CUtString sum(a);
    sum += b;
    return sum;
}

namespace {

// Null counts as "" here, so a null pointer equals an empty string, unlike in compare, where a
// null text gives 1.
int byteOrderOf(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b ? b : "");
}

}  // namespace

// The operators test the sign of one byte-wise comparison, so they are case-sensitive and agree
// with each other.
bool operator==(const CUtString& a, const CUtString& b) { return byteOrderOf(a.text(), b.text()) == 0; }
bool operator==(const CUtString& a, const char* b) { return byteOrderOf(a.text(), b) == 0; }
bool operator==(const char* a, const CUtString& b) { return byteOrderOf(a, b.text()) == 0; }
bool operator!=(const CUtString& a, const CUtString& b) { return byteOrderOf(a.text(), b.text()) != 0; }
bool operator!=(const CUtString& a, const char* b) { return byteOrderOf(a.text(), b) != 0; }
bool operator!=(const char* a, const CUtString& b) { return byteOrderOf(a, b.text()) != 0; }
bool operator<(const CUtString& a, const CUtString& b) { return byteOrderOf(a.text(), b.text()) < 0; }
bool operator<(const CUtString& a, const char* b) { return byteOrderOf(a.text(), b) < 0; }
bool operator<(const char* a, const CUtString& b) { return byteOrderOf(a, b.text()) < 0; }
bool operator>(const CUtString& a, const CUtString& b) { return byteOrderOf(a.text(), b.text()) > 0; }
bool operator>(const CUtString& a, const char* b) { return byteOrderOf(a.text(), b) > 0; }
bool operator>(const char* a, const CUtString& b) { return byteOrderOf(a, b.text()) > 0; }
bool operator<=(const CUtString& a, const CUtString& b) { return byteOrderOf(a.text(), b.text()) <= 0; }
bool operator<=(const CUtString& a, const char* b) { return byteOrderOf(a.text(), b) <= 0; }
bool operator<=(const char* a, const CUtString& b) { return byteOrderOf(a, b.text()) <= 0; }
bool operator>=(const CUtString& a, const CUtString& b) { return byteOrderOf(a.text(), b.text()) >= 0; }
bool operator>=(const CUtString& a, const char* b) { return byteOrderOf(a.text(), b) >= 0; }
bool operator>=(const char* a, const CUtString& b) { return byteOrderOf(a, b.text()) >= 0; }

std::ostream& operator<<(std::ostream& stream, const CUtString& text)
{
    return stream << text.text();
}

std::istream& operator>>(std::istream& stream, CUtString& word)
{
    std::string read;
    // Leading white space is skipped and the word ends at the next. When nothing can be read, the
    // target keeps its old text.
    if (stream >> read) {
        if (read.size() > kMaxStreamRead)
            read.resize(kMaxStreamRead);
        word.assign(read.c_str());
    }
    return stream;
}

std::istream& getline(std::istream& stream, CUtString& line, char delimiter)
{
    std::string read;
    if (std::getline(stream, read, delimiter)) {
        // The whole line has already left the stream, so the excess is dropped, not kept for the
        // next read: of 2500 characters, 1999 are stored and 501 are lost. An empty line does
        // replace the old text.
        if (read.size() > kMaxStreamRead)
            read.resize(kMaxStreamRead);
        line.assign(read.c_str());
    }
    return stream;
}
