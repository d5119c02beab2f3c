/*
 * Writes small product and part files into a temporary folder, imports them through the public
 * entry point and compares both the resulting model and the text of the messages. The placed
 * components are read back as the mapped items of a shape representation, with their names,
 * targets and sources. Most tests go through import(), which pairs the model with the captured
 * output. One test drives the component walk directly on an open product, and another makes the
 * output stream throw in the middle of a conversion. Reader, importer and output stream are
 * process-wide state, so each helper puts back what it changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/model/placements.h"
#include "host/model/product.h"
#include "reader/product/c5_product.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/c5_product_reader.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/product/product_fixture.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/cv5_import_entry.h"

namespace {

using cv5test::ProductFile;

// A part of release 14 with one point body, at path.
void writePart(const std::string& path)
{
    cv5test::ContainerFileWriter file;
    cv5test::ContainerDocumentWriter document;
    // The two containers are only collected here. They reach the file with addTo, which therefore
    // has to come before writeTo.
    document.addContainer("CATPrtCont", 0x100, {1}, cv5test::ContainerPlacement::OwnStream);
    document.addContainer("CGMGeom", 0x101, cv5test::geometryStream(), cv5test::ContainerPlacement::OwnStream);
    document.addTo(file);
    file.writeTo(path);
}

// The model is empty when the import failed; the messages are filled either way, so a failed
// expectation can print them.
struct Imported {
    ox::Reference<oxModelDefn::model> model;
    std::string messages;
};

Imported import(const std::string& path)
{
    // The capture has to exist before the import starts, and its text is taken while it is still
    // alive.
    cv5test::OutputCapture capture;
    Imported result;
    result.model = importCatiaV5File(oxOS::Filename(path));
    result.messages = capture.text();
    // The reader's error is global. Clearing it keeps a failed import from leaking into the next
    // one in the same process.
    setReaderError(0);
    return result;
}

// Keeps the order of the items and skips the others, such as the placements that stand beside
// mapped items. The pointers do not own anything: they are valid only while the representation
// keeps its items.
std::vector<const oxModelDefn::mapped_item*> mappedItems(const oxModelDefn::representation& rep)
{
    std::vector<const oxModelDefn::mapped_item*> items;
    for (const auto& item : rep.getItems())
        if (const auto* mapped = dynamic_cast<const oxModelDefn::mapped_item*>(item.get()))
            items.push_back(mapped);
    return items;
}

// An item without a name gives an empty text, so a missing name fails a comparison instead of
// crashing the test.
std::string nameOf(const oxModelDefn::representation_item& item)
{
    return item.getName() ? item.getName()->getText().asMultibyte() : "";
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Each test gets a fixture object of its own and so a folder of its own; files of one test cannot
// satisfy the links of another.
class ProductImport : public ::testing::Test {
protected:
    cv5test::TemporaryFolder folder;
};

// A sub-product whose section is refused or raises, and a product without
// components, place nothing, and the import fails.
TEST_F(ProductImport, AProductThatPlacesNothingIsNoConversion)
{
    struct Case {
        const char* name;
        uint8_t subVersionByte;  // 0: no sub-product, no component
    } cases[] = {
        {"refused section", 139},
        {"section that raises", 151},
        {"no components", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(std::string(c.name) + ".CATProduct");
        const std::string sub = folder.file(std::string(c.name) + " sub.CATProduct");
        ProductFile file;
        // The sub-product is linked by bare name and sits in the same folder, so it is found; what
        // goes wrong is reading it. With 0 the root stays without components.
        if (c.subVersionByte) {
            ProductFile subFile;
            subFile.versionByte = c.subVersionByte;
            subFile.write(sub);
            file.section.addFileInstance(file.section.rootId(), "S", 1, file.link(c.name + std::string(" sub.CATProduct")));
        }
        file.write(path);
        Imported result = import(path);
        EXPECT_FALSE(result.model);
        // The two lines are compared as one text, so nothing may be printed between them.
        EXPECT_TRUE(contains(result.messages, "Could not process CATProduct file " + path +
                                                  "\nImport CATIA V5 file failed.\n"))
            << result.messages;
    }
}

// Two instances of a product defined inside the document, each of two parts,
// beside a part instance and one whose file is missing.
TEST_F(ProductImport, ComponentsDefinedInsideTheDocumentBecomeSubAssemblies)
{
    writePart(folder.file("p.CATPart"));
    ProductFile file;
    const int32_t part = file.link("p.CATPart");
    // This link is made like the other one, but no file is written for it.
    const int32_t missing = file.link("gone.CATPart");
    const int32_t root = file.section.rootId();
    // Board is defined once and instanced twice below; its own children, Chip and Cap, both link
    // to the same part file.
    const int32_t board = file.section.addInternalProduct("Board");
    const int32_t chip = file.section.addFileInstance(board, "Chip", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0});
    const int32_t cap = file.section.addFileInstance(board, "Cap", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0});
    for (int32_t number : {1, 2}) {
        // The y offset tells the two instances apart: 10 + 40 * 1 is 50 and 10 + 40 * 2 is 90,
        // which the target placements are checked against.
        const int32_t instance = file.section.addInternalInstance(root, board, "Board", number,
                                                                  {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 10.0 + 40 * number, 0});
        // The entry names a component inside one particular instance; its path runs from the inner
        // component to the instance that holds it.
        file.section.addInstanceEntry(instance, "Chip", 1, {chip, instance});
        file.section.addInstanceEntry(instance, "Cap", 1, {cap, instance});
    }
    file.section.addFileInstance(root, "Loose", 1, part);
    file.section.addFileInstance(root, "Lost", 1, missing);
    const std::string path = folder.file("internal.CATProduct");
    file.write(path);

    Imported result = import(path);
    ASSERT_TRUE(result.model) << result.messages;
    EXPECT_TRUE(contains(result.messages, "Conversion of Part file " + folder.file("gone.CATPart") + " failed\n"));
    size_t processing = 0;
    // Stepping on by one after a match keeps find from returning the same position for ever.
    for (size_t at = 0; (at = result.messages.find("Processing CATIA V5 Part file", at)) != std::string::npos; ++at)
        ++processing;
    EXPECT_EQ(processing, 1u) << "the part is converted once";

    const auto& shapes = result.model->getDefinition()->getProductShapes();
    // The part counts once although it is placed five times, while Board counts once for each
    // instance. The missing part adds no shape.
    ASSERT_EQ(shapes.size(), 4u) << "the product, the part and the two boards";
    auto top = mappedItems(*shapes[0]->getShape());
    // Lost was the fourth component of the root; it is dropped, and the other three keep their
    // order.
    ASSERT_EQ(top.size(), 3u);
    const char* names[] = {"Board.1", "Board.2", "Loose.1"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nameOf(*top[i]), names[i]);
    for (int i = 0; i < 2; ++i) {
        const auto& target = dynamic_cast<const oxModelDefn::axis2_placement_3d&>(*top[i]->getMappingTarget());
        // The loop starts at 0 and the instance numbers at 1, so i == 0 is the instance at 50.
        EXPECT_EQ(target.getLocation()->getPoint().y, i == 0 ? 50 : 90);
        const auto& boardShape = *top[i]->getMappingSource()->getMappedRepresentation();
        EXPECT_EQ(boardShape.getName()->getText().asMultibyte(), "Board");
        auto parts = mappedItems(boardShape);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(nameOf(*parts[0]), "Chip.1");
        EXPECT_EQ(nameOf(*parts[1]), "Cap.1");
        // The parts inside a board and the loose one beside it share one representation; only the
        // placements differ.
        EXPECT_EQ(parts[0]->getMappingSource()->getMappedRepresentation(),
                  top[2]->getMappingSource()->getMappedRepresentation());
    }
    // Two instances of the same internal product still get a representation each.
    EXPECT_NE(top[0]->getMappingSource()->getMappedRepresentation(),
              top[1]->getMappingSource()->getMappedRepresentation());
}

// A product that lists itself under another spelling of its path is not
// converted inside itself.
TEST_F(ProductImport, AProductListingItselfByAnotherPathIsNotConvertedAgain)
{
    writePart(folder.file("p.CATPart"));
    folder.file("sub/x");
    const std::string path = folder.file("self.CATProduct");
    // The detour through sub leads back to the same file, but the text differs from path, so
    // comparing the two spellings as strings would not notice the cycle.
    const std::string other = folder.path() + "/sub/../self.CATProduct";
    ProductFile file;
    file.section.addFileInstance(file.section.rootId(), "P", 1, file.link("p.CATPart"));
    // The healthy part comes first so that the product still places something; with nothing placed
    // the whole import would fail and hide what is tested here.
    file.section.addFileInstance(file.section.rootId(), "Self", 1, file.link(other));
    file.write(path);

    Imported result = import(path);
    ASSERT_TRUE(result.model) << result.messages;
    EXPECT_TRUE(contains(result.messages, "Conversion of Product file " + other + " failed\n")) << result.messages;
    // The failure is reported under the spelling used in the link, and without a Processing line,
    // so the product is turned away before its conversion begins.
    EXPECT_EQ(result.messages.find("Processing CATIA V5 Product file " + other), std::string::npos);
    EXPECT_EQ(mappedItems(*result.model->getDefinition()->getProductShapes()[0]->getShape()).size(), 1u);
}

// The lines of the messages that hold one of the texts, in order.
std::vector<std::string> linesHolding(const std::string& messages, const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < messages.size()) {
        // Without a final newline find gives npos, and the minimum turns that into the end of the
        // text.
        const size_t end = std::min(messages.find('\n', at), messages.size());
        const std::string line = messages.substr(at, end - at);
        for (const std::string& text : texts)
            if (contains(line, text)) {
                lines.push_back(line);
                // A line that holds several of the texts is listed once only.
                break;
            }
        // Steps over the newline. After an unterminated last line this is one past the size, which
        // ends the loop as well.
        at = end + 1;
    }
    return lines;
}

// A sub-product that cannot be read is said once, with why, and left out;
// the part beside it is placed under its name.
TEST_F(ProductImport, AnUnreadableSubProductIsSaidOnceAndTheRestConverts)
{
    writePart(folder.file("p.CATPart"));
    const struct {
        uint8_t versionByte;
        const char* why;
    } cases[] = {
        {139, "its product section is of version 139, too old to read"},
        {151, "its product section failed to load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string sub = folder.file("old.CATProduct");
        ProductFile subFile;
        subFile.versionByte = c.versionByte;
        subFile.section.addFileInstance(subFile.section.rootId(), "Inner", 1, subFile.link("p.CATPart"));
        subFile.write(sub);
        ProductFile file;
        const int32_t old = file.link("old.CATProduct");
        // The unreadable product is listed before and after the good part: the second instance
        // must not repeat the message, and the first must not stop the walk.
        file.section.addFileInstance(file.section.rootId(), "Old", 1, old);
        file.section.addFileInstance(file.section.rootId(), "P", 1, file.link("p.CATPart"));
        file.section.addFileInstance(file.section.rootId(), "Old", 2, old);
        const std::string path = folder.file("beside.CATProduct");
        file.write(path);

        Imported result = import(path);
        ASSERT_TRUE(result.model) << result.messages;
        // The texts searched for include failure lines that are not expected, so an extra line of
        // that sort breaks the comparison too.
        EXPECT_EQ(linesHolding(result.messages, {"could not be read", "has no name", "Processed", "failed"}),
                  (std::vector<std::string>{"Product file " + sub + " could not be read: " + c.why,
                                            "Processed successfully Part file " + folder.file("p.CATPart")}))
            << result.messages;
        const auto placed = mappedItems(*result.model->getDefinition()->getProductShapes()[0]->getShape());
        // Both instances of the unreadable product are absent, not placed as empty components.
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(nameOf(*placed[0]), "P.1");
    }
}

// A file that is not there is said once, with the places it was looked for
// (each once, though two rules may lead to one), before the failure line of
// each of its instances.
TEST_F(ProductImport, AMissingFileIsSaidOnceWithWhereItWasLookedFor)
{
    writePart(folder.file("p.CATPart"));
    ProductFile file;
    const int32_t root = file.section.rootId();
    const int32_t gone = file.link("gone.CATPart");
    // A path with folders is tried in three places: as stored without its drive, directly beside
    // the product, and with its last folder kept below the product's folder. The messages then
    // name the file by the last place tried.
    const int32_t far = file.link("C:\\proj\\parts\\far.CATPart");
    const int32_t sub = file.link("gone.CATProduct");
    // Stored at the top of a drive: re-based, it is the place beside the product.
    const int32_t top = file.link("C:\\top.CATPart");
    file.section.addFileInstance(root, "Lost", 1, gone);
    file.section.addFileInstance(root, "Far", 1, far);
    file.section.addFileInstance(root, "Top", 1, top);
    // The second instance of a file already reported adds just its own failure line, so the path
    // of gone.CATPart has one "not found" line and two "failed" lines.
    file.section.addFileInstance(root, "Lost", 2, gone);
    file.section.addFileInstance(root, "Sub", 1, sub);
    // Without one part that can be placed the product would convert to nothing and no model could
    // be checked.
    file.section.addFileInstance(root, "Here", 1, file.link("p.CATPart"));
    const std::string path = folder.file("lost.CATProduct");
    file.write(path);

    Imported result = import(path);
    ASSERT_TRUE(result.model) << result.messages;
    const std::string lost = folder.file("gone.CATPart");
    const std::string farPath = folder.path() + "/parts/far.CATPart";
    const std::string subPath = folder.file("gone.CATProduct");
    // The lines follow the order of the components, each "not found" line directly before the
    // first failure it explains.
    const std::vector<std::string> expected = {
        "Part file " + lost + " was not found; looked for at " + lost,
        "Conversion of Part file " + lost + " failed",
        "Part file " + farPath + " was not found; looked for at /proj/parts/far.CATPart, then at " + folder.path() +
            "/far.CATPart, then at " + farPath,
        "Conversion of Part file " + farPath + " failed",
        "Part file " + folder.file("top.CATPart") + " was not found; looked for at /top.CATPart, then at " +
            folder.file("top.CATPart"),
        "Conversion of Part file " + folder.file("top.CATPart") + " failed",
        "Conversion of Part file " + lost + " failed",
        "Product file " + subPath + " was not found; looked for at " + subPath,
        "Conversion of Product file " + subPath + " failed",
    };
    EXPECT_EQ(linesHolding(result.messages, {"not found", "failed"}), expected) << result.messages;
    // Only Here is placed; the five instances with missing files leave no empty item behind.
    EXPECT_EQ(mappedItems(*result.model->getDefinition()->getProductShapes()[0]->getShape()).size(), 1u);
}

// A part instance without instance name (marked as a root, it gets no default
// one) and a sub-product without part number have nothing to be placed under:
// each is said and left out.
TEST_F(ProductImport, ComponentsWithoutANameAreLeftOut)
{
    writePart(folder.file("p.CATPart"));
    ProductFile subFile;
    // The sub-product has a part of its own that could be converted, so its absence from the
    // result is due to the missing name and not to being empty.
    subFile.section.addFileInstance(subFile.section.rootId(), "Inner", 1, subFile.link("p.CATPart"));
    subFile.write(folder.file("sub.CATProduct"));
    ProductFile file;
    const int32_t root = file.section.rootId();
    const int32_t part = file.link("p.CATPart");
    const int32_t unnamed = file.section.addFileInstance(root, "Unnamed", 1, part);
    // Replaces the instance's attributes with the root mark alone, which is what keeps a default
    // name from being given.
    file.section.object(unnamed).visu = {{"IsRoot", {0x82, 0x82}}};
    file.section.addFileInstance(root, "Sub", 1, file.link("sub.CATProduct"));
    file.section.addFileInstance(root, "Named", 1, part);
    const std::string path = folder.file("unnamed.CATProduct");
    file.write(path);

    Imported result = import(path);
    ASSERT_TRUE(result.model) << result.messages;
    // Components are numbered from 1 in the order listed. There is no Processing line for the
    // sub-product, so it is left out before it is converted, and the part is processed only for
    // the last component.
    EXPECT_EQ(linesHolding(result.messages, {"has no name", "Processing", "Processed"}),
              (std::vector<std::string>{"Processing CATIA V5 Product file " + path, "Component 1 has no name!",
                                        "Component 2 has no name!",
                                        "Processing CATIA V5 Part file " + folder.file("p.CATPart"),
                                        "Processed successfully Part file " + folder.file("p.CATPart")}));
    const auto placed = mappedItems(*result.model->getDefinition()->getProductShapes()[0]->getShape());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(nameOf(*placed[0]), "Named.1");
}

// The driver, with its walk over a product's components open to the test.
class ComponentWalk : public cv5test::TranslatorSession {
public:
    // Returns the number of components placed. The product must already be open, since the walk
    // asks it for its children and does not open it from the path.
    int place(const std::string& path, CC5Product& product)
    {
        return processCATProductComponents(oxString::IString(path), rep, &product);
    }
};

// A component that the product cannot give is said by its number; the
// components after it are still placed.
TEST_F(ProductImport, AComponentThatCannotBeHadIsSaidAndTheOthersGoOn)
{
    writePart(folder.file("p.CATPart"));
    ProductFile file;
    const int32_t part = file.link("p.CATPart");
    file.section.addFileInstance(file.section.rootId(), "First", 1, part);
    file.section.addFileInstance(file.section.rootId(), "Third", 1, part);
    const std::string path = folder.file("hole.CATProduct");
    file.write(path);

    CC5Product product(path.c_str());
    // The count is taken before the hole is made, which shows that both components were loaded
    // from the file.
    ASSERT_EQ(product.getChildCount(), 2);
    // A hole in the middle of the root's components.
    CC5ProductNode* root = CC5ProductReader::getCurrentReader()->getRoot();
    // The null child is appended at index 2 and then swapped with index 1, giving First, null,
    // Third. The message counts from 1, so the hole is component 2.
    root->addChild(nullptr);
    root->swapChildren(1, 2);
    cv5test::OutputCapture capture;
    int placed = 0;
    {
        ComponentWalk driver;
        placed = driver.place(path, product);
    }
    EXPECT_EQ(placed, 2);
    // The success line comes once for each placed instance, though both name the same file, and
    // the complaint stands between them in walk order.
    EXPECT_EQ(linesHolding(capture.text(), {"component", "Processed"}),
              (std::vector<std::string>{"Processed successfully Part file " + folder.file("p.CATPart"),
                                        "Could not get component 2",
                                        "Processed successfully Part file " + folder.file("p.CATPart")}))
        << capture.text();
    setReaderError(0);
}

// Collects the messages like OutputCapture, and throws once, from the host's
// stream, when a message holds the text: the conversion fails half-way.
class FailingOutput {
public:
    explicit FailingOutput(std::string trigger) : trigger_(std::move(trigger))
    {
        // setSink hands back the sink it replaces, which the destructor needs to restore it.
        previous_ = stream().setSink([this](int, const std::string& text) {
            // The text is stored before the throw, so the triggering message is part of what the
            // test sees.
            text_ += text;
            if (!thrown_ && contains(text, trigger_)) {
                // Set before throwing: messages printed while the failure is handled may hold the
                // same text and must get through, or the clean-up itself would be interrupted.
                thrown_ = true;
                throw std::runtime_error("the host's stream failed");
            }
        });
    }
    ~FailingOutput() { stream().setSink(previous_); }
    // The sink holds a pointer to this object, so a copy would leave the stream calling the first
    // one, and both destructors would reset the sink.
    FailingOutput(const FailingOutput&) = delete;
    FailingOutput& operator=(const FailingOutput&) = delete;
    const std::string& text() const { return text_; }

private:
    static oxOS::AppOutputStream& stream() { return oxOS::AppOutput::getInstance()->getStream(); }
    std::string trigger_;
    std::string text_;
    bool thrown_ = false;
    oxOS::AppOutputStream::Sink previous_;
};

// An exception inside the conversion ends it with its message; the last
// steps still run, so the next import finds everything as it was.
TEST_F(ProductImport, AnExceptionInsideTheConversionFailsItAndStillCleansUp)
{
    writePart(folder.file("p.CATPart"));
    ProductFile file;
    file.section.addFileInstance(file.section.rootId(), "P", 1, file.link("p.CATPart"));
    const std::string product = folder.file("asm.CATProduct");
    file.write(product);
    // The first case fails while a lone part is converted, the second one level deeper, inside a
    // product whose component is being processed, so both documents' clean-up paths are covered.
    const struct {
        std::string path;
        std::string trigger;  // where the stream fails
    } cases[] = {
        {folder.file("p.CATPart"), "Converting CATIA"},           // the part document open
        {product, "Processing CATIA V5 Part file"},              // inside the product, at its component
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        {
            // The block ends the failing stream before the second import, which installs a capture
            // of its own.
            FailingOutput output(c.trigger);
            EXPECT_FALSE(importCatiaV5File(oxOS::Filename(c.path)));
            const std::string tail = "Failed to convert " + c.path + ".\nImport CATIA V5 file failed.\n";
            // Must be fatal: with a shorter text the unsigned subtraction below would wrap round
            // and substr would throw.
            ASSERT_GE(output.text().size(), tail.size()) << output.text();
            EXPECT_EQ(output.text().substr(output.text().size() - tail.size()), tail) << output.text();
        }
        // These checks come before the next import, which could otherwise replace leftovers and
        // hide them.
        EXPECT_EQ(oxTranslatorCATIA5::catia5Import::findImporter(), nullptr) << "the importer is released";
        EXPECT_EQ(getExportEntityCreator(), nullptr) << "the creator is uninstalled";
        EXPECT_EQ(getTraceLog(), nullptr);
        EXPECT_EQ(CC5Product::isProductOpen(), 0) << "the product is closed";
        EXPECT_EQ(CC5ProductReader::getCurrentReader(), nullptr);
        // The same file again, now with a working stream: it converts only if the failed run left
        // nothing behind that blocks it.
        Imported again = import(c.path);
        EXPECT_TRUE(again.model) << again.messages;
    }
}

}  // namespace
