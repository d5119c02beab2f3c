/*
 * Writes small documents and raw byte files, then checks how the reader names their kind, release
 * and extension match. Older tessellated files are told by a version byte; the others must start
 * with the magic and are judged by the containers they hold. A part takes its release from its
 * geometry header, a product from one byte of its container. The tests also check what stays in
 * the shared state afterwards, and that previews and drawings are recognised.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_table.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/storage/document_preview.h"
#include "reader/util/byte_order.h"
#include "tests/reader/storage/part_document_fixture.h"

namespace {

using cv5test::ContainerFixture;
using cv5test::geometryStream;
using cv5test::productStream;
using cv5test::TemporaryFile;
using cv5test::writeDocument;

// The three answers of one identification. Kinds are 0 for a part, 1 for a product and 2 for a
// tessellated file, with negative values for failures.
struct Identified {
    int kind;
    int release;
    int extensionOk;
};

Identified identify(const std::string& path)
{
    // 99 is never an expected answer, so an output the call forgets to write shows up as a
    // failure.
    Identified result{0, 99, 99};
    result.kind = identifyCatiaFile(path.c_str(), &result.release, &result.extensionOk);
    return result;
}

std::unique_ptr<TemporaryFile> writeBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    auto file = std::make_unique<TemporaryFile>(name);
    // The stream is closed when the function returns, which flushes the bytes before the caller
    // opens the path. The caller must keep the returned object for as long as it uses the file.
    std::ofstream out(file->path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// A file whose byte at the offset is the version byte, after the first byte.
std::vector<uint8_t> versionFile(uint8_t first, int64_t offset, uint8_t versionByte, size_t size = 200)
{
    std::vector<uint8_t> bytes(size, 0x20);
    bytes[0] = first;
    // An offset of -1 or one past the end leaves the version byte out, which the tests use for
    // files that have none.
    if (offset >= 0 && static_cast<size_t>(offset) < size)
        bytes[static_cast<size_t>(offset)] = versionByte;
    return bytes;
}

class DocumentIdentification : public ::testing::Test {
protected:
    // Identifying can leave the kind, path and swap flag set, and the next test must not inherit
    // them.
    void TearDown() override
    {
        releaseGeometryTable();
        resetContainerState();
        setByteSwapFlag(0);
    }
};

TEST(FileKindFromSuffix, ComparesTheLastExtensionUpperCased)
{
    // Only the text after the last dot counts, in any case. Here 2 stands for .model and a .cgr
    // name gives -1, unlike identifyCatiaFile, where 2 is a tessellated file.
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"a/b.CATPart", 0},       {"b.catpart", 0},          {"b.cATpART", 0},        {"x.CATProduct", 1},
        {"x y/z.CatProduct", 1},  {"m.model", 2},            {"m.MODEL", 2},          {"m.cgr", -1},
        {"noext", -1},            {"dir.CATPart/file", -1},  {"b.CATPartX", -1},      {"b.CATPart.bak", -1},
        {"b.CATDrawing", -1},     {".CATPart", 0},           {"b.", -1},              {"", -1},
        {"b.\xC3\xA4.CATPart", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileKindFromSuffix(c.path), c.kind) << c.path;
    EXPECT_EQ(fileKindFromSuffix(nullptr), -1);
    // An extension of 300 characters must simply match nothing.
    EXPECT_EQ(fileKindFromSuffix(("b." + std::string(300, 'x')).c_str()), -1);
}

TEST(SniffCgrVersion, VersionByteByFirstByte)
{
    // The first byte decides where the version byte lies: 65 for 'V', 101 for 1 and 104 for 0. The
    // result and the code are separate answers: a file starting with 'X' gives result 1 with code
    // -1, so a result of 1 alone does not mean that a version was found.
    const struct {
        uint8_t first;
        int64_t offset;
        uint8_t versionByte;
        int result;
        int code;
    } cases[] = {
        {'V', 65, 54, 1, 11},  {'V', 65, 56, 1, 10},  {'V', 65, 250, 1, 10}, {1, 101, 54, 1, 11},
        {0, 104, 56, 1, 10},   {'V', 65, 0, 1, 12},   {'V', 65, 28, 1, 13},  {'V', 65, 118, 1, 14},
        {'V', 65, 198, 1, 15}, {'V', 65, 42, 1, 16},  {1, 101, 118, 1, -1},  {0, 104, 0, 1, -1},
        {'V', 65, 7, -1, -1},  {'V', 65, 251, -1, -1}, {'X', -1, 0, 1, -1},
    };
    for (const auto& c : cases) {
        const auto file = writeBytes("old.cgr", versionFile(c.first, c.offset, c.versionByte));
        // Set anew for each case, so that a code left over from the case before cannot pass.
        int code = 99;
        EXPECT_EQ(sniffCgrVersion(file->path().c_str(), &code), c.result) << int(c.versionByte);
        EXPECT_EQ(code, c.code) << int(c.first) << " " << int(c.versionByte);
    }
    // Too short to hold its version byte, missing, or empty.
    const auto shortFile = writeBytes("short.cgr", versionFile('V', 65, 54, 60));
    const auto empty = writeBytes("empty.cgr", {});
    int code = 99;
    // The file has 60 bytes and the version byte would be at 65.
    EXPECT_EQ(sniffCgrVersion(shortFile->path().c_str(), &code), -1);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(sniffCgrVersion(empty->path().c_str(), &code), -1);
    EXPECT_EQ(sniffCgrVersion("/nonexistent/x.cgr", &code), -1);
    // The code pointer is optional.
    EXPECT_EQ(sniffCgrVersion("/nonexistent/x.cgr", nullptr), -1);
}

TEST_F(DocumentIdentification, OlderTessellatedFilesWhateverTheirName)
{
    // Version byte 54 stands for release 11. The file is named like a part, yet it is reported as
    // tessellated and its extension is accepted.
    const auto file = writeBytes("old.CATPart", versionFile('V', 65, 54));
    const Identified result = identify(file->path());
    EXPECT_EQ(result.kind, 2);
    EXPECT_EQ(result.release, 11);
    EXPECT_EQ(result.extensionOk, 1);
    EXPECT_EQ(containerState().fileKind, 2);

    // A later version byte is no older tessellated file: the magic is tested next.
    const auto later = writeBytes("later.cgr", versionFile('V', 65, 118));
    // The sniffing test gives this byte code 14, but identification does not accept it as an older
    // file; as the magic is absent too, the answer is -1.
    EXPECT_EQ(identify(later->path()).kind, -1);
}

TEST_F(DocumentIdentification, FilesThatAreNoDocuments)
{
    const Identified missing = identify("/nonexistent/folder/x.CATPart");
    // -2 means the file could not be read, -1 that it was read and is no document.
    EXPECT_EQ(missing.kind, -2);
    EXPECT_EQ(missing.release, -1);
    // The extension is judged from the name, so it is answered even for a missing file.
    EXPECT_EQ(missing.extensionOk, 1);
    // A null path counts as unreadable, and both output pointers may be null.
    EXPECT_EQ(identifyCatiaFile(nullptr, nullptr, nullptr), -2);

    const auto text = writeBytes("text.CATPart", std::vector<uint8_t>(300, 'a'));
    const Identified notContainer = identify(text->path());
    EXPECT_EQ(notContainer.kind, -1);
    EXPECT_EQ(notContainer.release, -1);
    EXPECT_EQ(containerState().fileKind, -1);

    // The magic, then nothing readable.
    std::vector<uint8_t> magicOnly(300, 0);
    // Seven characters without the terminator; the zeros after them give no readable directory.
    std::copy_n("V5_CFV2", 7, magicOnly.begin());
    const auto cut = writeBytes("cut.CATPart", magicOnly);
    EXPECT_EQ(identify(cut->path()).kind, -1);
}

TEST_F(DocumentIdentification, PartReleaseFromTheGeometryHeader)
{
    // The release index is kept apart from the release. In the readable tags here, V5R14 has index
    // 16 and CXR6 has 8, two above the release. CXR5 still has its index, 7, but is reported as
    // too old, -2. An unknown tag has index 0 and release -1.
    const struct {
        std::string tag;
        int release;
        int releaseIndex;
    } cases[] = {
        {"  V5R14-HCN:012004", 14, 16},
        {"V5R16", 16, 18},
        {"V5R8", 8, 10},
        {"CXR6", 6, 8},
        {"CXR5", -2, 7},
        {"V2R0", -2, 1},
        // Marks of later releases name no release of the table.
        {"2016Fall@3DExperience", -1, 0},
        {"  V5R19-JMA:112007", -1, 0},
    };
    for (const auto& c : cases) {
        // The product container's byte 150 would mean release 14. A result of 16 for V5R16 shows
        // that the geometry header decides, and kind 0 that the part container outweighs the
        // product one.
        const auto file = writeDocument("p.CATPart", {{"CATProdCont", productStream(150)},
                                                      {"CATPrtCont", {1, 2, 3}},
                                                      {"CGMGeom", geometryStream(c.tag)},
                                                      {"CATCGRCont", {4}}});
        const Identified result = identify(file->path());
        EXPECT_EQ(result.kind, 0) << c.tag;
        EXPECT_EQ(result.release, c.release) << c.tag;
        EXPECT_EQ(result.extensionOk, 1) << c.tag;
        // Identification leaves the kind, the path, the release index and the
        // platform byte; everything else it read is released.
        EXPECT_EQ(containerState().fileKind, 0);
        EXPECT_EQ(containerState().documentPath, file->path());
        EXPECT_EQ(containerState().releaseIndex, c.releaseIndex) << c.tag;
        EXPECT_EQ(containerState().platformByte, 1);
        EXPECT_TRUE(containerState().containers.empty());
        EXPECT_TRUE(containerState().directory.entries.empty());
        EXPECT_TRUE(containerState().streamTable.empty());
        EXPECT_EQ(getCgmRecordCount(), 0);
    }
}

TEST_F(DocumentIdentification, PartWithoutUsableGeometryIsTooOld)
{
    // No geometry container, one too short to hold a header, and one with no bytes anywhere. The
    // three count alike as too old, not as undetermined.
    const std::vector<std::vector<ContainerFixture>> parts = {
        {{"CATPrtCont", {1}}},
        {{"CATPrtCont", {1}}, {"CGMGeom", {1, 2, 3}}},
        {{"CATPrtCont", {1}}, {"CGMGeom", {}, cv5test::ContainerPlacement::Nowhere}},
    };
    for (const auto& containers : parts) {
        const auto file = writeDocument("p.CATPart", containers);
        const Identified result = identify(file->path());
        EXPECT_EQ(result.kind, 0);
        EXPECT_EQ(result.release, -2) << containers.size();
    }
}

TEST_F(DocumentIdentification, BigEndianPartLeavesTheSwapFlag)
{
    cv5test::CgmStreamWriter writer;
    writer.bigEndian = true;
    writer.releaseTag = "V5R13";
    const auto file = writeDocument("p.CATPart", {{"CATPrtCont", {1}}, {"CGMGeom", writer.build()}});
    EXPECT_EQ(identify(file->path()).release, 13);
    // The flag set while reading the geometry stays set after identification, so code that goes on
    // to read words finds it at 1. The platform byte is 0 here and 1 for the little-endian parts.
    EXPECT_EQ(getByteSwapFlag(), 1);
    EXPECT_EQ(containerState().platformByte, 0);
}

TEST_F(DocumentIdentification, ProductReleaseFromItsContainerByte)
{
    // The mapping has steps and gaps, so it cannot be computed by one subtraction: 150 is release
    // 14, but 151 and 152 are unknown and 153 is 15. Values up to 140 are too old, -2; values
    // above 154 are undetermined, -1.
    const struct {
        uint8_t byte4;
        int release;
    } cases[] = {
        {140, -2}, {141, 6},  {142, 6},  {143, 7},  {144, 7},  {145, 9},  {146, 10}, {149, 13}, {150, 14},
        {151, -1}, {152, -1}, {153, 15}, {154, 16}, {155, -1}, {167, -1}, {255, -1}, {0, -2},
    };
    for (const auto& c : cases) {
        // The geometry stream carries the tag of release 14. Byte 149 must still give 13, so a
        // product's release does not come from its geometry.
        const auto file =
            writeDocument("a.CATProduct", {{"CGMGeom", geometryStream()}, {"CATProdCont", productStream(c.byte4)}});
        const Identified result = identify(file->path());
        EXPECT_EQ(result.kind, 1) << int(c.byte4);
        EXPECT_EQ(result.release, c.release) << int(c.byte4);
        EXPECT_EQ(result.extensionOk, 1);
        EXPECT_EQ(containerState().fileKind, 1);
    }
    EXPECT_EQ(productReleaseFromByte(-5), -2);
}

TEST_F(DocumentIdentification, ProductWithoutReleaseByte)
{
    // Three bytes end before byte 4, where the release is kept, although each has a value that
    // would name one. The empty vector stands for a document with no product container at all.
    for (const std::vector<uint8_t>& prodCont : {std::vector<uint8_t>{150, 150, 150}, std::vector<uint8_t>{}}) {
        std::vector<ContainerFixture> containers = {{"CATProdCont", prodCont}};
        if (prodCont.empty())
            containers = {{"CATStdCont", {1}}};
        const auto file = writeDocument("a.CATProduct", containers);
        EXPECT_EQ(identify(file->path()).release, -2) << prodCont.size();
    }
}

TEST_F(DocumentIdentification, ExtensionsAgainstKinds)
{
    // The containers decide the kind and the name has no say in it; the name only decides whether
    // the extension matches, in either case of letters.
    const struct {
        const char* name;
        bool part;
        int extensionOk;
    } cases[] = {
        {"a.CATPart", true, 1},        {"a.catpart", true, 1},        {"a.CATProduct", true, -1},
        {"a.CATProduct", false, 1},    {"a.CATPart", false, -1},      {"a.CATDrawing", false, -1},
        {"noextension", true, -1},
    };
    for (const auto& c : cases) {
        // Parts hold this container too, so adding CATPrtCont is the only difference between the
        // two kinds.
        std::vector<ContainerFixture> containers = {{"CATProdCont", productStream(150)}};
        if (c.part)
            containers.push_back({"CATPrtCont", {1}});
        const auto file = writeDocument(c.name, containers);
        const Identified result = identify(file->path());
        EXPECT_EQ(result.kind, c.part ? 0 : 1) << c.name;
        EXPECT_EQ(result.extensionOk, c.extensionOk) << c.name << (c.part ? " part" : " product");
    }
}

// A drawing is told by its sections whatever its name; a part or a product
// that holds a drawing section stays what it is.
TEST_F(DocumentIdentification, DrawingsByTheirSections)
{
    // The drawing section counts only where neither a part nor a product container is present. The
    // last case shows that the extension alone makes no drawing.
    const struct {
        const char* name;
        std::vector<ContainerFixture> containers;
        int drawing;
    } cases[] = {
        {"a.CATDrawing", {{"CATStdCont", {1}}, {"CATDrwCont", {1}}}, 1},
        {"a.CATPart", {{"CATDrwCont", {1}}}, 1},
        {"b.CATDrawing", {{"CATDrwCont", {1}}, {"CATProdCont", productStream(150)}}, 0},
        {"c.CATDrawing", {{"CATDrwCont", {1}}, {"CATPrtCont", {1}}}, 0},
        {"d.CATDrawing", {{"CATStdCont", {1}}}, 0},
    };
    for (const auto& c : cases) {
        const auto file = writeDocument(c.name, c.containers);
        EXPECT_EQ(isDrawingDocument(file->path().c_str()), c.drawing) << c.name << " " << c.containers.size();
    }
    const auto text = writeBytes("text.CATDrawing", std::vector<uint8_t>(300, 'a'));
    // A file that cannot be read, or a null path, answers 0 like any other file that is not a
    // drawing, so the caller cannot tell them apart.
    EXPECT_EQ(isDrawingDocument(text->path().c_str()), 0);
    EXPECT_EQ(isDrawingDocument("/nonexistent/folder/x.CATDrawing"), 0);
    EXPECT_EQ(isDrawingDocument(nullptr), 0);
}

TEST_F(DocumentIdentification, SceneGraphMarksATessellatedContainer)
{
    // The SceneGraph stream outweighs the part container beside it. The release stays
    // undetermined, and the part extension is accepted.
    const auto file = writeDocument("s.CATPart", {{"CATPrtCont", {1}}}, {{u"SceneGraph", {1, 2, 3}}});
    const Identified result = identify(file->path());
    EXPECT_EQ(result.kind, 2);
    EXPECT_EQ(result.release, -1);
    EXPECT_EQ(result.extensionOk, 1);
    EXPECT_EQ(containerState().fileKind, 2);
}

TEST_F(DocumentIdentification, PreviewOfTheLastPreviewStream)
{
    // The last stream has two bytes, too few to hold data after the four leading ones, so it is
    // passed over and the second one wins over the first. The literals are split because a
    // hexadecimal escape takes in as many hex digits as follow: "\x01CATPreview" would swallow the
    // C and the A.
    const auto file = writeDocument("p.CATPart", {{"CATPrtCont", {1}}},
                                    {{u"\x01" u"CATPreview", {0, 0, 0, 0, 1, 2}},
                                     {u"\x02" u"CATPreview", {9, 9, 9, 9, 3, 4, 5}},
                                     {u"\x03" u"CATPreview", {7, 7}}});
    std::vector<uint8_t> data;
    EXPECT_EQ(extractPreviewOfFile(file->path().c_str(), data), 3);
    EXPECT_EQ(data, (std::vector<uint8_t>{3, 4, 5}));
    EXPECT_TRUE(containerState().streamTable.empty());

    // Without a leading control character the name is not that of a preview stream, even though
    // the fifth byte would be data.
    const auto none = writeDocument("n.CATPart", {{"CATPrtCont", {1}}}, {{u"CATPreview", {0, 0, 0, 0, 1}}});
    EXPECT_EQ(extractPreview(none->path().c_str(), data), -1);
    // The vector still held 3, 4, 5 from the first call, so a failed extraction must clear it.
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(extractPreview("/nonexistent/p.CATPart", data), -1);
}

}  // namespace
