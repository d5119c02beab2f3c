/*
 * Writes small part documents with and without a "CATStdCont" container and checks the layer
 * filter entity the opened part gives. Feature reading is switched on before each test and off
 * again after it, as the switch is shared by the whole process. The filters themselves are reached
 * through a global, which has to be empty again once the part is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_layer_filter_entity.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/layers_and_filters.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/std_cont_writer.h"

namespace {

using cv5test::ContainerFixture;

class LayerFilterEntity : public ::testing::Test {
protected:
    void SetUp() override { enableFeatureReading(); }
    void TearDown() override
    {
        disableFeatureReading();
        setReaderError(kReaderErrorNone);
    }

    // Replaces the file of an earlier call and hands the new part to the caller. The file object
    // stays in the fixture, so it lives on after this function returns.
    std::unique_ptr<CC5PartEntity> openPart(const std::vector<ContainerFixture>& containers)
    {
        file_ = cv5test::writeDocument("layers.CATPart", containers);
        return std::make_unique<CC5PartEntity>(file_->path().c_str());
    }

    std::unique_ptr<cv5test::TemporaryFile> file_;
};

TEST_F(LayerFilterEntity, APartGivesItsFiltersThroughTheEntity)
{
    const std::vector<uint8_t> settings =
        cv5test::standardSettings({"Current", {{"All", "*"}, {"Current", "$"}}}).data();
    std::unique_ptr<CC5PartEntity> part =
        openPart({{"CATPrtCont", {1}}, {"CGMGeom", cv5test::geometryStream()}, {"CATStdCont", settings}});
    CC5LayerFilterEntity* entity = part->getLayerFilterEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->getType(), kEntityLayerFilter);
    // The entity has no id, parent or export entity of its own; it is reached through the part.
    EXPECT_EQ(entity->getId(), kNullId);
    EXPECT_EQ(entity->getParent(), nullptr);
    EXPECT_EQ(entity->getExportEntity(), nullptr);
    EXPECT_EQ(entity->getFilterCount(), 2);
    // The settings give the current filter by name; "Current" is second in the list, so its index
    // is 1.
    EXPECT_EQ(entity->getCurrentFilterIndex(), 1);
    EXPECT_STREQ(entity->getFilterName(0), "All");
    EXPECT_STREQ(entity->getFilterValue(1), "$");
    // With two filters the last index is 1; an index past it gives null.
    EXPECT_EQ(entity->getFilterValue(2), nullptr);
    EXPECT_EQ(part->getLayerFilterEntity(), entity) << "the object keeps the one entity it made";

    // The settings go with the part document.
    part.reset();
    EXPECT_EQ(getLayersAndFilters(), nullptr);
}

TEST_F(LayerFilterEntity, APartWithoutSettingsHasNoEntity)
{
    std::unique_ptr<CC5PartEntity> part = openPart({{"CATPrtCont", {1}}, {"CGMGeom", cv5test::geometryStream()}});
    EXPECT_EQ(getLayersAndFilters(), nullptr);
    EXPECT_EQ(part->getLayerFilterEntity(), nullptr);

    // Without feature reading the section is not read.
    disableFeatureReading();
    const std::vector<uint8_t> settings = cv5test::standardSettings({"All", {{"All", "*"}}}).data();
    part = openPart({{"CATPrtCont", {1}}, {"CGMGeom", cv5test::geometryStream()}, {"CATStdCont", settings}});
    EXPECT_EQ(part->getLayerFilterEntity(), nullptr);
}

}  // namespace
