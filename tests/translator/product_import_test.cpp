#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/model/placements.h"
#include "host/model/product.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/product/product_fixture.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/output_capture.h"
#include "translator/cv5_import_entry.h"

namespace {

using cv5test::ProductFile;

// A part of release 14 with one point body, at path.
void writePart(const std::string& path)
{
    cv5test::ContainerFileWriter file;
    cv5test::ContainerDocumentWriter document;
    document.addContainer("CATPrtCont", 0x100, {1}, cv5test::ContainerPlacement::OwnStream);
    document.addContainer("CGMGeom", 0x101, cv5test::geometryStream(), cv5test::ContainerPlacement::OwnStream);
    document.addTo(file);
    file.writeTo(path);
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
    setReaderError(0);
    return result;
}

std::vector<const oxModelDefn::mapped_item*> mappedItems(const oxModelDefn::representation& rep)
{
    std::vector<const oxModelDefn::mapped_item*> items;
    for (const auto& item : rep.getItems())
        if (const auto* mapped = dynamic_cast<const oxModelDefn::mapped_item*>(item.get()))
            items.push_back(mapped);
    return items;
}

std::string nameOf(const oxModelDefn::representation_item& item)
{
    return item.getName() ? item.getName()->getText().asMultibyte() : "";
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ProductImport : public ::testing::Test {
protected:
    cv5test::TemporaryFolder folder;
};

// A sub-product whose section is refused or raises, and a product without
// components, place nothing, and the import fails. The product reader keeps
// no node for a sub-product that did not read, so its parent has nothing to
// name it by.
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
        if (c.subVersionByte) {
            ProductFile subFile;
            subFile.versionByte = c.subVersionByte;
            subFile.write(sub);
            file.section.addFileInstance(file.section.rootId(), "S", 1, file.link(c.name + std::string(" sub.CATProduct")));
        }
        file.write(path);
        Imported result = import(path);
        EXPECT_FALSE(result.model);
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
    const int32_t missing = file.link("gone.CATPart");
    const int32_t root = file.section.rootId();
    const int32_t board = file.section.addInternalProduct("Board");
    const int32_t chip = file.section.addFileInstance(board, "Chip", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0});
    const int32_t cap = file.section.addFileInstance(board, "Cap", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0});
    for (int32_t number : {1, 2}) {
        const int32_t instance = file.section.addInternalInstance(root, board, "Board", number,
                                                                  {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 10.0 + 40 * number, 0});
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
    for (size_t at = 0; (at = result.messages.find("Processing CATIA V5 Part file", at)) != std::string::npos; ++at)
        ++processing;
    EXPECT_EQ(processing, 1u) << "the part is converted once";

    const auto& shapes = result.model->getDefinition()->getProductShapes();
    ASSERT_EQ(shapes.size(), 4u) << "the product, the part and the two boards";
    auto top = mappedItems(*shapes[0]->getShape());
    ASSERT_EQ(top.size(), 3u);
    const char* names[] = {"Board.1", "Board.2", "Loose.1"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nameOf(*top[i]), names[i]);
    for (int i = 0; i < 2; ++i) {
        const auto& target = dynamic_cast<const oxModelDefn::axis2_placement_3d&>(*top[i]->getMappingTarget());
        EXPECT_EQ(target.getLocation()->getPoint().y, i == 0 ? 50 : 90);
        const auto& boardShape = *top[i]->getMappingSource()->getMappedRepresentation();
        EXPECT_EQ(boardShape.getName()->getText().asMultibyte(), "Board");
        auto parts = mappedItems(boardShape);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(nameOf(*parts[0]), "Chip.1");
        EXPECT_EQ(nameOf(*parts[1]), "Cap.1");
        EXPECT_EQ(parts[0]->getMappingSource()->getMappedRepresentation(),
                  top[2]->getMappingSource()->getMappedRepresentation());
    }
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
    const std::string other = folder.path() + "/sub/../self.CATProduct";
    ProductFile file;
    file.section.addFileInstance(file.section.rootId(), "P", 1, file.link("p.CATPart"));
    file.section.addFileInstance(file.section.rootId(), "Self", 1, file.link(other));
    file.write(path);

    Imported result = import(path);
    ASSERT_TRUE(result.model) << result.messages;
    EXPECT_TRUE(contains(result.messages, "Conversion of Product file " + other + " failed\n")) << result.messages;
    EXPECT_EQ(result.messages.find("Processing CATIA V5 Product file " + other), std::string::npos);
    EXPECT_EQ(mappedItems(*result.model->getDefinition()->getProductShapes()[0]->getShape()).size(), 1u);
}

}  // namespace
