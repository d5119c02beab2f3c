#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

// The reading library's owned text: never null, "" when empty. Names and paths
// of products, links and byte buffers are kept in it.
class CUtString {
public:
    // Comparison mode 1 is byte-wise; any other mode ignores case.
    static constexpr int kCaseSensitive = 1;
    static constexpr int kIgnoreCase = 2;

    CUtString() = default;
    CUtString(const char* text);  // a null text gives ""
    explicit CUtString(char character);
    CUtString(char character, int count);  // a count below 1 gives ""
    // One number formatted printf-style, cut at 199 characters.
    CUtString(const char* format, int value);
    CUtString(const char* format, double value);
    CUtString(const CUtString&) = default;
    CUtString(CUtString&&) noexcept = default;
    CUtString& operator=(const CUtString&) = default;
    CUtString& operator=(CUtString&&) noexcept = default;
    ~CUtString() = default;

    CUtString& assign(const char* text);  // a null text leaves the string unchanged
    CUtString& assignString(const CUtString& other);
    CUtString copy() const { return *this; }

    CUtString& append(const char* text);  // a null text is ignored
    CUtString& operator+=(const char* text) { return append(text); }
    CUtString& operator+=(const CUtString& other);
    CUtString& appendRepeated(char character, int count);

    // Replaces [position, position + length) by the text (null removes the range).
    // A position at or beyond the end appends; a length past the end is cut.
    CUtString& replace(size_t position, size_t length, const char* text);
    CUtString& replaceString(size_t position, size_t length, const CUtString& other);
    CUtString& insert(size_t position, const char* text) { return replace(position, 0, text); }
    CUtString& insertString(size_t position, const CUtString& other);
    CUtString& remove(size_t position, size_t length) { return replace(position, length, nullptr); }
    CUtString& removeFrom(size_t position);
    CUtString& toLower();
    CUtString& toUpper();

    const char* text() const { return text_.c_str(); }
    size_t length() const { return text_.size(); }
    bool isEmpty() const { return text_.empty(); }
    bool isAscii() const;
    int findChar(char character) const;
    int findLastChar(char character) const;

    int compare(const char* text, int mode) const;  // -1, 0, 1; a null text gives 1
    int compareString(const CUtString& other, int mode) const { return compare(other.text(), mode); }
    bool contains(const char* text, int mode) const;  // a null text gives false
    bool containsString(const CUtString& other, int mode) const { return contains(other.text(), mode); }
    // The first occurrence at or after from; -1 when absent, for a null text, or
    // when from is at or beyond the end.
    int find(const char* text, size_t from, int mode) const;
    int findString(const CUtString& other, size_t from, int mode) const { return find(other.text(), from, mode); }

    // Base-10 conversions: false for the empty text (nothing stored); otherwise the
    // value is stored and the result says whether every character was consumed.
    bool toLong(int64_t& value) const;
    bool toDouble(double& value) const;

    // The rest of the text after the first run of characters of the set; empty
    // when none of them occurs.
    CUtString afterSeparators(const char* set) const;

    // Element access. An index at or beyond the length prints the operation's
    // message and gives a character outside the text (0 when read).
    char& operator[](size_t i);
    char& operator()(size_t i);
    char operator[](size_t i) const;
    char operator()(size_t i) const;
    // The substring from the position, its length cut to the end.
    CUtString operator()(size_t position, size_t length) const;

private:
    std::string text_;
};

CUtString operator+(const CUtString& a, const CUtString& b);
CUtString operator+(const CUtString& a, const char* b);
CUtString operator+(const char* a, const CUtString& b);

bool operator==(const CUtString& a, const CUtString& b);
bool operator==(const CUtString& a, const char* b);
bool operator==(const char* a, const CUtString& b);
bool operator!=(const CUtString& a, const CUtString& b);
bool operator!=(const CUtString& a, const char* b);
bool operator!=(const char* a, const CUtString& b);
bool operator<(const CUtString& a, const CUtString& b);
bool operator<(const CUtString& a, const char* b);
bool operator<(const char* a, const CUtString& b);
bool operator>(const CUtString& a, const CUtString& b);
bool operator>(const CUtString& a, const char* b);
bool operator>(const char* a, const CUtString& b);
bool operator<=(const CUtString& a, const CUtString& b);
bool operator<=(const CUtString& a, const char* b);
bool operator<=(const char* a, const CUtString& b);
bool operator>=(const CUtString& a, const CUtString& b);
bool operator>=(const CUtString& a, const char* b);
bool operator>=(const char* a, const CUtString& b);

// Stream reads keep at most 1999 characters.
std::ostream& operator<<(std::ostream& stream, const CUtString& text);
std::istream& operator>>(std::istream& stream, CUtString& word);
std::istream& getline(std::istream& stream, CUtString& line, char delimiter = '\n');
