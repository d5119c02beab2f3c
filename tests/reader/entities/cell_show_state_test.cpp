#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "reader/entities/c5_cell_show_state.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

// The show state of a feature through the cells it produced.
namespace {

using cv5test::CgmStreamWriter;
using cv5test::MFBrpItemFields;
using cv5test::MFBrpRecordFields;
using cv5test::SectionFeature;
using cv5test::typedFeature;
using cv5test::visu;

constexpr int kGsmType = 3;  // a hybrid-shape type that is neither body nor set
const cv5test::SectionVisu kHidden = visu("VPGlobal", 235, {0x00, 0x09, 0, 0, 0});

SectionFeature hybridShape(int32_t id, bool shown)
{
    SectionFeature feature = typedFeature("Surface", id, kCatalogHybridShape, kGsmType, {10});
    if (!shown)
        feature.visu = {kHidden};
    return feature;
}

// Geometrical sets (group records) by tag, each holding the sets listed:
// 603 lies in 604, which lies in 605; 611 and 612 hold each other; 607 has
// a point 701 that refers to it; 700 is a point, no set.
std::vector<uint8_t> geometry()
{
    CgmStreamWriter writer;
    const struct {
        int32_t tag;
        std::vector<int32_t> members;
    } sets[] = {{601, {}}, {602, {}}, {603, {}}, {604, {603}}, {605, {604}}, {606, {}}, {607, {}},
                {609, {}}, {610, {}}, {611, {612}}, {612, {611}}};
    for (const auto& set : sets)
        writer.addRecord(500, set.tag, writer.payload().refs(set.members).int32(0).byte(0));
    writer.addRecord(10, 700, writer.payload().refs({}).float64s({1, 2, 3}));
    writer.addRecord(10, 701, writer.payload().refs({607}).float64s({1, 2, 3}));
    return writer.build();
}

// One item per (object, stored show value, cell tag), each with naming
// records keyed to it that carry the flags given.
struct Cell {
    int32_t object;
    uint8_t show;
    int32_t tag;  // 0: the item's only cell entry is of kind 0
    std::vector<uint8_t> flags;
};

std::vector<uint8_t> naming(const std::vector<Cell>& cells, int8_t version)
{
    cv5test::MFBrpSectionWriter writer(version);
    int32_t item = 1;
    int32_t record = 100;
    for (const Cell& cell : cells) {
        const cv5test::MFBrpCell entry = cell.tag ? cv5test::MFBrpCell{2, cell.tag} : cv5test::MFBrpCell{0, 0};
        writer.addItem(MFBrpItemFields(item, cell.object, cell.show, {}, {entry}));
        for (uint8_t flag : cell.flags) {
            writer.addRecord(MFBrpRecordFields(record, item, {}, 0, {}, {}, flag, {}, {{1, 9000 + record}}));
            ++record;
        }
        ++item;
    }
    return writer.build();
}

class CellShowState : public cv5test::PartSectionTest {
protected:
    void TearDown() override
    {
        deleteMFBrpManager();
        cv5test::forgetCgmDocument();
        PartSectionTest::TearDown();
    }
    void loadNaming(const std::vector<Cell>& cells, int8_t version)
    {
        deleteMFBrpManager();
        createMFBrpManager();
        namingBytes_ = naming(cells, version);
        readMFBrpSection(namingBytes_.data(), static_cast<int32_t>(namingBytes_.size()), 0);
    }
    std::vector<uint8_t> namingBytes_;
};

TEST_F(CellShowState, ACellStoredOtherwiseThanItsFeatureTakesItsOutermostSetsRecords)
{
    SectionFeature pad = typedFeature("Pad", 13, kCatalogPartDesign, 1, {10});
    pad.visu = {kHidden};
    std::vector<SectionFeature> features = {cv5test::partFeature({10}, 10), cv5test::bodyFeature("PartBody", 10, {13}),
                                            pad};
    for (int32_t id : {20, 21, 23, 24, 25, 26, 27, 28, 29, 30})
        features.push_back(hybridShape(id, true));
    features.push_back(hybridShape(22, false));
    load(features);
    cv5test::loadCgmRecordTable(geometry());
    const std::vector<Cell> cells = {
        {20, 1, 601, {0, 0}},  // stored as its feature is: its records are not asked
        {21, 0, 602, {0, 0}},  // stored hidden, and so are its set's records
        {22, 1, 603, {0}},     // the records of the outermost set 605 decide, not its own
        {25, 1, 605, {1, 1}},
        {23, 0, 606, {1, 0}},  // records that disagree leave the feature's own state
        {24, 0, 700, {0}},     // a cell that is no set has no owner to ask
        {26, 0, 607, {0}},     // the point in the set is no owner of it
        {27, 1, 609, {}},      // a first cell as its feature is does not end the search
        {27, 0, 610, {0}},
        {28, 0, 0, {0}},       // no cell tag
        {29, 0, 611, {1}},     // sets that hold each other: the walk ends on the other
        {30, 0, 612, {0}},
        {13, 1, 601, {1}},     // not a hybrid shape
    };
    loadNaming(cells, 10);

    const struct {
        int32_t object;
        int state;
    } cases[] = {{20, 1}, {21, 0}, {22, 1}, {25, 1}, {23, 1}, {24, 1}, {26, 0}, {27, 0},
                 {28, 1}, {29, 0}, {30, 1}, {13, 0}, {999, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(getCellShowState(c.object), c.state) << "object " << c.object;

    // A section of version 9 stores no show values: the feature's own state.
    loadNaming(cells, 9);
    for (int32_t object : {21, 26, 27, 29})
        EXPECT_EQ(getCellShowState(object), 1) << "object " << object;
    EXPECT_EQ(getCellShowState(22), 0);
}

}  // namespace
