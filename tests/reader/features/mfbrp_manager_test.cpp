/*
 * Builds small naming sections in memory with MFBrpSectionWriter, has readMFBrpSection parse them,
 * and checks the items, records, cell lookups and history walks that result. The manager and the
 * reader error are global state shared by the tests, so the fixture resets both around each test,
 * and tests that read several sections reset them again as they need. Data goes from writer to
 * bytes to manager; the free lookup functions, such as getObjectIdOfCgmTag, are then asked about
 * the manager that is current. References to a manager, its items or its records end when
 * deleteMFBrpManager runs. Several expected numbers depend on the two visit limits of the index
 * pass, so a change of those limits changes the tests too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader/features/c5_mfbrp_manager.h"
#include "reader/storage/reader_state.h"
#include "tests/support/mfbrp_section_writer.h"

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;
using cv5test::MFBrpItemFields;
using cv5test::MFBrpRecordFields;
using cv5test::MFBrpSectionWriter;

namespace {

// Gives each test an empty global manager and a cleared reader error, so that a failure provoked
// by one test can't show up in the next.
class MFBrpSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The error is cleared before the manager is created, so anything the test later finds in
        // it was recorded after this point.
        setReaderError(kReaderErrorNone);
        createMFBrpManager();
    }
    void TearDown() override
    {
        // Also runs after a test that has already deleted the manager itself, so
        // deleteMFBrpManager has to accept that there is none.
        deleteMFBrpManager();
        setReaderError(kReaderErrorNone);
    }
    // Builds the section, reads it into the current global manager and returns that manager. It
    // neither replaces the manager nor clears the error: a test that wants a fresh start deletes
    // and creates first, while a second call without that reads into the same manager, as
    // CutHistoriesAreSaidOncePerDocument does.
    CC5MFBrpManager& read(const MFBrpSectionWriter& writer)
    {
        bytes_ = writer.build();
        readMFBrpSection(bytes_.data(), static_cast<int32_t>(bytes_.size()), 0);
        return *getMFBrpManager();
    }
    // A member and not a local of read(), so the section's bytes stay in place while the test
    // queries the returned manager.
    std::vector<uint8_t> bytes_;
};

// Two items and two records, the second deriving from the first.
MFBrpSectionWriter smallSection(int8_t version, bool bigEndian)
{
    // Values used by the lookups below: item 100 has object 0x01020304 and cell 0x0A0B0C0D; item
    // 101 has object 55 and, after a kind-0 entry, cell 57. Record 7 is keyed to item 100 and
    // record 8 to item 101.
    MFBrpSectionWriter writer(version, bigEndian);
    writer.addItem({100, 0x01020304, 1, {7, 8}, {{2, 0x0A0B0C0D}}});
    writer.addItem({101, 55, 0, {}, {{0, 0}, {2, 57}}});
    MFBrpRecordFields first{7, 100, {}, 1, {4, 5}, {9}, 1, {3}, {{3, 10}, {3, 12}}};
    MFBrpRecordFields second{8, 101, {7}, 0, {}, {}, 0, {}, {{1, 20}}};
    // The 12 trailing bytes belong to the section but to no record, so a correct read stops 12
    // bytes before the section's end.
    writer.addRecord(first).addRecord(second).trailer(12);
    return writer;
}

TEST_F(MFBrpSection, BothLayoutsAndByteOrdersReadTheSameRecords)
{
    for (int8_t version : {9, 10}) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::to_string(version) + (bigEndian ? " big-endian" : " little-endian"));
            // The fixture creates one manager per test, so each of the four combinations needs its
            // own; otherwise the counts of 2 below could reflect an earlier read.
            deleteMFBrpManager();
            createMFBrpManager();
            const CC5MFBrpManager& manager = read(smallSection(version, bigEndian));
            EXPECT_EQ(getReaderError(), kReaderErrorNone);
            EXPECT_EQ(manager.getVersion(), version);
            EXPECT_EQ(manager.isLittleEndian(), !bigEndian);
            ASSERT_EQ(manager.getItemCount(), 2);
            ASSERT_EQ(manager.getRecordCount(), 2);
            const CC5MFBrpItem* item = manager.getItem(0);
            EXPECT_EQ(item->getItemId(), 100);
            EXPECT_EQ(item->getObjectId(), 0x01020304) << "object ids are little-endian in both orders";
            EXPECT_EQ(item->getCellTag(), 0x0A0B0C0D);
            // smallSection writes the show value 1 under both versions, but only version 10 gives
            // it back; a version 9 section reads as 0. The record flag below behaves the same way.
            EXPECT_EQ(item->getShowValue(), version > 9 ? 1 : 0);
            EXPECT_EQ(item->getIdCount(), 2);
            const CC5MFBrpRecord* record = manager.getRecord(0);
            EXPECT_EQ(record->getKind(), 1);
            EXPECT_EQ(record->getLocationCodeCount(), 2);
            EXPECT_EQ(record->getLocationCode(1), 5);
            EXPECT_EQ(record->getFlag(), version > 9 ? 1 : 0);
            // Record 7 has the cells (3, 10) and (3, 12); the first pair's tag is the one that
            // identifies the record.
            EXPECT_EQ(record->getFirstPairId(), 10);
            EXPECT_EQ(record->getKeyObjectId(), 0x01020304);
            EXPECT_EQ(manager.getReadEnd() + 12, manager.getSectionSize()) << "the trailer is left unread";
            // Tag 57 is the second entry of item 101, behind a kind-0 entry, and leads to that
            // item's object 55.
            EXPECT_EQ(getObjectIdOfCgmTag(57), 55);
            // Goes through a record: 20 is the first cell tag of record 8, record 8 is keyed to
            // item 101, and item 101 has object 55.
            EXPECT_EQ(getCellObjectIdOfCgmTag(20), 55);
            EXPECT_EQ(getCellObjectIdOfCgmTag(12), -1) << "only a record's first cell tag is indexed";
        }
    }
}

// Covers entries that are dropped or end a list, records that share a tag, keys that name no item,
// selection by object, and lookups after the manager is gone.
TEST_F(MFBrpSection, EdgeCasesOfCellsLengthsAndLookups)
{
    MFBrpSectionWriter writer;
    // Items 1 and 3 share object 30, so the selection further down has two matches. Item 1 also
    // links to the records 5 and 6 by id.
    writer.addItem({1, 30, 0, {5, 6}, {{0, 0}, {2, 57}}});
    writer.addItem({2, 31, 0, {}, {{0, 0}}});
    writer.addItem({3, 30, 0, {}, {{1, 58}}});
    // The entry (0, 0) is counted and then ends the list, so two cells remain, the second with tag
    // -1. Record 6 can only be found if the reader jumps to the end given by the length field
    // instead of going on from where the cells stopped.
    MFBrpRecordFields stopping{5, 1, {}, 0, {}, {}, 0, {}, {{3, 10}, {0, 0}, {4, 11}}};
    stopping.padding = 6;  // the entry (4, 11) and more stay unread
    writer.addRecord(stopping);
    // Shares the first tag 10 with record 5, and its key 9 names no item, so its key item is null
    // and its key object id -1.
    writer.addRecord({6, 9, {}, 0, {}, {}, 0, {}, {{3, 10}}});
    const CC5MFBrpManager& manager = read(writer);
    ASSERT_EQ(getReaderError(), kReaderErrorNone);

    EXPECT_EQ(manager.getItem(0)->getCellTag(), 57) << "a kind-0 entry is dropped";
    // An item whose only entry has kind 0 has two answers for the missing cell: getCellTag gives 0
    // and getCellTagOrNone gives -1. Callers must test for the value that belongs to the method
    // they use.
    EXPECT_EQ(manager.getItem(1)->getCellTag(), 0);
    EXPECT_EQ(manager.getItem(1)->getCellTagOrNone(), -1);
    EXPECT_EQ(manager.findItemByCellTag(0), nullptr) << "an item without cell is not indexed";

    const CC5MFBrpRecord* first = manager.findRecordById(5);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getCellCount(), 2);
    EXPECT_EQ(first->getCellTag(1), -1);
    ASSERT_NE(manager.findRecordById(6), nullptr) << "the length field leads to the next record";
    // Across the whole manager the earlier record keeps a shared tag; the lookup within an item at
    // the end of this block goes the other way.
    EXPECT_EQ(manager.findRecordByFirstTag(10), first) << "the first record of a tag wins";
    EXPECT_EQ(manager.findRecordById(6)->getKeyItem(), nullptr);
    EXPECT_EQ(manager.findRecordById(6)->getKeyObjectId(), -1);

    CC5MFBrpManager& selecting = *getMFBrpManager();
    // Without a selection, index 0 gives the first item of object 30. After selectItemsOfObject
    // the index counts within the two matches: 1 is item 3, and 2 is past the end and gives null.
    EXPECT_EQ(selecting.findItem(30, 0, false), manager.getItem(0));
    ASSERT_EQ(selecting.selectItemsOfObject(30), 2);
    EXPECT_EQ(selecting.findItem(30, 1, true), manager.getItem(2));
    EXPECT_EQ(selecting.findItem(30, 2, true), nullptr);
    // Links follow the order of the item's record ids {5, 6}; an index past them gives null.
    EXPECT_EQ(manager.getItem(0)->getLinkedRecord(0), first);
    EXPECT_EQ(manager.getItem(0)->getLinkedRecord(1), manager.findRecordById(6));
    EXPECT_EQ(manager.getItem(0)->getLinkedRecord(2), nullptr);
    EXPECT_EQ(manager.getItem(0)->findRecordByPairId(10), manager.findRecordById(6))
        << "within an item the later record of a tag wins";

    deleteMFBrpManager();
    EXPECT_EQ(getObjectIdOfCgmTag(57), -1) << "no manager between documents";
    EXPECT_EQ(getCellObjectIdOfCgmTag(10), -1);
}

// Shows that the version byte decides the layout: the same bytes labelled 10 must not yield the
// values that version 9 wrote.
TEST_F(MFBrpSection, AVersion9SectionReadAsVersion10ShiftsItsFields)
{
    MFBrpSectionWriter writer(9);
    writer.addItem({1, 30, 0, {}, {{2, 57}}});
    bytes_ = writer.build();
    // The section's first byte holds the version. It is patched after build(), which is why the
    // test fills bytes_ itself instead of calling read().
    bytes_[0] = 10;
    readMFBrpSection(bytes_.data(), static_cast<int32_t>(bytes_.size()), 0);
    const CC5MFBrpManager& manager = *getMFBrpManager();
    // How the misread shows is left open: an error, a different item count or a different cell tag
    // each make this false. The item is fetched only once the count is known to be 1.
    const bool same = getReaderError() == kReaderErrorNone && manager.getItemCount() == 1 &&
                      manager.getItem(0)->getCellTag() == 57;
    EXPECT_FALSE(same);
}

// Each case adds one bad item or record behind the two good ones of each kind from smallSection.
// The read has to stop with an error and keep what came before.
TEST_F(MFBrpSection, BadCountsAndLengthsFailWithTheRecordsBeforeThemKept)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(MFBrpSectionWriter&);
        int itemsKept;
        int recordsKept;
    };
    const Case cases[] = {
        {"record id count -1",
         [](MFBrpSectionWriter& w) {
             MFBrpItemFields bad{9, 1, 0, {}, {}};
             // The count is set apart from the list, which stays empty. Items precede records in
             // the section, so a bad third item leaves the two good items and no records.
             bad.recordIdCount = -1;
             w.addItem(bad);
         },
         2, 0},
        {"third list count -1", [](MFBrpSectionWriter& w) {
             MFBrpRecordFields bad{9, 1, {}, 0, {}, {}, 0, {}, {}};
             bad.thirdListCount = -1;
             w.addRecord(bad);
         },
         2, 2},
        {"cell count 0x7FFF", [](MFBrpSectionWriter& w) {
             MFBrpRecordFields bad{9, 1, {}, 0, {}, {}, 0, {}, {}};
             // Claims 32767 cells where the record holds none.
             bad.cellCount = 0x7FFF;
             w.addRecord(bad);
         },
         2, 2},
        {"length pointing back", [](MFBrpSectionWriter& w) {
             MFBrpRecordFields bad{9, 1, {}, 0, {}, {}, 0, {}, {{1, 5}}};
             bad.length = -20;
             w.addRecord(bad);
         },
         2, 2},
        {"length ending inside the fields", [](MFBrpSectionWriter& w) {
             MFBrpRecordFields bad{9, 1, {}, 0, {}, {}, 0, {}, {{1, 5}}};
             // Four bytes are fewer than the record's own fields take, so its stated end lies
             // before the point the reader has already reached.
             bad.length = 4;
             w.addRecord(bad);
         },
         2, 2},
        {"length past the section", [](MFBrpSectionWriter& w) {
             MFBrpRecordFields bad{9, 1, {}, 0, {}, {}, 0, {}, {{1, 5}}};
             // Lies 15 below the largest int32_t, so adding a position of 16 or more in 32 bits
             // would overflow; the end has to be compared in a way that avoids this.
             bad.length = 0x7FFFFFF0;
             w.addRecord(bad);
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setReaderError(kReaderErrorNone);
        deleteMFBrpManager();
        createMFBrpManager();
        MFBrpSectionWriter writer = smallSection(10, false);
        c.spoil(writer);
        const CC5MFBrpManager& manager = read(writer);
        EXPECT_EQ(getReaderError(), kReaderErrorMFBrp);
        EXPECT_EQ(manager.getItemCount(), c.itemsKept);
        EXPECT_EQ(manager.getRecordCount(), c.recordsKept);
    }
}

// Items 1 to 4 of objects 41 to 44 with the cells 501 to 504, and records 10
// to 12 keyed to the first three with the cells 601 to 603.
MFBrpSectionWriter fourItemsThreeRecords()
{
    // Item 1 + i has object 41 + i, and record 10 + i is keyed to it, so cell 601 + i leads
    // through the record and the item to the same object as cell 501 + i.
    MFBrpSectionWriter writer;
    for (int32_t i = 0; i < 4; ++i)
        writer.addItem({1 + i, 41 + i, 0, {10 + i}, {{2, 501 + i}}});
    for (int32_t i = 0; i < 3; ++i)
        writer.addRecord({10 + i, 1 + i, {}, 0, {}, {}, 0, {}, {{1, 601 + i}}});
    return writer;
}

// Cut anywhere, a section keeps every item and record that ends before the
// cut, answers for their cells, and records the section's error.
TEST_F(MFBrpSection, ASectionCutShortKeepsTheItemsAndRecordsBeforeTheCut)
{
    const std::vector<uint8_t> whole = fourItemsThreeRecords().build();
    std::vector<int64_t> itemEnds, recordEnds;
    {
        // The uncut read supplies the end offset of each item and record. The block limits the
        // manager reference, which would dangle once the loop deletes that manager.
        const CC5MFBrpManager& manager = read(fourItemsThreeRecords());
        ASSERT_EQ(getReaderError(), kReaderErrorNone);
        ASSERT_EQ(manager.getItemCount(), 4);
        ASSERT_EQ(manager.getRecordCount(), 3);
        // With no trailer the last record ends at the section's last byte, so each shorter length
        // loses needed bytes and has to raise the error.
        ASSERT_EQ(manager.getReadEnd(), static_cast<int64_t>(whole.size()));
        for (int i = 0; i < 4; ++i)
            itemEnds.push_back(manager.getItem(i)->getStart() + manager.getItem(i)->getLength());
        for (int i = 0; i < 3; ++i)
            recordEnds.push_back(manager.getRecord(i)->getStart() + manager.getRecord(i)->getSize());
    }
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        setReaderError(kReaderErrorNone);
        deleteMFBrpManager();
        createMFBrpManager();
        // A private copy of the cut bytes, so that a read past them is caught.
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        // At cut 0 the vector is empty and data() may be null; with size 0 the read must still
        // report the section's error.
        readMFBrpSection(bytes.data(), static_cast<int32_t>(bytes.size()), 0);
        const CC5MFBrpManager& manager = *getMFBrpManager();
        EXPECT_EQ(getReaderError(), kReaderErrorMFBrp);
        // An end equal to the cut counts as complete: an item ending at offset 40 is whole when
        // the 40 bytes 0 to 39 are there.
        const auto before = [cut](int64_t end) { return end <= static_cast<int64_t>(cut); };
        const int items = static_cast<int>(std::count_if(itemEnds.begin(), itemEnds.end(), before));
        const int records = static_cast<int>(std::count_if(recordEnds.begin(), recordEnds.end(), before));
        ASSERT_EQ(manager.getItemCount(), items);
        ASSERT_EQ(manager.getRecordCount(), records);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(getObjectIdOfCgmTag(501 + i), i < items ? 41 + i : -1) << "item " << i;
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(getCellObjectIdOfCgmTag(601 + i), i < records ? 41 + i : -1) << "record " << i;
    }
}

// The counts of items and records size nothing: one larger than the section
// holds reads until the section ends, a negative one reads none and the
// section goes on.
TEST_F(MFBrpSection, CountsLargerThanTheSectionOrNegativeKeepWhatItHolds)
{
    struct Case {
        const char* what;
        void (*write)(MFBrpSectionWriter&);
        int error;
        int items;
        int records;
    };
    const Case cases[] = {
        {"item count 0x7FFFFFFF",
         [](MFBrpSectionWriter& w) { w.addItem({1, 41, 0, {}, {{2, 501}}}).addItem({2, 42, 0, {}, {{2, 502}}}).itemCount(0x7FFFFFFF); },
         kReaderErrorMFBrp, 2, 0},
        {"record count 0x7FFFFFFF",
         [](MFBrpSectionWriter& w) {
             // The items are added so that the read gets past them, and the oversized count of
             // records is the only fault in the section.
             w.addItem({1, 41, 0, {}, {{2, 501}}}).addItem({2, 42, 0, {}, {{2, 502}}});
             w.addRecord({10, 1, {}, 0, {}, {}, 0, {}, {{1, 601}}}).addRecord({11, 2, {}, 0, {}, {}, 0, {}, {{1, 602}}});
             w.recordCount(0x7FFFFFFF);
         },
         kReaderErrorMFBrp, 2, 2},
        {"item count -1",
         [](MFBrpSectionWriter& w) {
             w.addRecord({10, 1, {}, 0, {}, {}, 0, {}, {{1, 601}}}).addRecord({11, 2, {}, 0, {}, {}, 0, {}, {{1, 602}}});
             // With a negative item count the records still follow and are read without error,
             // although their keys 1 and 2 name no item.
             w.itemCount(-1);
         },
         kReaderErrorNone, 0, 2},
        {"record count -1",
         [](MFBrpSectionWriter& w) { w.addItem({1, 41, 0, {}, {{2, 501}}}).addItem({2, 42, 0, {}, {{2, 502}}}).recordCount(-1); },
         kReaderErrorNone, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setReaderError(kReaderErrorNone);
        deleteMFBrpManager();
        createMFBrpManager();
        MFBrpSectionWriter writer;
        c.write(writer);
        const CC5MFBrpManager& manager = read(writer);
        EXPECT_EQ(getReaderError(), c.error);
        ASSERT_EQ(manager.getItemCount(), c.items);
        ASSERT_EQ(manager.getRecordCount(), c.records);
        for (int32_t i = 0; i < c.items; ++i)
            EXPECT_EQ(getObjectIdOfCgmTag(501 + i), 41 + i);
        // Asks for the record and not for its object, since in the case of item count -1 the
        // records have no items to take an object from.
        for (int32_t i = 0; i < c.records; ++i)
            EXPECT_NE(manager.findRecordByFirstTag(601 + i), nullptr);
    }
}

// The line the index pass prints when a visit limit cut histories.
std::string cutWarning(int records)
{
    // Must match the printed text to the letter, including the final newline, because the tests
    // compare it with the whole captured output.
    return "Warning: B-rep naming index pass reached its visit limit: the histories of " + std::to_string(records) +
           " naming records are cut short\n";
}

// Records 1..n, record k deriving from the records of ids.
MFBrpSectionWriter derivedRecords(const std::vector<std::vector<int32_t>>& derivations)
{
    // All records are keyed to the single item 1 and carry a location code. Record ids start at 1,
    // so derivations[0] belongs to record 1, whose cell tag is 1001. An id without a record simply
    // ends that path.
    MFBrpSectionWriter writer;
    writer.addItem({1, 40, 0, {}, {{2, 500}}});
    for (size_t k = 0; k < derivations.size(); ++k) {
        const auto id = static_cast<int32_t>(k + 1);
        writer.addRecord({id, 1, derivations[k], 0, {1}, {}, 0, {}, {{1, 1000 + id}}});
    }
    return writer;
}

// In the diamond the walk from record 1 visits 1, 2, 4, 3, 4, which makes five entries with record
// 4 twice. In a cycle the walk stops when it would return to a record on its own path.
TEST_F(MFBrpSection, IndexWalksEndOnCyclesAndLatticesAndKeepJoinedRecordsTwice)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> derivations;
        int firstSubRecords;  // of record 1
        // Compared only as zero or not zero, so 1 means that some walk joins.
        int joinedWalks;
        std::string printed;
        bool visitsLeft;
    };
    // Each record derives twice from the next: 2^levels paths from the first.
    const auto lattice = [](int32_t levels) {
        // The last record derives from an id that has no record. With 17 levels the walk from
        // record 1 would make 2^17 - 1 = 131071 visits and is cut at 100000, while record 2 needs
        // only 65535 and stays whole.
        std::vector<std::vector<int32_t>> derivations;
        for (int32_t id = 1; id <= levels; ++id)
            derivations.push_back({id + 1, id + 1});
        return derivations;
    };
    const Case cases[] = {
        {"self-derived", {{1}}, 1, 0, "", true},
        {"two-cycle", {{2}, {1}}, 2, 0, "", true},
        {"three-cycle", {{2}, {3}, {1}}, 3, 0, "", true},
        {"diamond", {{2, 3}, {4}, {4}, {}}, 5, 1, "", true},
        // Only the first walks meet the limit of one walk.
        {"17-level lattice", lattice(17), 100000, 1, cutWarning(1), true},
        // The walks of the first records spend the visits of the pass.
        {"20-level lattice", lattice(20), 100000, 1, cutWarning(17), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deleteMFBrpManager();
        createMFBrpManager();
        // The index pass prints during read(), so the capture has to start before it; gtest allows
        // one stdout capture at a time.
        CaptureStdout();
        const CC5MFBrpManager& manager = read(derivedRecords(c.derivations));
        EXPECT_EQ(GetCapturedStdout(), c.printed) << "a cut history is said once, a whole one not at all";
        EXPECT_EQ(manager.getIndexVisitsLeft() > 0, c.visitsLeft);
        ASSERT_EQ(getReaderError(), kReaderErrorNone);
        const CC5MFBrpRecord* first = manager.findRecordById(1);
        EXPECT_EQ(first->getSubRecordCount(), c.firstSubRecords) << "every record visited is kept, also twice";
        // A walk enters its starting record first, so entry 0 of both lists is the record itself.
        EXPECT_EQ(first->getSubRecord(0), first);
        EXPECT_EQ(first->getOwnerRecord(0), first);
        EXPECT_EQ(manager.getJoinedWalkCount() > 0, c.joinedWalks > 0);
        EXPECT_GE(manager.getItem(0)->getKeyedRecordCount(), 1);
    }
}

// A document whose naming section comes twice says its cut once (each new
// document says its own: see the lattices above).
TEST_F(MFBrpSection, CutHistoriesAreSaidOncePerDocument)
{
    std::vector<std::vector<int32_t>> lattice;
    for (int32_t id = 1; id <= 17; ++id)
        lattice.push_back({id + 1, id + 1});
    const MFBrpSectionWriter section = derivedRecords(lattice);
    // Both reads use the same manager, which has to remember that it has warned: the first pass
    // prints the line, the second nothing. The empty entry is written as std::string() because the
    // elements of the braced list must have one type.
    for (const std::string& printed : {cutWarning(1), std::string()}) {
        CaptureStdout();
        read(section);
        EXPECT_EQ(GetCapturedStdout(), printed);
    }
}

// Checks that the limit for the whole pass bounds the work on a deep chain, and that it is spent
// from the first record on rather than spread thinly.
TEST_F(MFBrpSection, ALongHistoryChainEndsWithTheFirstHistoriesWhole)
{
    // Every record derives from the next and carries location codes, so each
    // one's history is the rest of the chain: 12.5 million visits in all.
    constexpr int32_t kDepth = 5000;
    std::vector<std::vector<int32_t>> chain;
    for (int32_t id = 1; id < kDepth; ++id)
        chain.push_back({id + 1});
    chain.push_back({});
    CaptureStdout();
    const CC5MFBrpManager& manager = read(derivedRecords(chain));
    // The first 101 records keep their histories whole; the last one has
    // none to cut.
    EXPECT_EQ(GetCapturedStdout(), cutWarning(kDepth - 102)) << "the cut is said";
    ASSERT_EQ(getReaderError(), kReaderErrorNone);
    ASSERT_EQ(manager.getRecordCount(), kDepth);
    EXPECT_EQ(manager.findRecordById(1)->getSubRecordCount(), kDepth) << "the first histories are whole";
    // Records 10 to 5000, both included, make 4991 entries.
    EXPECT_EQ(manager.findRecordById(10)->getSubRecordCount(), kDepth - 9);
    EXPECT_LT(manager.findRecordById(kDepth)->getOwnerRecordCount(), kDepth / 10) << "later walks are cut";
    int64_t entries = 0;
    for (int i = 0; i < manager.getRecordCount(); ++i) {
        const CC5MFBrpRecord* record = manager.getRecord(i);
        ASSERT_GE(record->getSubRecordCount(), 1);
        EXPECT_EQ(record->getSubRecord(0), record) << "each walk still visits its start";
        entries += record->getSubRecordCount() + record->getOwnerRecordCount();
    }
    // The limit of the pass plus one start entry in each of the two lists per record, since a
    // record is entered in its own lists even when no visits are left.
    EXPECT_LE(entries, 1000000 + 2 * kDepth);
    EXPECT_EQ(manager.getIndexVisitsLeft(), 0);
}

// A list is built for a cell tag but read by the object id of that cell's item: building for 500
// fills the list of object 40. Sources come from the kind-1 records keyed to the item, through the
// records they derive from to the objects of those records' items.
TEST_F(MFBrpSection, ObjectListsNameTheSourcesOfACell)
{
    MFBrpSectionWriter writer;
    writer.addItem({1, 40, 0, {}, {{2, 500}}});  // the cell
    writer.addItem({2, 41, 0, {}, {{2, 501}}});  // a source
    writer.addItem({3, 42, 0, {}, {{2, 502}}});  // another source
    writer.addItem({4, 43, 0, {}, {{2, 503}}});  // no records name it
    writer.addRecord({10, 2, {}, 0, {}, {}, 0, {}, {{1, 601}}});
    writer.addRecord({11, 3, {}, 0, {}, {}, 0, {}, {{1, 602}}});
    writer.addRecord({12, 1, {10}, 1, {}, {}, 0, {}, {{1, 603}}});
    writer.addRecord({13, 1, {11}, 1, {}, {}, 0, {}, {{1, 604}}});
    // Leads to object 41 again, as record 12 does; the list keeps one entry per object, hence two
    // entries and not three.
    writer.addRecord({14, 1, {10}, 1, {}, {}, 0, {}, {{1, 605}}});  // the same source again
    writer.addRecord({15, 1, {11}, 0, {}, {}, 0, {}, {{1, 606}}});  // not of kind 1
    read(writer);
    CC5MFBrpManager& manager = *getMFBrpManager();
    EXPECT_EQ(manager.buildObjectList(999), 0) << "no item";
    EXPECT_EQ(manager.buildObjectList(503), 0) << "no keyed records";
    // Record 10 is keyed to item 2 but has kind 0, so building succeeds with 1 and the list stays
    // empty. The result 0 is kept for a missing item or one without keyed records.
    EXPECT_EQ(manager.buildObjectList(501), 1) << "keyed records of other kinds make an empty list";
    EXPECT_EQ(manager.getObjectListCount(41), 0);
    ASSERT_EQ(manager.buildObjectList(500), 1);
    ASSERT_EQ(manager.getObjectListCount(40), 2);
    // Entries come in the order of the records: record 12 leads to item 2 with object 41, then
    // record 13 to item 3 with object 42.
    EXPECT_EQ(manager.getObjectListEntry(40, 0), 41);
    EXPECT_EQ(manager.getObjectListEntry(40, 1), 42);
    EXPECT_EQ(manager.getObjectListCount(41), 0);
}

}  // namespace
