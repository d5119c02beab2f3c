#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_links.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/cell_colour_sections.h"
#include "tests/support/cgm_stream_writer.h"

using namespace cv5test;

namespace {

// A part of the release tag without colour records: a point of the point body
// 500, whose cell the CATMFBRP item of feature 5 names.
std::unique_ptr<TemporaryFile> writePointPart(const std::string& releaseTag)
{
    CgmStreamWriter writer;
    writer.newerLayout = false;
    writer.releaseTag = releaseTag;
    writer.addRecord(500, 1, writer.payload().refs({500}).int32(0).byte(0));
    writer.addRecord(524, 500, writer.payload().refs({20}).int16(0));
    writer.addRecord(502, 20, writer.payload().refs({30}).int16(0));
    writer.addRecord(501, 30, writer.payload().refs({40}).int16(0));
    writer.addRecord(10, 40, writer.payload().refs({}).float64s({1, 2, 3}));
    return writeDocument("cells.CATPart", {{"CGMGeom", writer.build()},
                                           {"CATPrtCont", cellColourPartSection()},
                                           {"CATMFBRP", cellColourNamingSection()}});
}

class CellColours : public ::testing::Test {
protected:
    void SetUp() override { enableFeatureReading(); }
    void TearDown() override
    {
        disableFeatureReading();
        setCgrReading(cgrReading_);
        setReaderError(kReaderErrorNone);
    }
    int cgrReading_ = isCgrReadingEnabled();
};

// Only parts of release 10 (release index 12) read without colour records
// take the colours of their B-rep cells.
TEST_F(CellColours, PointsOfRelease10PartsTakeTheirCellsColour)
{
    const struct {
        const char* releaseTag;
        int cgrReading;
        int useCells;
        std::vector<int> rgb;
    } cases[] = {
        // The "VPPoint" colour of feature 5, which the first item of tag 500 names.
        {"V5R10", 1, 1, {10, 20, 30}},
        // Otherwise the feature colour of the object of the tag: feature 6.
        {"V5R10", 0, 0, {40, 50, 60}},
        {"V5R11", 1, 0, {40, 50, 60}},
        {"  V5R14-HCN:012004", 1, 0, {40, 50, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.releaseTag) + (c.cgrReading ? "" : ", colour records off"));
        setCgrReading(c.cgrReading);
        const auto file = writePointPart(c.releaseTag);
        CC5PartEntity part(file->path().c_str());
        ASSERT_EQ(getReaderError(), kReaderErrorNone);
        ASSERT_EQ(useCellVisuColors(), c.useCells);
        // Any entity over the point body's record stands for the point's parent.
        CC5PointEntity body(findCgmRecordByTag(500), nullptr);
        CC5PointEntity point(findCgmRecordByTag(40), &body);
        ASSERT_EQ(body.getTag(), 500);
        int rgb[3] = {0, 0, 0};
        EXPECT_EQ(point.getColor(rgb), 1);
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), c.rgb);
    }
}

}  // namespace
