/*
 * Runs rich text through the converter and compares the text, the symbol flags and the style that
 * come out. The converter returns characters and flags interleaved in one string, which
 * splitSymbolText separates again before the comparison. The large table of samples is run
 * forwards and then backwards with broken input in between, so that state left over from an
 * earlier text would show. Error codes and the splitting itself have their own tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "reader/annotations/rtf_reader.h"
#include "reader/annotations/symbol_text.h"
#include "tests/support/rtf_text_writer.h"

namespace {

using Colour = std::array<int32_t, 3>;

// The format of a text without control words.
CC5TextStyle plain(const std::function<void(CC5TextStyle&)>& change = nullptr)
{
    CC5TextStyle style;
    // A text without control words has the full width ratio of 100; the remaining fields keep the
    // values a new style starts with.
    style.widthRatio = 100.0;
    if (change)
        change(style);
    return style;
}

// Compares field by field, so a failure names the field. Heights, spacings and ratios are computed
// by scaling and are compared with a small tolerance.
void expectStyle(const CC5TextStyle& actual, const CC5TextStyle& expected)
{
    EXPECT_EQ(actual.bold, expected.bold);
    EXPECT_EQ(actual.scoring, expected.scoring);
    EXPECT_EQ(actual.italic, expected.italic);
    EXPECT_EQ(actual.fontName, expected.fontName);
    EXPECT_DOUBLE_EQ(actual.characterHeight, expected.characterHeight);
    EXPECT_EQ(actual.colour, expected.colour);
    EXPECT_DOUBLE_EQ(actual.widthRatio, expected.widthRatio);
    EXPECT_DOUBLE_EQ(actual.spacing, expected.spacing);
    EXPECT_EQ(actual.justification, expected.justification);
}

struct Sample {
    const char* what;
    std::string rtf;
    std::string text;
    std::string flags;  // empty: every flag '0'
    CC5TextStyle style = plain();
};

// The numbers in the table are not the ones used to select a font. \f1 means the first entry,
// Arial, although the table calls it f0, and \f2 means Symbol.
const std::string kFonts = "{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}";
// The table opens with an empty entry, which is not counted: \cf1 gives the red colour that
// follows it.
const std::string kColours = "{\\colortbl;\\red255\\green0\\blue0;\\red1\\green2\\blue3;}";

std::vector<Sample> samples()
{
    // One row is worth tracing, the escape left open by a group. The 4 read before the brace is
    // given up, \'41 inside the group gives A, and after the group closes the pending escape takes
    // the two fresh digits 42 and gives B.
    return {
        {"characters", "{\\rtf1 a\\par b\\tab c\\{\\}\\\\\\ldblquote d\\rdblquote}", "a\nb\tc{}\\\"d\""},
        {"line ends are dropped, a backslash before one is a paragraph", "A\r\nB\\\nC\\\rD", "AB\nC\nD"},
        {"a space ends a control word and is consumed", "\\par  x\\tab", "\n x\t"},
        {"hexadecimal bytes", "\\'e9\\'4A", "\xE9J"},
        {"a bad hexadecimal digit ends the text", "ab\\'4gcd", "ab"},
        {"an escape left open by a group takes two digits once the group closes", "\\'4{\\'41}42", "AB"},
        {"bold outlives its group", "{\\b x}y", "xy", "", plain([](CC5TextStyle& s) { s.bold = 1; })},
        {"bold 0", "\\b\\b0 x", "x"},
        {"italic and underline", "\\i\\ul x", "x", "", plain([](CC5TextStyle& s) { s.italic = s.scoring = 1; })},
        {"height, spacing and width ratio", "\\fs24\\expnd-20\\charscalex80 x", "x", "", plain([](CC5TextStyle& s) {
             // Height and spacing are scaled by 0.001, so 24 becomes 0.024 and -20 becomes -0.02.
             // The width ratio is scaled by 0.1, so 80 becomes 8, although the value without a
             // control word is 100.
             s.characterHeight = 0.024;
             s.spacing = -0.02;
             s.widthRatio = 8.0;
         })},
        {"centred", "\\qc x", "x", "", plain([](CC5TextStyle& s) { s.justification = 2; })},
        {"right, whatever the parameter", "\\qj\\qr7 x", "x", "", plain([](CC5TextStyle& s) { s.justification = 1; })},
        {"left", "\\qr\\ql x", "x"},
        {"font 1 is the first entry", kFonts + "\\f1 x", "x", "", plain([](CC5TextStyle& s) { s.fontName = "Arial"; })},
        {"font 2 is the second entry", kFonts + "\\f2 x", "x", "",
         plain([](CC5TextStyle& s) { s.fontName = "Symbol"; })},
        {"font 0 and fonts past the table are the first entry", kFonts + "\\f9 x", "x", "",
         plain([](CC5TextStyle& s) { s.fontName = "Arial"; })},
        {"a negative font index gives no font", kFonts + "\\f-1 x", "x"},
        {"no font table, no font", "\\f1 x", "x"},
        {"colour 1 of the table", kColours + "\\cf1 x", "x", "",
         plain([](CC5TextStyle& s) { s.colour = Colour{255, 0, 0}; })},
        {"colour 2 of the table", kColours + "\\cf2 x", "x", "",
         plain([](CC5TextStyle& s) { s.colour = Colour{1, 2, 3}; })},
        {"colour 0 is the first entry", kColours + "x", "x", "",
         plain([](CC5TextStyle& s) { s.colour = Colour{255, 0, 0}; })},
        {"no colour table, no colour", "\\cf1 x", "x"},
        {"a negative colour index gives no colour", kColours + "\\cf-2 x", "x"},
        {"an unknown word marked by * skips its group", "{\\*\\unknown hidden}shown", "shown"},
        {"an unknown word alone does not", "{\\unknown visible}", "visible"},
        {"a known word marked by * is obeyed", "{\\*\\b x}", "x", "", plain([](CC5TextStyle& s) { s.bold = 1; })},
        {"destinations are skipped", "{\\info{\\title T}}a{\\header H}b{\\pict 0123}c{\\stylesheet s}", "abc"},
        {"binary data passes unchanged", "\\bin3 {\\}x", "{\\}x"},
        {"binary data is not mapped to symbols", "\\bin3 \xE2\x8C\x80", "\xE2\x8C\x80"},
        {"binary data of 0 bytes, or no count, is none", "\\bin0 {a}\\bin {b}\\bin-2 {c}", "abc"},
        {"an unknown word with a parameter", "\\u8804?", "?"},
        {"symbols", "\xE2\x89\xA4\xE2\x89\xA5\xE2\x8A\xA5\xE2\x8C\x80\xE2\x92\xBA\xE2\x92\xBB\xE2\x93\x81"
                    "\xE2\x93\x82\xE2\x93\x85\xE2\x93\x88\xE2\x93\x89\xE2\x93\x8A\xEF\x81\x95\xEF\x81\x96",
         "\xF3\xF2QDEFLMPSTUKB", "11111111111111"},
        {"a symbol among text", "a\xE2\x8C\x80" "b", "aDb", "010"},
        {"an unlisted second byte prints every byte", "\xE2\x89\xA0", "\xE2\x89\xA0"},
        {"an unlisted third byte prints every byte", "\xE2\x8C\x81", "\xE2\x8C\x81"},
        {"a sequence cut by the end", "x\xEF\x81", "x\xEF\x81"},
        {"an escaped lead byte leaves the next escape alone", "\\'e2\\'41", "\xE2" "A"},
        {"a brace left open keeps the text", "{{a}", "a"},
        {"a closing brace too many ends the text", "a}b", "a"},
        {"semicolons stay", "A;B", "A;B"},
        {"a character 0 is dropped", "\\'00x", "x"},
        {"a word too long to be known", "\\" + std::string(40, 'b') + " x", "x"},
        {"parameters past the int32 range are clamped", "\\b99999999999999 x\\fs-99999999999999", "x", "",
         plain([](CC5TextStyle& s) {
             // The bold field keeps the parameter itself rather than 0 or 1, so the clamped number
             // shows up in it. The height is clamped first and scaled afterwards.
             s.bold = INT_MAX;
             s.characterHeight = INT_MIN * 0.001;
         })},
        {"a backslash at the end", "a\\", "a"},
        {"the empty text", "", ""},
        {"a whole annotation text",
         cv5test::RtfTextWriter()
             .font("Arial")
             .font("Symbol")
             .colour(0, 128, 255)
             .control("f2")
             .control("cf1")
             .control("fs35")
             .raw("\xE2\x8C\x80")
             .text("10 {A}")
             .hexByte(0xB1)
             .build(),
         "D10 {A}\xB1", "10000000", plain([](CC5TextStyle& s) {
             // The symbol's three bytes become one character, so the text has eight: D, the six of
             // "10 {A}" and the byte B1. Only the first carries flag '1'.
             s.fontName = "Symbol";
             s.colour = Colour{0, 128, 255};
             s.characterHeight = 0.035;
         })},
    };
}

void expectSample(const Sample& sample)
{
    SCOPED_TRACE(sample.what);
    CC5TextStyle style;
    style.bold = -7;  // the caller's record is overwritten whole
    // The result holds a flag after every character, as in "a0D1b0", so it has to be split before
    // it can be compared with the expected text.
    const std::string pairs = rtfConvertToText(std::string_view(sample.rtf), &style);
    std::string flags;
    EXPECT_EQ(splitSymbolText(pairs, &flags), sample.text);
    // An empty flags entry in the table stands for a '0' per byte of the text, which also checks
    // that text and flags have equal length.
    EXPECT_EQ(flags, sample.flags.empty() ? std::string(sample.text.size(), '0') : sample.flags);
    expectStyle(style, sample.style);
}

TEST(RtfReader, SamplesGiveTheirTextFlagsAndStyle)
{
    const std::vector<Sample> rows = samples();
    for (const Sample& sample : rows)
        expectSample(sample);
    // Backwards, with a broken text before each row: nothing carries over.
    const char* const broken[] = {"{\\*\\x", "\\'4g", "{{{", "}}}\\b\\fs99{\\fonttbl{\\f0 Courier;}"};
    // Cycles through the four broken texts. They stop inside a skipped group, inside an escape,
    // with open groups, and after too many closing braces.
    size_t k = 0;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        CC5TextStyle discarded;
        rtfConvertToText(std::string_view(broken[k++ % std::size(broken)]), &discarded);
        expectSample(*row);
    }
}

TEST(RtfReader, NullAndErrorCodes)
{
    // The cast selects the overload for C strings, where null gives no value. An empty text is
    // different: it converts to an empty string.
    EXPECT_EQ(rtfConvertToText(static_cast<const char*>(nullptr)), std::nullopt);
    EXPECT_EQ(rtfConvertToText("A"), std::optional<std::string>("A0"));
    // The code depends on where the input stops. An end in the middle of a control word gives
    // kRtfEndOfFile even with groups still open, while an end between words with an open group
    // gives kRtfUnmatchedBrace.
    const struct {
        const char* rtf;
        int error;
    } cases[] = {
        {"{a}", kRtfOk}, {"a}", kRtfStackUnderflow}, {"{a", kRtfUnmatchedBrace},
        {"\\'zz", kRtfInvalidHex}, {"\\", kRtfEndOfFile}, {"\\b-", kRtfEndOfFile},
        {"{\\fonttbl{\\f", kRtfEndOfFile}, {"{\\fonttbl{", kRtfUnmatchedBrace},
    };
    for (const auto& c : cases) {
        int error = -1;
        rtfConvertToText(std::string_view(c.rtf), nullptr, error);
        EXPECT_EQ(error, c.error) << c.rtf;
    }
}

// In a string of odd length the last character is kept and has no flag, so "A0B" gives two
// characters but one flag. Old contents of the flags are replaced even when the input is empty,
// and the text does not depend on whether flags are asked for.
TEST(SymbolText, PairsSplitIntoTextAndFlags)
{
    const struct {
        std::string pairs;
        std::string text;
        std::string flags;
    } cases[] = {
        {"A0B1", "AB", "01"},
        {"A0B", "AB", "0"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string flags = "old";
        EXPECT_EQ(splitSymbolText(c.pairs, &flags), c.text) << c.pairs;
        EXPECT_EQ(flags, c.flags) << c.pairs;
        EXPECT_EQ(splitSymbolText(c.pairs), c.text) << c.pairs;
    }
}

}  // namespace
