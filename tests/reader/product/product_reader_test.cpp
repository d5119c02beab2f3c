/*
 * Writes small product documents into a temporary folder, reads them with the product reader and
 * checks the node tree that results. A test fills a section builder, takes link ids for the files
 * it names and writes the document, then calls readRootDocument before it asks for the root. Part
 * files that components should find are created before that call. Sub-products are read by further
 * readers under the first one. The reader error code is shared by the whole program, so the
 * fixture clears it around a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/c5_product_properties.h"
#include "reader/product/c5_product_reader.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/product/product_fixture.h"

using namespace cv5test;

namespace {

// GoogleTest builds a new fixture object for each test, so each one works with a TemporaryFolder
// object of its own.
class ProductReaderTest : public ::testing::Test {
protected:
    // The error code outlives the reader that raised it. It is cleared before a test in case
    // another one in the same program left a code, and again afterwards so that this one leaves
    // none.
    void SetUp() override { setReaderError(0); }
    void TearDown() override { setReaderError(0); }

    std::string path(const std::string& name) const { return folder.file(name); }

    TemporaryFolder folder;
};

// Gives the instance names of the direct children in tree order. A child without a name yields
// "-", which keeps the positions aligned and avoids building a string from a null pointer.
std::vector<std::string> instanceNames(const CC5ProductNode* node)
{
    std::vector<std::string> names;
    for (int i = 0; i < node->getChildCount(); ++i) {
        const char* name = node->getChild(i)->getInstanceName();
        names.push_back(name ? name : "-");
    }
    return names;
}

// The release and the result of the read are separate: byte 153 gives release 15 although the read
// fails, and byte 140 reads with status 1 although its release is -2 and its version text is
// unknown.
TEST_F(ProductReaderTest, ReleaseFromTheSectionVersionByte)
{
    // The error member has a default of 0, so a row names a code only where the read is expected
    // to raise one.
    struct Case {
        uint8_t byte;
        int status;
        int release;
        const char* version;
        int error = 0;
    } cases[] = {
        {139, 0, 0, "Unknown Version"},   {140, 1, -2, "Unknown Version"}, {141, 1, 6, "Version 5 Release 6"},
        {150, 1, 14, "Version 5 Release 14"},
        // The release is known before the section is loaded; the section
        // writer writes no layout that these versions load: 151 raises, the
        // section refuses the others.
        {151, 0, -1, "Unknown Version", kReaderErrorProductContainer},
        {153, 0, 15, "Version 5 Release 15"},
        {154, 0, 16, "Version 5 Release 16"},
    };
    for (const Case& c : cases) {
        ProductFile file;
        file.versionByte = c.byte;
        // Seven bytes are stored and the first four are the header, so three remain and the first
        // of them is 9.
        file.preview = {1, 2, 3, 4, 9, 8, 7};
        file.write(path("v.CATProduct"));
        CC5ProductReader reader(path("v.CATProduct"));
        EXPECT_EQ(reader.readRootDocument(), c.status) << int(c.byte);
        EXPECT_EQ(reader.getRelease(), c.release) << int(c.byte);
        EXPECT_STREQ(reader.getVersionText(), c.version) << int(c.byte);
        EXPECT_EQ(getReaderError(), c.error) << int(c.byte);
        // Cleared inside the loop as well, because the code raised for byte 151 would otherwise
        // still be set when the next row compares it with 0.
        setReaderError(0);
        // The tree is looked at only after a successful read; the failing rows end with the checks
        // above.
        if (c.status == 1) {
            const CC5ProductNode* root = reader.getRoot();
            EXPECT_STREQ(root->getVersionText(), c.version);
            EXPECT_EQ(root->getKind(), kProductKindProduct);
            const uint8_t* data = nullptr;
            ASSERT_EQ(root->getPreview(data), 3) << "the preview after its 4-byte header";
            EXPECT_EQ(data[0], 9);
        }
    }
}

TEST_F(ProductReaderTest, DocumentsThatGiveNoTree)
{
    // No preview, no link stream, no product object: a root without children.
    ProductFile bare;
    bare.write(path("bare.CATProduct"));
    CC5ProductReader reader(path("bare.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    // Starts non-null to show that a missing preview sets the pointer to null as well as returning
    // a length of 0.
    const uint8_t* data = reinterpret_cast<const uint8_t*>(1);
    EXPECT_EQ(reader.getRoot()->getPreview(data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(reader.getRoot()->getChildCount(), 0);

    // A product section that raises while loading: 1002, no root.
    ProductDocumentFixture broken;
    broken.section = ProductSectionBuilder().build();
    // The section is resized to 40 bytes, and this is what makes its load raise. The bare document
    // above has an intact section and so still gets a root.
    broken.section.resize(40);
    writeProductDocument(path("broken.CATProduct"), broken);
    CC5ProductReader brokenReader(path("broken.CATProduct"));
    EXPECT_EQ(brokenReader.readRootDocument(), 0);
    EXPECT_EQ(getReaderError(), kReaderErrorProductContainer);

    // A file that is no container file: no streams, an empty root.
    writeEmptyFile(path("empty.CATProduct"));
    // The helper writes the four characters "part", so the file has content but no container
    // structure. The read still counts as successful, unlike the broken section before it, which
    // gives status 0.
    CC5ProductReader emptyReader(path("empty.CATProduct"));
    EXPECT_EQ(emptyReader.readRootDocument(), 1);
    EXPECT_EQ(emptyReader.getRoot()->getChildCount(), 0);
}

// Puts all the cases into one document as children of the same root, in table order, so a value
// that slipped from one component to its neighbour would show up in the wrong row.
TEST_F(ProductReaderTest, InstanceAttributesReachTheNodes)
{
    writeEmptyFile(path("p.CATPart"));
    ProductFile file;
    const int32_t part = file.link("p.CATPart");
    const int32_t missing = file.link("gone.CATPart");
    const int32_t root = file.section.rootId();
    // One component and what its node should report. Without an "_InstanceName" attribute the name
    // is made from the object name and the instance number, so "plain" with number 2 becomes
    // "plain.2"; with the attribute, "Bolt A" is taken as it stands. A layer stored as 0 is
    // expected back as -1, while 5 stays 5. The two show flags are independent: the rows for codes
    // 1, 2 and 3 expect 0 and 1, 1 and 0, then 0 and 0.
    struct Case {
        const char* name;
        int32_t link;
        std::vector<SectionVisu> visu;
        std::vector<SectionAttribute> attributes;
        std::string instanceName;
        int show, second, layer, active;
        std::vector<int> rgb;
    } cases[] = {
        {"plain", part, {}, {}, "plain.2", 1, 1, -1, 1, {255, 255, 255}},
        {"named", part, {}, {textAttribute("_InstanceName", "Bolt A")}, "Bolt A", 1, 1, -1, 1, {255, 255, 255}},
        {"code 1, layer 5", part, {globalVisu(3, 5)}, {}, "code 1, layer 5.2", 0, 1, 5, 1, {255, 255, 255}},
        {"code 2", part, {globalVisu(9, 0)}, {}, "code 2.2", 1, 0, -1, 1, {255, 255, 255}},
        {"code 3", part, {globalVisu(11, 0)}, {}, "code 3.2", 0, 0, -1, 1, {255, 255, 255}},
        {"inactive", part, {}, {SectionAttribute("_ComponentActivationState", 1, {0})}, "inactive.2", 1, 1, -1, 0,
         {255, 255, 255}},
        {"active", part, {}, {SectionAttribute("_ComponentActivationState", 1, {1})}, "active.2", 1, 1, -1, 1,
         {255, 255, 255}},
        {"coloured", part, {assemblyColour(10, 20, 30, true)}, {}, "coloured.2", 1, 1, -1, 1, {10, 20, 30}},
        {"colour not shown", part, {assemblyColour(10, 20, 30, false)}, {}, "colour not shown.2", 1, 1, -1, 1,
         {255, 255, 255}},
        // A "VPAsm" value without a colour tag holds no colour (but a layer, here 0).
        {"untagged", part, {visu("VPAsm", {234, 0x84, 0x00, 0x00, 0x01})}, {}, "untagged.2", 1, 1, -1, 1,
         {255, 255, 255}},
        {"missing file", missing, {}, {}, "missing file.2", 1, 1, -1, 1, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        const int32_t id = file.section.addFileInstance(root, c.name, 2, c.link);
        // Assigning the lists replaces whatever the builder had put on the instance itself. The
        // placement is not touched by this, since it is kept in the bag, which is a separate
        // object.
        SectionFeature& object = file.section.object(id);
        object.visu = c.visu;
        object.attributes = c.attributes;
    }
    file.section.object(root).attributes.push_back(textAttribute("_PartNumber", "ASM-1"));
    file.write(path("asm.CATProduct"));

    CC5ProductReader reader(path("asm.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    const CC5ProductNode* top = reader.getRoot();
    EXPECT_EQ(top->getInstanceName(), nullptr) << "the root product has no instance name";
    EXPECT_STREQ(top->getPartNumber(), "ASM-1");
    // Has to be an ASSERT, because the loop below uses the child index to pick the row and would
    // run past the table if there were more children than cases.
    ASSERT_EQ(top->getChildCount(), int(std::size(cases)));
    for (int i = 0; i < top->getChildCount(); ++i) {
        const Case& c = cases[i];
        const CC5ProductNode* node = top->getChild(i);
        EXPECT_STREQ(node->getInstanceName(), c.instanceName.c_str()) << c.name;
        EXPECT_STREQ(node->getObjectName(), c.name);
        EXPECT_EQ(node->getInstanceNumber(), 2) << c.name;
        EXPECT_EQ(node->getShowFlag(), c.show) << c.name;
        EXPECT_EQ(node->getSecondShowFlag(), c.second) << c.name;
        EXPECT_EQ(node->getLayer(), c.layer) << c.name;
        EXPECT_EQ(node->isActive(), c.active) << c.name;
        int rgb[3];
        node->getColor(rgb);
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), c.rgb) << c.name;
        EXPECT_EQ(node->getKind(), kProductKindPart) << c.name;
        // Tells the "missing file" row from the others by its link id. That component still gets a
        // node of the part kind with a full path; only the found flag and the lookup places
        // differ.
        const bool found = c.link == part;
        EXPECT_EQ(node->isFileFound(), found ? 1 : 0) << c.name;
        EXPECT_EQ(std::string(node->getFileName()), path(found ? "p.CATPart" : "gone.CATPart")) << c.name;
        EXPECT_EQ(node->getLookupPlaces(), found ? std::vector<std::string>{} : std::vector<std::string>{path("gone.CATPart")})
            << c.name << ": a missing file tells where it was looked for";
    }
}

// A product opened by its bare name finds the files it names beside it.
TEST_F(ProductReaderTest, ProductOpenedFromItsFolder)
{
    writeEmptyFile(path("p.CATPart"));
    ProductFile file;
    file.section.addFileInstance(file.section.rootId(), "P", 1, file.link("p.CATPart"));
    file.write(path("here.CATProduct"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so the old one is saved first and put back
    // at the end. The inner scope destroys the reader while the folder of the document is still
    // the current one.
    std::filesystem::current_path(folder.path());
    {
        CC5ProductReader reader("here.CATProduct");
        // A name without a directory part comes back unchanged as the folder. The child path is
        // nevertheless built from the current directory, which gives "./p.CATPart" and not a path
        // that starts with the document's name.
        EXPECT_EQ(reader.getFolder(), "here.CATProduct");
        ASSERT_EQ(reader.readRootDocument(), 1);
        ASSERT_EQ(reader.getRoot()->getChildCount(), 1);
        EXPECT_EQ(reader.getRoot()->getChild(0)->isFileFound(), 1);
        EXPECT_STREQ(reader.getRoot()->getChild(0)->getFileName(), "./p.CATPart");
    }
    std::filesystem::current_path(before);
}

// A placement is twelve numbers, three axes of three followed by the origin. A shorter list is
// completed from the identity at the same positions: the six numbers 0, 0, 1, 0, 1, 0 are followed
// by 0, 0, 1 for the third axis and 0, 0, 0 for the origin. In a longer list the numbers after the
// twelfth are dropped, so 99 does not appear.
TEST_F(ProductReaderTest, PlacementsFromTheBag)
{
    writeEmptyFile(path("p.CATPart"));
    ProductFile file;
    const int32_t part = file.link("p.CATPart");
    const std::vector<double> identityAxes = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct Case {
        const char* name;
        std::vector<double> stored;
        bool shortTags;
        std::vector<double> placement;
    } cases[] = {
        {"short tags of 1 and 0", {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 8, 9}, true, {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 8, 9}},
        {"rotation", {0, 1, 0, -1, 0, 0, 0, 0, 1, 1.5, 0, -2}, true, {0, 1, 0, -1, 0, 0, 0, 0, 1, 1.5, 0, -2}},
        // 231 stored as a number is a length, not a tag.
        {"231 mm", {1, 0, 0, 0, 1, 0, 0, 0, 1, 231, 232, 233}, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 231, 232, 233}},
        {"fewer than 12", {0, 0, 1, 0, 1, 0}, false, {0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"more than 12", {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6, 99}, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6}},
        {"none", {}, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const int32_t id = file.section.addFileInstance(file.section.rootId(), c.name, 1, part, c.stored);
        // The flag makes the writer use the short form for the numbers, and it sits on the first
        // attribute of the instance's bag. The row without numbers has nothing to tag and is
        // passed over.
        if (!c.stored.empty())
            file.section.object(file.section.bagOf(id)).attributes[0].shortDoubleTags = c.shortTags;
    }
    file.write(path("placed.CATProduct"));
    CC5ProductReader reader(path("placed.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    ASSERT_EQ(reader.getRoot()->getChildCount(), int(std::size(cases)));
    // Children come back in the order in which they were added, so the index alone pairs a node
    // with its row.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        double m[12];
        reader.getRoot()->getChild(i)->getTransformation(m);
        EXPECT_EQ(std::vector<double>(m, m + 12), cases[i].placement) << cases[i].name;
    }
}

// The product section of a document whose root lists the instances of a
// sub-product file used twice.
TEST_F(ProductReaderTest, SubProductReadOnce)
{
    writeEmptyFile(path("a.CATPart"));
    writeEmptyFile(path("b.CATPart"));
    ProductFile sub;
    sub.section.addFileInstance(sub.section.rootId(), "A", 1, sub.link("a.CATPart"));
    sub.section.addFileInstance(sub.section.rootId(), "B", 1, sub.link("b.CATPart"));
    sub.write(path("sub.CATProduct"));

    ProductFile top;
    const int32_t link = top.link("sub.CATProduct");
    // Both instances use the same link id, which is what makes them two uses of one file. Their x
    // offsets are 10 and 20, so the placements can be told apart although the contents are equal.
    for (int32_t number : {1, 2}) {
        const int32_t instance = top.section.addFileInstance(top.section.rootId(), "S", number, link,
                                                             {1, 0, 0, 0, 1, 0, 0, 0, 1, 10.0 * number, 0, 0});
        // The entries name what the sub-product file holds, A.1 and B.1, with second ids 70 and
        // 71. Both instances repeat these ids and differ in the last part, which is the instance
        // itself.
        top.section.addInstanceEntry(instance, "A", 1, {link, 70, instance});
        top.section.addInstanceEntry(instance, "B", 1, {link, 71, instance});
    }
    top.write(path("top.CATProduct"));

    CC5ProductReader reader(path("top.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    EXPECT_EQ(reader.getSubReaderCount(), 1) << "the file is read once";
    const CC5ProductNode* root = reader.getRoot();
    ASSERT_EQ(root->getChildCount(), 2);
    EXPECT_EQ(instanceNames(root), (std::vector<std::string>{"S.1", "S.2"}));
    for (int i = 0; i < 2; ++i) {
        const CC5ProductNode* node = root->getChild(i);
        EXPECT_EQ(node->getKind(), kProductKindProduct);
        EXPECT_TRUE(node->isAssembly());
        EXPECT_EQ(std::string(node->getFileName()), path("sub.CATProduct"));
        EXPECT_EQ(instanceNames(node), (std::vector<std::string>{"A.1", "B.1"})) << i;
        // The placement belongs to the use and not to the file: index 9 is the x of the origin, 10
        // for the first node and 20 for the second.
        double m[12];
        node->getTransformation(m);
        EXPECT_EQ(m[9], 10.0 * (i + 1));
    }
    // Compares addresses, not contents. With shared children, a change made under one use would
    // also appear under the other.
    EXPECT_NE(root->getChild(0)->getChild(0), root->getChild(1)->getChild(0)) << "the second use holds copies";
}

// The instance of a sub-product lists its own entries; more entries than the
// file gives children are filled with duplicates or placeholders.
TEST_F(ProductReaderTest, SurplusEntriesOfASubProductInstance)
{
    writeEmptyFile(path("a.CATPart"));
    ProductFile sub;
    sub.section.addFileInstance(sub.section.rootId(), "A", 1, sub.link("a.CATPart"));
    sub.write(path("sub.CATProduct"));

    // The second entry is surplus, because the file gives a single child. In the first row it has
    // the name A and the second id 77 of the entry before it, so there is a child to copy; in the
    // second row neither Z nor 88 matches anything.
    struct Case {
        const char* name;
        const char* thirdName;
        int32_t thirdSecond;
        std::vector<std::string> names;
    } cases[] = {
        // The duplicate keeps the instance name of the child it copies.
        {"same name and second id: a duplicate", "A", 77, {"A.1", "A.1"}},
        {"nothing to copy: a placeholder", "Z", 88, {"A.1", "Z.2"}},
    };
    for (const Case& c : cases) {
        ProductFile top;
        const int32_t link = top.link("sub.CATProduct");
        const int32_t instance = top.section.addFileInstance(top.section.rootId(), "S", 1, link);
        // Entries of the instance's own list: (owner, second id, instance).
        top.section.addInstanceEntry(instance, "A", 1, {link, 77, instance});
        // The instance number is 2 in both rows. The duplicate takes over this number while its
        // instance name stays "A.1", whereas the placeholder is named from the entry itself and
        // becomes "Z.2".
        top.section.addInstanceEntry(instance, c.thirdName, 2, {link, c.thirdSecond, instance});
        top.write(path("top.CATProduct"));

        CC5ProductReader reader(path("top.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1) << c.name;
        ASSERT_EQ(reader.getRoot()->getChildCount(), 1) << c.name;
        const CC5ProductNode* node = reader.getRoot()->getChild(0);
        EXPECT_EQ(instanceNames(node), c.names) << c.name;
        ASSERT_EQ(node->getChildCount(), 2) << c.name;
        // The duplicate flag is set on the placeholder too, so it does not tell the two outcomes
        // apart; the file name and the kind do.
        EXPECT_TRUE(node->getChild(1)->isDuplicate()) << c.name;
        EXPECT_EQ(node->getChild(1)->getInstanceNumber(), 2) << c.name;
        if (std::string(c.thirdName) == "Z") {
            EXPECT_STREQ(node->getChild(1)->getFileName(), "Unretrieved Document");
            EXPECT_EQ(node->getChild(1)->getKind(), kProductKindNone);
        }
    }
}

TEST_F(ProductReaderTest, InternalProductsAreCopiedIntoTheirInstances)
{
    writeEmptyFile(path("p.CATPart"));
    ProductFile file;
    const int32_t part = file.link("p.CATPart");
    const int32_t root = file.section.rootId();
    const int32_t board = file.section.addInternalProduct("Board");
    // The chip is placed once, inside the definition, at x 3. The two boards refer to this one
    // component through their entries.
    const int32_t chip = file.section.addFileInstance(board, "Chip", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0});
    // The y offset is 10 plus 40 times the number, so Board.1 lies at 50 and Board.2 at 90.
    for (int32_t number : {1, 2}) {
        const int32_t instance = file.section.addInternalInstance(root, board, "Board", number,
                                                                  {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 10.0 + 40 * number, 0});
        // The reference has two parts here, the component inside the definition and the instance
        // that uses it. An entry for a component of a sub-product file has three, beginning with
        // the link id.
        file.section.addInstanceEntry(instance, "Chip", 1, {chip, instance});
    }
    file.section.addFileInstance(root, "Loose", 1, part);
    file.write(path("internal.CATProduct"));

    CC5ProductReader reader(path("internal.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    const CC5ProductNode* top = reader.getRoot();
    ASSERT_EQ(top->getChildCount(), 3) << "the definition hangs under nothing";
    EXPECT_EQ(instanceNames(top), (std::vector<std::string>{"Board.1", "Board.2", "Loose.1"}));
    for (int i = 0; i < 2; ++i) {
        const CC5ProductNode* node = top->getChild(i);
        EXPECT_EQ(node->getKind(), kProductKindInternal);
        // An internal product has no file of its own, so the node reports the name of the
        // definition in its place.
        EXPECT_STREQ(node->getFileName(), "Board");
        double m[12];
        node->getTransformation(m);
        EXPECT_EQ(m[10], i == 0 ? 50 : 90);
        EXPECT_STREQ(node->getChild(0)->getInstanceName(), "Chip.1");
        ASSERT_EQ(node->getChildCount(), 1) << i;
        const CC5ProductNode* chip = node->getChild(0);
        EXPECT_EQ(chip->getKind(), kProductKindPart);
        EXPECT_EQ(std::string(chip->getFileName()), path("p.CATPart"));
        chip->getTransformation(m);
        // The chip keeps its own x of 3 under both boards. Its placement is relative to the parent
        // and is not combined with the offset of the board.
        EXPECT_EQ(m[9], 3);
    }
    // The boards hold separate copies of the chip, as two uses of a sub-product file do.
    EXPECT_NE(top->getChild(0)->getChild(0), top->getChild(1)->getChild(0));
}

// A sub-product whose product section is too old, or fails while it loads,
// gives no node wherever it is used and is listed once, with the reason. The
// components beside it keep their names and placements, inside an internal
// product too, and the file is read once.
TEST_F(ProductReaderTest, AnUnreadableSubProductGivesNoNodeAndCostsNothingElse)
{
    writeEmptyFile(path("p.CATPart"));
    // Two ways for a sub-product to be unreadable, told apart by the version byte of its section:
    // 139 is refused as too old and 151 raises while it loads. The same tree is expected from
    // both, and only the recorded reason and version differ.
    const struct {
        const char* name;
        uint8_t versionByte;
        int reason;
    } cases[] = {
        {"too old", 139, kUnreadSectionTooOld},
        {"fails while it loads", 151, kUnreadSectionNotLoaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProductFile sub;
        sub.versionByte = c.versionByte;
        sub.section.addFileInstance(sub.section.rootId(), "Inner", 1, sub.link("p.CATPart"));
        sub.write(path("old.CATProduct"));

        ProductFile file;
        const int32_t part = file.link("p.CATPart");
        const int32_t old = file.link("old.CATProduct");
        const int32_t root = file.section.rootId();
        const int32_t board = file.section.addInternalProduct("Board");
        // The unreadable component comes before the chip in the definition. If its place were
        // merely skipped without care, the chip would be matched with the entry and placement of
        // "Old", so the chip's name and its x of 3 are checked below.
        const int32_t inner = file.section.addFileInstance(board, "Old", 1, old);
        const int32_t chip = file.section.addFileInstance(board, "Chip", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0});
        for (int32_t number : {1, 2}) {
            const int32_t instance = file.section.addInternalInstance(root, board, "Board", number);
            file.section.addInstanceEntry(instance, "Old", 1, {inner, instance});
            file.section.addInstanceEntry(instance, "Chip", 1, {chip, instance});
        }
        // The unreadable file is also used twice directly under the root, once before and once
        // after the part. P.1 is the fourth of five components in the document but the third child
        // of the finished tree, so matching by plain position would give it the wrong data.
        file.section.addFileInstance(root, "Old", 1, old);
        file.section.addFileInstance(root, "P", 1, part, {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 0, 0});
        file.section.addFileInstance(root, "Old", 2, old);
        file.write(path("top.CATProduct"));

        CC5ProductReader reader(path("top.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        // The status of 1 covers the top document. A code that the sub-product may have raised is
        // not looked at here, so it is cleared.
        setReaderError(0);
        const CC5ProductNode* top = reader.getRoot();
        ASSERT_EQ(instanceNames(top), (std::vector<std::string>{"Board.1", "Board.2", "P.1"}));
        double m[12];
        top->getChild(2)->getTransformation(m);
        EXPECT_EQ(m[9], 7);
        for (int i = 0; i < 2; ++i) {
            // Both boards must have lost the unreadable component, since they are filled from the
            // same definition.
            EXPECT_EQ(instanceNames(top->getChild(i)), std::vector<std::string>{"Chip.1"}) << i;
            top->getChild(i)->getChild(0)->getTransformation(m);
            EXPECT_EQ(m[9], 3);
        }
        // The file is used at four places in the expanded assembly, twice under the root and once
        // in each board, yet one record is kept for it.
        ASSERT_EQ(reader.getUnreadSubProducts().size(), 1u);
        const CC5UnreadDocument& unread = reader.getUnreadSubProducts()[0];
        EXPECT_EQ(unread.fileName, path("old.CATProduct"));
        EXPECT_EQ(unread.reason, c.reason);
        // The version byte is recorded for both rows, so it is known even where the section was
        // not loaded.
        EXPECT_EQ(unread.sectionVersion, c.versionByte);
        EXPECT_EQ(reader.getSubReaderCount(), 1) << "the file is read once";
    }
}

// An internal component whose bag names a shape representation takes the
// document of that shape.
TEST_F(ProductReaderTest, InternalComponentWithAShape)
{
    writeEmptyFile(path("shape.CATPart"));
    ProductFile file;
    const int32_t shape = file.link("shape.CATPart");
    const int32_t holder = file.section.addInternalProduct("Holder");
    // The document is reached in steps: the bag of "Holder" names this object in "_Reps", and the
    // object's "_Shapes" holds the link id of shape.CATPart.
    SectionFeature& representation = file.section.addObject("Shape 1");
    representation.attributes.push_back(SectionAttribute("_Shapes", 24, {shape}));
    // Later steps go by the id and not by the reference, so they do not depend on where the
    // builder keeps its objects when more are added.
    const int32_t representationId = representation.id;
    file.section.object(file.section.bagOf(holder)).attributes.push_back(linkAttribute("_Reps", {representationId}));
    file.section.addInternalInstance(file.section.rootId(), holder, "Holder", 1);
    file.write(path("shape.CATProduct"));

    CC5ProductReader reader(path("shape.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    ASSERT_EQ(reader.getRoot()->getChildCount(), 1);
    const CC5ProductNode* node = reader.getRoot()->getChild(0);
    // The shape turns the component from an internal product into a part with the file name of the
    // shape. The instance name still comes from the component, as "Holder.1".
    EXPECT_EQ(node->getKind(), kProductKindPart);
    EXPECT_EQ(std::string(node->getFileName()), path("shape.CATPart"));
    EXPECT_STREQ(node->getInstanceName(), "Holder.1");
}

TEST_F(ProductReaderTest, CyclesEndWithoutChildren)
{
    // A -> B -> A: the second A gets no children.
    ProductFile a;
    // Naming b.CATProduct before it is written is fine, because the document stores just the name.
    // Both files exist by the time the reader starts.
    a.section.addFileInstance(a.section.rootId(), "B", 1, a.link("b.CATProduct"));
    a.write(path("a.CATProduct"));
    ProductFile b;
    b.section.addFileInstance(b.section.rootId(), "A", 1, b.link("a.CATProduct"));
    b.write(path("b.CATProduct"));
    {
        CC5ProductReader reader(path("a.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        const CC5ProductNode* bNode = reader.getRoot()->getChild(0);
        ASSERT_NE(bNode, nullptr);
        ASSERT_EQ(bNode->getChildCount(), 1);
        const CC5ProductNode* again = bNode->getChild(0);
        EXPECT_EQ(std::string(again->getFileName()), path("a.CATProduct"));
        // The second A keeps its node and its path, so the component is still visible, but the
        // descent ends there. The sub-reader count of 1 stands for B; A is not read again below
        // it.
        EXPECT_EQ(again->getChildCount(), 0);
        EXPECT_EQ(reader.getSubReaderCount(), 1);
    }
    EXPECT_EQ(CC5ProductReader::getCurrentReader(), nullptr) << "no reader is left current";

    // An internal product that holds an instance of itself, and an instance
    // whose bag and reference attach it to its own node.
    writeEmptyFile(path("p.CATPart"));
    ProductFile self;
    const int32_t root = self.section.rootId();
    const int32_t loop = self.section.addInternalProduct("Loop");
    // This instance lies inside "Loop" and refers to "Loop", so filling the definition by plain
    // expansion would not end. The number 9 sets it apart from the outer instance, which has
    // number 1 and hangs under the root.
    const int32_t inner = self.section.addInternalInstance(loop, loop, "Loop", 9);
    const int32_t outer = self.section.addInternalInstance(root, loop, "Loop", 1);
    self.section.addInstanceEntry(outer, "Loop", 9, {inner, outer});
    const int32_t selfAttached = self.section.addFileInstance(root, "Self", 1, self.link("p.CATPart"));
    // link() returns the id and then counts up, so nextLink - 1 is the id just given to p.CATPart.
    // The second parent is the instance itself, where an attached component would have another
    // object.
    self.section.object(selfAttached).parents = {self.nextLink - 1, selfAttached};
    self.write(path("self.CATProduct"));
    CC5ProductReader reader(path("self.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    // The self-attached instance hangs nowhere, so the root's list and its
    // children differ and their attributes are not applied.
    ASSERT_EQ(reader.getRoot()->getChildCount(), 1);
    const CC5ProductNode* node = reader.getRoot()->getChild(0);
    EXPECT_STREQ(node->getFileName(), "Loop");
    EXPECT_EQ(node->getKind(), kProductKindInternal);
    // Leaves open whether the inner loop shows up once or not at all. What matters is that the
    // read ends and that the children do not multiply.
    EXPECT_LE(node->getChildCount(), 1);
    // Looks the node up by its object id, since it cannot be reached by walking down from the
    // root: it exists but was attached to nothing.
    const CC5ProductNode* self2 = reader.findNode(selfAttached);
    ASSERT_NE(self2, nullptr);
    EXPECT_EQ(self2->getChildCount(), 0) << "never its own child";
}

// Internal products nested without end are built to a bounded depth.
TEST_F(ProductReaderTest, DeeplyNestedInternalProducts)
{
    ProductFile file;
    int32_t outer = file.section.rootId();
    // Builds a chain in which each definition holds one instance of the next, 600 deep. The new
    // definition becomes the owner for the following pass.
    for (int level = 0; level < 600; ++level) {
        const int32_t inner = file.section.addInternalProduct("Level");
        file.section.addInternalInstance(outer, inner, "Level", level + 1);
        outer = inner;
    }
    file.write(path("deep.CATProduct"));
    CC5ProductReader reader(path("deep.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    int depth = 0;
    // Counts the steps along the first child until a node has none. The chain has no branches, so
    // this is the full depth of the tree.
    for (const CC5ProductNode* node = reader.getRoot(); node->getChildCount() > 0; node = node->getChild(0))
        ++depth;
    // The limits are wide on purpose and do not fix the exact depth: above 100 so that ordinary
    // nesting is kept, below 600 so that the chain was in fact cut.
    EXPECT_GT(depth, 100) << depth;
    EXPECT_LT(depth, 600) << depth;

}

// Calls keepMatchedChildren directly with nodes made by hand, because the document is needed just
// for its entry lists. An entry matches a child by object name and instance number together.
TEST_F(ProductReaderTest, KeepMatchedChildren)
{
    ProductFile file;
    const int32_t root = file.section.rootId();
    std::vector<int32_t> entries;
    // Two separate objects with the same name and the same number, so a single child can be
    // matched twice.
    for (const char* name : {"A", "A"}) {
        SectionFeature& entry = file.section.addObject(name);
        entry.instance = 1;
        entries.push_back(entry.id);
    }
    SectionFeature& many = file.section.addObject("Many");
    const int32_t manyId = many.id;
    std::vector<int32_t> manyEntries;
    // Gives 1001 equal entries, one more than the 1000 matches at which the handling changes.
    for (int i = 0; i < 1001; ++i) {
        SectionFeature& entry = file.section.addObject("M");
        entry.instance = 1;
        manyEntries.push_back(entry.id);
    }
    // The owner is looked up again by its id after 1001 objects were added, so the reference taken
    // earlier is not used here.
    file.section.object(manyId).attributes.push_back(linkAttribute("_Component", manyEntries));
    file.section.object(root).attributes.push_back(linkAttribute("_Component", entries));
    file.write(path("match.CATProduct"));
    CC5ProductReader reader(path("match.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    CC5FeatureContainer& container = reader.getProductContainer();

    auto child = [](const char* name, int32_t instance) {
        CC5ProductNode node;
        node.setObjectName(name);
        node.setInstanceNumber(instance);
        return node;
    };
    // A child that matches both entries is kept once, in its place.
    std::vector<CC5ProductNode> nodes = {child("X", 1), child("A", 1), child("A", 2), child("B", 1)};
    // The parents store addresses of elements in the vector, so the vector must not grow or be
    // reordered once children have been added.
    CC5ProductNode parent;
    for (CC5ProductNode& node : nodes)
        parent.addChild(&node);
    // X and B fail on the name and the second A fails on its number 2, so the node at index 1 is
    // the one left.
    reader.keepMatchedChildren(&parent, container.findObjectById(root));
    ASSERT_EQ(parent.getChildCount(), 1);
    EXPECT_EQ(parent.getChild(0), &nodes[1]);

    // No match keeps every child.
    CC5ProductNode unmatched;
    // The nodes are X 1, B 1 and A 2. None of them fits an entry named A with number 1, and an
    // empty result would lose the whole level, so the list is left as it was.
    unmatched.addChild(&nodes[0]);
    unmatched.addChild(&nodes[3]);
    unmatched.addChild(&nodes[2]);
    reader.keepMatchedChildren(&unmatched, container.findObjectById(root));
    EXPECT_EQ(unmatched.getChildCount(), 3);

    // More than 1000 matches: every matching child stays, in order.
    std::vector<CC5ProductNode> crowd(1003, child("M", 1));
    // One child in the middle no longer matches, which leaves 1002 of the 1003.
    crowd[500].setObjectName("N");
    CC5ProductNode big;
    for (CC5ProductNode& node : crowd)
        big.addChild(&node);
    reader.keepMatchedChildren(&big, container.findObjectById(manyId));
    ASSERT_EQ(big.getChildCount(), 1002);
    // Index 499 lies before the removed child and is unchanged. From 500 on, the children have
    // moved up by one, so 500 holds the old 501 and 1001 holds the old 1002.
    EXPECT_EQ(big.getChild(499), &crowd[499]);
    EXPECT_EQ(big.getChild(500), &crowd[501]);
    EXPECT_EQ(big.getChild(1001), &crowd[1002]);
}

// Separates three kinds of absence: an object without the attribute, an id that is not in the
// section, and no container at all.
TEST_F(ProductReaderTest, PropertiesOfAReference)
{
    ProductFile file;
    const int32_t root = file.section.rootId();
    file.section.object(root).attributes.push_back(textAttribute("_PartNumber", "PN-7"));
    file.section.object(root).attributes.push_back(textAttribute("_Source", "Made"));
    // An object without attributes of its own, to show what the getters give when the object
    // exists but has nothing stored.
    const int32_t other = file.section.addObject("Other").id;
    file.write(path("props.CATProduct"));
    CC5ProductReader reader(path("props.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);

    const CC5ProductProperties byRoot(&reader.getProductContainer(), 0);
    EXPECT_STREQ(byRoot.getPartNumber(), "PN-7") << "an id below 1 reads the root";
    EXPECT_STREQ(byRoot.getSource(), "Made");
    EXPECT_EQ(byRoot.getRevision(), nullptr);
    const CC5ProductProperties byId(&reader.getProductContainer(), other);
    EXPECT_EQ(byId.getPartNumber(), nullptr);
    // The source is the exception among the texts checked here: an existing object without
    // "_Source" gives the word "UnKnown", while a missing part number or revision gives null.
    EXPECT_STREQ(byId.getSource(), "UnKnown");
    // Begins with one element so that a call which emptied or refilled the list would be noticed.
    std::vector<CC5BomLiteral> literals(1);
    EXPECT_EQ(byId.getBomLiterals(literals), 0);
    EXPECT_EQ(literals.size(), 1u) << "left untouched";
    const CC5ProductProperties none;
    EXPECT_EQ(none.getSource(), nullptr);
    EXPECT_EQ(none.getPartNumber(), nullptr);
    // No object has the id 9999, so even the source is null here and does not fall back to
    // "UnKnown".
    EXPECT_EQ(CC5ProductProperties(&reader.getProductContainer(), 9999).getSource(), nullptr);
}

}  // namespace
