/*
 * Builds small container files with a writer, damages some of them on purpose, and checks what the
 * directory reader returns and leaves behind. The usual path is to write the file, set it as the
 * document path, read the directory into the global state, and then look at the entries or gather
 * a stream's bytes from its extents. The return codes carry much of the meaning: 0 for a directory
 * that was read, 2 for a tessellated document, -1 for a refused or unopenable one and -2 for a
 * file that is too small. Since the state is global, it is reset between documents and after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/storage/container_file.h"
#include "reader/storage/container_state.h"
#include "tests/support/container_file_writer.h"

namespace {

using cv5test::ContainerFileWriter;
using cv5test::patternBytes;
using cv5test::TemporaryFile;

// Returns the code of readFileDirectory for a file built by the writer. The name matters, because
// its extension decides whether a directory running past the end is accepted. The temporary file
// goes out of scope on return, so callers look only at the tables left in the state; tests that
// gather bytes hold a file of their own.
int readDirectoryOf(const ContainerFileWriter& writer, const std::string& fileName = "doc.CATPart")
{
    TemporaryFile file(fileName);
    writer.writeTo(file.path());
    resetContainerState();
    setDocumentPaths(file.path().c_str(), nullptr);
    return readFileDirectory();
}

// Reads stream i of the current document through a newly opened file. The directory must have been
// read before, as the extents come from the global state.
std::vector<uint8_t> gather(int i)
{
    CC5DocumentFile file(getDocumentPath());
    std::vector<uint8_t> data;
    readFileStreamData(file, i, data);
    return data;
}

class ContainerFileTest : public ::testing::Test {
protected:
    void TearDown() override { resetContainerState(); }
};

TEST_F(ContainerFileTest, ListsEveryStreamAndGathersItsExtents)
{
    ContainerFileWriter writer;
    writer.addStream("GesToler", patternBytes(40, 1));
    auto& split = writer.addStream("Cont_0_6d0_59772cd5_e67", patternBytes(1000, 2));
    // 300 + 1 + 699 = 1000, the whole stream; the one-byte extent checks that a very short piece
    // is neither lost nor merged.
    split.extentLengths = {300, 1, 699};
    writer.addStream("Empty", {});
    TemporaryFile file("part.CATPart");
    writer.writeTo(file.path());
    setDocumentPaths(file.path().c_str(), nullptr);

    ASSERT_EQ(readFileDirectory(), 0);
    ASSERT_EQ(getDirectoryCount(), 3);
    EXPECT_EQ(getDirectoryEntry(0)->name, "GesToler");
    EXPECT_EQ(getDirectoryEntry(1)->name, "Cont_0_6d0_59772cd5_e67");
    EXPECT_EQ(getDirectoryEntry(1)->streamSize, 1000);
    // Valid indices are 0 to 2, so the count itself is already outside and gives null, as does -1.
    EXPECT_EQ(getDirectoryEntry(3), nullptr);
    EXPECT_EQ(getDirectoryEntry(-1), nullptr);
    EXPECT_EQ(gather(0), patternBytes(40, 1));
    EXPECT_EQ(gather(1), patternBytes(1000, 2));

    CC5DocumentFile open(file.path());
    // Starts with one byte in it, so the check shows that reading an empty stream clears what the
    // caller's vector held.
    std::vector<uint8_t> data = {1};
    EXPECT_EQ(readFileStreamData(open, 2, data), 0);
    EXPECT_TRUE(data.empty());

    int count = 0;
    std::vector<int32_t> offsets, lengths;
    EXPECT_EQ(getStreamExtents(1, count, offsets, lengths), 1000);
    EXPECT_EQ(count, 3);
    // The lengths come in stream order, whatever order the pieces have in the file.
    EXPECT_EQ(lengths, (std::vector<int32_t>{300, 1, 699}));
    EXPECT_GT(offsets[0], offsets[2]);  // laid in the file from the last to the first
}

TEST_F(ContainerFileTest, StreamsAreExactlyTheirSizeInEitherExtentOrder)
{
    struct Case {
        const char* what;
        std::vector<int32_t> extents;
        int32_t size;
        bool reversed;
    };
    // In the first case the extents hold 8 + 8 = 16 bytes but the stream is 10 long, so all of the
    // first and 2 bytes of the second are kept. In the second, 5 + 20 + 7 = 32 matches the size,
    // so only the order is tested.
    const Case cases[] = {
        {"surplus of the last extent is cut", {8, 8}, 10, false},
        {"extents listed last to first", {5, 20, 7}, 32, true},
        {"one extent", {64}, 64, false},
    };
    for (const Case& c : cases) {
        size_t total = 0;
        for (int32_t n : c.extents)
            total += static_cast<size_t>(n);
        const std::vector<uint8_t> bytes = patternBytes(total, 9);
        ContainerFileWriter writer;
        auto& stream = writer.addStream("S", bytes);
        stream.extentLengths = c.extents;
        stream.reversed = c.reversed;
        // Sets the size the directory declares apart from the sum of the extents, which is how a
        // surplus arises.
        stream.sizeOverride = c.size;
        TemporaryFile file("doc.CATPart");
        writer.writeTo(file.path());
        resetContainerState();
        setDocumentPaths(file.path().c_str(), nullptr);
        ASSERT_EQ(readFileDirectory(), 0) << c.what;
        EXPECT_EQ(gather(0), std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.size)) << c.what;
    }
}

TEST_F(ContainerFileTest, FileSizeLimits)
{
    // The smallest sound file: the header and a directory of only the end mark.
    ContainerFileWriter writer;
    EXPECT_EQ(readDirectoryOf(writer), 0);
    EXPECT_EQ(getDirectoryCount(), 0);
    // From 100 bytes on the directory is read (here it is cut short); below, not.
    writer.truncateTo = 100;
    // A product is not refused merely because its declared directory length passes the end, so
    // this -1 comes from a directory that really is cut off.
    EXPECT_EQ(readDirectoryOf(writer, "a.CATProduct"), -1);
    writer.truncateTo = 99;
    EXPECT_EQ(readDirectoryOf(writer, "a.CATProduct"), -2);
    writer.truncateTo = 0;
    EXPECT_EQ(readDirectoryOf(writer), -2);
}

TEST_F(ContainerFileTest, DirectoryPastTheEndIsReadOnlyForProductsAndTessellatedFiles)
{
    struct Case {
        const char* fileName;
        int expected;
    };
    // Case is ignored and letters after the matched part do not count: .catproduct and .CATProdX
    // pass, while .CATPro is too short. For tessellated files .cg is enough, and a name without an
    // extension passes too.
    const Case cases[] = {
        {"a.CATPart", -1},       {"a.CATDrawing", -1},  {"a.CATProduct", 0}, {"a.catproduct", 0},
        {"a.CATProdX", 0},       {"a.CATPro", -1},      {"a.cgr", 0},        {"a.CGRx", 0},
        {"a.cg", 0},             {"noextension", 0},    {"dot.folder_x", -1},
    };
    ContainerFileWriter writer;
    writer.addStream("S", patternBytes(20));
    // Declares a directory of 1048576 bytes in a far smaller file. The directory itself is intact,
    // so a reader that goes on past the declared end still finds the one stream.
    writer.directoryLengthOverride = 1 << 20;
    for (const Case& c : cases) {
        EXPECT_EQ(readDirectoryOf(writer, c.fileName), c.expected) << c.fileName;
        if (c.expected == 0) {
            EXPECT_EQ(getDirectoryCount(), 1) << c.fileName;
        }
    }
    // The extension is that of the last path component.
    EXPECT_TRUE(readsDirectoryPastEnd("dir.CATPart/name"));
    EXPECT_FALSE(readsDirectoryPastEnd("dir.CATProduct/name.CATPart"));
}

// Both files are named a.cgr, so only the stream name makes the difference. The name must match as
// a whole: one letter more gives the plain 0 and leaves the kind unknown.
TEST_F(ContainerFileTest, SceneGraphMarksATessellatedDocument)
{
    ContainerFileWriter exact;
    exact.addStream("SceneGraph", patternBytes(4));
    EXPECT_EQ(readDirectoryOf(exact, "a.cgr"), 2);
    EXPECT_EQ(containerState().fileKind, kFileKindTessellated);

    ContainerFileWriter longer;
    longer.addStream("SceneGraphs", patternBytes(4));
    EXPECT_EQ(readDirectoryOf(longer, "a.cgr"), 0);
    EXPECT_EQ(containerState().fileKind, kFileKindUnknown);
}

TEST_F(ContainerFileTest, Utf16NamesNarrowToTheirLowBytes)
{
    ContainerFileWriter sound;
    // U+00E8 narrows to E8 and U+4E2D to 2D, its high byte 4E being dropped.
    sound.addStream(std::u16string(u"Pi\u00E8ce\u4E2D"), patternBytes(3));
    // Without a closing zero, the name has to end at its stored length.
    sound.addStream(std::u16string(u"Data"), patternBytes(3)).terminateName = false;
    // The length 5 is passed because the constructor would otherwise stop at the zero inside. The
    // reader does stop there, giving "Ab".
    sound.addStream(std::u16string(u"Ab\0cd", 5), patternBytes(3));
    ASSERT_EQ(readDirectoryOf(sound), 0);
    // The literal is split because a hex escape takes all hex digits that follow, and c and e
    // would be read as part of it.
    EXPECT_EQ(getDirectoryEntry(0)->name, "Pi\xE8" "ce\x2D");
    // Compares just the 6 units of the name, so units kept after it do not matter here.
    EXPECT_EQ(getDirectoryEntry(0)->nameUnits.substr(0, 6), std::u16string(u"Pi\u00E8ce\u4E2D"));
    EXPECT_EQ(getDirectoryEntry(1)->name, "Data");
    EXPECT_EQ(getDirectoryEntry(2)->name, "Ab");
}

TEST_F(ContainerFileTest, OddNameLengthKeepsWholeUnits)
{
    ContainerFileWriter writer;
    // 7 bytes hold three 2-byte units and one byte over, which must not become a fourth unit.
    writer.addStream(std::u16string(u"Odd"), patternBytes(3)).nameLengthOverride = 7;
    writer.addStream("Next", patternBytes(4));
    ASSERT_EQ(readDirectoryOf(writer), 0);
    EXPECT_EQ(getDirectoryEntry(0)->name, "Odd");
    EXPECT_EQ(getDirectoryEntry(0)->nameUnits.size(), 3u);
    // A right name and size here show that the odd length before it did not shift the reading
    // position.
    EXPECT_EQ(getDirectoryEntry(1)->name, "Next");
    EXPECT_EQ(getDirectoryEntry(1)->streamSize, 4);
}

TEST_F(ContainerFileTest, MalformedDirectoriesAreRefusedWithoutReadingOutside)
{
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer. It runs after "Kept"
        // was added, so each damaged directory also has a sound first entry.
        void (*breakIt)(ContainerFileWriter&);
        int expected;
    };
    const Case cases[] = {
        {"directory cut short", [](ContainerFileWriter& w) { w.truncateTo = w.build().size() - 30; }, -1},
        {"no end mark", [](ContainerFileWriter& w) { w.writeEndMark = false; }, -1},
        {"directory offset past the end", [](ContainerFileWriter& w) { w.directoryOffsetOverride = 1 << 30; }, -1},
        {"negative directory offset", [](ContainerFileWriter& w) { w.directoryOffsetOverride = -64; }, -1},
        {"negative prelude length", [](ContainerFileWriter& w) { w.preludeSkip = -9; }, -1},
        {"huge name length", [](ContainerFileWriter& w) { w.addStream("X", {1}).nameLengthOverride = 0x7FFFFFF0; }, -1},
        {"negative name length", [](ContainerFileWriter& w) { w.addStream("X", {1}).nameLengthOverride = -2; }, -1},
        {"stream larger than the file", [](ContainerFileWriter& w) { w.addStream("X", {1}).sizeOverride = 0x7FFFFFFF; }, -1},
        {"extent past the end",
         [](ContainerFileWriter& w) { w.addStream("X", {}).rawExtents = {{80, 1 << 20, 0}}; }, -1},
        {"extent before the start",
         [](ContainerFileWriter& w) { w.addStream("X", {}).rawExtents = {{-8, 4, 0}}; }, -1},
        {"extent of length 0 before the size is reached",
         [](ContainerFileWriter& w) {
             auto& s = w.addStream("X", {});
             // Extents of no bytes never bring the total nearer to 4, so the reader has to refuse
             // them and not wait for the size to be reached.
             s.sizeOverride = 4;
             s.rawExtents = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
         }, -1},
        {"negative extent length",
         [](ContainerFileWriter& w) {
             auto& s = w.addStream("X", {});
             s.sizeOverride = 4;
             // -100 + 104 = 4 equals the declared size, so comparing the sum alone would let this
             // through; the negative length has to be refused by itself.
             s.rawExtents = {{0, -100, 0}, {0, 104, 0}};
         }, -1},
        {"negative stream size reads as an empty stream",
         [](ContainerFileWriter& w) { w.addStream("X", {}).sizeOverride = -5; }, 0},
    };
    for (const Case& c : cases) {
        ContainerFileWriter writer;
        writer.addStream("Kept", patternBytes(12));
        c.breakIt(writer);
        resetContainerState();
        EXPECT_EQ(readDirectoryOf(writer), c.expected) << c.what;
        if (c.expected < 0) {
            // The sound entry "Kept" must be gone as well: a refused directory leaves no partial
            // list.
            EXPECT_EQ(getDirectoryCount(), 0) << c.what;
        }
    }
    ContainerFileWriter negative;
    negative.addStream("X", {}).sizeOverride = -5;
    ASSERT_EQ(readDirectoryOf(negative), 0);
    // The size is stored as 0, not -5, so code that uses it as a length later needs no check for
    // negative values.
    EXPECT_EQ(getDirectoryEntry(0)->streamSize, 0);
    EXPECT_TRUE(getDirectoryEntry(0)->extents.empty());
}

TEST_F(ContainerFileTest, UnopenablePathsGiveMinusOneAndChangeNothing)
{
    setDocumentPaths("/nonexistent/folder/a.CATPart", nullptr);
    EXPECT_EQ(readFileDirectory(), -1);
    setDocumentPaths("/tmp", nullptr);  // a folder is no document
    EXPECT_EQ(readFileDirectory(), -1);
    EXPECT_EQ(getDirectoryCount(), 0);
}

TEST_F(ContainerFileTest, PathsOfAnyLengthAreKeptWhole)
{
    // 240 letters plus ".CATPart" make 248, which stays within the usual 255-byte limit for one
    // file name, while the folder in front takes the whole path beyond 255.
    const std::string longName(240, 'n');
    TemporaryFile file(longName + ".CATPart");
    ContainerFileWriter writer;
    writer.addStream("S", patternBytes(5));
    writer.writeTo(file.path());
    // This path names no file; it is only stored, and reading the directory works regardless.
    const std::string second(400, 's');
    setDocumentPaths(file.path().c_str(), second.c_str());
    EXPECT_GT(getDocumentPath().size(), 255u);
    EXPECT_EQ(getDocumentPath(), file.path());
    EXPECT_EQ(getSecondDocumentPath(), second);
    EXPECT_EQ(readFileDirectory(), 0);
    setDocumentPaths("other", nullptr);
    EXPECT_EQ(getSecondDocumentPath(), second);  // a null second path keeps the old one
    resetContainerState();
    EXPECT_EQ(getDocumentPath(), "");
    EXPECT_EQ(getSecondDocumentPath(), "");
}

}  // namespace
