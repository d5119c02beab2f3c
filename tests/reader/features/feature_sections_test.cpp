/*
 * Loads small feature sections that are whole, cut short or malformed, and checks which
 * containers, statuses and error codes are left behind. A loader reads the caller's bytes and
 * leaves its result in a process-wide slot that the matching getter returns;
 * releaseFeatureContainers empties the slots. The error code is shared in the same way, so rounds
 * and tests have to reset it. The last test reaches the loaders by opening a written document
 * instead of calling them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/cgm/cgm_record_table.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/container_dispatch.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/storage/reader_state.h"
#include "reader/util/byte_buffer.h"
#include "reader/util/tag_stream.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/feature_section_writer.h"

using cv5test::FeatureSectionWriter;
using cv5test::SectionFeature;
using cv5test::TagStreamWriter;

namespace {

using Loader = int (*)(const uint8_t*, int32_t);
using Getter = CC5FeatureContainer* (*)();

// Adds one part feature with id 2. Loaded, the section counts two objects, which is the number the
// tests below expect.
std::vector<uint8_t> sectionWithPart()
{
    FeatureSectionWriter writer;
    SectionFeature part{"Part1", 2};
    part.catalog = 8;
    part.typeIndex = 4;
    writer.addFeature(part);
    return writer.build();
}

class FeatureSections : public ::testing::Test {
protected:
    // The slots and the error code outlive a test, so both are cleared here even when an assertion
    // ended it early.
    void TearDown() override
    {
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
    }
};

// A section cut short records its own error code and keeps its container as
// far as it was loaded.
TEST_F(FeatureSections, EachSectionRecordsItsOwnErrorCode)
{
    const struct {
        const char* section;
        Loader load;
        Getter get;
        int code;
    } cases[] = {
        {"part", loadPartContainer, getPartContainer, 2002},
        {"product", loadProductContainer, getProductContainer, 2001},
        {"drawing", loadDrawingContainer, getDrawingContainer, 2003},
        {"tolerancing", loadTtrsContainer, getTtrsContainer, 2004},
    };
    const std::vector<uint8_t> whole = sectionWithPart();
    // Both objects are still counted without these 12 bytes, so the load fails after it has listed
    // them.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // The round before ended with an error code set, and the check after the whole section
        // expects none.
        setReaderError(kReaderErrorNone);
        c.load(whole.data(), static_cast<int32_t>(whole.size()));
        ASSERT_NE(c.get(), nullptr);
        EXPECT_EQ(c.get()->getStatus(), 1);
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        // Loading again replaces the container.
        c.load(cut.data(), static_cast<int32_t>(cut.size()));
        EXPECT_EQ(getReaderError(), c.code);
        ASSERT_NE(c.get(), nullptr);
        EXPECT_EQ(c.get()->getObjectCount(), 2);
        EXPECT_EQ(tagStream().getSize(), 0) << "the stream keeps no bytes of the caller";
    }
    releaseFeatureContainers();
    for (const auto& c : cases)
        EXPECT_EQ(c.get(), nullptr) << c.section;
}

// The product section of a part must name its catalog manager right after its
// header; without it there is no product container and no error.
TEST_F(FeatureSections, ProductSectionOfAPartNeedsItsCatalogManager)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loaded;
    };
    TagStreamWriter none;
    none.number(0).byte(0).inlineName("catalogs").number(0);
    // The right name is present but comes second; the first name after the header decides, so no
    // manager is found.
    TagStreamWriter misspelt;
    misspelt.number(0).byte(0).inlineName("catalogMonager").inlineName("catalogManager").number(0);
    TagStreamWriter fourValues;  // a marker as the third header value: a fourth value follows
    fourValues.marker(254).number(0).byte(0).inlineName("catalogManager").number(0);
    const Case cases[] = {
        {"with the manager", sectionWithPart(), true},
        {"without", none.data(), false},
        {"the first candidate decides", misspelt.data(), false},
        {"after four header values", fourValues.data(), true},
        {"too short for the header", {'S', 'P', 'E', 'C', 0x96}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setReaderError(kReaderErrorNone);
        loadProductContainer(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        if (c.loaded) {
            ASSERT_NE(getProductContainer(), nullptr);
            EXPECT_EQ(getProductContainer()->getStatus(), 1);
            EXPECT_EQ(getReaderError(), kReaderErrorNone);
        } else if (c.bytes.size() > 6) {
            EXPECT_EQ(getProductContainer(), nullptr);
            EXPECT_EQ(getReaderError(), kReaderErrorNone);
        } else {
            // The five-byte section ends before its header is complete. That is a failed read,
            // unlike a missing manager, so the product error code is set.
            EXPECT_EQ(getReaderError(), kReaderErrorProductFeatures);
        }
        releaseFeatureContainers();
    }
}

TEST_F(FeatureSections, ReleaseLeavesContainersOwnedElsewhere)
{
    const std::vector<uint8_t> bytes = sectionWithPart();
    loadPartContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
    loadDrawingContainer(bytes.data(), static_cast<int32_t>(bytes.size()));
    CC5FeatureContainer* kept = getDrawingContainer();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isStandAlone());
    // The stand-alone flag tells whether release may delete the container. With it off, release
    // empties the slot but leaves the object alive, so the test needs the pointer taken above and
    // deletes the object itself.
    kept->setStandAlone(false);
    releaseFeatureContainers();
    EXPECT_EQ(getPartContainer(), nullptr);
    EXPECT_EQ(getDrawingContainer(), nullptr);
    EXPECT_EQ(kept->getFeatureCount(), 2) << "still there for its owner";
    delete kept;
    releaseFeatureContainers();  // a second release finds nothing
    EXPECT_EQ(getDocumentProperty(), nullptr);
}

// A semicolon and a 0x01 right after it are dropped together. Of the nine bytes the pairs at
// offsets 1 and 5 go, which leaves five: the semicolon at 4 stays because another semicolon
// follows it, and the last one because nothing does.
TEST_F(FeatureSections, DocumentPropertyLeavesOutSemicolonOnePairs)
{
    EXPECT_EQ(getDocumentProperty(), nullptr);
    const std::vector<uint8_t> text = {'a', ';', 0x01, 'b', ';', ';', 0x01, 'c', ';'};
    EXPECT_EQ(parseDocumentProperty(text.data(), static_cast<int32_t>(text.size())), 0);
    CUtByteBuffer* property = getDocumentProperty();
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(property->getSize(), 5u);
    std::string kept;
    // Reading all five bytes moves the position to the end, so the check for rewinding below has
    // something to undo.
    for (int i = 0; i < 5; ++i) {
        uint8_t byte = 0;
        property->readByte(byte);
        kept += static_cast<char>(byte);
    }
    EXPECT_EQ(kept, "ab;c;");
    EXPECT_EQ(getDocumentProperty()->getPosition(), 0u) << "handed out rewound";
    EXPECT_EQ(property->getSwap(), 0);
    releaseFeatureContainers();
    EXPECT_EQ(getDocumentProperty(), nullptr);
}

// Opening a part hands its feature sections to their loaders.
TEST_F(FeatureSections, PipelineLoadsTheSectionsOfAPart)
{
    const std::vector<uint8_t> section = sectionWithPart();
    const std::vector<uint8_t> property = {'x', ';', 0x01, 'y'};
    // The same section serves as part, product and drawing stream, so differences between the
    // three containers come from how each is loaded.
    auto file = cv5test::writeDocument("part.CATPart",
                                       {{"CGMGeom", cv5test::geometryStream()},
                                        {"CATPrtCont", section},
                                        {"CATProdCont", section},
                                        {"CATDrwCont", section}},
                                       {{u"\x01" u"CATDocumentProperty", property}});
    resetContainerState();
    // Both switches have to be on before openCatiaFile, which is where the sections are handed to
    // their loaders.
    enableFeatureReading();
    enableAnnotationReading();
    int release = 0, extensionOk = 0;
    identifyCatiaFile(file->path().c_str(), &release, &extensionOk);
    setDocumentPaths(file->path().c_str(), nullptr);
    EXPECT_EQ(openCatiaFile(), 0);
    // The switches go off before the assertions, since a failing one leaves the test and would
    // keep them on for later tests.
    disableFeatureReading();
    readerState().annotationReading = 0;  // no operation switches it off again

    ASSERT_NE(getPartContainer(), nullptr);
    EXPECT_EQ(getPartContainer()->getPartFeature()->getId(), 2);
    ASSERT_NE(getProductContainer(), nullptr);
    EXPECT_EQ(getProductContainer()->getFeatureCount(), 2);
    ASSERT_NE(getDrawingContainer(), nullptr);
    EXPECT_EQ(getDrawingContainer()->getPartFeature(), nullptr) << "an annotated drawing stops after its passes";
    ASSERT_NE(getDocumentProperty(), nullptr);
    // The middle pair of the four property bytes is left out, so x and y remain.
    EXPECT_EQ(getDocumentProperty()->getSize(), 2u);
    EXPECT_EQ(getReaderError(), kReaderErrorNone);

    // TearDown covers the feature containers and the error code; the other state left by opening
    // the file is cleared here.
    releaseGeometryTable();
    resetContainerState();
    clearHandedOverContainers();
}

}  // namespace
