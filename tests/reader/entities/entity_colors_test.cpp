#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_entity_colors.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/see_body_section.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgr_record_writer.h"

using namespace cv5test;

namespace {

// Point set 1 (shown) with three points and point set 2 (hidden) with one:
// set -> point body -> vertex -> chain -> point.
void loadPointSets()
{
    CgmStreamWriter writer;
    writer.addRecord(500, 1, writer.payload().refs({10, 11, 12}).int32(0).byte(0));
    writer.addRecord(500, 2, writer.payload().refs({13}).int32(0).byte(0));
    for (int k = 0; k < 4; ++k) {
        writer.addRecord(524, 10 + k, writer.payload().refs({20 + k}).int16(0));
        writer.addRecord(502, 20 + k, writer.payload().refs({30 + k}).int16(0));
        writer.addRecord(501, 30 + k, writer.payload().refs({40 + k}).int16(0));
        writer.addRecord(10, 40 + k, writer.payload().refs({}).float64s({1.0 * k, 2, 3}));
    }
    loadCgmRecordTable(writer);
    const uint8_t shown[] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    storeSeeBodySection(shown, sizeof shown);
}

void loadPointColours(int code)
{
    CgrContainerSpec spec;
    spec.describe = {1, static_cast<uint8_t>(code == 14 ? 118 : 0)};
    spec.colorRuns = colorRun(false, ColorForm::Short, 5, {{250, 1, 1, 0}, {1, 250, 1, 0}, {1, 1, 250, 0}});
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), code, 1);
}

TEST(EntityColors, ShownPointSetsListTheirTagOncePerPoint)
{
    CC5PartEntity part;
    loadPointSets();
    loadPointColours(14);
    CC5CgrDocument* document = currentCgrDocument();
    ASSERT_NE(document, nullptr);
    mapEntityColors(*document, part);
    const CC5ColorTables& tables = document->colorStream().colorTables();
    EXPECT_EQ(tables.pointTags, (std::vector<int32_t>{1, 1, 1}));  // set 2 is hidden
    EXPECT_EQ(tables.wireTags, (std::map<int32_t, int>{{1, 3}}));
    EXPECT_TRUE(tables.curveTags.empty());
    int rgb[3];
    EXPECT_EQ(findCgrElementColor(1, rgb, kCgrColorPoints), 1);
    EXPECT_EQ(rgb[0], 250);
    EXPECT_EQ(findCgrElementColor(2, rgb, kCgrColorPoints), 0);
    EXPECT_EQ(rgb[2], 177);
    releaseDocument();
    forgetCgmDocument();
}

}  // namespace
