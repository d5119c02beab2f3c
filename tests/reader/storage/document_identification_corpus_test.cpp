/*
 * Identifies real documents from two corpus folders and compares the results with what folder and
 * extension lead one to expect. Without the r14 folder the test is skipped. Results are also
 * counted by outcome and printed as a summary at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "reader/cgm/cgm_record_table.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/util/byte_order.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
    int kind;
    int release;
    int extensionOk;
};

// Parts and products of release 14 are read; later releases carry release marks
// that no table knows; drawings are neither parts nor products and carry no
// product release.
Expected expectedFor(const fs::path& path, bool release14)
{
    const std::string extension = cv5test::lowerExtension(path);
    // A drawing comes back with the kind of a product, so its own extension counts as a mismatch:
    // -1.
    if (extension == ".catdrawing")
        return {kFileKindProduct, kReleaseTooOld, -1};
    const int kind = extension == ".catpart" ? kFileKindPart : kFileKindProduct;
    return {kind, release14 ? 14 : kReleaseNotDetermined, 1};
}

TEST(DocumentIdentificationCorpus, EveryDocumentIsIdentified)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    // The key holds the folder with the extension, then kind, release and extension result. The
    // map is sorted, so the summary groups by folder.
    std::map<std::tuple<std::string, int, int, int>, int> outcomes;
    for (const char* folder : {"r14", "newer"}) {
        const bool release14 = std::string(folder) == "r14";
        for (const fs::path& path : cv5test::corpusDocuments(folder, {".catpart", ".catproduct", ".catdrawing"})) {
            SCOPED_TRACE(path.string());
            resetContainerState();
            // Zero is not an expected extension result, so an output left unwritten fails.
            int release = 0, extensionOk = 0;
            const int kind = identifyCatiaFile(path.string().c_str(), &release, &extensionOk);
            const Expected expected = expectedFor(path, release14);
            EXPECT_EQ(kind, expected.kind);
            EXPECT_EQ(release, expected.release);
            EXPECT_EQ(extensionOk, expected.extensionOk);
            EXPECT_EQ(containerState().fileKind, kind);
            // Identification must leave no geometry records behind.
            EXPECT_EQ(getCgmRecordCount(), 0);
            EXPECT_EQ(isDrawingDocument(path.string().c_str()), cv5test::lowerExtension(path) == ".catdrawing");
            ++outcomes[{std::string(folder) + " " + cv5test::lowerExtension(path), kind, release, extensionOk}];
        }
    }
    // There is no fixture here to clean up, so later tests depend on these two resets.
    resetContainerState();
    setByteSwapFlag(0);
    // Fails if the folder exists but yields no documents.
    EXPECT_FALSE(outcomes.empty());
    for (const auto& [outcome, count] : outcomes)
        std::printf("%-18s kind %2d release %2d extension %2d: %d documents\n", std::get<0>(outcome).c_str(),
                    std::get<1>(outcome), std::get<2>(outcome), std::get<3>(outcome), count);
}

}  // namespace
