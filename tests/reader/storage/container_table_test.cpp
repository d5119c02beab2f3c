/*
 * Builds small container files with the fixture writers, opens them from disk and checks what the
 * reader reports about containers and streams. The open call fills one process-wide state, which
 * the getters then read by index, so a test must open before it asks and close before its figures
 * fall back to zero. Three bookkeeping streams, GesToler, Indexe and Data, lead to the container
 * records; a container's bytes lie in a stream of its own or inline in Data. Several tests damage
 * that bookkeeping and check how much still comes through.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "reader/storage/container_state.h"
#include "reader/storage/container_table.h"
#include "reader/storage/logical_streams.h"
#include "reader/util/byte_order.h"
#include "tests/support/container_file_writer.h"

namespace {

using cv5test::ContainerDocumentWriter;
using cv5test::ContainerFileWriter;
using cv5test::ContainerPlacement;
using cv5test::FixtureAttribute;
using cv5test::FixtureEntry;
using cv5test::patternBytes;
using cv5test::TemporaryFile;

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// One entry of the stream listing. The size is what getStreamSize reports, kept beside the bytes
// so that the two can be compared.
struct LogicalStream {
    std::string name;
    int size;
    std::vector<uint8_t> bytes;
};

// Reads the whole listing by index and checks on the way that three figures agree for a stream:
// the count returned by the read, the size reported by getStreamSize and the length of the bytes
// delivered. Tests that call it therefore check sizes even where they only look at names.
std::vector<LogicalStream> allStreams()
{
    std::vector<LogicalStream> streams;
    for (int i = 0; i < getStreamCount(); ++i) {
        LogicalStream s;
        const int read = readNamedStream(i, s.name, s.bytes);
        s.size = getStreamSize(i);
        EXPECT_EQ(read, s.size) << s.name;
        EXPECT_EQ(s.bytes.size(), static_cast<size_t>(s.size)) << s.name;
        streams.push_back(std::move(s));
    }
    return streams;
}

// Returns the first stream of that name, or null. The pointer points into the caller's vector, so
// the vector must outlive it and must not grow meanwhile.
const LogicalStream* findStream(const std::vector<LogicalStream>& streams, const std::string& name)
{
    for (const LogicalStream& s : streams)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Gives a test a file on disk and an opened state. The reader's state and swap flag outlive a
// test, so the clean-up here is what keeps tests independent of their order.
class ContainerTableTest : public ::testing::Test {
protected:
    // Writes the file, opens its streams and keeps the file until the test ends.
    int open(const ContainerFileWriter& writer, const std::string& name = "doc.CATPart")
    {
        // A further open in the same test replaces the file object kept here, as the loop over
        // broken documents does.
        file_ = std::make_unique<TemporaryFile>(name);
        writer.writeTo(file_->path());
        return openContainerStreams(file_->path().c_str());
    }
    // Puts the document alone into a file, so the listing holds the document's own streams and
    // nothing before them.
    int open(const ContainerDocumentWriter& document)
    {
        ContainerFileWriter writer;
        document.addTo(writer);
        return open(writer);
    }
    // Runs after tests that never opened a file or have already closed it, so closing must work
    // with nothing open. The swap flag gets its own reset because a big-endian document leaves it
    // at 1, which would turn round the words read by the next test.
    void TearDown() override
    {
        closeContainerStreams();
        resetContainerState();
        setByteSwapFlag(0);
    }
    std::unique_ptr<TemporaryFile> file_;
};

// The parameter is the byte order of the written document: true for big-endian.
class ContainerTableByteOrder : public ContainerTableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContainerTableByteOrder, BindsContainersToTheirStreamsInEitherOrder)
{
    ContainerDocumentWriter document;
    document.bigEndian = GetParam();
    document.addContainer("CATProdCont", 0xe62, patternBytes(900, 1));
    document.addContainer("CATPrtCont", 0xe65, patternBytes(2000, 2));
    // An inline size is counted in whole 8-byte units; 40 is five of them, so the size checked
    // below carries no filler.
    document.addContainer("CGMGeom", 0xe67, patternBytes(40, 3), ContainerPlacement::Inline);
    ContainerFileWriter writer;
    // Added before the document, so it takes index 0 and moves the document's streams up by one.
    // Binding by a fixed stream position would fail here.
    writer.addStream("CATIA1", patternBytes(30));
    document.addTo(writer);
    ASSERT_EQ(open(writer), 0);

    EXPECT_EQ(getByteSwapFlag(), GetParam() ? 1 : 0);
    ASSERT_EQ(getContainerCount(), 3);
    EXPECT_EQ(getContainerRecord(0)->name(), "CATProdCont");
    // The id is four words in hexadecimal; the number given to addContainer, 0xe65, is the last of
    // them.
    EXPECT_EQ(getContainerRecord(1)->idText, "0_6d0_59772cd5_e65");
    // A container with its own stream is bound to two directory streams, its data and its name
    // list. An inline container keeps kNullId for the data stream.
    EXPECT_NE(getContainerRecord(1)->dataStream, kNullId);
    EXPECT_NE(getContainerRecord(1)->indexStream, kNullId);
    EXPECT_EQ(getContainerRecord(2)->dataStream, kNullId);
    EXPECT_EQ(getContainerRecord(2)->inlineSize, 40);

    std::vector<uint8_t> bytes;
    EXPECT_EQ(readContainerBytes(1, bytes), 2000);
    EXPECT_EQ(bytes, patternBytes(2000, 2));
    EXPECT_EQ(readContainerBytes(2, bytes), 40);
    EXPECT_EQ(bytes, patternBytes(40, 3));
    // Index 3 is one past the last container: it reads as 0 bytes, not as an error.
    EXPECT_EQ(readContainerBytes(3, bytes), 0);

    // Directory streams (bound ones under their container's name), then the inline container.
    const auto streams = allStreams();
    // One extra stream, the three bookkeeping streams, and two streams for each of the two
    // containers stored outside Data: 1 + 3 + 4 = 8. The inline container has no directory stream
    // and follows as the ninth entry.
    const int directory = 1 + 3 + 2 * 2;
    ASSERT_EQ(static_cast<int>(streams.size()), directory + 1);
    EXPECT_EQ(streams[0].name, "CATIA1");
    EXPECT_EQ(streams.back().name, "CGMGeom");
    EXPECT_EQ(streams.back().bytes, patternBytes(40, 3));
    ASSERT_NE(findStream(streams, "CATPrtCont"), nullptr);
    EXPECT_EQ(findStream(streams, "CATPrtCont")->bytes, patternBytes(2000, 2));
    // The data stream is listed under the container's name in place of its directory name, so a
    // search for the directory name must find nothing.
    EXPECT_EQ(findStream(streams, "Cont_0_6d0_59772cd5_e65"), nullptr);
    EXPECT_NE(findStream(streams, "0_6d0_59772cd5_e65"), nullptr);  // the name list stays unbound
}

// Bool() yields false and then true, so the same checks run on a little-endian and a big-endian
// document.
INSTANTIATE_TEST_SUITE_P(LittleAndBigEndian, ContainerTableByteOrder, ::testing::Bool());

TEST_F(ContainerTableTest, GesTolerSetsTheSwapFlagByItsFirstWord)
{
    CC5GesTolerRecord record;
    // The first word is 0x00000620, which is 1568, written low byte first. The word at byte 16 is
    // the bound, 9.
    std::vector<uint8_t> little = {0x20, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0};
    // Starts from the opposite value, so that a decode which never touches the flag is noticed.
    setByteSwapFlag(1);
    decodeGesToler(little, record);
    EXPECT_EQ(getByteSwapFlag(), 0);
    EXPECT_EQ(record.recordSize, 1568);
    EXPECT_EQ(record.indexeBound, 9);
    // The same two words, high byte first. Only the order in which the first word reads as 1568
    // tells the decoder how to read the rest.
    std::vector<uint8_t> big = {0, 0, 0x06, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    decodeGesToler(big, record);
    EXPECT_EQ(getByteSwapFlag(), 1);
    EXPECT_EQ(record.recordSize, 1568);
    EXPECT_EQ(record.indexeBound, 9);
    decodeGesToler({}, record);  // an empty record reads as zeros: not 1568
    EXPECT_EQ(getByteSwapFlag(), 1);
    // The record object is reused, so the 9 of the decode before must be overwritten and not left
    // standing.
    EXPECT_EQ(record.indexeBound, 0);
}

TEST_F(ContainerTableTest, OnlyContainerEntriesMakeContainers)
{
    ContainerDocumentWriter document;
    FixtureEntry other;
    // The entry carries both a name and a full id, so a lack of attributes cannot be the reason it
    // is passed over.
    other.kind = 12;
    other.trailingWords = 3;
    other.attributes.push_back({cv5test::kNameKey, {'N', 'o', 't', 0}, std::nullopt});
    other.attributes.push_back({cv5test::kIdKey, cv5test::containerId(9, 9, 9, 9), std::nullopt});
    document.addEntry(other);
    // Comes second in the file but must become container 0: skipped entries take up no index.
    document.addContainer("CATStdCont", 0xe70, patternBytes(10), ContainerPlacement::Inline);
    ASSERT_EQ(open(document), 0);
    ASSERT_EQ(getContainerCount(), 1);
    EXPECT_EQ(getContainerRecord(0)->name(), "CATStdCont");
    // Ten bytes need two units of 8, hence 16. A caller that wants the exact length cannot take it
    // from the inline size.
    EXPECT_EQ(getContainerRecord(0)->inlineSize, 16);  // whole 8-byte units, filler included
}

TEST_F(ContainerTableTest, ContainerIdText)
{
    std::string text;
    // Full words must print as ffffffff and not as negative numbers, and the leading 1 must come
    // out without padding zeros.
    const std::vector<uint8_t> id = cv5test::containerId(1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    formatContainerId(id.data(), text);
    EXPECT_EQ(text, "1_ffffffff_ffffffff_ffffffff");
    const std::vector<uint8_t> zero(16, 0);
    // Reuses the string, so this also shows that the text is replaced and not appended to.
    formatContainerId(zero.data(), text);
    EXPECT_EQ(text, "0_0_0_0");
}

TEST_F(ContainerTableTest, AStreamWinsOverInlineBytesAndIsListedOnce)
{
    ContainerDocumentWriter document;
    // Both places are filled. The listing must still hold the container once, as its data stream,
    // with no extra entry for the inline bytes.
    document.addContainer("CATPrtCont", 0xe65, patternBytes(24, 5), ContainerPlacement::Both);
    // A container with no bytes anywhere stays in the table as index 1, reads as 0 bytes and gets
    // no entry in the listing.
    document.addContainer("Nothing", 0xe66, {}, ContainerPlacement::Nowhere);
    ASSERT_EQ(open(document), 0);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(readContainerBytes(0, bytes), 24);
    const auto streams = allStreams();
    ASSERT_EQ(streams.size(), 5u);  // GesToler, Indexe, Data, the name list, the data stream
    int named = 0;
    for (const auto& s : streams)
        named += s.name == "CATPrtCont";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(findStream(streams, "Nothing"), nullptr);
    EXPECT_EQ(readContainerBytes(1, bytes), 0);
}

TEST_F(ContainerTableTest, ControlCharacterNamesAndThePreview)
{
    ContainerFileWriter writer;
    // The name begins with a control character, which the reported name shows as an underscore.
    // The two streams are written before the document so that they have indexes 0 and 1.
    writer.addStream(std::u16string(u"\u0005CATPreview"), patternBytes(10, 7));
    writer.addStream(std::u16string(u"\u0003CATStorageProperty"), patternBytes(3));
    ContainerDocumentWriter().addTo(writer);
    ASSERT_EQ(open(writer), 0);
    std::string name;
    getStreamName(0, name);
    EXPECT_EQ(name, "_CATPreview");
    getStreamName(1, name);
    EXPECT_EQ(name, "_CATStorageProperty");
    // An index outside the listing, on either side, must leave the caller's string alone, so the
    // string is given a value that would show a change.
    name = "untouched";
    getStreamName(99, name);
    getStreamName(-1, name);
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(getStreamSize(99), 0);

    std::vector<uint8_t> preview;
    // The first four bytes of the preview stream are not part of the picture data: 10 - 4 = 6.
    EXPECT_EQ(getPreviewData(preview), 6);
    const auto all = patternBytes(10, 7);
    EXPECT_EQ(preview, std::vector<uint8_t>(all.begin() + 4, all.end()));
}

TEST_F(ContainerTableTest, APreviewOfAtMostFourBytesHasNoData)
{
    ContainerFileWriter writer;
    writer.addStream(std::u16string(u"\u0005CATPreview"), patternBytes(4));
    // The file holds no bookkeeping streams at all, and opening still succeeds.
    ASSERT_EQ(open(writer), 0);
    // Filled beforehand, so that the check for an empty result proves the call clears it.
    std::vector<uint8_t> preview = {1};
    EXPECT_EQ(getPreviewData(preview), 0);
    EXPECT_TRUE(preview.empty());
}

TEST_F(ContainerTableTest, BrokenBookkeepingNeverLoopsNorReadsOutside)
{
    // One way to damage a document, with the number of containers that must survive it. The
    // function pointer works because the lambdas below capture nothing.
    struct Case {
        const char* what;
        void (*breakIt)(ContainerDocumentWriter&);
        int containers;
    };
    // A good container is added before the damage, so a result of 1 means that the good one
    // survived and the damaged entry made none. Zero is expected where nothing can be walked: a
    // negative bound, or one of the three bookkeeping streams left out. A bound that is far too
    // large does no harm to the count, since the walk must also stop at the end of Indexe.
    const Case cases[] = {
        {"Indexe entry of length 0", [](ContainerDocumentWriter& d) { d.addEntry({}).lengthOverride = 0; }, 1},
        {"negative Indexe entry length", [](ContainerDocumentWriter& d) { d.addEntry({}).lengthOverride = -3; }, 1},
        {"Indexe entry past the stream", [](ContainerDocumentWriter& d) { d.addEntry({}).lengthOverride = 30000; }, 1},
        {"bound far past Indexe", [](ContainerDocumentWriter& d) { d.indexeBoundOverride = 0x7FFFFFFF; }, 1},
        {"negative bound", [](ContainerDocumentWriter& d) { d.indexeBoundOverride = INT32_MIN; }, 0},
        {"Data position past the stream",
         [](ContainerDocumentWriter& d) {
             // The entry itself is well formed but its record cannot be reached. Without a record
             // there is no id, and without an id no container.
             d.addContainer("Lost", 1, {1}, ContainerPlacement::Inline).dataPositionOverride = 0x10000000;
         }, 1},
        {"Data position 0",
         [](ContainerDocumentWriter& d) {
             d.addContainer("Lost", 1, {1}, ContainerPlacement::Inline).dataPositionOverride = 0;
         }, 1},
        {"attribute of length 0",
         [](ContainerDocumentWriter& d) {
             // A length of 0 would never move the walk on, so reading must stop there. The damage
             // is on the first attribute, and the entry ends up with no id.
             d.addContainer("Lost", 1, {1}, ContainerPlacement::Inline).attributes.front().lengthOverride = 0;
         }, 1},
        {"attribute past the stream",
         [](ContainerDocumentWriter& d) {
             // Here the last attribute is damaged. The id has been read by then, so the container
             // counts and the result is 2, against 1 when the first attribute is broken.
             d.addContainer("Lost", 1, {1}, ContainerPlacement::Inline).attributes.back().lengthOverride = 1 << 28;
         }, 2},
        {"container without an id",
         [](ContainerDocumentWriter& d) {
             FixtureEntry noId;
             noId.attributes.push_back({cv5test::kInlineKey, {1, 2}, std::nullopt});
             d.addEntry(noId);
         }, 1},
        {"id shorter than 16 bytes",
         [](ContainerDocumentWriter& d) {
             // An id is four 32-bit words, so four bytes cannot make one, and the entry is treated
             // like one without an id.
             FixtureEntry shortId;
             shortId.attributes.push_back({cv5test::kIdKey, {1, 2, 3, 4}, std::nullopt});
             d.addEntry(shortId);
         }, 1},
        {"no GesToler", [](ContainerDocumentWriter& d) { d.writeGesToler = false; }, 0},
        {"no Indexe", [](ContainerDocumentWriter& d) { d.writeIndexe = false; }, 0},
        {"no Data", [](ContainerDocumentWriter& d) { d.writeData = false; }, 0},
    };
    for (const Case& c : cases) {
        ContainerDocumentWriter document;
        document.addContainer("CATPrtCont", 0xe65, patternBytes(33, 4));
        c.breakIt(document);
        // Damaged bookkeeping is no failure to open: the directory can still be read, so the call
        // returns 0 and only the container count drops.
        ASSERT_EQ(open(document), 0) << c.what;
        EXPECT_EQ(getContainerCount(), c.containers) << c.what;
        if (c.containers > 0) {
            EXPECT_EQ(getContainerRecord(0)->name(), "CATPrtCont") << c.what;
        }
        // The good container holds 33 bytes, so real streams stay far below 4096. A larger one
        // would mean that a claimed length, such as 1 << 28, had been believed.
        for (const LogicalStream& s : allStreams())
            EXPECT_LE(s.bytes.size(), 4096u) << c.what;
        // TearDown runs once after the whole loop, so the tables are closed here before the next
        // case opens its file.
        closeContainerStreams();
    }
}

TEST_F(ContainerTableTest, AnAttributeCutShortKeepsTheAttributesBefore)
{
    ContainerDocumentWriter document;
    // The last attribute holds the inline bytes. It claims a megabyte, so it is dropped whole and
    // the inline size is 0, not 8 or a part of it.
    document.addContainer("CATPrtCont", 0xe65, patternBytes(8), ContainerPlacement::Inline)
        .attributes.back().lengthOverride = 1 << 20;
    ASSERT_EQ(open(document), 0);
    ASSERT_EQ(getContainerCount(), 1);
    EXPECT_EQ(getContainerRecord(0)->inlineSize, 0);
    EXPECT_EQ(getContainerRecord(0)->idText, "0_6d0_59772cd5_e65");
}

// Entries may name the same "Data" record: a thousand containers on one
// record with a long name and many inline bytes keep those bytes once.
TEST_F(ContainerTableTest, ContainersOnOneRecordShareItsBytes)
{
    constexpr int kEntries = 1000;
    // Name and bytes come to 20,000 bytes a record. Copied for 1001 containers they would take
    // about 20 MB, far beyond the limit of twice the file size checked below.
    const std::string name(4000, 'N');
    ContainerDocumentWriter document;
    document.addContainer(name, 0xe65, patternBytes(16000, 6), ContainerPlacement::Inline);
    for (int i = 0; i < kEntries; ++i) {
        FixtureEntry again;
        // These entries bring no attributes of their own, so the name, id and bytes they report
        // can only come from the shared record.
        again.dataPositionOverride = 2;  // the first record, after the leading unit
        document.addEntry(again);
    }
    ContainerFileWriter writer;
    document.addTo(writer);
    // The size is taken from the built image, so the limit grows with the fixture if its figures
    // are changed.
    const int64_t fileSize = static_cast<int64_t>(writer.build().size());
    ASSERT_EQ(open(writer), 0);

    ASSERT_EQ(getContainerCount(), kEntries + 1);
    EXPECT_LE(getHeldDataBytes(), 2 * fileSize);
    std::vector<uint8_t> bytes;
    // The container that wrote the record, the first one that borrows it, and the last: with 1001
    // containers the highest index is 1000.
    for (int c : {0, 1, kEntries}) {
        EXPECT_EQ(getContainerRecord(c)->name(), name) << c;
        EXPECT_EQ(readContainerBytes(c, bytes), 16000) << c;
        EXPECT_EQ(bytes, patternBytes(16000, 6)) << c;
    }
    // The directory's three streams, then one logical stream per container.
    ASSERT_EQ(getStreamCount(), 3 + kEntries + 1);
    std::string streamName;
    // The last of 1004 streams belongs to the last borrowing container, so shared bytes can be
    // reached through the listing as well.
    EXPECT_EQ(readNamedStream(getStreamCount() - 1, streamName, bytes), 16000);
    EXPECT_EQ(streamName, name);
    EXPECT_EQ(bytes, patternBytes(16000, 6));
    closeContainerStreams();
    // The count of held bytes must return to zero on closing.
    EXPECT_EQ(getHeldDataBytes(), 0);
}

TEST_F(ContainerTableTest, TessellatedAndUnreadableFilesBuildNoTables)
{
    ContainerFileWriter cgr;
    cgr.addStream("SceneGraph", patternBytes(8));
    ContainerDocumentWriter().addTo(cgr);
    // Opening has three outcomes: 0 for a document with its tables, 2 for a tessellated file and
    // -1 for one that cannot be read. The last two leave an empty listing, even though this file
    // also holds a complete set of bookkeeping streams.
    EXPECT_EQ(open(cgr, "a.cgr"), 2);
    EXPECT_EQ(getStreamCount(), 0);
    EXPECT_EQ(openContainerStreams("/nonexistent.CATPart"), -1);
    EXPECT_EQ(getStreamCount(), 0);
}

TEST_F(ContainerTableTest, StreamsComeFromTheFileTheDirectoryWasReadFrom)
{
    ContainerDocumentWriter document;
    document.addContainer("CATPrtCont", 0xe65, patternBytes(50, 8));
    ASSERT_EQ(open(document), 0);
    // Replacing the file on disk changes nothing for the open document.
    ContainerFileWriter other;
    // Holds no containers at all, so a read that went back to the path could not deliver the
    // expected 50 bytes.
    other.addStream("Other", patternBytes(5000));
    // Removing the file first makes the write create a new one under the same path, in place of
    // overwriting the contents of the old.
    std::remove(file_->path().c_str());
    other.writeTo(file_->path());
    std::vector<uint8_t> bytes;
    EXPECT_EQ(readContainerBytes(0, bytes), 50);
    EXPECT_EQ(bytes, patternBytes(50, 8));
}

TEST_F(ContainerTableTest, AnUnopenableDocumentReportsAndReadsNothing)
{
    ContainerDocumentWriter document;
    document.addContainer("CATPrtCont", 0xe65, patternBytes(50, 8));
    // A good document is opened first to fill the tables. They must be empty afterwards, which
    // would prove little had they never been filled.
    ASSERT_EQ(open(document), 0);
    // A new path forgets the file read for the old one.
    setDocumentPaths("/nonexistent/doc.CATPart", nullptr);
    // Capturing has to start before the call. The message is compared in full and ends without a
    // line break.
    CaptureStdout();
    EXPECT_EQ(readContainerTables(), kNullId);
    EXPECT_EQ(GetCapturedStdout(), "ERROR: Could not Open the CATIA File...");
    EXPECT_TRUE(containerState().indexeTable.empty());
    EXPECT_TRUE(containerState().dataTable.empty());
}

TEST_F(ContainerTableTest, ClosingFreesEveryTable)
{
    ContainerDocumentWriter document;
    document.addContainer("CATPrtCont", 0xe65, patternBytes(50));
    document.addContainer("CGMGeom", 0xe67, patternBytes(8), ContainerPlacement::Inline);
    ASSERT_EQ(open(document), 0);
    // Makes sure there is something to free, so the zeros below mean something.
    EXPECT_GT(getStreamCount(), 0);
    closeContainerStreams();
    EXPECT_EQ(getStreamCount(), 0);
    EXPECT_EQ(getContainerCount(), 0);
    EXPECT_TRUE(containerState().directory.entries.empty());
    EXPECT_TRUE(containerState().indexeTable.empty());
    EXPECT_TRUE(containerState().dataTable.empty());
    // Checks the capacity and not the size: clear() on a vector keeps its memory, so this holds
    // only if the storage itself is given back.
    EXPECT_EQ(containerState().streamTable.capacity(), 0u);
}

}  // namespace
