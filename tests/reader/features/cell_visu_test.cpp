/*
 * Checks how a B-rep cell's colour is found from its tag, by kind or by the label of a sub-cell.
 * Each lookup runs through a CC5CellVisu object and mostly through the flat functions too, and
 * both must agree. The fixture loads the colour sections before a test and releases them after it,
 * so the tags in the tables refer to that shared data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/features/c5_cell_visu.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/c5_mfbrp_records.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cell_colour_sections.h"

namespace {

using Rgb = std::vector<int>;
using Codes = std::vector<int32_t>;

// The answer of a kind lookup without a colour, whether the value, the feature or the whole item
// is missing.
const Rgb kDefault{243, 254, 177};
// The answer of a label lookup without a match.
const Rgb kNone{-1, -1, -1};

// Clearing the reader error in TearDown keeps an error raised by one test from reaching the next.
class CellVisu : public ::testing::Test {
protected:
    void SetUp() override { cv5test::loadCellColourSections(); }
    void TearDown() override
    {
        cv5test::releaseCellColourSections();
        setReaderError(kReaderErrorNone);
    }
};

// The array starts as black, which no case expects, so a lookup that leaves it unwritten fails the
// comparison.
Rgb byKind(const CC5CellVisu& visu, int kind)
{
    int rgb[3] = {0, 0, 0};
    visu.getColorByKind(rgb, kind);
    return Rgb(rgb, rgb + 3);
}

Rgb label(const CC5CellVisu& visu)
{
    int rgb[3] = {0, 0, 0};
    visu.getLabelColor(rgb);
    return Rgb(rgb, rgb + 3);
}

TEST_F(CellVisu, ColoursByKindComeOnlyFromColourTaggedValues)
{
    const struct {
        int32_t cell;
        int kind;
        Rgb rgb;
        const char* why;
    } cases[] = {
        {500, 0, {10, 20, 30}, "the producer's point colour"},
        {500, 1, kDefault, "a layer-tagged line value holds no colour"},
        {500, 2, {50, 100, 200}, "an int32 value holds its colour in bytes 3, 2 and 1"},
        {500, 3, kDefault, "no property of kind 3"},
        {500, -1, kDefault, "no property of a negative kind"},
        {600, 1, {40, 50, 60}, "the item's own feature"},
        {600, 0, kDefault, "the feature has no point value"},
        {900, 2, kDefault, "the item's object is no feature"},
        {999, 2, kDefault, "no item carries the tag"},
    };
    for (const auto& c : cases) {
        const CC5CellVisu visu(c.cell, 0);
        EXPECT_EQ(byKind(visu, c.kind), c.rgb) << c.why;
        int rgb[3] = {0, 0, 0};
        // The return value is independent of the colour: cell 500 with kind 3 returns 1 along with
        // the default colour, while 900 returns 0.
        const int named = getCellVisuColor(c.cell, rgb, c.kind);
        EXPECT_EQ(Rgb(rgb, rgb + 3), c.rgb) << "the flat form: " << c.why;
        EXPECT_EQ(named, c.cell == 500 || c.cell == 600) << "1 when the item names a feature: " << c.why;
        EXPECT_EQ(label(visu), kNone) << "a sub-cell tag of 0 never searches a label: " << c.why;
        EXPECT_EQ(visu.getRecord(), nullptr);
        EXPECT_EQ(visu.getFeature(), nullptr);
    }
    EXPECT_EQ(CC5CellVisu(500, 0).getItem(), getMFBrpManager()->getItem(0)) << "the first item of a repeated tag";
}

// The sub-cell selects a record, whose codes are compared with those of the members' supports. For
// 500 and 1001 both lists are {4, 5}, which gives the label {1, 2, 3}; a record without codes
// matches a support without codes and gives {7, 8, 9}.
TEST_F(CellVisu, LabelColourOfTheMemberWhoseSupportHasTheRecordsCodes)
{
    const struct {
        int32_t cell;
        int32_t subCell;
        Rgb rgb;
        Codes recordCodes;
        Codes supportCodes;  // of the last support examined
        const char* why;
    } cases[] = {
        {500, 1001, {1, 2, 3}, {4, 5}, {4, 5}, "equal codes; the first record of a repeated sub-cell"},
        {500, 1002, {7, 8, 9}, {}, {}, "no codes match the first label without codes"},
        {500, 1003, kNone, {4}, {}, "unequal counts never match"},
        {500, 1004, kNone, {4, 6}, {}, "equal counts with an unequal code"},
        {500, 4242, {7, 8, 9}, {}, {}, "without a record its codes are empty"},
        {700, 1005, kNone, {}, {}, "a composite support location ends the search"},
        {800, 1005, kNone, {}, {}, "a missing member ends the search"},
        {600, 1001, kNone, {}, {}, "the producer has no member list"},
        {999, 1001, kNone, {}, {}, "no item carries the tag"},
    };
    for (const auto& c : cases) {
        const CC5CellVisu visu(c.cell, c.subCell);
        EXPECT_EQ(label(visu), c.rgb) << c.why;
        int rgb[3] = {0, 0, 0};
        getCellLabelColor(c.cell, c.subCell, rgb);
        EXPECT_EQ(Rgb(rgb, rgb + 3), c.rgb) << "the flat form: " << c.why;
        EXPECT_EQ(visu.getRecordCodes(), c.recordCodes) << c.why;
        EXPECT_EQ(visu.getSupportCodes(), c.supportCodes) << c.why;
    }
    const CC5CellVisu first(500, 1001);
    ASSERT_NE(first.getRecord(), nullptr);
    EXPECT_EQ(first.getRecord()->getRecordId(), 7);
    EXPECT_EQ(byKind(first, 0), (Rgb{10, 20, 30})) << "the kind colours do not depend on the sub-cell";
}

TEST_F(CellVisu, WithoutANamingManagerNothingIsFound)
{
    // The same cell and sub-cell give colours while the manager exists, so the empty answers below
    // come from its absence alone.
    deleteMFBrpManager();
    const CC5CellVisu visu(500, 1001);
    EXPECT_EQ(visu.getItem(), nullptr);
    EXPECT_EQ(byKind(visu, 0), kDefault);
    EXPECT_EQ(label(visu), kNone);
}

}  // namespace
