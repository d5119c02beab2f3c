#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/cgm/cgm_record_links.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cell_colour_sections.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

using namespace cv5test;

namespace {

// A point of the point body 500, whose cell the CATMFBRP item of feature 5
// names: the geometry of a part of the release tag, without colour records.
void loadPointOfBody500(const std::string& releaseTag)
{
    CgmStreamWriter writer;
    writer.newerLayout = false;
    writer.releaseTag = releaseTag;
    writer.addRecord(500, 1, writer.payload().refs({500}).int32(0).byte(0));
    writer.addRecord(524, 500, writer.payload().refs({20}).int16(0));
    writer.addRecord(502, 20, writer.payload().refs({30}).int16(0));
    writer.addRecord(501, 30, writer.payload().refs({40}).int16(0));
    writer.addRecord(10, 40, writer.payload().refs({}).float64s({1, 2, 3}));
    loadCgmRecordTable(writer);
}

class CellColours : public ::testing::Test {
protected:
    void TearDown() override
    {
        releaseCellColourSections();
        forgetCgmDocument();
        setCgrReading(cgrReading_);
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
    } cases[] = {
        {"V5R10", 1, 1},
        {"V5R10", 0, 0},
        {"V5R11", 1, 0},
        {"  V5R14-HCN:012004", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.releaseTag) + (c.cgrReading ? "" : ", colour records off"));
        loadPointOfBody500(c.releaseTag);
        loadCellColourSections();
        setCgrReading(c.cgrReading);
        ASSERT_EQ(useCellVisuColors(), c.useCells);
        CC5PointEntity body(findCgmRecordByTag(500), nullptr);
        CC5PointEntity point(findCgmRecordByTag(40), &body);
        ASSERT_EQ(body.getTag(), 500);
        int rgb[3] = {0, 0, 0};
        const int found = point.getColor(rgb);
        const bool cellColour = std::vector<int>(rgb, rgb + 3) == std::vector<int>{10, 20, 30};
        EXPECT_EQ(cellColour, c.useCells == 1) << "the point colour of the cell's producing feature";
        if (c.useCells)
            EXPECT_EQ(found, 1);
    }
}

}  // namespace
