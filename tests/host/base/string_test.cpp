/*
 * Checks text conversion from UTF-16 to UTF-8, and the formatting, comparison and search shared by
 * the string classes.
 */
#include <gtest/gtest.h>

#include "host/base/ox_string.h"

namespace {

using oxString::CString;
using oxString::IString;

TEST(IString, WideTextBecomesUtf8) {
  struct Case {
    // A lone surrogate cannot be written as an escape in a literal, so those cases build the
    // string from a code unit. Each one becomes the three bytes of U+FFFD, and the text after it
    // is kept.
    std::u16string wide;
    std::string utf8;
  };
  const Case cases[] = {
      {u"Part1", "Part1"},
      {u"B\u00e4ume", "B\xc3\xa4ume"},
      {u"\u20ac", "\xe2\x82\xac"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
      {std::u16string(1, char16_t(0xD800)) + u"x", "\xef\xbf\xbdx"},  // lone high surrogate
      {std::u16string(1, char16_t(0xDC00)), "\xef\xbf\xbd"},          // lone low surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(IString(c.wide).asMultibyte(), c.utf8);
}

TEST(IString, AsciiTestLooksAtEveryByte) {
  EXPECT_TRUE(IString("arm.CATPart").isAscii());
  EXPECT_TRUE(IString("").isAscii());
  EXPECT_FALSE(IString(u"Gr\u00fcn").isAscii());
}

TEST(TextBase, FormatEqualFindAndLowerCase) {
  CString c;
  c.format("C5_%d_%d_%d", 0, 1, 255);
  EXPECT_STREQ(c.asChar(), "C5_0_1_255");
  IString name("CATPart");
  // The second argument makes the comparison ignore case. It still compares whole texts, so the
  // shorter "catpar" differs.
  EXPECT_TRUE(name.equal(IString("catpart"), true));
  EXPECT_FALSE(name.equal(IString("catpart")));
  EXPECT_FALSE(name.equal(IString("catpar"), true));
  EXPECT_EQ(IString("ab GSMPlane.1").find(IString("GSMPlane")), 3);
  EXPECT_EQ(IString("abc").find(IString("x")), -1);
  IString mixed(u"\u00c4BC");
  mixed.toLowerCase();
  // The literal is split because a hex escape takes in all hex digits that follow, and b and c are
  // such digits.
  EXPECT_EQ(mixed.asMultibyte(), "\xc3\x84" "bc");  // only ASCII letters change
}

TEST(TextBase, FormatHandlesLongText) {
  // The result is 5000 characters plus the exclamation mark, so formatting must not cut the text
  // at a fixed buffer size.
  std::string long_text(5000, 'x');
  CString c;
  c.format("%s!", long_text.c_str());
  EXPECT_EQ(c.length(), 5001u);
}

}  // namespace
