#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "reader/storage/reader_state.h"
#include "reader/util/null_id.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/cgr_record_writer.h"
#include "tests/support/import_command_run.h"
#include "tests/support/output_capture.h"
#include "translator/catia5_import.h"
#include "translator/cv5_import_entry.h"

namespace {

using oxTranslatorCATIA5::catia5Import;

const char kOptionLines[] =
    "\nCATIA V5 import options:\n"
    "\twantPoints     = true\n"
    "\twantCurves     = true\n"
    "\twantUnstitch   = false\n"
    "\twantInvisible  = false\n"
    "\n";

struct Refusal {
    std::string path;
    std::string messages;  // after the option lines
};

// Files that the driver refuses before it makes a model.
TEST(ImportDriver, RefusedFilesGiveTheirMessageAndNoModel) {
    std::string folder = ::testing::TempDir();
    const Refusal cases[] = {
        {"", "File name empty\nImport CATIA V5 file failed.\n"},
        {folder + "no such file.CATPart",
         "Cannot read file: " + folder + "no such file.CATPart\nImport CATIA V5 file failed.\n"},
        {folder, "Cannot read file: " + folder + "\nImport CATIA V5 file failed.\n"},
        {folder + std::string(600, 'a') + ".CATPart",
         "Cannot read file: " + folder + std::string(600, 'a') + ".CATPart\nImport CATIA V5 file failed.\n"},
    };
    for (const Refusal& c : cases) {
        cv5test::OutputCapture capture;
        ox::Reference<oxModelDefn::model> model = importCatiaV5File(oxOS::Filename(c.path));
        EXPECT_FALSE(model) << c.path;
        EXPECT_EQ(capture.text(), kOptionLines + c.messages);
        EXPECT_EQ(catia5Import::findImporter(), nullptr) << "a refused file leaves no importer";
        EXPECT_EQ(getExportEntityCreator(), nullptr);
    }
}

// Flat tessellated files of releases 10 and 11 are known as CGR and refused.
TEST(ImportDriver, OlderTessellatedFilesAreRefusedAsCgr) {
    for (int version : {56, 54}) {
        cv5test::CgrRecordWriter records(false, version == 56 ? 10 : 11);
        records.skipRecord(4, {0, 0});
        const std::vector<uint8_t> bytes = cv5test::flatCgrDocument(version == 56 ? 10 : 11, false, version, records.bytes);
        const std::string path = ::testing::TempDir() + "Older" + std::to_string(version) + ".cgr";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        cv5test::OutputCapture capture;
        ox::Reference<oxModelDefn::model> model = importCatiaV5File(oxOS::Filename(path));
        EXPECT_FALSE(model);
        EXPECT_EQ(capture.text(), std::string(kOptionLines) + "File is of type CGR.\nImport CATIA V5 file failed.\n");
        capture.clear();
        const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(path);  // the program's whole run
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(run.outputWritten);
        EXPECT_EQ(run.messages, std::string(kOptionLines) + "File is of type CGR.\nImport CATIA V5 file failed.\n" +
                                    "cv5import: " + path + " was not converted\n");
        std::remove(path.c_str());
    }
}

// A drawing says what it is in one line, whatever its suffix, and the
// program writes nothing.
TEST(ImportDriver, DrawingsAreRefusedAsDrawings) {
    for (const char* name : {"sheet.CATDrawing", "sheet.CATPart"}) {
        const auto file = cv5test::writeDocument(name, {{"CATStdCont", {1}}, {"CATDrwCont", {1}}});
        const std::string refusal = std::string(kOptionLines) +
                                    "File is a CATIA V5 drawing: drawings are not converted.\n"
                                    "Import CATIA V5 file failed.\n";
        const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(file->path());
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_FALSE(run.outputWritten);
        EXPECT_EQ(run.messages, refusal + "cv5import: " + file->path() + " was not converted\n");
        EXPECT_EQ(catia5Import::findImporter(), nullptr);
    }
}

// A part that shows nothing to write is written with its empty shape, and
// the program says so.
TEST(ImportDriver, APartThatShowsNothingIsWrittenEmptyWithAWarning) {
    const auto file = cv5test::writeDocument("bare.CATPart", {{"CATPrtCont", {1}},
                                                              {"CGMGeom", cv5test::CgmStreamWriter().build()}});
    const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(file->path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.outputWritten);
    EXPECT_EQ(run.messages, std::string(kOptionLines) + "CATIA V5 Part file is of Release 14\n" +
                                "Processing CATIA V5 Part file " + file->path() + "\n" +
                                "Converting CATIA Version 5 Release 14 Part file:\n" +
                                "Warning: nothing shown in Part file " + file->path() +
                                " was converted; its shape is empty.\n");
}

TEST(ImportDriver, OptionQueriesWithoutImporterAnswerTheDefaults) {
    ASSERT_EQ(catia5Import::findImporter(), nullptr);
    catia5Import plain;
    EXPECT_TRUE(plain.wantSolids());
    EXPECT_TRUE(plain.wantSheets());
    EXPECT_TRUE(plain.wantCurves());
    EXPECT_TRUE(plain.wantPoints());
    EXPECT_FALSE(plain.wantInvisible());
    EXPECT_FALSE(plain.wantInfinite());
    EXPECT_FALSE(plain.wantUnstitch());
    EXPECT_FLOAT_EQ(plain.fitTolerance(), 0.01f);
}

TEST(ImportDriver, ProcessedItemsAreKeptByIdWithTheirStepId) {
    catia5Import importer;
    ox::Reference<oxModelDefn::entity> item = new oxModelDefn::label(oxString::IString("x"));
    // Neither 0 nor the reader's missing id names a record: whatever is
    // stored there would be handed to every entity without a record.
    for (int32_t none : {0, kNullId}) {
        importer.markProcessedID(none, item);
        EXPECT_FALSE(importer.getProcessedItem(none)) << none;
    }
    EXPECT_EQ(item->getStepID(), 0) << "an item refused keeps its step id";
    importer.markProcessedID(42, item);
    EXPECT_EQ(importer.getProcessedItem(42), item);
    EXPECT_EQ(item->getStepID(), 42);
    importer.markProcessedID(43, nullptr);
    EXPECT_FALSE(importer.getProcessedItem(43));

    ox::Reference<oxModelDefn::shape_representation> rep =
        new oxModelDefn::shape_representation(nullptr, nullptr);
    importer.markPartProcessed(oxString::IString(""), rep);
    EXPECT_FALSE(importer.findProcessedPart(oxString::IString("")));
    importer.markPartProcessed(oxString::IString("a/b.CATPart"), rep);
    EXPECT_EQ(importer.findProcessedPart(oxString::IString("a/b.CATPart")), rep);
    EXPECT_FALSE(importer.findProcessedPart(oxString::IString("a/B.CATPart"))) << "the key is the path as given";
}

}  // namespace
