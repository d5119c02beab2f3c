/*
 * Opens the release 14 parts of the corpus one by one and expects the cell colours to stay unused,
 * both right after opening and once the current CGR document has been replaced by null. The test
 * skips itself when the corpus has no such part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "reader/cgr/cgr_current_document.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"

namespace {

namespace fs = std::filesystem;

// No release 14 part takes its colours from its B-rep cells, not even once its
// tessellated colours are gone: only release 10 parts do.
TEST(CellVisuCorpus, Release14PartsNeverUseCellColours)
{
    const std::vector<fs::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot() / "r14";
    // The reading switch outlives this test, so its old value is kept here and put back after the
    // loop.
    const int cgrReading = isCgrReadingEnabled();
    setCgrReading(1);
    for (const fs::path& path : parts) {
        SCOPED_TRACE(path.string());
        ASSERT_EQ(cv5test::openCorpusPart(path), 0);
        EXPECT_EQ(containerState().releaseIndex, 16);
        EXPECT_EQ(useCellVisuColors(), 0);
        replaceCurrentCgrDocument(nullptr);
        EXPECT_EQ(useCellVisuColors(), 0) << "without tessellated colours";
        cv5test::closeCorpusPart();
    }
    cv5test::forgetCorpusParts();
    setCgrReading(cgrReading);
    setReaderError(kReaderErrorNone);
}

}  // namespace
