/*
 * Checks the command line parser: registered options reach a handler together with their argument,
 * and other words are left in a rest list. The fixture registers three options and its parse()
 * records what the handler saw, so a test compares seen_ and rest_ afterwards. Both lists grow
 * with further calls on the same fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/ox_os_getopt.h"
#include "tests/support/output_capture.h"

namespace {

using oxString::CString;
using oxString::IString;

class GetOptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second text is the argument type. "none" makes an option that takes no argument, while
    // the other two types make the parser take the following word.
    flag_ = opt_.addOption(CString("flag"), CString("bool"));
    value_ = opt_.addOption(CString("value"), CString("float"));
    bare_ = opt_.addOption(CString("bare"), CString("none"));
  }

  // Parses args, recording "id=arg" per option handled.
  oxUtil::Error parse(const std::vector<std::string>& args) {
    return opt_.parse(
        args,
        [this](int32_t id) {
          // The argument has to be read inside the handler, because the parser drops it once the
          // option is done.
          seen_.push_back(std::to_string(id) + "=" + opt_.getOptionArg(0).asMultibyte());
          return 0;
        },
        rest_);
  }

  oxOS::GetOpt opt_;
  int32_t flag_, value_, bare_;
  std::vector<std::string> seen_, rest_;
};

TEST_F(GetOptTest, OptionsGoToTheHandlerOthersStayInOrder) {
  // One or two dashes name the same option. The unregistered -other is not an error: it stays in
  // the rest, and so does the x behind it.
  EXPECT_FALSE(parse({"in.CATPart", "-flag", "1", "--value", "0.5", "-bare", "-other", "x"}).isError());
  std::vector<std::string> expected_seen = {std::to_string(flag_) + "=1", std::to_string(value_) + "=0.5",
                                            std::to_string(bare_) + "="};
  EXPECT_EQ(seen_, expected_seen);
  EXPECT_EQ(rest_, (std::vector<std::string>{"in.CATPart", "-other", "x"}));
  EXPECT_TRUE(opt_.getOptionArg(0).isEmpty()) << "arguments belong to the option being handled only";
}

TEST_F(GetOptTest, MissingArgumentIsAnError) {
  oxUtil::Error error = parse({"-flag", "1", "-value"});
  EXPECT_TRUE(error.isError());
  EXPECT_NE(error.getMessage().find("-value"), std::string::npos);
  // Options are handled as they are met, so -flag has already taken effect when the missing
  // argument of -value is found.
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(GetOptTest, ArgumentMayLookLikeAnOption) {
  EXPECT_FALSE(parse({"-value", "-1"}).isError());
  EXPECT_EQ(seen_, (std::vector<std::string>{std::to_string(value_) + "=-1"}));
}

// A second registration returns the first id, and an unknown name gives -1.
TEST_F(GetOptTest, RegisteringANameTwiceKeepsOneOption) {
  EXPECT_EQ(opt_.addOption(CString("flag"), CString("bool")), flag_);
  EXPECT_EQ(opt_.findOption("nothing"), -1);
}

TEST_F(GetOptTest, UsageListsTypeDeprecationAndHelp) {
  opt_.markOptionDeprecated(value_);
  opt_.addOptionUsage(flag_, IString(u"a flag."));
  // The capture must exist before usage() writes. Options are listed in the order of registration,
  // and the type "none" is not printed.
  cv5test::OutputCapture capture;
  opt_.usage(oxOS::AppOutput::getInstance()->getStream());
  EXPECT_EQ(capture.text(),
            "  -flag <bool>\n"
            "      a flag.\n"
            "  -value <float> (deprecated)\n"
            "  -bare\n");
}

}  // namespace
