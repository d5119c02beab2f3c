/*
 * Runs the container reader over real CATIA V5 documents and checks that its tables agree with
 * each other, since exact contents are not known in advance. Each document goes through the same
 * path: open, gather the directory streams, follow each container to its streams and back, then
 * read the same bytes again as logical streams. The reader keeps its tables in global state, so
 * one document must be closed before the next is opened, and the state is reset after the last.
 * Without the corpus folder the test is skipped.
 */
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
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;
using cv5test::corpusDocuments;
using cv5test::lowerExtension;

// Checks one document; the failures name it.
void checkDocument(const fs::path& path, bool release14)
{
    SCOPED_TRACE(path.string());
    // A failed ASSERT leaves only this function, so the test still goes on to the next document.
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
        EXPECT_FALSE(container->name().empty());
        // A container is held in a stream of its own or inline. One with neither a data stream nor
        // inline bytes adds no logical stream, so it is not counted.
        if (container->dataStream != kNullId) {
            EXPECT_EQ(getDirectoryEntry(container->dataStream)->name, "Cont_" + container->idText);
            // streamTable is the way back from stream to container, so both directions must agree.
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
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (getDirectoryEntry(k)->name.rfind("Cont_", 0) == 0) {
            EXPECT_TRUE(boundStreams.count(k)) << getDirectoryEntry(k)->name << " is bound to no container";
        }
    }

    // The logical streams: the directory, then the inline containers.
    ASSERT_EQ(getStreamCount(), directoryCount + inlineOnly);
    std::set<std::string> names;
    // With 40 directory streams and 3 filled inline containers, i runs from 0 to 42, and 40 is the
    // first inline one.
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        getStreamName(i, name);
        const int size = getStreamSize(i);
        EXPECT_EQ(readStream(i, data), size) << name;
        EXPECT_EQ(data.size(), static_cast<size_t>(size)) << name;
        names.insert(name);
    }
    // The container names below are required only of documents in the r14 folder; newer ones get
    // the structural checks alone.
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
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    size_t documents = 0;
    for (const char* folder : {"r14", "newer"}) {
        const bool release14 = std::string(folder) == "r14";
        for (const fs::path& path : corpusDocuments(folder, {".catpart", ".catproduct", ".catdrawing"})) {
            checkDocument(path, release14);
            ++documents;
        }
    }
    resetContainerState();
    // An empty folder would run no check at all and pass, so at least one document is required.
    EXPECT_GT(documents, 0u);
    std::printf("checked %zu documents\n", documents);
}

}  // namespace
