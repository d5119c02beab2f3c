#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/model/points.h"
#include "host/model/product.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/output_capture.h"
#include "translator/catia5_import.h"
#include "translator/cv5_import_entry.h"

namespace {

const std::string kOptionLines =
    "\nCATIA V5 import options:\n"
    "\twantPoints     = true\n"
    "\twantCurves     = true\n"
    "\twantUnstitch   = false\n"
    "\twantInvisible  = false\n"
    "\n";

// The corpus documents of folder with one of the extensions, as paths.
std::vector<std::string> corpusFiles(const std::string& folder, const std::vector<std::string>& extensions)
{
    std::vector<std::string> files;
    for (const auto& path : cv5test::corpusDocuments(folder, extensions))
        files.push_back(path.string());
    return files;
}

struct Imported {
    ox::Reference<oxModelDefn::model> model;
    std::string messages;
};

Imported import(const std::string& path)
{
    cv5test::OutputCapture capture;
    Imported result;
    result.model = importCatiaV5File(oxOS::Filename(path));
    result.messages = capture.text();
    return result;
}

class CorpusImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cv5test::hasCorpusFolder("r14") || !cv5test::hasCorpusFolder("newer"))
            GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    }
    void TearDown() override
    {
        EXPECT_EQ(getExportEntityCreator(), nullptr) << "the creator is uninstalled when the import ends";
        EXPECT_EQ(getTraceLog(), nullptr);
        EXPECT_EQ(oxTranslatorCATIA5::catia5Import::findImporter(), nullptr);
    }
};

TEST_F(CorpusImport, EveryRelease14PartBecomesOneProductWithItsPoints) {
    std::vector<std::string> parts = corpusFiles("r14", {".catpart"});
    ASSERT_FALSE(parts.empty());
    size_t points = 0;
    for (const std::string& path : parts) {
        SCOPED_TRACE(path);
        Imported result = import(path);
        ASSERT_TRUE(result.model) << result.messages;
        const std::string expected = kOptionLines + "CATIA V5 Part file is of Release 14\n" +
                                     "Processing CATIA V5 Part file " + path + "\n" +
                                     "Converting CATIA Version 5 Release 14 Part file:\n";
        EXPECT_EQ(result.messages.substr(0, expected.size()), expected);

        const auto& shapes = result.model->getDefinition()->getProductShapes();
        ASSERT_EQ(shapes.size(), 1u);
        const auto& definition = shapes[0]->getDefinition();
        EXPECT_EQ(definition->getName()->getText().asMultibyte(), oxOS::Filename(path).baseTrunk().asMultibyte());
        EXPECT_EQ(definition->getOrigin()->getFile()->getText().asMultibyte(), path);
        ASSERT_TRUE(shapes[0]->getShape());
        EXPECT_EQ(shapes[0]->getShape()->getContext()->getType()->getText().asMultibyte(), "CATIA V5 Part");
        for (const auto& item : shapes[0]->getShape()->getItems()) {
            EXPECT_TRUE(item.dynamicCast<oxModelDefn::cartesian_point>()) << "only points are converted yet";
            ++points;
        }
    }
    EXPECT_GT(points, 0u) << "some part of the corpus has shown points";
}

// A refused document: its messages after the option lines, and no model.
void expectRefused(const std::string& path, const std::string& messages)
{
    SCOPED_TRACE(path);
    Imported result = import(path);
    EXPECT_FALSE(result.model);
    EXPECT_EQ(result.messages, kOptionLines + messages);
}

// A drawing is a container file without the release mark of a part or a product.
const char kNoReleaseMark[] =
    "CATIA V5 files of release less than 6 are not supported.\n"
    "Warning: CATIA V5 file type and contents mismatch.\n"
    "Import CATIA V5 file failed.\n";

TEST_F(CorpusImport, NewerReleasesAreRefused) {
    std::vector<std::string> files = corpusFiles("newer", {".catpart", ".catproduct"});
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files)
        expectRefused(path, "CATIA V5 file is of unknown release.\nImport CATIA V5 file failed.\n");
    for (const std::string& path : corpusFiles("newer", {".catdrawing"}))
        expectRefused(path, kNoReleaseMark);
}

TEST_F(CorpusImport, DrawingsAndOtherFilesAreNoCatiaPartsOrProducts) {
    std::vector<std::string> drawings = corpusFiles("r14", {".catdrawing"});
    ASSERT_FALSE(drawings.empty());
    for (const std::string& path : drawings)
        expectRefused(path, kNoReleaseMark);

    std::string text = ::testing::TempDir() + "not a part.CATPart";
    std::ofstream(text) << "ISO-10303-21;\n";
    expectRefused(text, "Invalid CATIA V5 file.\nImport CATIA V5 file failed.\n");
}

TEST_F(CorpusImport, ProductsEndWithTheTranslatorsFailureUntilTheirStructureIsRead) {
    std::vector<std::string> products = corpusFiles("r14", {".catproduct"});
    ASSERT_FALSE(products.empty());
    for (const std::string& path : products) {
        expectRefused(path, "CATIA V5 Product file is of Release 14\nProcessing CATIA V5 Product file " + path +
                                "\nCould not process CATProduct file " + path + "\nImport CATIA V5 file failed.\n");
    }
}

TEST_F(CorpusImport, APartIsConvertedAsAPartWhateverItsSuffix) {
    // A copy of a real part outside the project, under the suffix of a product.
    std::string copy = ::testing::TempDir() + "arm copy.CATProduct";
    std::filesystem::copy_file(cv5test::corpusRoot() / "r14/cad/arm.CATPart", copy,
                               std::filesystem::copy_options::overwrite_existing);
    Imported result = import(copy);
    std::filesystem::remove(copy);
    ASSERT_TRUE(result.model) << result.messages;
    EXPECT_EQ(result.messages, kOptionLines + "CATIA V5 Part file is of Release 14\n" +
                                   "Warning: CATIA V5 file type and contents mismatch.\n" +
                                   "Processing CATIA V5 Part file " + copy + "\n" +
                                   "Converting CATIA Version 5 Release 14 Part file:\n");
    const auto& shapes = result.model->getDefinition()->getProductShapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->getDefinition()->getName()->getText().asMultibyte(), "arm copy");
}

TEST_F(CorpusImport, TessellatedFilesAreRefused) {
    // The colour container of a real part is a whole tessellated file of release code 14.
    ASSERT_EQ(openContainerStreams((cv5test::corpusRoot() / "r14/cad/arm.CATPart").string().c_str()), 0);
    std::vector<uint8_t> container;
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        std::vector<uint8_t> bytes;
        readNamedStream(i, name, bytes);
        if (name == "CATCGRCont")
            container = bytes;
    }
    closeContainerStreams();
    ASSERT_FALSE(container.empty());
    std::string path = ::testing::TempDir() + "Arm Colours.cgr";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(container.data()),
                                                static_cast<std::streamsize>(container.size()));
    expectRefused(path, "CATIA V5 file is of unknown release.\nImport CATIA V5 file failed.\n");
    std::filesystem::remove(path);
}

}  // namespace
