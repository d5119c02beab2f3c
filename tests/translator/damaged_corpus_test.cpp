#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/corpus_documents.h"
#include "tests/support/import_command_run.h"

// Damaged copies of corpus parts, as files get damaged on disks and in
// transfers: each run of the program ends with its messages and a status, and
// what can still be read converts.
namespace {

TEST(DamagedCorpus, DamagedPartsEndWithAStatusAndConvertWhatCanBeRead)
{
    const std::filesystem::path folder = cv5test::corpusRoot() / "cases" / "damaged";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no damaged cases at " << folder;
    const struct {
        const char* file;
        const char* damage;
    } cases[] = {
        {"pcb-flipped.CATPart", "bits flipped: a loop use that gives no edge"},
        {"endteil2-zeroed.CATPart", "a run of bytes zeroed: a loop use that gives no edge"},
        {"nut-flipped.CATPart", "bits flipped: an edge whose start cannot be located, on an arc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.damage);
        const cv5test::ImportCommandRun run = cv5test::runImportCommandOn((folder / c.file).string());
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_TRUE(run.outputWritten);
        EXPECT_NE(run.messages.find("Converting CATIA Version 5 Release 14 Part file"), std::string::npos);
    }
}

}  // namespace
