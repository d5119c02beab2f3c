/*
 * Checks the string class: construction, editing, comparison and search, number conversion,
 * checked access and stream input. Bad input is absorbed rather than reported by exceptions: null
 * texts count as empty or are ignored, and positions and lengths are cut to the text. Out-of-range
 * character access prints a message on standard output, which the tests capture and compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "reader/util/cut_string.h"

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

TEST(CUtStringConstruction, NeverHoldsANullText)
{
    EXPECT_STREQ(CUtString().text(), "");
    // The cast selects the text constructor, since a bare nullptr does not say which overload is
    // meant.
    CUtString fromNull(static_cast<const char*>(nullptr));
    EXPECT_STREQ(fromNull.text(), "");
    EXPECT_EQ(fromNull.length(), 0u);
    EXPECT_TRUE(fromNull.isEmpty());
    EXPECT_EQ(CUtString('x', 3), "xxx");
    EXPECT_EQ(CUtString('x', 0), "");
    EXPECT_EQ(CUtString('x', -2), "");
    EXPECT_EQ(CUtString('q'), "q");
    // Adding 3 moves the pointer past "%s." so the format is just "%d".
    EXPECT_EQ(CUtString("%s.%d" + 3, 12), "12");
    EXPECT_EQ(CUtString("%.2f", 1.5), "1.50");
    // Formatted construction keeps at most 199 characters.
    EXPECT_EQ(CUtString("%300d", 1).length(), 199u);
}

TEST(CUtStringEditing, ReplaceInsertRemoveCutToTheText)
{
    struct Case {
        size_t position;
        size_t length;
        const char* text;
        const char* expected;
    };
    // A position past the end appends, so 10 acts as 3, and an excessive length stops at the end.
    // Null text makes the call a plain removal, while length 0 makes it an insertion.
    const Case cases[] = {
        {10, 2, "x", "abcx"},  {1, 50, "Z", "aZ"},  {0, 1, nullptr, "bc"},
        {3, 0, "d", "abcd"},   {1, 0, "--", "a--bc"}, {1, 1, "", "ac"},
    };
    for (const Case& c : cases) {
        CUtString s("abc");
        s.replace(c.position, c.length, c.text);
        EXPECT_EQ(s, c.expected) << c.position << "," << c.length;
    }
    CUtString s("path/to/file");
    // The last slash is at 7, so the seven characters before it remain.
    s.removeFrom(s.findLastChar('/'));
    EXPECT_EQ(s, "path/to");
    s.removeFrom(100);
    EXPECT_EQ(s, "path/to");
    // The string is inserted into itself, so the source must survive the change of its own target.
    s.insertString(0, s);
    EXPECT_EQ(s, "path/topath/to");
    s.remove(4, 100);
    EXPECT_EQ(s, "path");
}

TEST(CUtStringEditing, AssignAppendAndCase)
{
    CUtString s("keep");
    // Assigning null keeps the old text instead of emptying it, and appending null adds nothing.
    s.assign(nullptr);
    EXPECT_EQ(s, "keep");
    s.append(nullptr).append("-").appendRepeated('!', 2).appendRepeated('?', 0);
    s += CUtString("End");
    EXPECT_EQ(s, "keep-!!End");
    s.toUpper();
    EXPECT_EQ(s, "KEEP-!!END");
    s.toLower();
    EXPECT_EQ(s, "keep-!!end");
    EXPECT_EQ("a" + CUtString("b") + "c", "abc");
    EXPECT_TRUE(CUtString("\xE9t\xE9").isAscii() == false);
    EXPECT_TRUE(CUtString("").isAscii());
}

TEST(CUtStringQueries, CompareAndSearchByMode)
{
    const CUtString abc("ABC");
    // Mode 1 respects case. Compare and find ignore it with mode 2, and contains does so with mode
    // 0. Null sorts before any text here, hence the result 1.
    EXPECT_EQ(abc.compare("abc", 2), 0);
    EXPECT_EQ(abc.compare("abc", 1), -1);
    EXPECT_EQ(CUtString("b").compare("a", 1), 1);
    EXPECT_EQ(abc.compare(nullptr, 1), 1);
    EXPECT_TRUE(abc.contains("bc", 0));
    EXPECT_FALSE(abc.contains("bc", 1));
    EXPECT_FALSE(abc.contains(nullptr, 1));

    const CUtString lower("abc");
    EXPECT_EQ(lower.find("B", 0, 2), 1);
    // The second argument is where the search starts: 3 is the end of the text and 2 is already
    // past the only match.
    EXPECT_EQ(lower.find("b", 3, 1), -1);
    EXPECT_EQ(lower.find("b", 2, 1), -1);
    EXPECT_EQ(lower.find(nullptr, 0, 1), -1);
    EXPECT_EQ(CUtString("abab").find("ab", 1, 1), 2);
    EXPECT_EQ(lower.findChar('c'), 2);
    EXPECT_EQ(lower.findChar('z'), -1);
    EXPECT_EQ(CUtString("a.b.c").findLastChar('.'), 3);

    EXPECT_TRUE(CUtString("a") < CUtString("b"));
    EXPECT_TRUE("b" > CUtString("a"));
    EXPECT_TRUE(CUtString("a") <= "a");
    EXPECT_TRUE(CUtString("a") != "A");
}

TEST(CUtStringQueries, NumberConversionsTellWhetherAllWasConsumed)
{
    int64_t n = -1;
    // The result says whether the whole text was a number, but the leading part is stored even on
    // false: "12x" gives 12. With no digits at all the output keeps its old value.
    EXPECT_FALSE(CUtString("12x").toLong(n));
    EXPECT_EQ(n, 12);
    n = -1;
    EXPECT_FALSE(CUtString("").toLong(n));
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(CUtString("-42").toLong(n));
    EXPECT_EQ(n, -42);
    double d = 0;
    EXPECT_TRUE(CUtString("2.5e1").toDouble(d));
    EXPECT_EQ(d, 25.0);
    EXPECT_FALSE(CUtString("1.5mm").toDouble(d));
    EXPECT_EQ(d, 1.5);
}

TEST(CUtStringQueries, AfterSeparators)
{
    // The result starts after the first run of separators, so both spaces are skipped. The
    // argument is a set of characters whose order does not matter, and a text without any of them
    // gives an empty result.
    EXPECT_EQ(CUtString("name  rest").afterSeparators(" "), "rest");
    EXPECT_EQ(CUtString("name").afterSeparators(" "), "");
    EXPECT_EQ(CUtString("").afterSeparators(" "), "");
    EXPECT_EQ(CUtString("a=;b").afterSeparators(";="), "b");
}

TEST(CUtStringAccess, OutOfRangePrintsItsMessageAndStaysInside)
{
    CUtString s("ab");
    // The const reference selects the read-only overloads, which print messages of their own.
    const CUtString& cs = s;
    EXPECT_EQ(s[1], 'b');
    s(0) = 'X';
    EXPECT_EQ(s, "Xb");
    struct Case {
        std::function<void()> access;
        const char* message;
    };
    // The messages must match to the letter, spelling and newline included. The writes of 'z' must
    // not reach the text, which is checked after the loop.
    const Case cases[] = {
        {[&] { s[2] = 'z'; }, "Out of range in CUtString::operator[]\n"},
        {[&] { s(5) = 'z'; }, "Out of range in CUtString::operator()\n"},
        {[&] { EXPECT_EQ(cs[2], '\0'); }, "Out of range in CUtString::operator[] const\n"},
        {[&] { EXPECT_EQ(cs(9), '\0'); }, "Out of range in CUtString::operator() const\n"},
        {[&] { EXPECT_EQ(cs(2, 1), ""); }, "Out of range in CUtString::operater()(size_t, size_t)\n"},
    };
    for (const Case& c : cases) {
        CaptureStdout();
        c.access();
        EXPECT_EQ(GetCapturedStdout(), c.message);
    }
    EXPECT_EQ(s, "Xb");
    // With two arguments the call is a substring by start and length. The length 10 is cut to what
    // is left, whereas a start equal to the text length counts as out of range.
    EXPECT_EQ(cs(1, 10), "b");
    EXPECT_EQ(cs(0, 1), "X");
}

TEST(CUtStringStreams, ReadWordsAndLines)
{
    std::istringstream in("first second\nthird line\n");
    CUtString word;
    in >> word;
    EXPECT_EQ(word, "first");
    CUtString line;
    // Extracting a word leaves the space behind it in the stream, so the rest of the line begins
    // with that space.
    getline(in, line);
    EXPECT_EQ(line, " second");
    getline(in, line, ' ');
    EXPECT_EQ(line, "third");
    std::ostringstream out;
    out << CUtString("shown");
    EXPECT_EQ(out.str(), "shown");

    // A single call stores at most 1999 characters of a line, even if the line is longer.
    std::istringstream longLine(std::string(3000, 'w'));
    getline(longLine, line);
    EXPECT_EQ(line.length(), 1999u);
}

}  // namespace
