/*
 * Converts RTF to a string of byte pairs in one pass and gathers the final character format on the
 * way. RtfReader::parse dispatches on the next byte: braces save and restore state, a backslash
 * hands over to parseKeyword, and text goes to printChar, which drops it, maps it to a symbol or
 * passes it on. Control words are looked up in the symbol table and change the reader's state
 * through translateKeyword. The free functions at the end call parse first, then finishStyle,
 * since font and colour numbers are resolved against the finished tables, and takePairs last,
 * since it moves the output away.
 */
#include "reader/annotations/rtf_reader.h"

#include <array>
#include <iterator>
#include <cstdint>
#include <limits>
#include <vector>

#include "reader/annotations/rtf_control_words.h"

namespace {

// Longer words are no control words the reader knows.
constexpr size_t kLongestKeyword = 32;
// A font name keeps at most this many characters.
constexpr size_t kLongestFontName = 99;
// Characters between a font entry's opening brace and its name ("\f0 ").
constexpr int kFontEntryHead = 3;

struct SymbolSequence {
    uint8_t second;
    uint8_t third;
    char printed;
};
// UTF-8 tolerancing symbols and their characters in the symbol font, by first byte.
constexpr SymbolSequence kSymbolsAfterE2[] = {
    {0x89, 0xA4, static_cast<char>(0xF3)}, {0x89, 0xA5, static_cast<char>(0xF2)},
    {0x8A, 0xA5, 'Q'}, {0x8C, 0x80, 'D'}, {0x92, 0xBA, 'E'}, {0x92, 0xBB, 'F'},
    {0x93, 0x81, 'L'}, {0x93, 0x82, 'M'}, {0x93, 0x85, 'P'}, {0x93, 0x88, 'S'},
    {0x93, 0x89, 'T'}, {0x93, 0x8A, 'U'},
};
constexpr SymbolSequence kSymbolsAfterEF[] = {
    {0x81, 0x95, 'K'}, {0x81, 0x96, 'B'},
};

// Skip drops printed characters, but braces and control words are still processed, so that the end
// of the group is found.
enum class Destination { Normal, Skip };
// Binary takes bytes without looking for braces or backslashes; Hex waits for the two digits of
// one byte.
enum class Input { Normal, Binary, Hex };

struct ParagraphState {
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t firstIndent = 0;
};
struct SectionState {
    int32_t columns = 0;
    uint8_t sectionBreak = 0;
    int32_t pageNumberX = 0;
    int32_t pageNumberY = 0;
    uint8_t pageNumberFormat = 0;
};
struct DocumentState {
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
    int32_t firstPageNumber = 0;
    uint8_t facingPages = 0;
    uint8_t landscape = 0;
};

// What a group saves and its closing brace restores. The character format and
// the font and colour indices are not among it: their changes outlive the group.
struct SavedState {
    ParagraphState paragraph;
    SectionState section;
    DocumentState document;
    Destination destination;
    Input input;
};

// Parameters are summed in 64 bits and limited here: 3000000000 becomes 2147483647.
int32_t clampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int hexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One conversion: a state machine over the text's bytes with a group stack,
// the control-word parser and the property actions.
class RtfReader {
public:
    // Two output bytes per input byte is the upper limit, so the pairs never outgrow this
    // reservation. Only a view is kept: the text must outlive the reader.
    explicit RtfReader(std::string_view text) : text_(text) { pairs_.reserve(2 * text.size()); }

    // Meant for one run per reader, as it does not reset the fields left by an earlier one.
    int parse();
    // The character format at the end, with the font and colour of its indices.
    CC5TextStyle finishStyle();
    std::string takePairs() { return std::move(pairs_); }

private:
    static constexpr int kEnd = -1;

    // The cast to unsigned keeps byte 0xFF at 255, distinct from kEnd, which is -1.
    int next() { return position_ < text_.size() ? static_cast<uint8_t>(text_[position_++]) : kEnd; }
    int peek(size_t ahead = 0) const
    {
        return position_ + ahead < text_.size() ? static_cast<uint8_t>(text_[position_ + ahead]) : kEnd;
    }
    // Valid only after a next() that returned a byte, because kEnd does not advance the position.
    void putBack() { --position_; }

    int parseKeyword();
    int collectFontTable();
    void collectColour(const std::string& keyword, int32_t parameter);
    int translateKeyword(const std::string& keyword, int32_t parameter, bool hasParameter);
    void applyProperty(int property, int32_t value);
    void printChar(int c);
    bool printSymbol(int c);
    void pushState();
    int popState();

    std::string_view text_;
    size_t position_ = 0;

    int depth_ = 0;
    Destination destination_ = Destination::Normal;
    Input input_ = Input::Normal;
    // Set by "\*" for the control word that follows: if that word is unknown, the rest of the
    // group is skipped.
    bool skipUnknown_ = false;
    int32_t binaryCount_ = 0;
    int hexValue_ = 0;
    int hexDigits_ = 0;
    std::vector<SavedState> saved_;
    ParagraphState paragraph_;
    SectionState section_;
    DocumentState document_;

    CC5TextStyle style_;
    int32_t fontIndex_ = 0;
    int32_t colourIndex_ = 0;
    // Entries are kept in order of appearance; the font number written in an entry is not stored.
    std::vector<std::string> fonts_;
    std::vector<std::array<int32_t, 3>> colours_;
    // Holds red and green until blue completes the entry.
    std::optional<std::array<int32_t, 3>> currentColour_;

    std::string pairs_;
};

int RtfReader::parse()
{
    // The width ratio starts at 100 percent.
    style_.widthRatio = 100.0;
    for (int c = next(); c != kEnd; c = next()) {
        if (depth_ < 0)
            return kRtfStackUnderflow;
        // Tested ahead of the switch, because braces, backslashes and line breaks inside binary
        // data are plain bytes.
        if (input_ == Input::Binary) {
            printChar(c);
            continue;
        }
        int error = kRtfOk;
        switch (c) {
        // Raw line breaks are only layout of the source; a printed one comes from a control word
        // such as "\par".
        case '\n':
        case '\r':
            break;
        case '{':
            pushState();
            break;
        case '}':
            error = popState();
            break;
        case '\\':
            error = parseKeyword();
            break;
        default:
            if (input_ == Input::Normal) {
                printChar(c);
                break;
            }
            {
                const int digit = hexDigit(c);
                if (digit < 0)
                    return kRtfInvalidHex;
                // For "\'e9" the digits give 14 and then 14 * 16 + 9 = 233.
                hexValue_ = hexValue_ * 16 + digit;
                if (++hexDigits_ == 2) {
                    // A group that closes later may bring the hexadecimal state
                    // back: it starts a byte of its own.
                    const int byte = hexValue_;
                    hexValue_ = 0;
                    hexDigits_ = 0;
                    input_ = Input::Normal;
                    printChar(byte);
                }
            }
            break;
        }
        if (error != kRtfOk)
            return error;
    }
    if (depth_ < 0)
        return kRtfStackUnderflow;
    return depth_ > 0 ? kRtfUnmatchedBrace : kRtfOk;
}

void RtfReader::pushState()
{
    saved_.push_back({paragraph_, section_, document_, destination_, input_});
    ++depth_;
    // The new group starts with normal input even if its brace came in the middle of a hexadecimal
    // byte; the closing brace brings the saved input state back.
    input_ = Input::Normal;
}

int RtfReader::popState()
{
    if (saved_.empty())
        return kRtfStackUnderflow;
    // A reference into the stack: everything must be copied out before pop_back destroys the
    // entry.
    const SavedState& state = saved_.back();
    paragraph_ = state.paragraph;
    section_ = state.section;
    document_ = state.document;
    destination_ = state.destination;
    input_ = state.input;
    saved_.pop_back();
    --depth_;
    return kRtfOk;
}

int RtfReader::parseKeyword()
{
    int c = next();
    if (c == kEnd)
        return kRtfEndOfFile;
    // A backslash with a non-letter is a complete word without a parameter, as in "\{", "\*" or
    // "\'". What follows it stays unread, even a space.
    if (!isLetter(c))
        return translateKeyword(std::string(1, static_cast<char>(c)), 0, false);
    std::string keyword;
    for (; isLetter(c); c = next())
        keyword.push_back(static_cast<char>(c));
    bool negative = false;
    if (c == '-') {
        negative = true;
        c = next();
        if (c == kEnd)
            return kRtfEndOfFile;
    }
    bool hasParameter = false;
    // 64 bits leave room for the last step past the limit, which reaches at most 2147483647 * 10 +
    // 9.
    int64_t digits = 0;
    for (; c >= '0' && c <= '9'; c = next()) {
        hasParameter = true;
        // Past the int32 range the value stays clamped; the digits are still read.
        if (digits <= std::numeric_limits<int32_t>::max())
            digits = digits * 10 + (c - '0');
    }
    const int32_t parameter = clampToInt32(negative ? -digits : digits);
    // The character after the word, normally the brace that opens the first entry, is already
    // consumed, and collectFontTable counts on that.
    if (keyword == "fonttbl") {
        const int error = collectFontTable();
        if (error != kRtfOk)
            return error;
    } else {
        // Collected here because translateKeyword treats these words only as destinations to skip.
        if (keyword == "red" || keyword == "green" || keyword == "blue")
            collectColour(keyword, parameter);
        // One space after a word belongs to it and is swallowed; another delimiter goes back to
        // the main loop. At the end of the text nothing was read, so nothing may be put back.
        if (c != ' ' && c != kEnd)
            putBack();
    }
    return translateKeyword(keyword, parameter, hasParameter);
}

// Reads entries such as "{\f0 Arial;}" without going through the main loop, so the font names do
// not reach the text. It starts just after an entry's opening brace and goes on while "}" is
// followed directly by "{".
int RtfReader::collectFontTable()
{
    for (;;) {
        if (next() == kEnd)
            return kRtfOk;
        // The read above took the backslash; these three pass "f0 ".
        for (int k = 0; k < kFontEntryHead; ++k)
            if (next() == kEnd)
                return kRtfEndOfFile;
        std::string name;
        // A longer name is still read to its end, so that the next entry is found, and a name cut
        // off by the end of the text is stored as far as it goes.
        for (int c = next(); c != kEnd && c != ';' && c != 0xFF; c = next())
            if (name.size() < kLongestFontName)
                name.push_back(static_cast<char>(c));
        fonts_.push_back(std::move(name));
        if (next() != '}')
            return kRtfOk;
        if (next() != '{')
            return kRtfOk;
    }
}

// An entry is stored when its blue arrives: red 255, green 128, blue 0 gives {255, 128, 0}. A blue
// without the other two leaves them at 0.
void RtfReader::collectColour(const std::string& keyword, int32_t parameter)
{
    if (!currentColour_)
        currentColour_ = std::array<int32_t, 3>{0, 0, 0};
    if (keyword == "red") {
        (*currentColour_)[0] = parameter;
    } else if (keyword == "green") {
        (*currentColour_)[1] = parameter;
    } else {
        (*currentColour_)[2] = parameter;
        colours_.push_back(*currentColour_);
        currentColour_.reset();
    }
}

int RtfReader::translateKeyword(const std::string& keyword, int32_t parameter, bool hasParameter)
{
    const CC5RtfSymbol* symbol = keyword.size() <= kLongestKeyword ? findRtfSymbol(keyword) : nullptr;
    if (!symbol) {
        // Without a preceding "\*" an unknown word is ignored by itself and the text after it is
        // treated as before.
        if (skipUnknown_)
            destination_ = Destination::Skip;
        skipUnknown_ = false;
        return kRtfOk;
    }
    skipUnknown_ = false;
    switch (symbol->kind) {
    case CC5RtfKind::Character:
        printChar(symbol->index);
        break;
    case CC5RtfKind::Destination:
        destination_ = Destination::Skip;
        break;
    case CC5RtfKind::Property:
        // "\fs3500" passes 3500, while a plain "\fs" passes the default 1 of its row.
        applyProperty(symbol->index, symbol->useDefault || !hasParameter ? symbol->defaultValue : parameter);
        break;
    case CC5RtfKind::Special:
        // Handled before the skip test: binary data in a skipped group must be counted too, or a
        // brace in it would be taken for the end of a group.
        if (symbol->index == kRtfBinaryData) {
            // Only a positive count starts binary data.
            if (hasParameter && parameter > 0) {
                input_ = Input::Binary;
                binaryCount_ = parameter;
            }
        } else if (destination_ == Destination::Skip) {
            // In a skipped group the digits after "\'" arrive as ordinary characters and printChar
            // drops them.
            break;
        } else if (symbol->index == kRtfHexByte) {
            input_ = Input::Hex;
            hexValue_ = 0;
            hexDigits_ = 0;
        } else {
            skipUnknown_ = true;
        }
        break;
    case CC5RtfKind::Ignored:
        break;
    }
    return kRtfOk;
}

void RtfReader::applyProperty(int property, int32_t value)
{
    switch (property) {
    case kRtfBold: style_.bold = value; break;
    case kRtfScoring: style_.scoring = value; break;
    case kRtfItalic: style_.italic = value; break;
    // Heights and spacings are scaled by a thousandth and the width ratio by a tenth: 3500 gives
    // 3.5, and 1000 gives 100 percent.
    case kRtfCharacterHeight: style_.characterHeight = value * 0.001; break;
    case kRtfSpacing: style_.spacing = value * 0.001; break;
    case kRtfWidthRatio: style_.widthRatio = value * 0.1; break;
    case kRtfFontIndex: fontIndex_ = value; break;
    case kRtfColourIndex: colourIndex_ = value; break;
    case kRtfJustification:
        // Only the low byte is replaced: 0x0103 with the value 2 becomes 0x0102.
        style_.justification = static_cast<int32_t>((static_cast<uint32_t>(style_.justification) & ~0xFFu) |
                                                    (static_cast<uint32_t>(value) & 0xFFu));
        break;
    case kRtfLeftIndent: paragraph_.leftIndent = value; break;
    case kRtfRightIndent: paragraph_.rightIndent = value; break;
    case kRtfFirstIndent: paragraph_.firstIndent = value; break;
    case kRtfColumns: section_.columns = value; break;
    case kRtfSectionBreak: section_.sectionBreak = static_cast<uint8_t>(value); break;
    case kRtfPageNumberX: section_.pageNumberX = value; break;
    case kRtfPageNumberY: section_.pageNumberY = value; break;
    case kRtfPageNumberFormat: section_.pageNumberFormat = static_cast<uint8_t>(value); break;
    case kRtfPaperWidth: document_.paperWidth = value; break;
    case kRtfPaperHeight: document_.paperHeight = value; break;
    case kRtfMarginLeft: document_.marginLeft = value; break;
    case kRtfMarginRight: document_.marginRight = value; break;
    case kRtfMarginTop: document_.marginTop = value; break;
    case kRtfMarginBottom: document_.marginBottom = value; break;
    case kRtfFirstPageNumber: document_.firstPageNumber = value; break;
    case kRtfFacingPages: document_.facingPages = static_cast<uint8_t>(value); break;
    case kRtfLandscape: document_.landscape = static_cast<uint8_t>(value); break;
    default: break;
    }
}

// A complete listed sequence after c is taken whole and printed as its symbol
// character; anything else is left to be printed byte by byte.
bool RtfReader::printSymbol(int c)
{
    const SymbolSequence* begin = nullptr;
    const SymbolSequence* end = nullptr;
    if (c == 0xE2) {
        begin = std::begin(kSymbolsAfterE2);
        end = std::end(kSymbolsAfterE2);
    } else if (c == 0xEF) {
        begin = std::begin(kSymbolsAfterEF);
        end = std::end(kSymbolsAfterEF);
    } else {
        return false;
    }
    const int second = peek();
    const int third = peek(1);
    // Past the end of the text peek gives -1, which equals no byte of the tables. For E2 8A A5 the
    // two bytes after E2 are consumed, and 'Q' and '1' are written.
    for (const SymbolSequence* s = begin; s != end; ++s) {
        if (s->second == second && s->third == third) {
            position_ += 2;
            pairs_.push_back(s->printed);
            pairs_.push_back('1');
            return true;
        }
    }
    return false;
}

void RtfReader::printChar(int c)
{
    // Remembered now, because the last binary byte switches input_ back before the symbol test
    // below.
    const bool binary = input_ == Input::Binary;
    // Counted before the byte can be dropped, so binary input also ends on time in skipped groups
    // and on zero bytes. With a count of 3, the third byte brings it to 0 and the next one is
    // parsed normally.
    if (binary && --binaryCount_ <= 0)
        input_ = Input::Normal;
    if (destination_ == Destination::Skip)
        return;
    // A character 0 would end the text for callers that read it as a C string.
    if (c == 0)
        return;
    // Binary data passes unchanged.
    if (!binary && printSymbol(c))
        return;
    pairs_.push_back(static_cast<char>(c));
    pairs_.push_back('0');
}

CC5TextStyle RtfReader::finishStyle()
{
    // Entries count from 1, and 0 or a number past the table falls back to the first: with three
    // colours, 2 picks the second, 0 and 4 the first. A negative index or an empty table leaves
    // the field as it was.
    const auto pick = [](auto& table, int32_t index, auto& field) {
        if (table.empty() || index < 0)
            return;
        const size_t size = table.size();
        const size_t k = static_cast<size_t>(index);
        field = table[k >= 1 && k <= size ? k - 1 : 0];
    };
    pick(fonts_, fontIndex_, style_.fontName);
    pick(colours_, colourIndex_, style_.colour);
    return style_;
}

}  // namespace

std::string rtfConvertToText(std::string_view rtf, CC5TextStyle* style, int& error)
{
    RtfReader reader(rtf);
    error = reader.parse();
    // Filled after a failed parse too, with the format reached by then.
    if (style)
        *style = reader.finishStyle();
    return reader.takePairs();
}

std::string rtfConvertToText(std::string_view rtf, CC5TextStyle* style)
{
    // The code is dropped: callers of this form cannot tell a text cut short by an error from a
    // complete one.
    int error = kRtfOk;
    return rtfConvertToText(rtf, style, error);
}

std::optional<std::string> rtfConvertToText(const char* rtf, CC5TextStyle* style)
{
    if (!rtf)
        return std::nullopt;
    return rtfConvertToText(std::string_view(rtf), style);
}
