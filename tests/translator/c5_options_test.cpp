/*
 * Checks the catiaV5Input option set: its defaults, how arguments change it, what it prints, and
 * its registration with the process-wide option manager. Most tests build their own set and feed
 * it through parse, which also captures the output, so they do not depend on each other. The last
 * test covers a separate function that tells the root type from a file's suffix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/model/kestrel_options.h"
#include "translator/c5_options.h"
#include "translator/c5_root_type.h"
#include "tests/support/output_capture.h"

namespace {

using oxTranslatorCATIA5::catiaV5InputDefaults;
using oxTranslatorCATIA5::catiaV5InputOptions;

// Parses args into a fresh option set, returning what the set printed.
std::string parse(catiaV5InputOptions& set, const std::vector<std::string>& args) {
  // Capturing starts before the parse so that messages printed by setters are caught. An empty
  // rest proves that the set took every argument, the values included.
  cv5test::OutputCapture capture;
  std::vector<std::string> rest;
  EXPECT_FALSE(set.parse(args, rest).isError());
  EXPECT_TRUE(rest.empty());
  return capture.text();
}

TEST(CatiaV5InputOptions, DefaultsBeforeAnyArgument) {
  catiaV5InputOptions set;
  EXPECT_STREQ(set.getName().asChar(), "catiaV5Input");
  EXPECT_TRUE(set.getWantSolids());
  EXPECT_TRUE(set.getWantSheets());
  EXPECT_TRUE(set.getWantCurves());
  EXPECT_TRUE(set.getWantPoints());
  EXPECT_FALSE(set.getWantInvisible());
  EXPECT_FALSE(set.getWantInfinite());
  EXPECT_FALSE(set.getWantUnstitch());
  EXPECT_FLOAT_EQ(set.getFitTolerance(), 0.01f);
}

// Flags are compared with the exact text 1, not read as a boolean word or a number: both true and
// 01 switch the flag off.
TEST(CatiaV5InputOptions, OnlyTheArgumentOneSetsAFlag) {
  struct Case {
    const char* arg;
    bool value;
  };
  const Case cases[] = {{"1", true}, {"true", false}, {"0", false}, {"yes", false}, {"01", false}, {"", false}};
  for (const Case& c : cases) {
    catiaV5InputOptions set;
    // Starts from the opposite value, so the check passes only if the argument really wrote the
    // flag.
    set.setWantInvisible(!c.value);
    parse(set, {"-wantInvisible", c.arg});
    EXPECT_EQ(set.getWantInvisible(), c.value) << "argument '" << c.arg << "'";
  }
}

// The message shows the value as stored, not the argument as typed: -wantCurves true is reported
// as false. Options outside the four take their value silently.
TEST(CatiaV5InputOptions, FourSettersReportTheirValue) {
  struct Case {
    const char* option;
    const char* arg;
    const char* message;  // empty: the setter prints nothing
  };
  const Case cases[] = {
      {"-wantCurves", "1", "catiaV5Input -wantCurves true\n"},
      {"-wantCurves", "true", "catiaV5Input -wantCurves false\n"},
      {"-wantPoints", "0", "catiaV5Input -wantPoints false\n"},
      {"-wantInvisible", "1", "catiaV5Input -wantInvisible true\n"},
      {"-wantUnstitch", "1", "catiaV5Input -wantUnstitch true\n"},
      {"-wantSolids", "1", ""},
      {"-wantSheets", "0", ""},
      {"-wantInfinite", "1", ""},
      {"-fitTolerance", "0.05", ""},
  };
  for (const Case& c : cases) {
    catiaV5InputOptions set;
    EXPECT_EQ(parse(set, {c.option, c.arg}), c.message) << c.option << " " << c.arg;
  }
}

// Each argument is the opposite of the flag's default, so an option that had no effect would be
// noticed. Passing them together also shows that one parse handles a whole list of pairs.
TEST(CatiaV5InputOptions, EachFlagReachesItsOwnValue) {
  catiaV5InputOptions set;
  parse(set, {"-wantSolids", "0", "-wantSheets", "0", "-wantCurves", "0", "-wantPoints", "0", "-wantInvisible",
              "1", "-wantInfinite", "1", "-wantUnstitch", "1"});
  EXPECT_FALSE(set.getWantSolids());
  EXPECT_FALSE(set.getWantSheets());
  EXPECT_FALSE(set.getWantCurves());
  EXPECT_FALSE(set.getWantPoints());
  EXPECT_TRUE(set.getWantInvisible());
  EXPECT_TRUE(set.getWantInfinite());
  EXPECT_TRUE(set.getWantUnstitch());
}

TEST(CatiaV5InputOptions, FitToleranceIsReadAsANumber) {
  catiaV5InputOptions set;
  parse(set, {"-fitTolerance", "0.05"});
  EXPECT_FLOAT_EQ(set.getFitTolerance(), 0.05f);
  // The same set is used throughout, so the 0.05 read above must survive every bad value. Trailing
  // text such as mm spoils the whole argument, and infinity is refused both when spelled out and
  // when reached by overflow, as with 1e999. The parse itself still reports no error; only the
  // printed message tells.
  for (const char* bad : {"abc", "0.05mm", "", "inf", "1e999"}) {
    std::string printed = parse(set, {"-fitTolerance", bad});
    EXPECT_FLOAT_EQ(set.getFitTolerance(), 0.05f) << "'" << bad << "' keeps the value";
    EXPECT_NE(printed.find("is not a number"), std::string::npos) << bad;
  }
}

// A return of 0 means that the id was not handled.
TEST(CatiaV5InputOptions, UnknownIdChangesNothing) {
  catiaV5InputOptions set;
  EXPECT_EQ(set.handleOption(999), 0);
  EXPECT_TRUE(set.getWantCurves());
}

TEST(CatiaV5InputOptions, UsageListsEveryOptionWithItsHelp) {
  catiaV5InputOptions set;
  cv5test::OutputCapture capture;
  set.usage();
  const std::string& text = capture.text();
  // Searching backwards from position 0 can match only at the start, so this requires the text to
  // begin with the sentence.
  EXPECT_EQ(text.rfind("The catiaV5Input service is the translator for CATIA V5 (CATPart, CATProduct) files.\n", 0), 0u);
  EXPECT_NE(text.find("  -wantSolids <bool> (deprecated)\n      want the solid bodies to be imported. Default true.\n"),
            std::string::npos);
  EXPECT_NE(text.find("  -wantCurves <bool>\n      want the curves to be imported. Default true.\n"),
            std::string::npos);
  EXPECT_NE(text.find("  -fitTolerance <float> (deprecated)\n"
                      "      tolerance value for fitting geometry to BSpline. Default 0.01.\n"),
            std::string::npos);
}

// The constants in catiaV5InputDefaults and the initial values of a fresh set are kept separately
// and must agree, or the defaults would depend on whether a set is registered. Change both
// together.
TEST(CatiaV5InputOptions, WithoutARegisteredSetTheDefaultsHold) {
  auto* manager = oxModelDefn::kestrel_option_manager::getInstance();
  // The manager is shared by the whole process, so a set left by an earlier test is removed first.
  manager->unregisterOptions(oxString::CString("catiaV5Input"));
  EXPECT_EQ(manager->getOptions(oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName)), nullptr);
  catiaV5InputOptions fresh;
  EXPECT_EQ(catiaV5InputDefaults::wantSolids, fresh.getWantSolids());
  EXPECT_EQ(catiaV5InputDefaults::wantSheets, fresh.getWantSheets());
  EXPECT_EQ(catiaV5InputDefaults::wantCurves, fresh.getWantCurves());
  EXPECT_EQ(catiaV5InputDefaults::wantPoints, fresh.getWantPoints());
  EXPECT_EQ(catiaV5InputDefaults::wantInvisible, fresh.getWantInvisible());
  EXPECT_EQ(catiaV5InputDefaults::wantInfinite, fresh.getWantInfinite());
  EXPECT_EQ(catiaV5InputDefaults::wantUnstitch, fresh.getWantUnstitch());
  EXPECT_EQ(catiaV5InputDefaults::fitTolerance, fresh.getFitTolerance());

  manager->registerOptions(std::make_unique<catiaV5InputOptions>());
  // The manager took over the set, so this pointer is only borrowed and must not be used after the
  // unregister below, which leaves the manager without a set for later tests.
  auto* registered = dynamic_cast<catiaV5InputOptions*>(manager->getOptions(oxString::CString("catiaV5Input")));
  ASSERT_NE(registered, nullptr);
  manager->unregisterOptions(oxString::CString("catiaV5Input"));
}

// The suffix must end the path: a folder named folder.CATPart does not count, nor does a name with
// further bytes after CATPart. Letter case is ignored, and other suffixes or none give unknown.
TEST(RootType, ToldBySuffixInAnyLetterCase) {
  struct Case {
    const char* path;
    const char* type;
  };
  const Case cases[] = {
      {"/a/arm.CATPart", "CATIA V5 Part"},     {"arm.catpart", "CATIA V5 Part"},
      {"ARM.CATPART", "CATIA V5 Part"},        {"asm.CATProduct", "CATIA V5 Product"},
      {"asm.catPRODUCT", "CATIA V5 Product"},  {"x.igs", "unknown"},
      {"x.cgr", "unknown"},                    {"noext", "unknown"},
      {"folder.CATPart/file", "unknown"},      {"x.CATPart\xc3\xa4", "unknown"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(oxTranslatorCATIA5::rootTypeFromSuffix(oxOS::Filename(c.path)).asChar(), c.type) << c.path;
}

}  // namespace
