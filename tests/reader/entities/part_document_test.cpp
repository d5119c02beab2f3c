/*
 * Opens files that are no part documents, reads a default-constructed part, then checks where a
 * part's product properties come from. The property test builds small documents on disk with
 * partWithProperties, opens each through CC5PartEntity and compares the answers with a table of
 * cases. Feature reading and the reader error are state outside the part object, so that test
 * switches the one on first and restores both at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_part_entity.h"
#include "reader/product/c5_product_properties.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/product_document_writer.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

TEST(PartDocument, FilesThatCannotBeOpenedGiveNoDocument) {
    const std::string folder = ::testing::TempDir();
    EXPECT_EQ(openPartDocument(nullptr, nullptr), nullptr);
    EXPECT_EQ(openPartDocument((folder + "missing.CATPart").c_str(), nullptr), nullptr);
    EXPECT_EQ(openPartDocument(folder.c_str(), nullptr), nullptr) << "a folder is no document";
    EXPECT_EQ(openPartDocument((folder + std::string(600, 'p') + ".CATPart").c_str(), nullptr), nullptr);
}

TEST(PartDocument, AnEmptyPartHasNothingToWalk) {
    CC5PartEntity part;
    EXPECT_EQ(part.getType(), kEntityPart);
    EXPECT_EQ(part.getId(), kNullId);
    EXPECT_EQ(part.getParent(), nullptr);
    EXPECT_EQ(part.getGroupCount(), 0);
    EXPECT_EQ(part.getGroup(0), nullptr);
    EXPECT_EQ(part.getBodyObject(0), nullptr);
    EXPECT_EQ(part.getAxisSystem(-1), nullptr);
    EXPECT_EQ(part.getAxisSystems(), nullptr);
    // The caller owns the returned array and frees it with delete[], even when it holds no groups.
    CC5EntityGroup** groups = part.getGroups();
    EXPECT_NE(groups, nullptr) << "the array of groups exists also when there are none";
    delete[] groups;
    EXPECT_FALSE(part.hasSecondPath());
}

// A part whose product section (when it has one) names the part number and
// revision of its root product; its part section names another part number
// on an object marked as its root.
std::unique_ptr<TemporaryFile> partWithProperties(bool withProductSection, size_t productSize = SIZE_MAX)
{
    // The two sections carry different part numbers, so the number read back tells which section
    // answered.
    ProductSectionBuilder product("Part1");
    product.object(product.rootId()).attributes.push_back(textAttribute("_PartNumber", "PN-7"));
    product.object(product.rootId()).attributes.push_back(textAttribute("_Revision", "B"));
    std::vector<uint8_t> productBytes = product.build();
    // A size of SIZE_MAX keeps the whole section, because the minimum is then its real length; 40
    // leaves just its first 40 bytes, which makes the damaged case.
    productBytes.resize(std::min(productSize, productBytes.size()));
    FeatureSectionWriter partSection;
    partSection.addFeature(partFeature({}, 0));
    SectionFeature reference{"Reference", 3};
    reference.visu = {SectionVisu{"IsRoot", {0x82, 0x82}}};
    reference.attributes.push_back(textAttribute("_PartNumber", "in the part section"));
    partSection.addFeature(reference);
    std::vector<ContainerFixture> containers = {{"CGMGeom", geometryStream()}, {"CATPrtCont", partSection.build()}};
    if (withProductSection)
        containers.push_back({"CATProdCont", productBytes});
    return cv5test::writeDocument("properties.CATPart", containers);
}

TEST(PartDocument, ProductPropertiesOfThePart) {
    enableFeatureReading();
    const struct {
        const char* what;
        bool withProductSection;
        size_t productSize;
        const char* partNumber;  // null: no properties
        const char* revision;
    } cases[] = {
        {"from the product section", true, SIZE_MAX, "PN-7", "B"},
        {"from the part section without a product section", false, SIZE_MAX, "in the part section", nullptr},
        {"none while a reader error is recorded", true, 40, nullptr, nullptr},
    };
    // A null part number in a case means that no properties object may come back. A null revision
    // still expects an object, and EXPECT_STREQ then requires a null string from it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the part, so the temporary file is destroyed after the part that was
        // opened from it.
        const auto file = partWithProperties(c.withProductSection, c.productSize);
        CC5PartEntity part(file->path().c_str());
        std::unique_ptr<CC5ProductProperties> properties = part.getProductProperties();
        ASSERT_EQ(properties != nullptr, c.partNumber != nullptr) << "reader error " << getReaderError();
        if (!properties)
            continue;
        EXPECT_STREQ(properties->getPartNumber(), c.partNumber);
        EXPECT_STREQ(properties->getRevision(), c.revision);
        EXPECT_STREQ(properties->getSource(), "UnKnown");
    }
    disableFeatureReading();
    // The last case leaves a reader error recorded, which would otherwise carry over into later
    // tests of the same process.
    setReaderError(kReaderErrorNone);
}

}  // namespace
