/*
 * Reads corpus files whose records are cut short or whose release is newer, and pins how reading
 * ends. The first test reads each container whole, then reads prefixes of its record stream and
 * compares the bodies that both reads report. The second loads each newer container as the shared
 * current document, expects its record read to be refused, then reads its surfacic reps and
 * tallies how that ends. Both skip when the corpus is absent, and their expected totals are tied
 * to the files in it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "tests/support/cgr_documents.h"
#include "tests/support/corpus_documents.h"

using namespace cv5test;

namespace {

TEST(CgrDamagedCorpus, CutRecordStreamsKeepTheBodiesBeforeTheCut)
{
    const auto parts = corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus at " << corpusRoot();
    int cutFaces = 0;
    int streams = 0;
    for (const auto& path : parts) {
        int order = 1;
        const std::vector<uint8_t> container = colourContainerOf(path.string(), &order);
        ASSERT_FALSE(container.empty()) << path;
        CC5CgrDocument whole(container.data(), static_cast<uint32_t>(container.size()), 14, order);
        ASSERT_EQ(whole.read(0), 1) << path;
        std::vector<uint8_t> records;
        // The third entry of this name supplies the records. The returned size includes the added
        // 0 byte, so more than 1 means at least one real byte.
        ASSERT_GT(whole.getStreamData(whole.findThirdStreamByName("MainDataStream"), records), 1);
        records.pop_back();  // the 0 byte the document adds
        ++streams;
        for (int percent : {25, 50, 75}) {
            // Multiplying before dividing keeps the percentage exact until the final rounding
            // down: 1001 bytes at 25 percent give a cut of 250.
            const std::vector<uint8_t> cut(records.begin(), records.begin() + static_cast<long>(records.size() * percent / 100));
            const ReadCgr read = readCgrRecords(cut, order == 0, 14);
            ASSERT_LE(read.document->getPartBodyCount(), whole.getPartBodyCount());
            // A body reported from the prefix must have the vertex and face counts it has in the
            // whole read, so a half-read body may not appear with smaller ones.
            for (int i = 0; i < read.document->getPartBodyCount(); ++i) {
                EXPECT_EQ(read.document->getPartBody(i)->storedVertexCount(), whole.getPartBody(i)->storedVertexCount());
                EXPECT_EQ(read.document->getPartBody(i)->storedFaceCount(), whole.getPartBody(i)->storedFaceCount());
            }
            if (std::strcmp(read.streamMessage(), "In Face Data::-Offset Exceeded Length") == 0)
                ++cutFaces;
        }
    }
    std::printf("%d record streams cut at 25, 50 and 75 %%: %d cuts inside a face\n", streams, cutFaces);
    EXPECT_EQ(streams, 211);
    EXPECT_GT(cutFaces, 0);
}

TEST(CgrDamagedCorpus, NewerContainersHaveNoRecordsAndTheirSurfacicRepsEnd)
{
    const auto parts = corpusDocuments("newer", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus at " << corpusRoot();
    std::map<std::string, int> endings;
    std::map<int, int> described;
    for (const auto& path : parts) {
        int order = 1;
        const std::vector<uint8_t> container = colourContainerOf(path.string(), &order);
        if (container.empty())
            continue;
        readCgrColorContainer(container.data(), static_cast<int32_t>(container.size()), 14, order);
        CC5CgrDocument* document = currentCgrDocument();
        ASSERT_NE(document, nullptr) << path;
        EXPECT_FALSE(document->hasRecordStream()) << path;
        EXPECT_EQ(document->read(0), -1) << path;
        EXPECT_STREQ(document->getMessage(), "Release Not Supported:-");
        ++described[document->getRelease()];
        try {
            readSurfacicReps(*document);
            // The three that end hold no "SurfacicReps" stream at all.
            ++endings[document->findStreamByName("SurfacicReps") < 0 ? "no stream" : "tags"];
        } catch (const CC5CgrException& e) {
            const std::string message = e.getMessage();
            // An exception text without "No Progress" is tallied as past the end, whatever it
            // says.
            ++endings[message.find("No Progress") != std::string::npos ? "no progress" : "past the end"];
        }
        releaseDocument();
    }
    for (const auto& [release, count] : described)
        std::printf("Describe %d: %d\n", release, count);
    for (const auto& [ending, count] : endings)
        std::printf("%s: %d\n", ending.c_str(), count);
    // operator[] inserts a missing key with 0, so these lookups come after the printing. The three
    // counts add up to 34 containers.
    EXPECT_EQ(endings["no progress"], 26);
    EXPECT_EQ(endings["past the end"], 5);
    EXPECT_EQ(endings["no stream"], 3);
}

}  // namespace
