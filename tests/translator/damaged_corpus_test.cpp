#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/corpus_documents.h"
#include "tests/support/import_command_run.h"

// Damaged copies of corpus parts, as files get damaged on disks and in
// transfers: each run of the program ends with its messages and a status, what
// can still be read converts, and the user is told what was lost: the
// geometric records left out (on the console, where the reader writes), the
// items that did not convert, and a shape left empty.
namespace {

TEST(DamagedCorpus, DamagedPartsEndWithAStatusConvertWhatCanBeReadAndSayWhatWasLost)
{
    const std::filesystem::path folder = cv5test::corpusRoot() / "cases" / "damaged";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no damaged cases at " << folder;
    const struct {
        const char* file;
        const char* damage;
        const char* recordsRead;  // the console's warning, or null when the records are whole
        std::vector<std::string> warnings;
        bool emptyShape;
    } cases[] = {
        {"pcb-flipped.CATPart",
         "bits flipped: a loop use that gives no edge",
         "Warning: the geometric records are damaged: 24745 of 32598 records could be read, the rest are left out\n",
         {},
         true},
        {"endteil2-zeroed.CATPart",
         "a run of bytes zeroed: a loop use that gives no edge",
         "Warning: the geometric records are damaged: 3417 of 4065 records could be read, the rest are left out\n",
         {},
         false},
        {"nut-flipped.CATPart",
         "bits flipped: an edge whose start cannot be located, on an arc",
         nullptr,
         {"Could not evaluate Edge PartBody.\n", "Warning: Skin PartBody has 13 of 14 faces; written as an open shell\n"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.damage);
        const std::string path = (folder / c.file).string();
        ::testing::internal::CaptureStdout();
        const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(path);
        const std::string console = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_TRUE(run.outputWritten);
        EXPECT_NE(run.messages.find("Converting CATIA Version 5 Release 14 Part file"), std::string::npos);
        if (c.recordsRead)
            EXPECT_NE(console.find(c.recordsRead), std::string::npos) << console;
        else
            EXPECT_EQ(console.find("Warning: the geometric records are damaged"), std::string::npos) << console;
        for (const std::string& warning : c.warnings)
            EXPECT_NE(run.messages.find(warning), std::string::npos) << warning << run.messages;
        const std::string empty = "Warning: nothing shown in Part file " + path + " was converted; its shape is empty.\n";
        EXPECT_EQ(run.messages.find(empty) != std::string::npos, c.emptyShape) << run.messages;
    }
}

}  // namespace
