/*
 * Walks the part section of each .catpart file found under the r14 corpus folder and checks what
 * the walk tallied. The paths are gathered and sorted, the section's bytes are pulled out of the
 * container file, and walkSection reports the version, the counts and the first format error. A
 * failed EXPECT lets the loop go on to the next part, whereas a part without a readable stream
 * ends the test at once. If the folder is absent the test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reader/features/feature_catalogs.h"
#include "reader/storage/logical_streams.h"
#include "tests/reader/features/section_walk.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> release14Parts(const fs::path& folder)
{
    std::vector<fs::path> parts;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        // Lowercased so that "Part1.CATPart" matches too. The lambda takes an unsigned char
        // because tolower is undefined for negative char values.
        std::string extension = item.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (item.is_regular_file() && extension == ".catpart")
            parts.push_back(item.path());
    }
    // Directory iteration has no specified order; sorting makes failures come in the same order on
    // each run.
    std::sort(parts.begin(), parts.end());
    return parts;
}

bool readPartSection(const fs::path& path, std::vector<uint8_t>& bytes)
{
    bool found = false;
    if (openContainerStreams(path.string().c_str()) == 0) {
        for (int i = 0; i < getStreamCount() && !found; ++i) {
            std::string name;
            getStreamName(i, name);
            // A stream with the right name but no bytes leaves found false, so the search goes on
            // to the next stream.
            found = name == "CATPrtCont" && readStream(i, bytes) > 0;
        }
    }
    closeContainerStreams();
    return found;
}

// The part section of every release 14 part is walked object by object to its
// closing end marker through the attribute, type definition, value record and
// visual value readers, and every type definition names a known catalog.
TEST(PartSectionCorpus, EveryRelease14PartSectionIsWalkedToItsEnd)
{
    const fs::path corpus = fs::path(CV5_CORPUS_DIR) / "r14";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << corpus;
    const std::vector<fs::path> parts = release14Parts(corpus);
    ASSERT_FALSE(parts.empty());

    std::map<int, int> definitionsByCatalog;
    int walked = 0;
    for (const fs::path& path : parts) {
        SCOPED_TRACE(path.string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readPartSection(path, bytes)) << "no \"CATPrtCont\" stream";
        const cv5test::SectionWalk walk = cv5test::walkSection(bytes);
        EXPECT_GE(walk.version, 141);
        EXPECT_LE(walk.version, 154);
        EXPECT_FALSE(walk.bigEndian) << "written on a PC";
        EXPECT_EQ(walk.error, "") << "at offset " << walk.endOffset << " of " << walk.size;
        EXPECT_TRUE(walk.reachedEnd) << "stopped at " << walk.endOffset << " of " << walk.size;
        EXPECT_GT(walk.directoryObjects, 0);
        EXPECT_GT(walk.attributes, 0);
        EXPECT_GT(walk.visuValues, 0);
        EXPECT_GT(walk.typeDefinitions, 0);
        EXPECT_EQ(walk.recognisedCatalogs, walk.typeDefinitions);
        for (int catalog : walk.catalogsSeen)
            ++definitionsByCatalog[catalog];
        // Adds 1 only for a part that ended with neither an error nor leftover bytes.
        walked += walk.error.empty() && walk.reachedEnd;
    }
    EXPECT_EQ(walked, static_cast<int>(parts.size()));
    // Every part has its part feature and bodies from the mechanical modeler.
    EXPECT_GE(definitionsByCatalog[kCatalogMechMod], static_cast<int>(parts.size()));
    // count() looks the key up without inserting it, unlike operator[].
    EXPECT_EQ(definitionsByCatalog.count(kUnknownCatalog), 0u);
}

}  // namespace
