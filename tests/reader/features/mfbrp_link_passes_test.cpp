#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/features/c5_mfbrp_manager.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/mfbrp_section_writer.h"

using cv5test::MFBrpRecordFields;
using cv5test::MFBrpSectionWriter;
using cv5test::PartSectionTest;
using cv5test::typedFeature;

namespace {

// Features 13 to 16 are pads, 20 is a boolean operation; items 100 to 104
// stand for them, item 100 with the "ResultIN" 15.
class MFBrpLinkPasses : public PartSectionTest {
protected:
    void SetUp() override
    {
        load({typedFeature("Pad", 13, kCatalogPartDesign, 1), typedFeature("Pad", 14, kCatalogPartDesign, 1),
              typedFeature("Pad", 15, kCatalogPartDesign, 1), typedFeature("Pad", 16, kCatalogPartDesign, 1),
              typedFeature("Add", 20, kCatalogPartDesign, kTypeAdd)});
        createMFBrpManager();
    }
    void TearDown() override
    {
        deleteMFBrpManager();
        PartSectionTest::TearDown();
    }
    // Reads the records over the five items, binds the items' features as
    // the naming pass does, and runs both passes.
    CC5MFBrpManager& run(const std::vector<MFBrpRecordFields>& records)
    {
        MFBrpSectionWriter writer;
        const std::vector<int32_t> objects{13, 14, 15, 16, 20};
        for (size_t i = 0; i < objects.size(); ++i)
            writer.addItem({static_cast<int32_t>(100 + i), objects[i], 0, {}, {}});
        for (const MFBrpRecordFields& record : records)
            writer.addRecord(record);
        section_ = writer.build();
        readMFBrpSection(section_.data(), static_cast<int32_t>(section_.size()), 0);
        EXPECT_EQ(getReaderError(), kReaderErrorNone);
        CC5MFBrpManager& manager = *getMFBrpManager();
        for (size_t i = 0; i < objects.size(); ++i)
            manager.findItemById(static_cast<int32_t>(100 + i))->setFeature(getPartContainer()->findObjectById(objects[i]));
        manager.findItemById(100)->setResultIn(getPartContainer()->findObjectById(15));
        manager.runRecordPasses();
        return manager;
    }
    std::vector<uint8_t> section_;
};

MFBrpRecordFields record(int32_t id, int32_t key, uint8_t kind, std::vector<int32_t> subs,
                         std::vector<uint8_t> codes = {}, std::vector<uint8_t> second = {})
{
    return {id, key, std::move(subs), kind, std::move(codes), std::move(second), 0, {}, {{1, 1000 + id}}};
}

int32_t idOf(const CC5Feature* feature)
{
    return feature ? feature->getId() : -1;
}

TEST_F(MFBrpLinkPasses, ChoicesByKindHistoryAndResultIn)
{
    CC5MFBrpManager& manager = run({
        record(1, 101, 0, {3}),           // kind 0: its key feature whatever its history
        record(2, 101, 0, {}),
        record(3, 102, 0, {}),
        record(4, 103, 0, {}),
        record(5, 100, 1, {2, 3, 4}),     // only 3 yields the key's "ResultIN" 15
        record(6, 100, 2, {3}),           // one sub-record: its link features
        record(7, 100, 2, {3, 4}),        // kind 2 with two: its own key feature
        record(8, 100, 1, {3}, {}, std::vector<uint8_t>(7, 0)),
        record(9, 999, 0, {}),            // a key naming no item
        record(10, 101, 2, {10}),         // itself under way: its key feature
        record(11, 101, 2, {12}),         // a two-cycle: 12 meets 11 under way
        record(12, 102, 2, {11}),
        record(13, 101, 2, {14}),
        record(14, 104, 0, {}),           // a boolean without sub-records
        record(15, 100, 1, {999, 3}),     // an id naming no record is passed over
        record(16, 100, 1, {2, 4}),       // none matches: the key feature
        record(17, 104, 0, {18}),         // a boolean descends to its first sub-record
        record(18, 102, 0, {}, {1}),
        record(19, 101, 2, {17}),         // takes the descent, and 17's own second feature
    });
    struct Case {
        int32_t recordId;
        int32_t first;
        int32_t descending;
        int32_t second;
    };
    const Case cases[] = {{1, 14, 14, 14}, {5, 15, 15, 15},  {6, 15, 15, 15},  {7, 13, 13, 13},
                          {8, 13, 13, 13}, {10, 14, 14, 14}, {11, 15, 15, 15}, {12, 15, 15, 15},
                          {13, 20, 20, 20}, {14, 20, 20, 20}, {15, 15, 15, 15}, {16, 13, 13, 13},
                          {17, 20, 15, 20}, {19, 15, 15, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.recordId));
        const CC5MFBrpRecord* r = manager.findRecordById(c.recordId);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->isFirstPassDone());
        EXPECT_TRUE(r->isSecondPassDone());
        EXPECT_EQ(idOf(r->getFirstLinkFeature()), c.first);
        EXPECT_EQ(idOf(r->getLinkFeatureDescending()), c.descending);
        EXPECT_EQ(idOf(r->getSecondLinkFeature()), c.second);
    }
    const CC5MFBrpRecord* orphan = manager.findRecordById(9);
    EXPECT_EQ(orphan->getFirstLinkFeature(), nullptr);
    EXPECT_EQ(orphan->getSecondLinkFeature(), nullptr);
    EXPECT_FALSE(orphan->isFirstPassDone());
    EXPECT_FALSE(orphan->isSecondPassDone());
}

TEST_F(MFBrpLinkPasses, ADeepHistoryResolvesFromItsFarEnd)
{
    // Each record derives from the next, far deeper than real histories; the
    // last one is of kind 0.
    constexpr int32_t kDepth = 1000;
    std::vector<MFBrpRecordFields> records;
    for (int32_t id = 1; id < kDepth; ++id)
        records.push_back(record(id, 101, 2, {id + 1}));
    records.push_back(record(kDepth, 103, 0, {}));
    CC5MFBrpManager& manager = run(records);
    EXPECT_EQ(idOf(manager.findRecordById(1)->getFirstLinkFeature()), 16);
    EXPECT_EQ(idOf(manager.findRecordById(kDepth / 2)->getSecondLinkFeature()), 16);
}

TEST_F(MFBrpLinkPasses, OwnerFeatureFromTheHistoryLabels)
{
    CC5MFBrpManager& manager = run({
        record(1, 101, 0, {}),
        record(2, 102, 0, {}),
        record(3, 100, 2, {1}),      // one sub-record: its label, even none
        record(4, 100, 2, {1, 2}),   // the first label met when none matches
        record(5, 100, 2, {1, 999}), // no label at all: the first link feature
        record(6, 100, 0, {2}),      // kind 0 keeps none
    });
    CC5Feature* label = getPartContainer()->findObjectById(16);
    manager.findRecordById(2)->setLabelFeature(label);
    struct Case {
        int32_t recordId;
        int32_t label;
    };
    for (const Case c : {Case{3, -1}, Case{4, 16}, Case{5, 13}, Case{6, -1}}) {
        SCOPED_TRACE("record " + std::to_string(c.recordId));
        CC5MFBrpRecord* r = manager.findRecordById(c.recordId);
        r->resolveOwnerFeature(manager);
        EXPECT_EQ(idOf(r->getLabelFeature()), c.label);
    }
}

}  // namespace
