/*
 * Builds link streams in memory with a stream writer, has a link table parse them, and compares
 * its counts, ids and paths with what was written. Bytes mostly go through readTable, which wraps
 * them in a buffer, marks the document kind and builds the table, whose constructor does the
 * parsing. The link count includes the document's own record while paths and ids do not, so
 * expected link counts are one above the number of records added. The later tests damage lengths
 * or cut the stream to pin down where reading has to stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/features/feature_sections.h"
#include "reader/product/c5_link_table.h"
#include "reader/util/byte_buffer.h"
#include "tests/support/link_stream_writer.h"

using cv5test::LinkRecordFixture;
using cv5test::LinkStreamWriter;

namespace {

// The folder the document counts as opened from. No test here puts a file below it, so the
// expected paths are those a link gets when its file is not found.
const std::string kFolder = "/nowhere/asm";

// Sets the stored path alone; other fields keep the fixture's defaults, and a test that needs an
// unusual record changes them on the returned copy.
LinkRecordFixture part(const std::string& path)
{
    LinkRecordFixture record;
    record.storedPath = path;
    return record;
}

// The buffer ends with this call while the table lives on, so the table may keep nothing that
// points into it. The document kind has to be set before the constructor runs, as that is where
// the stream is read.
CC5LinkTable readTable(const std::vector<uint8_t>& bytes)
{
    CUtByteBuffer buffer(bytes);
    buffer.setDocumentKind(1);
    return CC5LinkTable(buffer, kFolder);
}

// Goes by position from 0, in stream order. getLinkDocumentName takes an id instead, so the two
// agree on a link only through the ids list.
std::vector<std::string> pathsOf(const CC5LinkTable& table)
{
    std::vector<std::string> paths;
    for (int i = 0; i < table.getPathCount(); ++i)
        paths.push_back(table.getPath(i));
    return paths;
}

// Four links as a product document holds them: features, then a part.
LinkStreamWriter soundStream()
{
    // The document's own stored path. Its folder is also the one bumper.CATPart is stored in, so
    // that part is expected directly in kFolder, with no sub-folder.
    LinkStreamWriter writer("C:\\proj\\cad\\asm.CATProduct");
    LinkRecordFixture literals = part("Literals.feat");
    literals.documentName = "GenericLocate";
    literals.selector = 1;
    literals.typeText = "feat";
    writer.addRecord(literals);
    writer.addRecord(part("ProductModel.feat"));
    writer.addRecord(part("ProductModel.feat"));
    writer.addRecord(part("C:\\proj\\cad\\bumper.CATPart"));
    // Ids pair with the added records by position: 1 is Literals, 2 and 3 are the two ProductModel
    // records, 5 is the bumper. Leaving out 4 gives the tests an id without a link.
    writer.addId(1).addId(2).addId(3).addId(5);
    return writer;
}

TEST(LinkTable, ReadsLinksAndIdsOfAProduct)
{
    for (bool bigEndian : {false, true}) {
        // Rebuilt for each byte order, so both passes expect the same values from differently
        // ordered bytes.
        LinkStreamWriter writer = soundStream();
        writer.bigEndian = bigEndian;
        // Read from the stored form, as the product reader reads it.
        const std::vector<uint8_t> stored = writer.buildStored();
        const CC5LinkTable table = readTable(removePropertySeparators(stored.data(), int32_t(stored.size())));
        EXPECT_EQ(table.getLinkCount(), 5);
        ASSERT_EQ(table.getIdCount(), 4);
        const std::vector<std::string> expected = {kFolder + "/Literals.feat", kFolder + "/ProductModel.feat",
                                                   kFolder + "/ProductModel.feat", kFolder + "/bumper.CATPart"};
        EXPECT_EQ(pathsOf(table), expected);
        EXPECT_STREQ(table.getLinkDocumentName(5), (kFolder + "/bumper.CATPart").c_str());
        EXPECT_STREQ(table.getLinkDocumentName(3), (kFolder + "/ProductModel.feat").c_str());
        // An id in a gap gives an empty text and not a null pointer, which EXPECT_STREQ would tell
        // apart.
        EXPECT_STREQ(table.getLinkDocumentName(4), "");
        EXPECT_EQ(table.isOwnedByReader(), 1);
    }
}

TEST(LinkTable, MapsIdsToPathsInOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::vector<std::pair<int32_t, uint8_t>> ids;
        // Ids as the table holds them, in stream order. They differ from the written ones where a
        // jump or a changed tag byte disturbs the reading.
        std::vector<int32_t> readIds;
        std::vector<std::pair<int32_t, std::string>> lookups;
    } cases[] = {
        {"only the document's own record", {}, {{1, '$'}, {2, '$'}}, {1, 2}, {{1, ""}, {2, ""}}},
        {"the same id twice: the later path wins", {"a.CATPart", "b.CATPart"}, {{4, '$'}, {4, '$'}}, {4, 4},
         {{4, kFolder + "/b.CATPart"}}},
        {"more ids than paths", {"a.CATPart"}, {{1, '$'}, {2, '$'}}, {1, 2}, {{1, kFolder + "/a.CATPart"}, {2, ""}}},
        {"a jump above 1000 ends the ids, kept", {"a.CATPart"}, {{1, '$'}, {1500, '$'}, {1501, '$'}}, {1, 1500}, {}},
        // A tag byte that changes replaces the id before it (315, or -1 after
        // 315 and more) and reads again two bytes back, here a jump that ends the ids.
        {"a changed tag", {"a.CATPart"}, {{1, '$'}, {2, '#'}}, {315, 0x22300}, {}},
        {"a changed tag after 315", {"a.CATPart"}, {{315, '$'}, {316, '$'}, {2, '#'}}, {315, -1, 0x22300}, {}},
    };
    for (const Case& c : cases) {
        LinkStreamWriter writer;
        for (const std::string& path : c.paths)
            writer.addRecord(part(path));
        for (const auto& id : c.ids)
            writer.addId(id.first, id.second);
        const CC5LinkTable table = readTable(writer.build());
        EXPECT_EQ(table.getLinkCount(), int(c.paths.size()) + 1) << c.name;
        std::vector<int32_t> ids;
        for (int i = 0; i < table.getIdCount(); ++i)
            ids.push_back(table.getId(i));
        EXPECT_EQ(ids, c.readIds) << c.name;
        for (const auto& lookup : c.lookups) {
            EXPECT_EQ(table.getLinkDocumentName(lookup.first), lookup.second) << c.name << " id " << lookup.first;
            // A bare name is looked for beside the document only.
            EXPECT_EQ(table.getLinkLookupPlaces(lookup.first),
                      lookup.second.empty() ? std::vector<std::string>{} : std::vector<std::string>{lookup.second})
                << c.name << " id " << lookup.first;
        }
    }
}

TEST(LinkTable, StorageKindsAndTheirPaths)
{
    struct Case {
        const char* name;
        LinkRecordFixture record;
        std::string path;
    };
    // The sub-folder does not survive either: with no file found, the expected path is the bare
    // name beside the document.
    LinkRecordFixture teampdm = part("sub\\a.CATPart%3");
    teampdm.storageName = "TeamPDM";
    LinkRecordFixture percent = part("sub\\a.CATPart%3");  // kept without TEAMPDM
    LinkRecordFixture slashes = part("C:/x/y/a.CATPart");
    // Capitals in folder and name make the lower-casing visible. The expected path loses its drive
    // but stays outside kFolder, unlike the other full paths here.
    LinkRecordFixture windows = part("C:\\Data\\Parts\\A.CATPart");
    windows.storageKind = "CATWin";
    LinkRecordFixture other = part("C:\\x\\b.CATPart");
    other.storageKind = "ENOVIA";
    LinkRecordFixture unnamed = part("C:\\x\\c.CATPart");
    unnamed.docIdNames = false;
    LinkRecordFixture noPath = part("");
    noPath.pathLengthOverride = 0x229F;  // the tail's 0x9F and '"' where the length stands
    const Case cases[] = {
        {"TEAMPDM cuts the version", teampdm, kFolder + "/a.CATPart"},
        {"a '%' without TEAMPDM", percent, kFolder + "/a.CATPart%3"},
        // Re-based below the actual folder: no stored folder in common.
        {"'/' separators", slashes, kFolder + "/x/y/a.CATPart"},
        {"CATWin keeps its path lower-cased", windows, "/data/parts/a.catpart"},
        {"another storage kind", other, kFolder + "/x/b.CATPart"},
        {"DocId without names", unnamed, kFolder + "/x/c.CATPart"},
        {"no stored path: the last text read", noPath, "CATPart"},
    };
    for (const Case& c : cases) {
        LinkStreamWriter writer;
        writer.addRecord(c.record);
        // An ordinary record follows each unusual one, so a wrongly judged end of the first record
        // would spoil the second path or the id count.
        writer.addRecord(part("next.CATPart"));
        writer.addId(1).addId(2);
        const CC5LinkTable table = readTable(writer.build());
        ASSERT_EQ(table.getPathCount(), 2) << c.name;
        EXPECT_EQ(std::string(table.getPath(0)), c.path) << c.name;
        EXPECT_EQ(std::string(table.getPath(1)), kFolder + "/next.CATPart") << c.name << ": the next record";
        EXPECT_EQ(table.getIdCount(), 2) << c.name;
    }
}

// Broken records end the records with those read before, never loop and
// never read outside the bytes.
TEST(LinkTable, BrokenRecordsEndTheRecords)
{
    struct Case {
        const char* name;
        int32_t blockLength;
        // Two links are the document's own record and a.CATPart; b.CATPart is the broken one, and
        // c.CATPart after it is not reached although it is sound.
        int expectedLinks;
    } cases[] = {
        {"negative block length", -40, 2},
        {"block end behind the path", 1, 2},
        {"block end past the bytes", 1 << 20, 2},
    };
    for (const Case& c : cases) {
        LinkStreamWriter writer;
        writer.addRecord(part("a.CATPart"));
        // addRecord hands back the record held by the writer, so the override applies to what
        // build() writes.
        writer.addRecord(part("b.CATPart")).blockLengthOverride = c.blockLength;
        writer.addRecord(part("c.CATPart"));
        writer.addId(1).addId(2).addId(3);
        const CC5LinkTable table = readTable(writer.build());
        EXPECT_EQ(table.getLinkCount(), c.expectedLinks) << c.name;
        EXPECT_EQ(std::string(table.getPath(0)), kFolder + "/a.CATPart") << c.name;
        EXPECT_EQ(table.getIdCount(), 0) << c.name << ": the ids are not reached";
    }

    LinkStreamWriter longPath;
    // The length claims far more bytes than the stream has, so the record is dropped and the
    // document's own one is left.
    longPath.addRecord(part("a.CATPart")).pathLengthOverride = 60000;
    EXPECT_EQ(readTable(longPath.build()).getLinkCount(), 1);

    // Every cut of a sound stream reads a prefix of its records.
    const std::vector<uint8_t> whole = soundStream().build();
    const CC5LinkTable full = readTable(whole);
    for (size_t size = 0; size < whole.size(); ++size) {
        const CC5LinkTable table = readTable(std::vector<uint8_t>(whole.begin(), whole.begin() + long(size)));
        // Stops the test on failure, because the loop below uses this table's positions to index
        // the full one.
        ASSERT_LE(table.getLinkCount(), full.getLinkCount()) << size;
        for (int i = 0; i < table.getPathCount(); ++i)
            EXPECT_STREQ(table.getPath(i), full.getPath(i)) << size;
    }

    // Header lengths that leave the bytes: no records.
    std::vector<uint8_t> header = whole;
    header[1] = 0xFF;
    header[4] = 0xFF;  // the first text's length -256 + ...: negative
    // Not even the document's own record counts here, unlike a broken later record, which leaves
    // those before it.
    EXPECT_EQ(readTable(header).getLinkCount(), 0);
}

TEST(LinkTable, FirstRecordNamesTheDocument)
{
    LinkStreamWriter writer("C:\\stored\\asm.CATProduct");
    writer.addRecord(part("C:\\stored\\sub\\p.CATPart"));
    writer.addId(1);
    // Built here and not through readTable, since the buffer is inspected after the table has been
    // read from it.
    CUtByteBuffer buffer(writer.build());
    buffer.setDocumentKind(1);
    const CC5LinkTable table(buffer, "/actual/asm");
    // Building the table leaves the document's stored path in the buffer, in local form without
    // the drive. It is the stored folder, not the actual one passed to the constructor.
    EXPECT_STREQ(buffer.getPath().text(), "/stored/asm.CATProduct");
    // Re-based from the stored folder onto the actual one.
    EXPECT_STREQ(table.getLinkDocumentName(1), "/actual/asm/sub/p.CATPart");
    // A table built without a stream has no own record, so its count is 0 and not 1.
    EXPECT_EQ(CC5LinkTable().getLinkCount(), 0);
}

}  // namespace
