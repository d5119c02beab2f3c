/*
 * Exercises the import command from its argument list to its exit status, messages and output
 * file. The conversion itself is replaced by a function that records the input path and returns a
 * model chosen by the test, so no CATIA file is read. Parsing stores translator options in a
 * registered option set that is shared through a single manager, so the fixture registers a fresh
 * set for each test and removes it afterwards. A temporary folder per test shows exactly which
 * files a run leaves behind.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/model/kestrel_options.h"
#include "host/step/import_command.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/output_capture.h"
#include "translator/c5_options.h"

namespace {

using cv5step::ImportArguments;

// Registers the translator's option set for one test.
class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager()->registerOptions(std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>());
    std::string pattern = ::testing::TempDir() + "cv5_import_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer that ends with a null
    // character, not the string's constant data.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    folder_ = ::mkdtemp(name.data());
  }
  // rmdir removes only an empty folder, so the files in it have to go first.
  void TearDown() override {
    manager()->unregisterOptions(oxString::CString("catiaV5Input"));
    for (const std::string& entry : entries()) ::unlink((folder_ + "/" + entry).c_str());
    ::rmdir(folder_.c_str());
  }
  static oxModelDefn::kestrel_option_manager* manager() { return oxModelDefn::kestrel_option_manager::getInstance(); }
  // The cast is unchecked and relies on SetUp having registered this very type under that name.
  oxTranslatorCATIA5::catiaV5InputOptions* options() {
    return static_cast<oxTranslatorCATIA5::catiaV5InputOptions*>(manager()->getOptions(oxString::CString("catiaV5Input")));
  }
  // Names come in the order the system returns them, unsorted. The tests expect one file at most,
  // so they can compare the list directly.
  std::vector<std::string> entries() const {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(folder_.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") found.push_back(n);
      }
      ::closedir(dir);
    }
    return found;
  }

  // Runs the command with an import function that records its input and
  // returns result.
  int run(const std::vector<std::string>& args, ox::Reference<oxModelDefn::model> result) {
    // The result is captured by value and the list of inputs through the fixture, so a test can
    // still look at the recorded paths after the command has returned.
    return cv5step::runImportCommand(args, [&, result](const oxOS::Filename& file) {
      imported_.push_back(file.getName().asMultibyte());
      return result;
    });
  }

  std::string folder_;
  std::vector<std::string> imported_;
};

TEST_F(ImportCommandTest, ArgumentsInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* output;
  };
  // Each option takes the argument after it as its value, so "0" and "1" are not mistaken for
  // input files. An empty string does count as an input, and -o may be written with two dashes.
  const Case cases[] = {
      {{"in.CATPart"}, "in.CATPart", "in.step"},
      {{"/d/in.CATPart", "-o", "x.step"}, "/d/in.CATPart", "x.step"},
      {{"-o", "x.step", "in.CATPart"}, "in.CATPart", "x.step"},
      {{"-wantCurves", "0", "in.CATPart", "-wantPoints", "1"}, "in.CATPart", "in.step"},
      {{"in.CATPart", "--o", "y.step"}, "in.CATPart", "y.step"},
      {{"", "-o", "y.step"}, "", "y.step"},
  };
  for (const Case& c : cases) {
    cv5test::OutputCapture quiet;
    ImportArguments parsed;
    oxUtil::Error error = cv5step::parseImportArguments(c.args, parsed);
    EXPECT_FALSE(error.isError()) << error.getMessage();
    EXPECT_EQ(parsed.input, c.input);
    EXPECT_EQ(parsed.output, c.output);
    EXPECT_FALSE(parsed.help);
  }
}

TEST_F(ImportCommandTest, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // The empty argument already fills the place of the input, so a second name after it is one too
  // many. For an option without its value only the option's name is looked for in the message.
  const Case cases[] = {
      {{}, "no input file given"},
      {{"-o", "x.step"}, "no input file given"},
      {{"a.CATPart", "b.CATPart"}, "more than one input file"},
      {{"", "b.CATPart"}, "more than one input file"},
      {{"a.CATPart", "-unknown", "1"}, "unknown option -unknown"},
      {{"a.CATPart", "-o"}, "-o"},
      {{"a.CATPart", "-wantCurves"}, "-wantCurves"},
  };
  for (const Case& c : cases) {
    cv5test::OutputCapture quiet;
    ImportArguments parsed;
    oxUtil::Error error = cv5step::parseImportArguments(c.args, parsed);
    EXPECT_TRUE(error.isError());
    EXPECT_NE(error.getMessage().find(c.reason), std::string::npos) << error.getMessage();
  }
}

TEST_F(ImportCommandTest, TranslatorOptionsReachTheRegisteredSet) {
  cv5test::OutputCapture capture;
  ImportArguments parsed;
  ASSERT_FALSE(cv5step::parseImportArguments({"-wantCurves", "1", "-wantPoints", "true", "in.CATPart"}, parsed).isError());
  EXPECT_TRUE(options()->getWantCurves());
  EXPECT_FALSE(options()->getWantPoints());
  // The lines show the value stored, not the text given: "1" comes out as true and "true" as
  // false, in agreement with the two getters.
  EXPECT_EQ(capture.text(), "catiaV5Input -wantCurves true\ncatiaV5Input -wantPoints false\n");
}

// The folder is dropped and only the last extension is replaced, so asm.v2.CATProduct keeps its
// ".v2". A name without an extension just gets .step added.
TEST_F(ImportCommandTest, DefaultOutputIsInTheCurrentFolder) {
  EXPECT_EQ(cv5step::defaultOutputPath("/shared/corpus/arm.CATPart"), "arm.step");
  EXPECT_EQ(cv5step::defaultOutputPath("asm.v2.CATProduct"), "asm.v2.step");
  EXPECT_EQ(cv5step::defaultOutputPath("noext"), "noext.step");
}

TEST_F(ImportCommandTest, ConvertedModelIsWritten) {
  std::string out = folder_ + "/arm.step";
  cv5test::OutputCapture capture;
  // The output goes into the fixture's folder, where TearDown deletes it.
  int status = run({"/data/arm.CATPart", "-o", out}, cv5test::makeModelSkeleton("arm", "/data/arm.CATPart").model);
  EXPECT_EQ(status, cv5step::kImportOk) << capture.text();
  EXPECT_EQ(imported_, std::vector<std::string>{"/data/arm.CATPart"});
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("ISO-10303-21;\n", 0), 0u);
  // The header carries the name of the output file without its folder, while the product name
  // comes from the model.
  EXPECT_NE(text.str().find("FILE_NAME('arm.step',"), std::string::npos);
  EXPECT_NE(text.str().find("PRODUCT('arm','arm',"), std::string::npos);
  // Exactly one entry means that no temporary file is left beside the result, and the empty
  // capture below means that success prints nothing.
  EXPECT_EQ(entries(), std::vector<std::string>{"arm.step"});
  EXPECT_EQ(capture.text(), "");
}

TEST_F(ImportCommandTest, NoModelMeansFailureAndNoFile) {
  std::string out = folder_ + "/arm.step";
  cv5test::OutputCapture capture;
  // A null model stands for a failed conversion. The command then reports the input name and stops
  // before creating an output file.
  EXPECT_EQ(run({"arm.CATPart", "-o", out}, nullptr), cv5step::kImportFailed);
  EXPECT_EQ(capture.text(), "cv5import: arm.CATPart was not converted\n");
  EXPECT_TRUE(entries().empty());
}

TEST_F(ImportCommandTest, FailedWriteLeavesNothingAndSaysWhy) {
  struct Case {
    std::string output;
    bool unwritableModel;
  };
  const Case cases[] = {
      {"/nonexistent/folder/arm.step", false},
      {folder_ + "/arm.step", true},
  };
  for (const Case& c : cases) {
    // A model without definition has no STEP form at all.
    ox::Reference<oxModelDefn::model> model =
        c.unwritableModel ? new oxModelDefn::model : cv5test::makeModelSkeleton("arm", "arm.CATPart").model;
    cv5test::OutputCapture capture;
    EXPECT_EQ(run({"arm.CATPart", "-o", c.output}, model), cv5step::kImportFailed);
    // Only the start of the line is compared, because the reason after the colon differs between a
    // folder that does not exist and a model that cannot be written.
    EXPECT_EQ(capture.text().rfind("cv5import: cannot write " + c.output + ": ", 0), 0u) << capture.text();
    EXPECT_EQ(std::count(capture.text().begin(), capture.text().end(), '\n'), 1) << "one line";
    EXPECT_TRUE(entries().empty()) << "no partial or temporary file";
  }
}

// An item without STEP form is left out with a line naming it; the rest is written.
TEST_F(ImportCommandTest, ItemLeftOutIsReportedAndTheFileWritten) {
  ox::Reference<oxModelDefn::model> model = cv5test::makeModelSkeleton("arm", "arm.CATPart").model;
  ox::Reference<oxModelDefn::mapped_item> scaled = new oxModelDefn::mapped_item(
      new oxModelDefn::representation_map(cv5test::makeNamedItem("o"), nullptr), cv5test::makeNamedItem("t"));
  scaled->setName(new oxModelDefn::label("Part2.1"));
  // The scale is the same on each axis, so it is not what keeps the item out; the message speaks
  // of a missing entity. The status stays kImportOk although something was left out.
  scaled->setScale(2, 2, 2);
  model->getDefinition()->getProductShapes()[0]->getShape()->addItem(scaled);
  std::string out = folder_ + "/arm.step";
  cv5test::OutputCapture capture;
  EXPECT_EQ(run({"arm.CATPart", "-o", out}, model), cv5step::kImportOk);
  EXPECT_EQ(capture.text(), "cv5import: " + out + ": left out mapped_item \"Part2.1\": a required entity is missing\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"arm.step"});
}

TEST_F(ImportCommandTest, UsageErrorDoesNotImport) {
  cv5test::OutputCapture capture;
  // The option lacks its value, so parsing fails and the import function is not called. The status
  // differs from that of a failed conversion.
  EXPECT_EQ(run({"-wantCurves"}, nullptr), cv5step::kImportUsageError);
  EXPECT_TRUE(imported_.empty());
  EXPECT_EQ(capture.text().rfind("cv5import: option -wantCurves", 0), 0u) << capture.text();
  EXPECT_NE(capture.text().find("(see cv5import --help)\n"), std::string::npos);
}

TEST_F(ImportCommandTest, HelpPrintsTheOptionSetsUsageOnStandardOutput) {
  for (const char* flag : {"--help", "-help", "-h"}) {
    cv5test::OutputCapture messages;
    ::testing::internal::CaptureStdout();
    // With a null model a real import would end in kImportFailed, so kImportOk also shows that
    // help returns before any conversion.
    EXPECT_EQ(run({flag}, nullptr), cv5step::kImportOk);
    // The captured text must be fetched in each round, as only one capture of standard output can
    // be open at a time.
    std::string help = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(imported_.empty());
    EXPECT_EQ(messages.text(), "") << "help goes to standard output";
    EXPECT_EQ(help.rfind("usage: cv5import [options] INPUT [-o OUTPUT.step]\n", 0), 0u) << help;
    EXPECT_NE(help.find("The catiaV5Input service is the translator for CATIA V5 (CATPart, CATProduct) files.\n"),
              std::string::npos);
    EXPECT_NE(help.find("  -wantUnstitch <bool>\n"), std::string::npos);
  }
}

}  // namespace
