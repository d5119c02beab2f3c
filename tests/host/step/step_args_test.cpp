/*
 * Pins down the text that strings, reals and argument lists take in a STEP file. The string and
 * real tests run tables of values through the free functions; the last test chains calls on one
 * builder and compares the joined text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "host/step/step_args.h"
#include "host/step/step_write_error.h"

namespace {

TEST(StepString, EscapesQuotesBackslashesAndNonAscii) {
  struct Case {
    std::string utf8;
    std::string step;
  };
  const Case cases[] = {
      {"Part1", "'Part1'"},
      {"", "''"},
      {"it's", "'it''s'"},
      {"C:\\dir", "'C:\\\\dir'"},
      {"B\xc3\xa4ume", "'B\\X2\\00E4\\X0\\ume'"},
      {"\xc3\xa4\xc3\xb6", "'\\X2\\00E400F6\\X0\\'"},  // one run for neighbouring characters
      {"\xf0\x9f\x98\x80", "'\\X4\\0001F600\\X0\\'"},
      {"a\nb", "'a\\X2\\000A\\X0\\b'"},
      {"\xff", "'\\X2\\FFFD\\X0\\'"},              // not UTF-8
      {"\xc3", "'\\X2\\FFFD\\X0\\'"},              // cut sequence
  };
  for (const Case& c : cases) EXPECT_EQ(cv5step::stepString(c.utf8), c.step) << c.utf8;
  // An overlong encoding is no character: nothing of it comes through as '/'.
  EXPECT_EQ(cv5step::stepString("\xc0\xaf").find('/'), std::string::npos);
}

TEST(StepReal, AlwaysHasADecimalPointAndReadsBackExactly) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.0, "0."},     {1.0, "1."},       {-2.0, "-2."},      {0.001, "0.001"},
                        {1e-7, "1.E-07"}, {0.5, "0.5"},     {1e20, "1.E+20"},   {1.5e-300, "1.5E-300"}};
  for (const Case& c : cases) EXPECT_EQ(cv5step::stepReal(c.value), c.text);
  for (double v : {0.1, 1.0 / 3.0, 210.0 / 255.0, 3.14159265358979, -123456.789e10}) {
    // The doubles are compared exactly, so the text needs enough digits: a third cut to 0.333333
    // would fail.
    std::string text = cv5step::stepReal(v);
    EXPECT_NE(text.find('.'), std::string::npos) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
}

TEST(StepReal, NonFiniteValuesCannotBeWritten) {
  EXPECT_THROW(cv5step::stepReal(std::numeric_limits<double>::quiet_NaN()), cv5step::StepWriteError);
  EXPECT_THROW(cv5step::stepReal(std::numeric_limits<double>::infinity()), cv5step::StepWriteError);
}

TEST(StepArgs, ValuesAreCommaSeparatedInOrder) {
  cv5step::StepArgs args;
  // An empty list has to appear as (), or the arguments after it would move up one place.
  args.text("a").ref(3).refs({4, 5}).refs({}).real(2).integer(-7).enumeration("BOTH").boolean(false).unset().derived();
  EXPECT_EQ(args.str(), "'a',#3,(#4,#5),(),2.,-7,.BOTH.,.F.,$,*");
  EXPECT_EQ(cv5step::StepArgs().reals({1, 0.5}).str(), "(1.,0.5)");
}

}  // namespace
