/*
 * Exercises the shared option manager, which keeps option sets by name and gives each command-line
 * option to the set that declared it. SampleOptions records the arguments it is handed, so a test
 * can see which set received what. The manager outlives the single test, so the fixture removes
 * the names "first" and "second" after each one; a set registered under another name would stay
 * for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/model/kestrel_options.h"
#include "tests/support/output_capture.h"

namespace {

using oxModelDefn::kestrel_option_manager;
using oxModelDefn::kestrel_options;
using oxString::CString;

// An option set with one numeric option, recording what it was given.
class SampleOptions : public kestrel_options {
 public:
  explicit SampleOptions(const char* name, const char* option = "count") : kestrel_options(CString(name)) {
    // The id from addOption is kept so that handleOption can recognise this option. The word "int"
    // is what usage prints between the angle brackets.
    id_ = getOpt().addOption(CString(option), CString("int"));
  }
  int handleOption(int32_t id) override {
    if (id == id_) values.push_back(getOpt().getOptionArg(0).asMultibyte());
    return 0;
  }
  std::vector<std::string> values;

 private:
  int32_t id_;
};

class OptionManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // This runs after every test, also when a name was never registered, so removing an absent set
    // has to be harmless.
    manager()->unregisterOptions(CString("first"));
    manager()->unregisterOptions(CString("second"));
  }
  static kestrel_option_manager* manager() { return kestrel_option_manager::getInstance(); }
};

TEST_F(OptionManagerTest, SetsAreFoundByName) {
  EXPECT_EQ(manager()->getOptions(CString("first")), nullptr);
  manager()->registerOptions(std::make_unique<SampleOptions>("first"));
  kestrel_options* found = manager()->getOptions(CString("first"));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->getName().asChar(), "first");
  EXPECT_EQ(manager()->getOptions(CString("First")), nullptr);

  manager()->registerOptions(std::make_unique<SampleOptions>("first"));
  // The size counts every set in the manager, so it is 1 only if nothing else in the test program
  // is registered.
  EXPECT_EQ(manager()->getAllOptions().size(), 1u) << "a set of the same name replaces the old one";
  manager()->unregisterOptions(CString("first"));
  EXPECT_EQ(manager()->getOptions(CString("first")), nullptr);
}

TEST_F(OptionManagerTest, EverySetTakesItsOwnOptions) {
  manager()->registerOptions(std::make_unique<SampleOptions>("first", "a"));
  manager()->registerOptions(std::make_unique<SampleOptions>("second", "b"));
  std::vector<std::string> rest;
  // Each known option takes the argument after it. What no set declares, here the file name and
  // "-c" with its "3", goes to rest in the order given and is no error.
  EXPECT_FALSE(manager()->parse({"-b", "2", "in.CATPart", "-a", "1", "-c", "3"}, rest).isError());
  EXPECT_EQ(static_cast<SampleOptions*>(manager()->getOptions(CString("first")))->values,
            std::vector<std::string>{"1"});
  EXPECT_EQ(static_cast<SampleOptions*>(manager()->getOptions(CString("second")))->values,
            std::vector<std::string>{"2"});
  EXPECT_EQ(rest, (std::vector<std::string>{"in.CATPart", "-c", "3"}));

  rest.clear();
  // A known option at the end of the line has no argument left to take, which is an error, unlike
  // an unknown option.
  EXPECT_TRUE(manager()->parse({"-a"}, rest).isError());
}

TEST_F(OptionManagerTest, BaseUsageNamesTheSet) {
  SampleOptions set("first");
  cv5test::OutputCapture capture;
  set.usage();
  EXPECT_EQ(capture.text(), "Options of first:\n  -count <int>\n");
}

}  // namespace
