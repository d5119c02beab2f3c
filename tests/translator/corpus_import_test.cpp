#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/model/product.h"
#include "reader/storage/reader_state.h"
#include "tests/support/output_capture.h"
#include "translator/catia5_import.h"
#include "translator/cv5_import_entry.h"

namespace {

namespace fs = std::filesystem;

const std::string kOptionLines =
    "\nCATIA V5 import options:\n"
    "\twantPoints     = true\n"
    "\twantCurves     = true\n"
    "\twantUnstitch   = false\n"
    "\twantInvisible  = false\n"
    "\n";

// The documents below folder of the corpus whose suffix is one of suffixes
// (letter case ignored), sorted.
std::vector<std::string> corpusFiles(const std::string& folder, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> files;
    fs::path root = fs::path(CV5_CORPUS_DIR) / folder;
    if (!fs::is_directory(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::string suffix = entry.path().extension().string();
        std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end())
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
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
        if (!fs::is_directory(fs::path(CV5_CORPUS_DIR)))
            GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    }
    void TearDown() override
    {
        EXPECT_EQ(getExportEntityCreator(), nullptr) << "the creator is uninstalled when the import ends";
        EXPECT_EQ(getTraceLog(), nullptr);
        EXPECT_EQ(oxTranslatorCATIA5::catia5Import::findImporter(), nullptr);
    }
};

TEST_F(CorpusImport, EveryRelease14PartBecomesOneProductNamedAfterItsFile) {
    std::vector<std::string> parts = corpusFiles("r14", {".catpart"});
    ASSERT_FALSE(parts.empty());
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
    }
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

}  // namespace
