/*
 * Feeds hand-built streams to the header reader and checks the table that results: sorted rows,
 * the group and body lists, copied payloads, appended axis systems and the stored release. Later
 * tests damage the streams by cutting them or by writing false counts and lengths, and check which
 * records survive and what is printed. Most tests go through read(), which stops before references
 * are linked; some use the support loader instead. Table, container state and byte order are
 * global, so the fixture forgets the document after a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "reader/util/null_id.h"
#include "reader/cgm/c5_prepare_cgmgeom.h"
#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/storage/container_state.h"
#include "reader/util/byte_order.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmAxisSystemFixture;
using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Compared with the whole of standard output, so the leading bell character counts, and a second
// copy of the warning would fail the test.
constexpr const char* kWarning = "\aWarning: Something is wrong in c5_prepare_cgmgeom\n";

std::vector<int32_t> tags()
{
    std::vector<int32_t> t;
    for (int32_t i = 0; i < getCgmRecordCount(); ++i)
        t.push_back(getCgmRecordTag(i));
    return t;
}

std::vector<int32_t> types()
{
    std::vector<int32_t> t;
    for (int32_t i = 0; i < getCgmRecordCount(); ++i)
        t.push_back(getCgmRecordType(i));
    return t;
}

// A record with an empty reference list and a few bytes after it.
std::vector<uint8_t> plainPayload(uint8_t seed)
{
    // The empty list takes one byte, 0x80, so the payload is three bytes long: 0x80, seed, seed +
    // 1. Tests below find the seed again at data[1] and so can tell which record a payload belongs
    // to.
    return CgmPayloadWriter().refs({}).byte(seed).byte(seed + 1).bytes();
}

// Reads the stream into an empty table, as the dispatcher hands it over.
void read(const std::vector<uint8_t>& stream)
{
    // A table that already holds records takes nothing from another stream, so the old one has to
    // go first.
    cv5test::forgetCgmDocument();
    readCgmHeader(stream.data(), stream.size());
}

class CgmRecordTable : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

TEST_F(CgmRecordTable, AscendingStreamKeepsItsOrderAndLists)
{
    CgmStreamWriter writer;
    writer.addRecord(500, 3, plainPayload(1));
    writer.addRecord(400, 5, plainPayload(2));
    writer.addRecord(10, 9, plainPayload(3));
    writer.addRecord(500, 12, plainPayload(4));
    read(writer.build());
    EXPECT_EQ(tags(), (std::vector<int32_t>{3, 5, 9, 12}));
    // The lists hold rows, not tags: type 500 at rows 0 and 3, type 400 at row 1.
    EXPECT_EQ(cgmTableState().groupList, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(cgmTableState().bodyList, (std::vector<int32_t>{1}));
    EXPECT_EQ(getCgmGroupCount(), 2);
    EXPECT_EQ(getCgmBodyRecord(0), 1);
    EXPECT_EQ(getCgmBodyRecord(1), kNullId);
    // The release tag the writer uses by default resolves to index 16.
    EXPECT_EQ(containerState().releaseIndex, 16);

    // The payload is copied with 10 zero bytes after it, and nothing is linked yet.
    const CC5CgmRecord* record = getCgmRecord(2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->length, 3);
    std::vector<uint8_t> expected = plainPayload(3);
    expected.resize(expected.size() + kCgmPayloadPadding, 0);
    EXPECT_EQ(record->data, expected);
    EXPECT_EQ(record->dataOffset, 0);
    EXPECT_TRUE(record->refs.empty());
    EXPECT_EQ(record->decoded, nullptr);
}

TEST_F(CgmRecordTable, DescendingStreamIsSortedAndListsRebuilt)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 40, plainPayload(1));
    writer.addRecord(500, 30, plainPayload(2));
    writer.addRecord(400, 20, plainPayload(3));
    writer.addRecord(500, 10, plainPayload(4));
    read(writer.build());
    EXPECT_EQ(tags(), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(types(), (std::vector<int32_t>{500, 400, 500, 10}));
    // In stream order the groups were at rows 1 and 3 and the body at row 2. Sorting moves them,
    // so lists gathered before the sort would point at the wrong records.
    EXPECT_EQ(cgmTableState().groupList, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(cgmTableState().bodyList, (std::vector<int32_t>{1}));
    EXPECT_EQ(getCgmRecord(3)->data[1], 1);  // the payload moved with its record
}

TEST_F(CgmRecordTable, ComparatorDoesNotOverflow)
{
    CC5CgmRecord low, high;
    low.tag = INT32_MIN;
    high.tag = INT32_MAX;
    // A comparison by subtraction fails here: INT32_MIN - INT32_MAX does not fit in 32 bits and
    // would wrap to 1, which puts the lowest tag after the highest.
    EXPECT_LT(compareCgmRecordTags(&low, &high), 0);
    EXPECT_GT(compareCgmRecordTags(&high, &low), 0);
    EXPECT_EQ(compareCgmRecordTags(&low, &low), 0);

    CgmStreamWriter writer;
    // The same limits go through the real sort. Negative tags are valid and come before the
    // positive ones.
    writer.addRecord(10, INT32_MAX, plainPayload(1));
    writer.addRecord(10, -5, plainPayload(2));
    writer.addRecord(10, INT32_MIN + 2, plainPayload(3));
    read(writer.build());
    EXPECT_EQ(tags(), (std::vector<int32_t>{INT32_MIN + 2, -5, INT32_MAX}));
}

TEST_F(CgmRecordTable, OlderLayoutLocatesTheAttributeBlockByItsDistance)
{
    CgmStreamWriter writer;
    writer.newerLayout = false;
    writer.releaseTag = "V5R11";
    writer.addRecord(10, 1, plainPayload(1));
    writer.addRecord(10, 2, plainPayload(2));
    CgmAxisSystemFixture axis;
    axis.tag = 1;
    writer.addAxisSystem(axis);
    read(writer.build());
    EXPECT_EQ(containerState().releaseIndex, 13);
    // Two stream records and one axis system. The third row can exist only if the attribute block
    // was found, since the axis system is stored there.
    EXPECT_EQ(getCgmRecordCount(), 3);
    EXPECT_EQ(getCgmAxisSystemCount(), 1);
    EXPECT_EQ(getCgmRecordType(2), 703);
}

TEST_F(CgmRecordTable, AxisSystemsAreAppendedInOrderWithShiftedTags)
{
    CgmStreamWriter writer;
    writer.addRecord(500, 7, plainPayload(1));
    writer.addRecord(500, 100, plainPayload(2));
    // Written out of order on purpose. Each stored tag is raised by the highest stream tag, 100,
    // giving 102, 101, 103, and the rows keep the order of the block instead of being sorted.
    for (int32_t tag : {2, 1, 3}) {
        CgmAxisSystemFixture axis;
        axis.tag = tag;
        axis.ownerTags = {7};
        axis.origin = {double(tag), 0, 0};
        writer.addAxisSystem(axis);
    }
    cv5test::loadCgmRecordTable(writer);
    EXPECT_EQ(tags(), (std::vector<int32_t>{7, 100, 102, 101, 103}));
    EXPECT_EQ(getCgmAxisSystemCount(), 3);
    // Axis systems are counted from the first row after the stream's own, here row 2. Both ends of
    // the range are checked below.
    EXPECT_EQ(getCgmAxisSystemRecord(0), 2);
    EXPECT_EQ(getCgmAxisSystemRecord(2), 4);
    EXPECT_EQ(getCgmAxisSystemRecord(3), kNullId);
    EXPECT_EQ(getCgmAxisSystemRecord(-1), kNullId);
    double origin[3] = {};
    // The second axis system was stored with tag 1 and origin x = 1, so the geometry has to stay
    // with its row.
    EXPECT_EQ(getAxisSystemOrigin(getCgmAxisSystemRecord(1), origin), 0);
    EXPECT_EQ(origin[0], 1.0);
    // The group the axis systems name is no longer seen.
    EXPECT_EQ(getCgmRecord(0)->flag, 1);
    EXPECT_EQ(getCgmRecord(1)->flag, 0);
}

TEST_F(CgmRecordTable, RefusedAndEmptyStreamsGiveNoRecords)
{
    const struct {
        const char* tag;
        int index;
    } refused[] = {{"V2R0", 1}, {"CXR4", 6}, {"CXR5", 7}};
    for (const auto& r : refused) {
        CgmStreamWriter writer;
        writer.newerLayout = false;
        writer.releaseTag = r.tag;
        writer.addRecord(10, 1, plainPayload(1));
        read(writer.build());
        EXPECT_EQ(getCgmRecordCount(), 0) << r.tag;
        // The index is stored even when the records are refused, so the release can still be
        // reported for an empty table.
        EXPECT_EQ(containerState().releaseIndex, r.index) << r.tag;
    }

    CgmStreamWriter empty;
    empty.addRecord(10, 1, plainPayload(1));
    // The declared count decides: the bytes of one record are there, but none is read.
    empty.recordCountOverride = 0;
    read(empty.build());
    EXPECT_EQ(getCgmRecordCount(), 0);

    // A tag no table knows is read, in the layout of the releases before index 14.
    CgmStreamWriter unknown;
    unknown.newerLayout = false;
    unknown.releaseTag = "2016Fall@3DExperience";
    unknown.addRecord(10, 1, plainPayload(1));
    read(unknown.build());
    EXPECT_EQ(getCgmRecordCount(), 1);
    EXPECT_EQ(containerState().releaseIndex, 0);
}

TEST_F(CgmRecordTable, ASecondStreamAddsNothing)
{
    CgmStreamWriter first;
    first.addRecord(10, 1, plainPayload(1));
    CgmStreamWriter second;
    second.addRecord(10, 2, plainPayload(2));
    second.addRecord(10, 3, plainPayload(3));
    read(first.build());
    const std::vector<uint8_t> bytes = second.build();
    // Called directly, because read() would empty the table first. The refusal returns 0 and
    // leaves the first stream's record as it was.
    EXPECT_EQ(readCgmHeader(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(tags(), (std::vector<int32_t>{1}));
}

TEST_F(CgmRecordTable, BigEndianStreamsReadTheirNumbersReversed)
{
    CgmStreamWriter writer;
    writer.bigEndian = true;
    // The four bytes of the tag differ, so a missing swap, or a swap done twice, gives 0x04030201
    // and fails.
    writer.addRecord(500, 0x01020304, writer.payload().refs({}).int32(0x0A0B0C0D).byte(0));
    cv5test::loadCgmRecordTable(writer);
    EXPECT_EQ(getByteSwapFlag(), 1);
    EXPECT_EQ(containerState().platformByte, 0);
    EXPECT_EQ(getCgmRecordTag(0), 0x01020304);
    EXPECT_EQ(getCgmRecordType(0), 500);
    EXPECT_EQ(getCgmGroupItemCount(0), 0);
}

TEST_F(CgmRecordTable, PayloadStartRules)
{
    CgmStreamWriter writer;
    // Two filler bytes announced by the variant byte are stepped over.
    writer.addRecord(10, 1, plainPayload(1)).withFiller = true;
    // A payload that begins with a byte of none of the bits 0x88 stays where it is
    // when the next record's mark follows it.
    writer.addRecord(10, 2, {0x03, 0x11, 0x22});
    writer.addRecord(10, 3, plainPayload(3));
    read(writer.build());
    ASSERT_EQ(getCgmRecordCount(), 3);
    // 0x80 is the first byte of the payload proper, so the filler was skipped and did not end up
    // in the copy.
    EXPECT_EQ(getCgmRecord(0)->data[0], 0x80);
    EXPECT_EQ(getCgmRecord(0)->data[1], 1);
    // 0x03 & 0x88 is 0, which alone would suggest a wrong start. The declared three bytes end
    // right at the next mark, and that settles it.
    EXPECT_EQ(getCgmRecord(1)->data[0], 0x03);
    EXPECT_EQ(getCgmRecord(2)->tag, 3);
}

TEST_F(CgmRecordTable, PayloadStartMovesUntilTheNextMark)
{
    // The header's length is one byte short of what lies before the next mark:
    // the start moves on by a byte, to a byte that a reference count begins with.
    CgmStreamWriter writer;
    // Two bytes from 0x01 would end at 0x33, not at a mark. One byte further on, 0x82 has a bit of
    // 0x88 set and two bytes reach the mark exactly.
    writer.addRecord(10, 1, {0x01, 0x82, 0x33}).lengthOverride = 2;
    writer.addRecord(10, 2, plainPayload(2));
    read(writer.build());
    ASSERT_EQ(getCgmRecordCount(), 2);
    EXPECT_EQ(getCgmRecord(0)->length, 2);
    EXPECT_EQ(getCgmRecord(0)->data[0], 0x82);
    // The scan goes on from the corrected end, so the following record is still found.
    EXPECT_EQ(getCgmRecord(1)->tag, 2);
}

// Three records; the damage is done to the writer or to one of its records.
CgmStreamWriter threeRecords(std::optional<int32_t> secondLength = std::nullopt)
{
    CgmStreamWriter writer;
    // Without the attribute block the records are the last thing in the stream, so cutting one
    // byte off the end damages the third record and nothing else.
    writer.writeAttributeBlock = false;
    writer.addRecord(10, 1, plainPayload(1));
    // No value leaves the true length in place. A bad length ends the scan, as there is no telling
    // where the next record starts: with 1000 or -1 the third record is whole but is not reached,
    // which leaves 1 of 3.
    writer.addRecord(10, 2, plainPayload(2)).lengthOverride = secondLength;
    writer.addRecord(10, 3, plainPayload(3));
    return writer;
}

// The warning a record table cut short prints: the records read of those
// the stream declares.
std::string cutWarning(int read, int declared)
{
    return "Warning: the geometric records are damaged: " + std::to_string(read) + " of " +
           std::to_string(declared) + " records could be read, the rest are left out\n";
}

TEST_F(CgmRecordTable, DamagedStreamsKeepTheRecordsReadWhole)
{
    // Taken from an undamaged stream, so the cut below does not depend on the sizes the writer
    // uses.
    const size_t whole = threeRecords().build().size();
    struct Case {
        const char* what;
        CgmStreamWriter writer;
        int32_t records;
        std::string printed;  // on standard output: the scan that stops before the declared count says so
    };
    std::vector<Case> cases = {
        {"whole", threeRecords(), 3, ""},
        {"cut inside the last record", threeRecords(), 2, cutWarning(2, 3)},
        {"content shorter than the records", threeRecords(), 0, cutWarning(0, 3)},
        {"a count far beyond the bytes", threeRecords(), 3, cutWarning(3, INT32_MAX)},
        {"a negative count", threeRecords(), 0, ""},
        {"content longer than the stream", threeRecords(), 3, ""},
        {"a negative content length", threeRecords(), 0, ""},
        {"a length past the end", threeRecords(1000), 1, cutWarning(1, 3)},
        {"a negative length", threeRecords(-1), 1, cutWarning(1, 3)},
    };
    // The damage is applied by position in the list above, so a case added or moved there must be
    // matched here.
    cases[1].writer.truncateTo = whole - 1;
    cases[2].writer.contentLengthOverride = 40;
    // The count sets no amount of work or memory by itself: the scan ends with the bytes, after 3
    // records, and reports 3 of INT32_MAX.
    cases[3].writer.recordCountOverride = INT32_MAX;
    // A negative count means no records and, unlike a scan cut short, prints nothing.
    cases[4].writer.recordCountOverride = -4;
    // A content length beyond the stream is held to the bytes present, so the three records are
    // read without a warning.
    cases[5].writer.contentLengthOverride = INT32_MAX;
    cases[6].writer.contentLengthOverride = -100;
    for (const Case& c : cases) {
        // Capturing has to begin before read() and be collected right after it, so that a case
        // sees its own output and no other.
        testing::internal::CaptureStdout();
        read(c.writer.build());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.what;
        EXPECT_EQ(getCgmRecordCount(), c.records) << c.what;
    }
}

TEST_F(CgmRecordTable, HeaderCutShortGivesAnEmptyTable)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 1, plainPayload(1));
    const std::vector<uint8_t> stream = writer.build();
    for (size_t size : {size_t(0), size_t(1), size_t(8), size_t(20), size_t(24), size_t(30)}) {
        // The shortened stream is copied to a vector of its own, so a read past the cut leaves
        // that buffer instead of quietly finding the rest of the stream. For size 0 data() may be
        // null.
        read(std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<long>(size)));
        EXPECT_EQ(getCgmRecordCount(), 0) << size;
    }

    // A tag length beyond the stream, or negative.
    for (int32_t length : {INT32_MAX, -1}) {
        std::vector<uint8_t> bad = stream;
        // The tag length is stored from byte 5, lowest byte first: INT32_MAX becomes FF FF FF 7F
        // and -1 becomes four FF bytes. The cast to unsigned keeps the shift well defined for the
        // negative value.
        for (int k = 0; k < 4; ++k)
            bad[5 + k] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * k));
        read(bad);
        EXPECT_EQ(getCgmRecordCount(), 0) << length;
    }
}

TEST_F(CgmRecordTable, NewerStreamWithoutLeadMarkGivesNoRecords)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 1, plainPayload(1));
    std::vector<uint8_t> stream = writer.build();
    // Each place where the three bytes occur is changed, so that the reader cannot settle on a
    // later one. Writing k + 2 < size() avoids the unsigned wrap that size() - 2 would give for a
    // very short stream.
    for (size_t k = 0; k + 2 < stream.size(); ++k)
        if (stream[k] == 0xE5 && stream[k + 1] == 0x0D && stream[k + 2] == 0x06)
            stream[k + 2] = 0x07;
    read(stream);
    EXPECT_EQ(getCgmRecordCount(), 0);
}

TEST_F(CgmRecordTable, AttributeBlockThatDisagreesWarnsAndIsUsed)
{
    CgmStreamWriter writer;
    writer.addRecord(500, 7, plainPayload(1));
    CgmAxisSystemFixture axis;
    axis.tag = 1;
    axis.ownerTags = {7};
    writer.addAxisSystem(axis);
    std::vector<uint8_t> stream = writer.build();
    stream.push_back(0);  // one byte more than the block reads
    // The declared content length grows by one with the added byte; otherwise that byte would lie
    // outside the content and the mismatch would not show. There is no carry into the next byte.
    stream[1] = static_cast<uint8_t>(stream[1] + 1);
    CaptureStdout();
    read(stream);
    EXPECT_EQ(GetCapturedStdout(), kWarning);
    // The mismatch costs a warning but not the data: the axis system is still taken.
    EXPECT_EQ(getCgmAxisSystemCount(), 1);
}

TEST_F(CgmRecordTable, AttributeBlockCountsBeyondItsBytes)
{
    // Runs once with a false type count and once with a false instance count. The local name hides
    // the types() helper inside the loop.
    for (bool types : {true, false}) {
        // Located by its distance, so that a longer count does not move it.
        CgmStreamWriter writer;
        writer.newerLayout = false;
        writer.addRecord(500, 7, plainPayload(1));
        CgmAxisSystemFixture axis;
        axis.ownerTags = {7};
        writer.addAxisSystem(axis);
        if (types)
            writer.typeCountOverride = 0x7FFFFFF;
        else
            writer.instanceCountOverride = 0x7FFFFFFF;
        CaptureStdout();
        read(writer.build());
        EXPECT_EQ(GetCapturedStdout(), kWarning);
        // The damage stays within the block: the stream's own record is kept and only the axis
        // system is lost.
        EXPECT_EQ(getCgmRecordCount(), 1) << types;
        EXPECT_EQ(getCgmAxisSystemCount(), 0) << types;
    }
}

TEST_F(CgmRecordTable, ReleasingTwiceIsHarmless)
{
    CgmStreamWriter writer;
    writer.addRecord(500, 1, plainPayload(1));
    cv5test::loadCgmRecordTable(writer);
    containerState().documentPath = "kept.CATPart";
    containerState().fileKind = 0;
    // Releasing empties the table and its lists but leaves the document's path, file kind and
    // release index alone. The second call finds nothing left to free.
    releaseGeometryTable();
    releaseGeometryTable();
    EXPECT_EQ(getCgmRecordCount(), 0);
    EXPECT_EQ(getCgmGroupCount(), 0);
    EXPECT_EQ(getCgmRecord(0), nullptr);
    EXPECT_EQ(containerState().documentPath, "kept.CATPart");
    EXPECT_EQ(containerState().fileKind, 0);
    EXPECT_EQ(containerState().releaseIndex, 16);
}

}  // namespace
