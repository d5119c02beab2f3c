/*
 * Holds the table that says what an RTF control word does, and looks its rows up by keyword.
 * makeTable builds the rows, partly through small helpers that fill in the kind; rtfSymbolTable
 * keeps the one table, and findRtfSymbol searches it through a hash map whose values point into
 * it. A row has no behaviour of its own: its kind tells the reader which action to take, and its
 * index selects the field, special or character.
 */
#include "reader/annotations/rtf_control_words.h"

#include <unordered_map>

namespace {

using Kind = CC5RtfKind;

// With useDefault the number written in the text is ignored, so "qc7" still sets 2. Without it the
// value only stands in for a missing number: "b" sets 1 and "b0" sets 0.
CC5RtfSymbol property(const char* keyword, int32_t value, bool useDefault, int index)
{
    return {keyword, value, useDefault, Kind::Property, index};
}

CC5RtfSymbol character(const char* keyword, int printed)
{
    return {keyword, 0, false, Kind::Character, printed};
}

CC5RtfSymbol destination(const char* keyword)
{
    return {keyword, 0, false, Kind::Destination, 0};
}

std::vector<CC5RtfSymbol> makeTable()
{
    // Rows such as "{" and "\n" serve a backslash followed by a non-letter, which the reader looks
    // up as a one-character keyword.
    std::vector<CC5RtfSymbol> table = {
        property("b", 1, false, kRtfBold),
        property("ul", 1, false, kRtfScoring),
        property("i", 1, false, kRtfItalic),
        property("fs", 1, false, kRtfCharacterHeight),
        property("expnd", 1, false, kRtfSpacing),
        property("charscalex", 1, false, kRtfWidthRatio),
        property("f", 1, false, kRtfFontIndex),
        property("cf", 1, false, kRtfColourIndex),
        property("ql", 0, true, kRtfJustification),
        property("qr", 1, true, kRtfJustification),
        property("qc", 2, true, kRtfJustification),
        property("qj", 3, true, kRtfJustification),
        property("li", 0, false, kRtfLeftIndent),
        property("ri", 0, false, kRtfRightIndent),
        property("fi", 0, false, kRtfFirstIndent),
        property("cols", 1, false, kRtfColumns),
        property("sbknone", 0, true, kRtfSectionBreak),
        property("sbkcol", 1, true, kRtfSectionBreak),
        property("sbkeven", 2, true, kRtfSectionBreak),
        property("sbkodd", 3, true, kRtfSectionBreak),
        property("sbkpage", 4, true, kRtfSectionBreak),
        property("pgnx", 0, false, kRtfPageNumberX),
        property("pgny", 0, false, kRtfPageNumberY),
        property("pgndec", 0, true, kRtfPageNumberFormat),
        property("pgnucrm", 1, true, kRtfPageNumberFormat),
        property("pgnlcrm", 2, true, kRtfPageNumberFormat),
        property("pgnucltr", 3, true, kRtfPageNumberFormat),
        property("pgnlcltr", 4, true, kRtfPageNumberFormat),
        property("paperw", 12240, false, kRtfPaperWidth),
        property("paperh", 15480, false, kRtfPaperHeight),
        property("margl", 1800, false, kRtfMarginLeft),
        property("margr", 1800, false, kRtfMarginRight),
        property("margt", 1440, false, kRtfMarginTop),
        property("margb", 1440, false, kRtfMarginBottom),
        property("pgnstart", 1, true, kRtfFirstPageNumber),
        property("facingp", 1, true, kRtfFacingPages),
        property("landscape", 1, true, kRtfLandscape),

        character("par", 10),
        character("\n", 10),
        character("\r", 10),
        character("tab", 9),
        character("ldblquote", 34),
        character("rdblquote", 34),
        character("{", '{'),
        character("}", '}'),
        character("\\", '\\'),

        {"bin", 0, false, Kind::Special, kRtfBinaryData},
        {"*", 0, false, Kind::Special, kRtfSkipUnknown},
        {"'", 0, false, Kind::Special, kRtfHexByte},

        {"fonttbl", 0, false, Kind::Ignored, 0},
    };
    // The colour words are destinations too, so they stop output for the rest of their group; the
    // reader takes their numbers before it looks up the row.
    for (const char* keyword :
         {"author", "buptim", "colortbl", "comment", "creatim", "doccomm", "footer", "footerf", "footerl",
          "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "header", "headerf", "headerl", "headerr", "info",
          "keywords", "operator", "pict", "printim", "private1", "revtim", "rxe", "stylesheet", "subject", "tc",
          "title", "txe", "xe", "red", "green", "blue"})
        table.push_back(destination(keyword));
    return table;
}

}  // namespace

const std::vector<CC5RtfSymbol>& rtfSymbolTable()
{
    // Built on the first call and not changed afterwards, which keeps pointers to its rows valid.
    static const std::vector<CC5RtfSymbol> table = makeTable();
    return table;
}

const CC5RtfSymbol* findRtfSymbol(const std::string& keyword)
{
    static const std::unordered_map<std::string, const CC5RtfSymbol*> byKeyword = [] {
        std::unordered_map<std::string, const CC5RtfSymbol*> map;
        // This call builds the table before the map points into it. If a keyword occurred twice,
        // emplace would keep its first row.
        for (const CC5RtfSymbol& symbol : rtfSymbolTable())
            map.emplace(symbol.keyword, &symbol);
        return map;
    }();
    const auto found = byKeyword.find(keyword);
    return found == byKeyword.end() ? nullptr : found->second;
}
