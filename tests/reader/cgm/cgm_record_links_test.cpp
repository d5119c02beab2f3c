/*
 * Builds small record streams in memory, loads them, and checks that the tags a record stores have
 * become row indices, with the list of referrers filled to match. The rows are sorted by tag
 * first, so the expected numbers are positions in tag order and not in the order written. The two
 * helpers copy a row's lists out through the accessors, so that a whole list compares at once. The
 * table is global state, which the fixture clears after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/util/null_id.h"
#include "reader/cgm/c5_prepare_cgmgeom.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgm/cgm_record_table.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmAxisSystemFixture;
using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

std::vector<int32_t> refsOf(int32_t i)
{
    std::vector<int32_t> refs;
    for (int32_t k = 0; k < getCgmRecordRefCount(i); ++k)
        refs.push_back(getCgmRecordRef(i, k));
    return refs;
}

std::vector<int32_t> referrersOf(int32_t i)
{
    std::vector<int32_t> referrers;
    for (int32_t k = 0; k < getCgmRecordReferrerCount(i); ++k)
        referrers.push_back(getCgmRecordReferrer(i, k));
    return referrers;
}

class CgmRecordLinks : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

TEST_F(CgmRecordLinks, TagsBecomeIndicesOnBothEnds)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 5, CgmPayloadWriter().refs({}));
    writer.addRecord(10, 300, CgmPayloadWriter().refs({5}));
    writer.addRecord(10, 20, CgmPayloadWriter().refs({300, 5, 300}).byte(0x42));
    cv5test::loadCgmRecordTable(writer);
    // Sorted: 5, 20, 300.
    EXPECT_EQ(refsOf(0), (std::vector<int32_t>{}));
    // The list 300, 5, 300 becomes rows 2, 0, 2: order and duplicates are kept.
    EXPECT_EQ(refsOf(1), (std::vector<int32_t>{2, 0, 2}));
    EXPECT_EQ(refsOf(2), (std::vector<int32_t>{0}));
    EXPECT_EQ(referrersOf(0), (std::vector<int32_t>{1, 2}));
    // Row 1 names row 2 twice, so it stands twice among the referrers too.
    EXPECT_EQ(referrersOf(2), (std::vector<int32_t>{1, 1}));
    // The data offset now points past the list (a count and three tags, 300 in
    // three bytes).
    EXPECT_EQ(getCgmRecord(1)->dataOffset, 1 + 3 + 1 + 3);
    EXPECT_EQ(getCgmRecord(1)->data[getCgmRecord(1)->dataOffset], 0x42);
}

TEST_F(CgmRecordLinks, MissingTagsAreDropped)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 1, CgmPayloadWriter().refs({}));
    writer.addRecord(10, 2, CgmPayloadWriter().refs({1, 99, 1}));
    cv5test::loadCgmRecordTable(writer);
    // Tag 99 leaves no gap or null entry: 1, 99, 1 shrinks to two references to row 0.
    EXPECT_EQ(refsOf(1), (std::vector<int32_t>{0, 0}));
}

TEST_F(CgmRecordLinks, AxisSystemsHaveTwoLists)
{
    CgmStreamWriter writer;
    writer.addRecord(500, 4, CgmPayloadWriter().refs({}));
    writer.addRecord(510, 6, CgmPayloadWriter().refs({}));
    writer.addRecord(512, 8, CgmPayloadWriter().refs({}));
    CgmAxisSystemFixture axis;
    axis.ownerTags = {4, 6};
    axis.secondTags = {8};
    writer.addAxisSystem(axis);
    cv5test::loadCgmRecordTable(writer);
    ASSERT_EQ(getCgmRecordCount(), 4);
    EXPECT_EQ(getCgmRecordType(3), 703);
    // Both lists end up in one reference list, the owners (tags 4 and 6) before the second list
    // (tag 8).
    EXPECT_EQ(refsOf(3), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(referrersOf(2), (std::vector<int32_t>{3}));
}

TEST_F(CgmRecordLinks, ListsCutShortKeepWhatWasFound)
{
    // A count of 100 references with two tags behind it, then the payload ends
    // (the zero padding reads as tag 0, which no record has).
    CgmStreamWriter writer;
    writer.addRecord(10, 1, CgmPayloadWriter().refs({}));
    writer.addRecord(10, 2, CgmPayloadWriter().compact(100).compact(1).compact(1));
    // A count that no payload can hold.
    writer.addRecord(10, 3, CgmPayloadWriter().compact(INT32_MAX).compact(1));
    cv5test::loadCgmRecordTable(writer);
    EXPECT_EQ(refsOf(1), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(refsOf(2), (std::vector<int32_t>{0}));
    // The offset stops at the end of the data, padding included, so later reads start within
    // bounds or at the end.
    EXPECT_EQ(getCgmRecord(2)->dataOffset, static_cast<int32_t>(getCgmRecord(2)->data.size()));
}

TEST_F(CgmRecordLinks, FindByTagSearchesTheAxisSystemsLast)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 10, CgmPayloadWriter().refs({}));
    writer.addRecord(10, 20, CgmPayloadWriter().refs({}));
    // An axis system with a negative stored tag lands among the stream's tags.
    CgmAxisSystemFixture axis;
    axis.tag = -15;
    writer.addAxisSystem(axis);
    cv5test::loadCgmRecordTable(writer);
    // The stored tag is shifted by the highest stream tag: -15 + 20 = 5. The row stays last, so
    // the tags run 10, 20, 5, and a search that relied on ascending order over the whole table
    // would miss it.
    EXPECT_EQ(getCgmRecordTag(2), 5);
    EXPECT_EQ(findCgmRecordByTag(5), 2);
    EXPECT_EQ(findCgmRecordByTag(10), 0);
    EXPECT_EQ(findCgmRecordByTag(20), 1);
    EXPECT_EQ(findCgmRecordByTag(11), kNullId);
}

}  // namespace
