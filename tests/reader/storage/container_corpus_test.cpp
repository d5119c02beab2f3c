#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "reader/storage/container_file.h"
#include "reader/storage/container_state.h"
#include "reader/storage/container_table.h"
#include "reader/storage/logical_streams.h"

namespace {

namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::vector<fs::path> corpusDocuments(const fs::path& folder)
{
    std::vector<fs::path> documents;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const std::string extension = lowerExtension(item.path());
        if (item.is_regular_file() &&
            (extension == ".catpart" || extension == ".catproduct" || extension == ".catdrawing"))
            documents.push_back(item.path());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

// Checks one document; the failures name it.
void checkDocument(const fs::path& path, bool release14)
{
    SCOPED_TRACE(path.string());
    ASSERT_EQ(openContainerStreams(path.string().c_str()), 0);
    const CC5ContainerState& state = containerState();
    const int directoryCount = getDirectoryCount();
    ASSERT_GT(directoryCount, 0);

    // Every directory stream is gathered with exactly its size.
    CC5DocumentFile file(path.string());
    std::vector<uint8_t> data;
    for (int k = 0; k < directoryCount; ++k) {
        const CC5DirectoryEntry* entry = getDirectoryEntry(k);
        EXPECT_FALSE(entry->name.empty()) << "stream " << k;
        EXPECT_EQ(readFileStreamData(file, k, data), entry->streamSize) << entry->name;
        EXPECT_EQ(data.size(), static_cast<size_t>(entry->streamSize)) << entry->name;
    }

    // Every container's own stream is "Cont_" + its id, and every such stream is bound.
    int inlineOnly = 0;
    std::set<int> boundStreams;
    for (int c = 0; c < getContainerCount(); ++c) {
        const CC5ContainerRecord* container = getContainerRecord(c);
        EXPECT_FALSE(container->name.empty());
        if (container->dataStream != kNullId) {
            EXPECT_EQ(getDirectoryEntry(container->dataStream)->name, "Cont_" + container->idText);
            EXPECT_EQ(state.streamTable[static_cast<size_t>(container->dataStream)], c);
            boundStreams.insert(container->dataStream);
        } else if (container->inlineSize > 0) {
            ++inlineOnly;
        }
        if (container->indexStream != kNullId) {
            EXPECT_EQ(getDirectoryEntry(container->indexStream)->name, container->idText);
        }
    }
    for (int k = 0; k < directoryCount; ++k) {
        if (getDirectoryEntry(k)->name.rfind("Cont_", 0) == 0) {
            EXPECT_TRUE(boundStreams.count(k)) << getDirectoryEntry(k)->name << " is bound to no container";
        }
    }

    // The logical streams: the directory, then the inline containers.
    ASSERT_EQ(getStreamCount(), directoryCount + inlineOnly);
    std::set<std::string> names;
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        getStreamName(i, name);
        const int size = getStreamSize(i);
        EXPECT_EQ(readStream(i, data), size) << name;
        EXPECT_EQ(data.size(), static_cast<size_t>(size)) << name;
        names.insert(name);
    }
    if (release14) {
        const std::string extension = lowerExtension(path);
        if (extension == ".catpart") {
            EXPECT_TRUE(names.count("CATPrtCont"));
            EXPECT_TRUE(names.count("CGMGeom"));
        } else if (extension == ".catproduct") {
            EXPECT_TRUE(names.count("CATProdCont"));
        }
    }
    closeContainerStreams();
}

TEST(ContainerCorpus, EveryDocumentListsGathersAndBindsItsStreams)
{
    const fs::path corpus(CV5_CORPUS_DIR);
    if (!fs::is_directory(corpus / "r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << corpus;
    size_t documents = 0;
    for (const char* folder : {"r14", "newer"}) {
        const bool release14 = std::string(folder) == "r14";
        if (!fs::is_directory(corpus / folder))
            continue;
        for (const fs::path& path : corpusDocuments(corpus / folder)) {
            checkDocument(path, release14);
            ++documents;
        }
    }
    resetContainerState();
    EXPECT_GT(documents, 0u);
    std::printf("checked %zu documents\n", documents);
}

}  // namespace
