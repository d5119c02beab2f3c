/*
 * Collects fonts, colours and body text separately and joins them in build, so a font or colour
 * may be added after body text that refers to it. A font or colour is referred to by its position
 * in the order of the calls.
 */
#include "tests/support/rtf_text_writer.h"

#include <cstdio>

namespace cv5test {

RtfTextWriter& RtfTextWriter::font(const std::string& name)
{
    fonts_.push_back(name);
    return *this;
}

RtfTextWriter& RtfTextWriter::colour(int red, int green, int blue)
{
    colours_.push_back({red, green, blue});
    return *this;
}

RtfTextWriter& RtfTextWriter::control(const std::string& word)
{
    // The space ends the control word, so letters or digits written next are not read as part of
    // it.
    body_ += "\\" + word + " ";
    return *this;
}

RtfTextWriter& RtfTextWriter::text(const std::string& characters)
{
    for (char c : characters) {
        if (c == '{' || c == '}' || c == '\\')
            body_.push_back('\\');
        body_.push_back(c);
    }
    return *this;
}

RtfTextWriter& RtfTextWriter::raw(const std::string& bytes)
{
    body_ += bytes;
    return *this;
}

RtfTextWriter& RtfTextWriter::hexByte(unsigned char byte)
{
    // Room for the backslash, the quote, two hex digits and the terminator: 0xE9 gives \'e9.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\'%02x", byte);
    body_ += escape;
    return *this;
}

std::string RtfTextWriter::build() const
{
    std::string rtf = "{\\rtf1\\ansi";
    if (!fonts_.empty()) {
        rtf += "{\\fonttbl";
        for (size_t k = 0; k < fonts_.size(); ++k)
            rtf += "{\\f" + std::to_string(k) + " " + fonts_[k] + ";}";
        rtf += "}";
    }
    if (!colours_.empty()) {
        // The first semicolon closes an empty entry 0, so the first colour added is number 1.
        rtf += "{\\colortbl;";
        for (const auto& [red, green, blue] : colours_)
            rtf += "\\red" + std::to_string(red) + "\\green" + std::to_string(green) + "\\blue" +
                   std::to_string(blue) + ";";
        rtf += "}";
    }
    return rtf + body_ + "}";
}

}  // namespace cv5test
