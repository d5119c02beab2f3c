/*
 * Runs the whole-file reader over real data: each colour container found in the corpus is saved
 * under a .cgr name and opened as a document, and the bodies and faces are added up over all
 * parts. A second stage takes the record stream of the first part, halves it, wraps it in a new
 * container and expects the read to fail in an orderly way. Without a corpus the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_query.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgr_documents.h"
#include "tests/support/cgr_record_writer.h"
#include "tests/support/container_file_writer.h"
#include "tests/support/corpus_documents.h"

using namespace cv5test;

namespace {

void write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The stream closes when the function returns, so the file is complete before anyone opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The colour containers of the r14 parts are whole tessellated files of code 14.
TEST(CgrWholeFileCorpus, ColourContainersSavedAsCgrFilesReadAsWholeFiles)
{
    const auto parts = corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus at " << corpusRoot();
    enableMainDataStreamReading();  // none of them holds annotation entries
    TemporaryFile folder("Part0.cgr");
    int files = 0;
    int bodies = 0;
    int64_t faces = 0;
    for (const auto& part : parts) {
        const std::vector<uint8_t> container = colourContainerOf(part.string());
        ASSERT_FALSE(container.empty()) << part;
        // Nine is the length of "Part0.cgr"; cutting it off leaves the folder with its separator.
        // The counter is raised first, so the names start at Part1.cgr.
        const std::string path = folder.path().substr(0, folder.path().size() - 9) + "Part" +
                                 std::to_string(++files) + ".cgr";
        write(path, container);
        {
            CC5PartEntity document(path.c_str());
            CC5CgrDocument* cgr = nullptr;
            ASSERT_EQ(document.getCgrDocument(cgr), 1) << part;
            EXPECT_EQ(cgr->getRelease(), 14);
            EXPECT_EQ(cgr->getReadMode(), 1);
            bodies += cgr->getPartBodyCount();
            for (int i = 0; i < cgr->getPartBodyCount(); ++i)
                if (cgr->getPartBody(i)->bodyKind == 0)
                    faces += static_cast<int64_t>(cgr->getPartBody(i)->storedFaceCount());
            EXPECT_EQ(getReaderError(), 0);
            // A query returned by mistake would belong to the caller; the unique_ptr frees it when
            // the expectation fails.
            EXPECT_EQ(std::unique_ptr<CC5CgrQuery>(cgr->createQuery()), nullptr);
        }
        std::remove(path.c_str());
    }
    std::printf("%d whole files: %d bodies, %lld faces\n", files, bodies, (long long)faces);

    // One record stream cut at half, put back into a whole file by the writer.
    const std::vector<uint8_t> container = colourContainerOf(parts.front().string());
    CC5CgrDocument whole(container.data(), static_cast<uint32_t>(container.size()), 14, 1);
    std::vector<uint8_t> records;
    whole.getStreamData(whole.findThirdStreamByName("MainDataStream"), records);
    CgrContainerSpec spec;
    spec.records.assign(records.begin(), records.begin() + static_cast<long>(records.size() / 2));
    spec.sceneGraph = {0};
    spec.orderAndVersion = std::array<uint8_t, 2>{1, 118};
    const std::string cut = folder.path().substr(0, folder.path().size() - 9) + "Cut.cgr";
    write(cut, cgrContainer(spec));
    {
        CC5PartEntity document(cut.c_str());
        CC5CgrDocument* cgr = nullptr;
        EXPECT_EQ(document.getCgrDocument(cgr), -1);
        // A failed read still hands out the document, which is how the caller gets at the read
        // result.
        ASSERT_NE(cgr, nullptr);
        EXPECT_EQ(cgr->getReadResult(), -1);
    }
    std::remove(cut.c_str());
    // Totals of this particular corpus: they catch a body or face lost in any file, and must be
    // updated when r14 parts are added or removed.
    EXPECT_EQ(bodies, 361);
    EXPECT_EQ(faces, 23681);
}

}  // namespace
