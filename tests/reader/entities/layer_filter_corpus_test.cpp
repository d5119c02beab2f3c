/*
 * Opens the release 14 parts of the test corpus one after another and compares the layer filters
 * the reader gives with those expected. The containers handed over while a part opens decide which
 * of two checks it gets: without "CATStdCont" there must be no filters, with it the two standard
 * ones. The state of the reader is global, so it is cleared between parts and restored after the
 * loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_layer_filter_entity.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/layers_and_filters.h"
#include "reader/storage/container_dispatch.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

// Every release 14 part that has settings carries the two filters CATIA
// writes, with "All" current; the ISO screws and nuts of cad/ have none.
TEST(LayerFilterCorpus, Release14PartsCarryTheStandardFilters)
{
    const std::vector<fs::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot() / "r14";
    enableFeatureReading();
    int withSettings = 0;
    std::vector<std::string> without;
    for (const fs::path& path : parts) {
        SCOPED_TRACE(path.string());
        // The list would otherwise still name the containers of the part before, and a part
        // without settings could pass for one with them.
        clearHandedOverContainers();
        auto part = std::make_unique<CC5PartEntity>(path.string().c_str());
        const std::vector<std::string>& handed = getHandedOverContainers();
        if (std::find(handed.begin(), handed.end(), "CATStdCont") == handed.end()) {
            without.push_back(fs::relative(path, cv5test::corpusRoot() / "r14").string());
            EXPECT_EQ(part->getLayerFilterEntity(), nullptr);
            EXPECT_EQ(getLayersAndFilters(), nullptr);
            continue;
        }
        ++withSettings;
        CC5LayerFilterEntity* entity = part->getLayerFilterEntity();
        ASSERT_NE(entity, nullptr);
        ASSERT_EQ(entity->getFilterCount(), 2);
        EXPECT_STREQ(entity->getFilterName(0), "All");
        EXPECT_STREQ(entity->getFilterValue(0), "*");
        EXPECT_STREQ(entity->getFilterName(1), "Current");
        EXPECT_STREQ(entity->getFilterValue(1), "$");
        EXPECT_STREQ(getLayersAndFilters()->getCurrentFilterName(), "All");
        EXPECT_EQ(entity->getCurrentFilterIndex(), 0);
    }
    disableFeatureReading();
    setReaderError(kReaderErrorNone);
    clearHandedOverContainers();
    // Every part lands in one of the two groups, so 207 and the four names below fix a corpus of
    // 211 parts; adding a part changes one of them.
    EXPECT_EQ(withSettings, 207);
    // Sorted by bytes to match the list below: "M3x30" comes before "M3x6", and a space before an
    // underscore.
    std::sort(without.begin(), without.end());
    EXPECT_EQ(without, (std::vector<std::string>{
                           "cad/ISO 4017 SCREW M3x30.CATPart",
                           "cad/ISO 4017 SCREW M3x6 .CATPart",
                           "cad/ISO 4032 NUT M3 .CATPart",
                           "cad/ISO_1207_M6x12_STEEL_GRADE A_SLOTTED_CHEESE_HEAD_SCREW .CATPart",
                       }));
}

}  // namespace
