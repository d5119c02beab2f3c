#pragma once

#include <array>
#include <string>
#include <vector>

// Writer of annotation rich texts for tests: the document group with its font
// and colour tables, then the body of control words and escaped text.
namespace cv5test {

class RtfTextWriter {
public:
    RtfTextWriter& font(const std::string& name);  // entry \fN of the font table
    RtfTextWriter& colour(int red, int green, int blue);
    RtfTextWriter& control(const std::string& word);  // "b", "fs24": a backslash, the word and a space
    RtfTextWriter& text(const std::string& characters);  // braces and backslashes escaped
    RtfTextWriter& raw(const std::string& bytes);         // as they are
    RtfTextWriter& hexByte(unsigned char byte);           // \'hh

    // "{\rtf1\ansi", the tables when there are entries, the body and "}".
    std::string build() const;

private:
    std::vector<std::string> fonts_;
    std::vector<std::array<int, 3>> colours_;
    std::string body_;
};

}  // namespace cv5test
