/*
 * Runs the annotation reader over real documents and skips when they are not there. One test opens
 * whole parts and looks at the containers this leaves behind; the other pulls single sections out
 * of products and feeds them to the loaders itself. Both then build a CC5AnnotationSet over the
 * current drawing and tolerancing containers and expect an empty index. These containers, the
 * reader error and the reading switches are global, so the fixture sets the switches before each
 * test and clears up afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_set.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/product/c5_link_table.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

// The kinds a set indexes: the set itself to coordinate dimensions, and leaders.
constexpr int kLastKind = 12;

// The bytes of every stream whose name ends with one of the wanted names.
std::vector<std::vector<uint8_t>> readStreams(const fs::path& path, const std::vector<std::string>& wanted)
{
    // The result has one entry per wanted name in the same order, and an entry stays empty when no
    // stream matches or the document cannot be opened.
    std::vector<std::vector<uint8_t>> found(wanted.size());
    if (openContainerStreams(path.string().c_str()) == 0) {
        for (int i = 0; i < getStreamCount(); ++i) {
            std::string name;
            getStreamName(i, name);
            // The length test must come first: for a name shorter than the wanted ending the
            // subtraction would wrap to a huge position, and compare would throw.
            for (size_t k = 0; k < wanted.size(); ++k)
                if (name.size() >= wanted[k].size() && name.compare(name.size() - wanted[k].size(), wanted[k].size(), wanted[k]) == 0)
                    readStream(i, found[k]);
        }
    }
    closeContainerStreams();
    return found;
}

void expectEmptyIndex(const CC5AnnotationSet& set)
{
    // Starting from -1 here and in the loop tells a count of 0 that the call wrote from a variable
    // it never touched.
    int kind = -1;
    EXPECT_EQ(set.getKind(kind), 4) << "no set object";
    for (int k = 0; k <= kLastKind; ++k) {
        int count = -1;
        set.getAnnotationCount(k, count);
        EXPECT_EQ(count, 0) << "kind " << k;
    }
}

class AnnotationCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both switches must be on before a document is read, as the tests depend on the feature
        // containers and annotation data.
        enableFeatureReading();
        enableAnnotationReading();
    }
    void TearDown() override
    {
        disableFeatureReading();
        readerState().annotationReading = 0;  // no operation switches it off again
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
    }
};

// No part of the corpus has a drawing section; three carry a tolerancing
// section with nothing but its catalog manager (an end marker, then the
// count 1, then the directory). A set built over the sections of each part
// finds no annotation and reads its own link table.
TEST_F(AnnotationCorpus, Release14PartsHaveNoAnnotations)
{
    // An empty list means the corpus is not installed, which skips the test. Once it is there, the
    // exact number of parts is checked, so a partial copy does not pass unnoticed.
    const std::vector<fs::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot() / "r14";
    EXPECT_EQ(parts.size(), 211u);
    std::vector<std::string> withTolerancing;
    for (const fs::path& path : parts) {
        SCOPED_TRACE(path.string());
        CC5PartEntity part(path.string().c_str());
        EXPECT_NE(getReaderError(), kReaderErrorDrawing);
        EXPECT_NE(getReaderError(), kReaderErrorTolerancing);
        EXPECT_EQ(getDrawingContainer(), nullptr);
        EXPECT_EQ(part.getAnnotationSet(), nullptr);
        // A part without a tolerancing section leaves this null, which is normal; the names of
        // those that have one are collected and compared after the loop.
        if (const CC5FeatureContainer* tolerancing = getTtrsContainer()) {
            withTolerancing.push_back(path.filename().string());
            EXPECT_EQ(tolerancing->getStatus(), 1);
            EXPECT_EQ(tolerancing->getDataObjectCount(), 0);
        }
        ASSERT_NE(getDocumentProperty(), nullptr);
        // The drawing container is null for all these parts, and the tolerancing one for most, so
        // this also covers a set built over nothing.
        CC5AnnotationSet set(getDrawingContainer(), getTtrsContainer());
        expectEmptyIndex(set);
        // The text put in beforehand must be gone after the call, which returns 0 and clears the
        // value when there is no standard.
        std::optional<std::string> standard = "none";
        EXPECT_EQ(set.getDrawingStandard(standard), 0);
        EXPECT_EQ(standard, std::nullopt);
        ASSERT_NE(set.getLinkTable(), nullptr);
        EXPECT_EQ(set.getLinkTable()->isOwnedByReader(), 0);
    }
    const std::vector<std::string> screws = {"ISO 4017 SCREW M3x30.CATPart", "ISO 4017 SCREW M3x6 .CATPart",
                                             "ISO_1207_M6x12_STEEL_GRADE A_SLOTTED_CHEESE_HEAD_SCREW .CATPart"};
    // Sorting makes the comparison independent of the order in which the parts were visited. The
    // expected list is in byte order: M3x30 comes before M3x6 because 3 is less than 6, and a
    // space comes before an underscore.
    std::sort(withTolerancing.begin(), withTolerancing.end());
    EXPECT_EQ(withTolerancing, screws);
}

// The drawing and tolerancing sections of two products.
TEST_F(AnnotationCorpus, ProductSectionsNameTheirStandard)
{
    const fs::path inputEnd = cv5test::corpusRoot() / "r14/cad/input_end.CATProduct";
    const fs::path second = cv5test::corpusRoot() / "r14/cad/2.CATProduct";
    if (!fs::is_regular_file(inputEnd) || !fs::is_regular_file(second))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot() / "r14";
    // The entries follow the order of the names given here: 0 is the drawing section, 1 the
    // tolerancing section and 2 the document property.
    auto sections = readStreams(inputEnd, {"CATDrwCont", "CATTTRSCont", "CATDocumentProperty"});
    EXPECT_EQ(sections[0].size(), 337u);
    EXPECT_EQ(sections[1].size(), 1219u);
    loadDrawingContainer(sections[0].data(), static_cast<int32_t>(sections[0].size()));
    loadTtrsContainer(sections[1].data(), static_cast<int32_t>(sections[1].size()));
    parseDocumentProperty(sections[2].data(), static_cast<int32_t>(sections[2].size()));
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
    ASSERT_NE(getDrawingContainer(), nullptr);
    ASSERT_NE(getTtrsContainer(), nullptr);
    EXPECT_EQ(getDrawingContainer()->getStatus(), 1);
    EXPECT_EQ(getTtrsContainer()->getStatus(), 1);
    {
        // The inner block ends the life of the set before the containers it was built over are
        // released.
        CC5AnnotationSet set(getDrawingContainer(), getTtrsContainer());
        std::optional<std::string> standard;
        EXPECT_EQ(set.getDrawingStandard(standard), 1);
        EXPECT_EQ(standard, "ISO");
        expectEmptyIndex(set);
        // Asking for the first annotation of an empty kind must give 4, in line with the zero
        // counts checked just before.
        for (int kind = 4; kind <= 10; ++kind) {
            std::unique_ptr<CC5AnnotationBase> annotation;
            EXPECT_EQ(set.getAnnotation(kind, 0, annotation), 4) << "kind " << kind;
        }
    }
    // The containers of the first product have to go before the second is loaded, or the checks
    // below could be looking at the old tolerancing container.
    releaseFeatureContainers();

    sections = readStreams(second, {"CATTTRSCont"});
    ASSERT_FALSE(sections[0].empty());
    loadTtrsContainer(sections[0].data(), static_cast<int32_t>(sections[0].size()));
    ASSERT_NE(getTtrsContainer(), nullptr);
    EXPECT_EQ(getTtrsContainer()->getStatus(), 1);
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
}

}  // namespace
