#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "tests/support/feature_section_writer.h"

namespace cv5test {

// A feature of a catalog and type, defining that type itself.
inline SectionFeature typedFeature(const std::string& name, int32_t id, int catalog, int typeIndex,
                                   std::vector<int32_t> parents = {})
{
    SectionFeature feature{name, id};
    feature.catalog = catalog;
    feature.typeIndex = typeIndex;
    feature.parents = std::move(parents);
    return feature;
}

// A visual value of a tag and its data bytes, after the value's leading number.
inline SectionVisu visu(const std::string& name, uint8_t tag, std::vector<uint8_t> data)
{
    std::vector<uint8_t> bytes(data.size() + 2);
    bytes[0] = 0x82;
    bytes[1] = tag;
    std::copy(data.begin(), data.end(), bytes.begin() + 2);
    return SectionVisu{name, bytes};
}

// A colour-tagged mesh colour (r, g, b).
inline SectionVisu meshColor(uint8_t r, uint8_t g, uint8_t b, const std::string& name = "VPMesh")
{
    return visu(name, 235, {0x00, 0x40, r, g, b});
}

// The part section of a test, loaded into the part slot, released at the end.
class PartSectionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
    }
    CC5FeatureContainer& load(const std::vector<SectionFeature>& features)
    {
        FeatureSectionWriter writer;
        for (const SectionFeature& feature : features)
            writer.addFeature(feature);
        return loadWriter(writer);
    }
    CC5FeatureContainer& loadWriter(const FeatureSectionWriter& writer)
    {
        releaseFeatureContainers();
        bytes_ = writer.build();
        loadPartContainer(bytes_.data(), static_cast<int32_t>(bytes_.size()));
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        return *getPartContainer();
    }
    const CC5Feature& feature(int32_t id) const
    {
        const CC5Feature* found = getPartContainer()->findObjectById(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace cv5test
