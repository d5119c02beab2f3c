/*
 * Checks what the topology accessors report about groups, loops, faces, skins and smaller records
 * once a stream has been loaded, linked and decoded. Records are written by tag but asked for by
 * row, and the tests mostly choose ascending tags so that a row can be told from the order of
 * writing. An accessor depends on the decoded form of its own record type, so a payload that fails
 * to decode, or a row of another type, gives the null id or an empty result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/util/null_id.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/features/see_body_section.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"

namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;
using cv5test::LoopFixture;
using cv5test::addLeafRecord;
using cv5test::addLoopRecord;
using cv5test::addLoopTargets;

class CgmTopology : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

TEST_F(CgmTopology, GroupsClassifyByTheirMembers)
{
    // One member type throughout gives that type's kind, and two known types give mixed. No
    // members, or members of a type that is not a body, such as 512, give no kind.
    const struct {
        std::vector<int16_t> memberTypes;
        int32_t kind;
    } cases[] = {
        {{524, 524}, kCgmGroupPoints},
        {{502}, kCgmGroupCurves},
        {{520, 520, 520}, kCgmGroupSurfaces},
        {{525}, kCgmGroupSolids},
        {{524, 524, 502}, kCgmGroupMixed},
        {{}, kNullId},
        {{512}, kNullId},
    };
    for (const auto& c : cases) {
        CgmStreamWriter writer;
        std::vector<int32_t> members;
        for (size_t m = 0; m < c.memberTypes.size(); ++m) {
            // Members get tags from 10 up, below the group's 100, so the group refers to rows that
            // sort before it.
            members.push_back(static_cast<int32_t>(10 + m));
            addLeafRecord(writer, c.memberTypes[m], members.back());
        }
        writer.addRecord(500, 100, CgmPayloadWriter().refs(members).int32(7).byte(0));
        // This relies on the loader starting from an empty table, because a filled one takes no
        // records from a second stream.
        cv5test::loadCgmRecordTable(writer);
        ASSERT_EQ(getCgmGroupCount(), 1);
        EXPECT_EQ(classifyCgmGroup(getCgmGroupRecord(0)), c.kind) << c.memberTypes.size();
    }
    // Rows just outside the table on both sides are answered with the null id.
    EXPECT_EQ(classifyCgmGroup(-1), kNullId);
    EXPECT_EQ(classifyCgmGroup(getCgmRecordCount()), kNullId);
}

TEST_F(CgmTopology, GroupItems)
{
    CgmStreamWriter writer;
    CgmPayloadWriter items;
    // After the empty list come the first word, -3, and the item count, 2. An item is six words,
    // so two items need the 12 words added below.
    items.refs({}).int32(-3).byte(2);
    for (int32_t w = 1; w <= 12; ++w)
        items.int32(w * 10);
    writer.addRecord(500, 1, items);
    writer.addRecord(500, 2, CgmPayloadWriter().refs({}).int32(0).byte(0xFF));  // a count of -1
    cv5test::loadCgmRecordTable(writer);
    const auto* group = getCgmDecodedForm<CC5CgmGroupForm>(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->first, -3);
    EXPECT_EQ(getCgmGroupItemCount(0), 2);
    std::vector<int32_t> copy;
    // The result counts items while the vector holds their words: 2 items, 12 words.
    EXPECT_EQ(copyCgmGroupItems(0, copy), 2);
    ASSERT_EQ(copy.size(), 12u);
    EXPECT_EQ(copy[11], 120);
    // The count byte is signed, so 0xFF reads as -1. The vector still holds 12 words from the call
    // before and has to come back empty.
    EXPECT_EQ(copyCgmGroupItems(1, copy), -1);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(getCgmGroupRecord(2), kNullId);
}

TEST_F(CgmTopology, LoopEdgeUsesAndSenses)
{
    CgmStreamWriter writer;
    LoopFixture fixture;
    // A loop sense of -1 makes the second senses differ from the stored values, so that a
    // forgotten multiplication shows.
    fixture.sense = -1;
    fixture.useSenses = {1, -1, 1};
    fixture.useThirds = {1, 1, -1};
    fixture.withBox = true;
    addLoopRecord(writer, 5, fixture);
    addLoopTargets(writer, 3);
    cv5test::loadCgmRecordTable(writer);
    // Tag 5 is the lowest in this stream, which puts the loop at row 0.
    const int32_t loop = 0;
    ASSERT_EQ(getCgmRecordType(loop), 521);
    EXPECT_EQ(getLoopEdgeCount(loop), 3);
    EXPECT_EQ(getCgmRecordType(getLoopCurveRecord(loop, 1)), 151);
    EXPECT_EQ(getCgmRecordType(getLoopEdgeRecord(loop, 2)), 511);
    EXPECT_EQ(getLoopCurveRecord(loop, 3), kNullId);
    EXPECT_EQ(getLoopEdgeRecord(loop, -1), kNullId);
    EXPECT_EQ(getLoopCurveType(loop, 0), 150);
    EXPECT_EQ(isLoopReversed(loop), 1);
    EXPECT_EQ(isLoopInner(loop), 0);

    std::vector<int32_t> senses;
    EXPECT_EQ(getLoopEdgeSenses(loop, senses), 0);
    EXPECT_EQ(senses, (std::vector<int32_t>{1, -1, 1}));
    EXPECT_EQ(getLoopEdgeSecondSenses(loop, senses), 0);
    // The stored values 1, 1, -1 times the loop's -1 give -1, -1, 1. The first senses above are
    // returned as stored.
    EXPECT_EQ(senses, (std::vector<int32_t>{-1, -1, 1}));  // times the loop's sense

    const int32_t secondEdge = getLoopEdgeRecord(loop, 1);
    // Starts at a value that is no sense, so the checks show that the call wrote to it.
    int32_t sense = 7;
    // With the null id for the edge, the use is picked by its position, here 1.
    EXPECT_EQ(getLoopEdgeSense(loop, kNullId, 1, &sense), 0);
    EXPECT_EQ(sense, -1);
    EXPECT_EQ(getLoopEdgeSense(loop, secondEdge, 99, &sense), 0);  // found by its edge
    EXPECT_EQ(sense, -1);
    // Neither the edge nor the position fits, so the call fails and the output is set to 0 instead
    // of keeping the old sense.
    EXPECT_EQ(getLoopEdgeSense(loop, 12345, 99, &sense), kNullId);
    EXPECT_EQ(sense, 0);
    // The edge decides and position -1 is ignored. The third use stores -1, and times the loop's
    // -1 that is 1.
    EXPECT_EQ(getLoopEdgeSecondSense(loop, getLoopEdgeRecord(loop, 2), -1, &sense), 0);
    EXPECT_EQ(sense, 1);

    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    EXPECT_EQ(getLoopParamBox(loop, &uLow, &uHigh, &vLow, &vHigh), 0);
    EXPECT_EQ(uLow, 0.5);
    EXPECT_EQ(uHigh, 2.5);
    EXPECT_EQ(vLow, 1.5);
    EXPECT_EQ(vHigh, 3.5);
    // Null outputs are accepted, so a caller can ask just whether the loop has a box.
    EXPECT_EQ(getLoopParamBox(loop, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(CgmTopology, LoopTailIsReadOnlyWhenThePayloadGoesOn)
{
    CgmStreamWriter writer;
    LoopFixture plain;
    // An inner value of -1 is what isLoopInner reports as 1; the loop in the test above, which
    // leaves it at its default, gives 0.
    plain.inner = -1;
    plain.useSenses = {1};
    plain.useThirds = {1};
    addLoopRecord(writer, 5, plain);
    // The same loop with a tail kind added but no block behind it, so the two rows differ in that
    // one respect.
    LoopFixture kindOnly = plain;
    kindOnly.withTailKindOnly = true;
    addLoopRecord(writer, 6, kindOnly);
    addLoopTargets(writer, 1);
    cv5test::loadCgmRecordTable(writer);
    for (int32_t loop : {0, 1}) {
        const auto* form = getCgmDecodedForm<CC5CgmLoopForm>(loop);
        ASSERT_NE(form, nullptr) << loop;
        // When the payload ends after the edge uses, the tail kind stays 0. Both rows lack the
        // block, so neither has a parameter box to report.
        EXPECT_EQ(form->tailKind, loop == 0 ? 0 : 1);
        EXPECT_EQ(form->block, nullptr);
        EXPECT_EQ(getLoopParamBox(loop, nullptr, nullptr, nullptr, nullptr), kNullId);
        EXPECT_EQ(isLoopInner(loop), 1);
    }
}

TEST_F(CgmTopology, FacesSkinsAndSmallRecords)
{
    CgmStreamWriter writer;
    addLeafRecord(writer, 512, 1);  // a payload short by a word reads the zeros after it
    writer.addRecord(512, 2, CgmPayloadWriter().refs({}).int16(-1));
    writer.addRecord(512, 3, CgmPayloadWriter().refs({}).int16(1));
    // The skin names the faces at rows 1 and 2. Of the four words after the count of 2, the first
    // two are their senses, 0 and 1.
    writer.addRecord(520, 4, CgmPayloadWriter().refs({2, 3}).compact(2).int16(0).int16(1).int16(-1).int16(0));
    writer.addRecord(502, 5, CgmPayloadWriter().refs({}).compact(1).int16(4).int16(5).int16(6).int16(7));
    writer.addRecord(510, 6, CgmPayloadWriter().refs({}).byte(0x5A));
    writer.addRecord(511, 7, CgmPayloadWriter().refs({6, 6}));
    writer.addRecord(524, 8, CgmPayloadWriter().refs({6}).int16(-2));
    writer.addRecord(525, 9, CgmPayloadWriter().refs({}).int32(77).int16(3));
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(getFaceSense(0), 0);
    EXPECT_EQ(getFaceSense(1), -1);
    EXPECT_EQ(getFaceSense(2), 1);
    std::vector<int32_t> senses;
    EXPECT_EQ(getSkinFaceSenses(3, senses), 0);
    EXPECT_EQ(senses, (std::vector<int32_t>{0, 1}));
    int32_t sense = 5;
    // The face is given by its row, not by its place in the skin: row 2 is the second reference
    // and so has sense 1.
    EXPECT_EQ(getSkinFaceSense(3, 2, &sense), 0);
    EXPECT_EQ(sense, 1);
    // Row 0 is a face, but not one of this skin. The output gets the null id as well, since 0
    // would look like the real sense of row 1.
    EXPECT_EQ(getSkinFaceSense(3, 0, &sense), kNullId);
    EXPECT_EQ(sense, kNullId);

    const auto* wire = getCgmDecodedForm<CC5CgmWireBodyForm>(4);
    ASSERT_NE(wire, nullptr);
    // A count of 1 stands for three entries here; the word after them is kept apart in last.
    EXPECT_EQ(wire->entries, (std::vector<int16_t>{4, 5, 6}));
    EXPECT_EQ(wire->last, 7);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmType510Form>(5)->value, 0x5A);
    EXPECT_EQ(getCgmRecord(6)->decoded, nullptr);  // type 511 keeps nothing
    EXPECT_EQ(getCgmDecodedForm<CC5CgmPointBodyForm>(7)->value, -2);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmSolidForm>(8)->word, 77);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmSolidForm>(8)->value, 3);
    // A form is never taken for another type's.
    EXPECT_EQ(getFaceSense(8), kNullId);
    EXPECT_EQ(getLoopEdgeSenses(8, senses), kNullId);
}

TEST_F(CgmTopology, CountsBeyondThePayloadLeaveRecordsUndecoded)
{
    CgmStreamWriter writer;
    // At six words an item, 100 items need 2400 bytes, and one word is there. The count must be
    // checked against the payload before the items are read.
    writer.addRecord(500, 1, CgmPayloadWriter().refs({}).int32(0).byte(100).int32(1));
    writer.addRecord(502, 2, CgmPayloadWriter().refs({}).compact(INT32_MAX));
    writer.addRecord(520, 3, CgmPayloadWriter().refs({}).compact(-1).int16(0));
    // 1 << 20 edge uses are declared with two bytes behind the count, which the zero padding
    // cannot make up for.
    writer.addRecord(521, 4, CgmPayloadWriter().refs({}).compact(1 << 20).int16(1));
    // This loop has no edges, so its count is harmless and the data after the edge list is what
    // stops the decoding.
    writer.addRecord(521, 5, CgmPayloadWriter().refs({}).compact(0).int16(1).int16(1).int16(0).int16(3).int32(1));
    cv5test::loadCgmRecordTable(writer);
    // A failed decode leaves no form at all, not one filled in part, so accessors can take a null
    // form as no data.
    for (int32_t i = 0; i < getCgmRecordCount(); ++i)
        EXPECT_EQ(getCgmRecord(i)->decoded, nullptr) << getCgmRecordType(i);
    // The row just past the table is turned down with 0.
    EXPECT_EQ(decodeCgmRecord(getCgmRecordCount()), 0);
}

TEST_F(CgmTopology, TypesWithoutDecoderStayUndecoded)
{
    CgmStreamWriter writer;
    writer.addRecord(212, 1, CgmPayloadWriter().refs({}).float64(1));
    writer.addRecord(247, 2, CgmPayloadWriter().refs({}).float64(1));
    writer.addRecord(9999, 3, CgmPayloadWriter().refs({}).float64(1));
    writer.addRecord(-7, 4, CgmPayloadWriter().refs({}).float64(1));
    // Tags 1 to 6 and 201 sort as written, so this face is row 4 and the next one row 5.
    writer.addRecord(512, 5, CgmPayloadWriter().refs({1, 2}).int16(1));
    writer.addRecord(512, 6, CgmPayloadWriter().refs({3, 201}).int16(1));
    addLeafRecord(writer, 201, 201);
    cv5test::loadCgmRecordTable(writer);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(getCgmRecord(i)->decoded, nullptr) << getCgmRecordType(i);
    // The type is read as signed, so the unknown type -7 comes back unchanged and has to be kept
    // out of lookups by type.
    EXPECT_EQ(getCgmRecordType(3), -7);
    EXPECT_EQ(getFirstRefSurfaceType(4), 212);
    EXPECT_EQ(getSecondRefSurfaceType(4), 212);  // 247 is reported as 212
    // The first reference has type 9999, which is not reported as a surface type. The plain
    // accessor at the end gives the record's own type without such a filter.
    EXPECT_EQ(getFirstRefSurfaceType(5), kNullId);
    EXPECT_EQ(getSecondRefSurfaceType(5), 201);
    EXPECT_EQ(getCgmRecordSecondRefType(5), 201);
}

TEST_F(CgmTopology, GenericAccessors)
{
    CgmStreamWriter writer;
    // Tags 1 to 6 are written in order, so a row is its tag less one. The references form a chain:
    // the group (row 4) names the skin (row 3), which names the face (row 2), which names rows 0
    // and 1.
    addLeafRecord(writer, 200, 1);
    writer.addRecord(150, 2, CgmPayloadWriter().refs({1}));
    writer.addRecord(512, 3, CgmPayloadWriter().refs({1, 2, 1}).int16(1));
    writer.addRecord(520, 4, CgmPayloadWriter().refs({3}).compact(1).int16(0).int16(0).int16(0));
    writer.addRecord(500, 5, CgmPayloadWriter().refs({4}).int32(0).byte(0));
    writer.addRecord(10, 6, CgmPayloadWriter().refs({}).float64s({1, 2, 3})).kind = 131;
    cv5test::loadCgmRecordTable(writer);

    // A negative index is handed back as it came, while one past the end gives the null id.
    EXPECT_EQ(getCgmRecordTag(-7), -7);
    EXPECT_EQ(getCgmRecordTag(getCgmRecordCount()), kNullId);
    EXPECT_EQ(getCgmRecordTag(2), 3);
    EXPECT_EQ(getCgmRecordRefCount(2), 3);
    EXPECT_EQ(getCgmRecordRefCount(99), 0);
    EXPECT_EQ(getCgmRecordRef(2, 3), kNullId);
    EXPECT_EQ(getCgmRecordRef(2, -1), kNullId);
    EXPECT_EQ(getCgmRecordFirstRef(2), 0);
    EXPECT_EQ(getCgmRecordSecondRef(2), 1);
    EXPECT_EQ(getCgmRecordFirstRefTag(2), 1);
    EXPECT_EQ(getCgmRecordFirstRefTag(0), kNullId);
    // The type comes first and the row second. The result is the row of the referenced record, not
    // its place in the list.
    EXPECT_EQ(findCgmRecordRefOfType(150, 2), 1);
    EXPECT_EQ(findCgmRecordRefOfType(151, 2), kNullId);
    EXPECT_EQ(findCgmRecordRefOfType(200, 0), kNullId);
    std::vector<int32_t> found;
    // Row 2 names row 0 twice and both are returned, so the count is of references, not of
    // different records.
    EXPECT_EQ(getCgmRecordRefsOfType(200, 2, found), 2);
    EXPECT_EQ(found, (std::vector<int32_t>{0, 0}));
    // Row 5 was written with kind 131, which is not bounded; row 4 has the writer's default kind,
    // which is.
    EXPECT_EQ(isCgmRecordKindBounded(5), 0);
    EXPECT_EQ(isCgmRecordKindBounded(4), 1);
    // The face's skin is referred to by the group.
    EXPECT_EQ(getCgmGrandparentTag(2), 5);
    // Nothing refers to the group, so there is no first step up, let alone a second.
    EXPECT_EQ(getCgmGrandparentTag(4), kNullId);
}

TEST_F(CgmTopology, SeeBodyMembershipGivesWayToAxisSystems)
{
    CgmStreamWriter writer;
    addLeafRecord(writer, 500, 11);
    addLeafRecord(writer, 500, 12);
    cv5test::CgmAxisSystemFixture axis;
    axis.ownerTags = {12};
    writer.addAxisSystem(axis);
    cv5test::loadCgmRecordTable(writer);
    // A count of 2 and then the tags 11 and 12, as four-byte numbers with the lowest byte first.
    const uint8_t section[] = {2, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    storeSeeBodySection(section, sizeof section);
    EXPECT_EQ(isCgmRecordInSeeBodyCont(0, 11), 1);
    // Tag 12 is in the section, yet the axis system names that group as an owner, and this
    // outweighs the listing. Tag 13 is simply not listed.
    EXPECT_EQ(isCgmRecordInSeeBodyCont(1, 12), 0);
    EXPECT_EQ(isCgmRecordInSeeBodyCont(0, 13), 0);
}

}  // namespace
