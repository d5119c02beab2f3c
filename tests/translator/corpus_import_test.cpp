#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/model/curve.h"
#include "host/model/points.h"
#include "host/model/product.h"
#include "host/model/shells.h"
#include "reader/product/c5_product.h"
#include "reader/product/c5_product_node.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "tests/support/container_file_writer.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/import_command_run.h"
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

std::string emptyPartWarning(const std::string& path)
{
    return "Warning: nothing shown in Part file " + path + " was converted; its shape is empty.\n";
}

TEST_F(CorpusImport, EveryRelease14PartBecomesOneProductWithItsPoints) {
    std::vector<std::string> parts = corpusFiles("r14", {".catpart"});
    ASSERT_FALSE(parts.empty());
    size_t points = 0, solids = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!cv5test::sampledInThisBuild(i, 0))
            continue;
        const std::string& path = parts[i];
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
        EXPECT_EQ(result.messages.find(emptyPartWarning(path)) != std::string::npos,
                  shapes[0]->getShape()->getItems().isEmpty())
            << "a part warns exactly when its shape is empty\n"
            << result.messages;
        // A part becomes its shown points and wire curves, the solids of its bodies
        // and the shell models of its open skins.
        for (const auto& item : shapes[0]->getShape()->getItems()) {
            const bool point = static_cast<bool>(item.dynamicCast<oxModelDefn::cartesian_point>());
            const bool solid = static_cast<bool>(item.dynamicCast<oxModelDefn::manifold_solid_brep>());
            EXPECT_TRUE(point || solid || item.dynamicCast<oxModelDefn::curve>() ||
                        item.dynamicCast<oxModelDefn::shell_based_surface_model>());
            points += point;
            solids += solid;
        }
    }
    EXPECT_GT(points, 0u) << "some part of the corpus has shown points";
    EXPECT_GT(solids, 0u) << "and some has solids";
}

// Parts whose shown items are only unbounded planes, or nothing: the program
// writes their empty shape and says so.
TEST_F(CorpusImport, PartsThatShowNothingToWriteAreWrittenEmptyWithAWarning) {
    const std::string cad = (cv5test::corpusRoot() / "r14" / "cad").string() + "/";
    for (const char* name :
         {"Part9", "plate", "el.slideout", "display/display_abstandshalter", "endstop_bumper"}) {
        const std::string path = cad + name + ".CATPart";
        SCOPED_TRACE(path);
        const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(path);  // the program's whole run
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.outputWritten);
        EXPECT_EQ(run.messages, kOptionLines + "CATIA V5 Part file is of Release 14\n" +
                                    "Processing CATIA V5 Part file " + path + "\n" +
                                    "Converting CATIA Version 5 Release 14 Part file:\n" + emptyPartWarning(path));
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

// A drawing is neither a part nor a product: it is said so in one line.
const char kDrawingRefused[] =
    "File is a CATIA V5 drawing: drawings are not converted.\n"
    "Import CATIA V5 file failed.\n";

TEST_F(CorpusImport, NewerReleasesAreRefused) {
    std::vector<std::string> files = corpusFiles("newer", {".catpart", ".catproduct"});
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files)
        expectRefused(path, "CATIA V5 file is of unknown release.\nImport CATIA V5 file failed.\n");
    for (const std::string& path : corpusFiles("newer", {".catdrawing"}))
        expectRefused(path, kDrawingRefused);
}

TEST_F(CorpusImport, DrawingsAndOtherFilesAreNoCatiaPartsOrProducts) {
    std::vector<std::string> drawings = corpusFiles("r14", {".catdrawing"});
    ASSERT_FALSE(drawings.empty());
    for (const std::string& path : drawings) {
        expectRefused(path, kDrawingRefused);
        const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(path);  // the program's whole run
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(run.outputWritten);
        EXPECT_EQ(run.messages, kOptionLines + kDrawingRefused + "cv5import: " + path + " was not converted\n");
    }

    std::string text = ::testing::TempDir() + "not a part.CATPart";
    std::ofstream(text) << "ISO-10303-21;\n";
    expectRefused(text, "Invalid CATIA V5 file.\nImport CATIA V5 file failed.\n");
}

// The lines of the messages that begin with prefix, without it.
std::vector<std::string> linesAfter(const std::string& messages, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(messages);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

using Representation = oxModelDefn::representation;

// The mapped items of a representation, in order.
std::vector<const oxModelDefn::mapped_item*> mappedItems(const Representation& rep)
{
    std::vector<const oxModelDefn::mapped_item*> items;
    for (const auto& item : rep.getItems())
        if (const auto* mapped = dynamic_cast<const oxModelDefn::mapped_item*>(item.get()))
            items.push_back(mapped);
    return items;
}

const Representation& mappedShape(const oxModelDefn::mapped_item& item)
{
    return *item.getMappingSource()->getMappedRepresentation();
}

std::string nameOf(const oxModelDefn::representation_item& item)
{
    return item.getName() ? item.getName()->getText().asMultibyte() : "";
}

// What the model of a converted product holds: the names of the root's
// components, the leaf instances of the whole tree, the assemblies (file or
// internal) and whether any placement scales or mirrors.
struct Assembly {
    std::vector<std::string> components;
    size_t leaves = 0;
    std::set<const Representation*> assemblies;
    bool scaled = false;
};

void walkAssembly(const Representation& rep, Assembly& found, int depth)
{
    ASSERT_LT(depth, 32);
    for (const oxModelDefn::mapped_item* item : mappedItems(rep)) {
        found.scaled = found.scaled || item->hasScale();
        const Representation& shape = mappedShape(*item);
        if (mappedItems(shape).empty()) {
            ++found.leaves;
        } else {
            found.assemblies.insert(&shape);
            walkAssembly(shape, found, depth + 1);
        }
    }
}

Assembly assemblyOf(const oxModelDefn::model& model)
{
    Assembly found;
    const Representation& root = *model.getDefinition()->getProductShapes()[0]->getShape();
    for (const oxModelDefn::mapped_item* item : mappedItems(root))
        found.components.push_back(nameOf(*item));
    walkAssembly(root, found, 0);
    return found;
}

// The five that place nothing: every component is missing or fails.
const std::set<std::string> kPlacingNothing = {
    "_history/998a70ae11/pcb/connector_pcb/Open CASCADE STEP translator 6.9 1.3.CATProduct",
    "_history/7a6cc39ec1/cad/elektisch/Beweglich.CATProduct",
    "_history/7a6cc39ec1/cad/elektisch/main-frame.CATProduct",
    "_history/7a6cc39ec1/cad/slider prod.CATProduct",
    "cad/elektronik.CATProduct",
};

TEST_F(CorpusImport, EveryRelease14ProductConvertsUnlessItPlacesNothing) {
    const std::string r14 = (cv5test::corpusRoot() / "r14").string() + "/";
    std::vector<std::string> products = corpusFiles("r14", {".catproduct"});
    ASSERT_EQ(products.size(), 28u);
    size_t converted = 0;
    for (size_t i = 0; i < products.size(); ++i) {
        if (!cv5test::sampledInThisBuild(i, 5))
            continue;
        const std::string& path = products[i];
        SCOPED_TRACE(path);
        Imported result = import(path);
        if (kPlacingNothing.count(path.substr(r14.size()))) {
            EXPECT_FALSE(result.model);
            const std::string end = "Could not process CATProduct file " + path + "\nImport CATIA V5 file failed.\n";
            ASSERT_GE(result.messages.size(), end.size());
            EXPECT_EQ(result.messages.substr(result.messages.size() - end.size()), end);
            continue;
        }
        ASSERT_TRUE(result.model) << result.messages;
        ++converted;
        Assembly found = assemblyOf(*result.model);
        EXPECT_FALSE(found.components.empty());
        EXPECT_FALSE(found.scaled) << "every placement of release 14 is rigid";
    }
    if (!cv5test::kSanitizedBuild)
        EXPECT_EQ(converted, 23u);
}

TEST_F(CorpusImport, ProductsPlaceTheirComponentsOnceConverted) {
    struct Case {
        const char* document;
        std::vector<std::string> components;  // empty: not checked
        // assemblies: sub-products and internal sub-assemblies placed; the
        // internal one of 2.CATProduct that holds only the missing Part55 is not.
        size_t partFiles, productFiles, leaves, assemblies;
        std::vector<std::string> failures;  // relative to r14
    } cases[] = {
        {"cad/cart.CATProduct", {"Part5.1"}, 1, 0, 1, 0, {}},
        {"cad/motor/wormgear_motor.CATProduct",
         {"NAUO1", "NAUO2", "NAUO3", "NAUO5", "NAUO6", "NAUO7", "NAUO8", "NAUO9", "NAUO10"}, 6, 0, 9, 0, {}},
        {"cad/motor_end.CATProduct", {}, 12, 1, 18, 1, {}},
        {"cad/2.CATProduct", {"rails.1", "rails.2", "input_end", "motor_end", "cart"}, 41, 6, 54, 6 + 11,
         {"Part file cad/pcb/main/Part55.CATPart"}},
        {"_history/7a6cc39ec1/cad/main-frame.CATProduct", {"Part1.1"}, 1, 0, 1, 0,
         {"Part file _history/7a6cc39ec1/cad/Part3.CATPart", "Part file _history/7a6cc39ec1/cad/Part3.CATPart",
          "Part file _history/7a6cc39ec1/cad/Part3.CATPart", "Part file _history/7a6cc39ec1/cad/Part3.CATPart",
          "Part file _history/7a6cc39ec1/cad/Part4.CATPart", "Part file _history/7a6cc39ec1/cad/Part4.CATPart",
          "Part file _history/7a6cc39ec1/cad/Part4.CATPart", "Part file _history/7a6cc39ec1/cad/Part4.CATPart",
          "Part file _history/7a6cc39ec1/cad/Part5.CATPart", "Part file _history/7a6cc39ec1/cad/pulley.CATPart",
          "Part file _history/7a6cc39ec1/cad/pulley.CATPart"}},
    };
    const std::string r14 = (cv5test::corpusRoot() / "r14").string() + "/";
    for (const Case& c : cases) {
        // The largest assembly takes a minute under the sanitizers.
        if (cv5test::kSanitizedBuild && c.leaves > 50)
            continue;
        SCOPED_TRACE(c.document);
        Imported result = import(r14 + c.document);
        ASSERT_TRUE(result.model) << result.messages;
        Assembly found = assemblyOf(*result.model);
        if (!c.components.empty()) {
            std::vector<std::string> names = found.components;
            std::sort(names.begin(), names.end());
            std::vector<std::string> expected = c.components;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
        }
        EXPECT_EQ(linesAfter(result.messages, "Processing CATIA V5 Part file ").size(), c.partFiles);
        EXPECT_EQ(linesAfter(result.messages, "Processing CATIA V5 Product file ").size(), c.productFiles + 1);
        EXPECT_EQ(found.leaves, c.leaves);
        EXPECT_EQ(found.assemblies.size(), c.assemblies);
        std::vector<std::string> failures;
        for (const std::string& line : linesAfter(result.messages, "Conversion of ")) {
            std::string text = line;
            const size_t at = text.find(r14);
            if (at != std::string::npos)
                text.erase(at, r14.size());
            failures.push_back(text.substr(0, text.size() - std::string(" failed").size()));
        }
        std::sort(failures.begin(), failures.end());
        EXPECT_EQ(failures, c.failures);
        // Their files are missing: each is said once, with where it was
        // looked for, before the first failure of its instances.
        for (const std::string& line : linesAfter(result.messages, "Conversion of ")) {
            const std::string file = line.substr(0, line.size() - std::string(" failed").size());
            const std::string said = file + " was not found; looked for at ";
            const size_t at = result.messages.find(said);
            ASSERT_NE(at, std::string::npos) << said;
            EXPECT_EQ(result.messages.find(said, at + 1), std::string::npos) << said;
            EXPECT_LT(at, result.messages.find("Conversion of " + line)) << said;
        }
    }
}

// What the components of two products are placed as: the sub-product under
// its part number, the four screws of the motor as one product.
TEST_F(CorpusImport, ComponentsShareTheRepresentationOfTheirFile) {
    const std::string r14 = (cv5test::corpusRoot() / "r14").string() + "/";
    Imported motorEnd = import(r14 + "cad/motor_end.CATProduct");
    ASSERT_TRUE(motorEnd.model) << motorEnd.messages;
    Assembly found = assemblyOf(*motorEnd.model);
    EXPECT_EQ(found.components.size(), 10u);
    ASSERT_EQ(std::count(found.components.begin(), found.components.end(), "wormgrear_motor"), 1)
        << "the sub-product is named by its part number, spelled so";
    const Representation& motor = **found.assemblies.begin();
    EXPECT_EQ(motor.getName()->getText().asMultibyte(), "wormgear_motor") << "its product is named by its file";
    EXPECT_EQ(mappedItems(motor).size(), 9u);

    std::map<const Representation*, int> uses;
    for (const oxModelDefn::mapped_item* item : mappedItems(motor))
        ++uses[&mappedShape(*item)];
    EXPECT_EQ(uses.size(), 6u);
    const auto screw = std::max_element(uses.begin(), uses.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(screw->second, 4);
    EXPECT_EQ(screw->first->getName()->getText().asMultibyte().substr(0, 6), "M2 X 6");

    Imported cart = import(r14 + "cad/cart.CATProduct");
    ASSERT_TRUE(cart.model);
    const auto& shapes = cart.model->getDefinition()->getProductShapes();
    ASSERT_EQ(shapes.size(), 2u) << "the cart and its bumper";
    EXPECT_EQ(shapes[0]->getDefinition()->getName()->getText().asMultibyte(), "cart");
    auto items = mappedItems(*shapes[0]->getShape());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(&mappedShape(*items[0]), shapes[1]->getShape().get());
    EXPECT_EQ(shapes[1]->getDefinition()->getName()->getText().asMultibyte(), "endstop_bumper");
}

// Real products copied so that they list themselves.
TEST_F(CorpusImport, AProductThatIsItsOwnAncestorIsNotConvertedAgain) {
    namespace fs = std::filesystem;
    const fs::path r14 = cv5test::corpusRoot() / "r14";
    cv5test::TemporaryFolder folder;
    {
        // motor_end saved as motor/wormgear_motor, its own parts beside it.
        const std::string copy = folder.file("motor/wormgear_motor.CATProduct");
        fs::copy_file(r14 / "cad/motor_end.CATProduct", copy);
        {
            CC5Product original((r14 / "cad/motor_end.CATProduct").string().c_str());
            for (int i = 0; i < original.getChildCount(); ++i) {
                std::unique_ptr<CC5Product> child(original.getChild(i));
                const fs::path file = child->getFileName();
                if (child->getKind() == kProductKindPart && !fs::exists(folder.file("motor/" + file.filename().string())))
                    fs::copy_file(file, folder.file("motor/" + file.filename().string()));
            }
        }
        Imported result = import(copy);
        ASSERT_TRUE(result.model) << result.messages;
        Assembly found = assemblyOf(*result.model);
        EXPECT_EQ(found.components.size(), 9u);
        EXPECT_EQ(found.leaves, 9u);
        EXPECT_EQ(linesAfter(result.messages, "Conversion of "),
                  std::vector<std::string>{"Product file " + copy + " failed"});
    }
    {
        // cart beside a second copy of itself under its part's name.
        const std::string cart = folder.file("cart.CATProduct");
        const std::string bumper = folder.file("endstop_bumper.CATPart");
        fs::copy_file(r14 / "cad/cart.CATProduct", cart);
        fs::copy_file(r14 / "cad/cart.CATProduct", bumper);
        Imported result = import(cart);
        EXPECT_FALSE(result.model);
        EXPECT_EQ(linesAfter(result.messages, "Conversion of "),
                  (std::vector<std::string>{"Part file " + bumper + " failed", "Part file " + bumper + " failed"}))
            << "the re-entered file, then the bumper in the cart";
        EXPECT_EQ(linesAfter(result.messages, "Could not process CATProduct file "),
                  (std::vector<std::string>{bumper, cart}));
        EXPECT_EQ(result.messages.substr(result.messages.size() - 29), "Import CATIA V5 file failed.\n");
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
    const cv5test::ImportCommandRun run = cv5test::runImportCommandOn(path);  // the program's whole run
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.outputWritten);
    EXPECT_EQ(run.messages, kOptionLines + std::string("CATIA V5 file is of unknown release.\nImport CATIA V5 file failed.\n") +
                                "cv5import: " + path + " was not converted\n");
    std::filesystem::remove(path);
}

}  // namespace
