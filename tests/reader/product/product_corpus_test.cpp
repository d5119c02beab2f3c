/*
 * Reads real product documents from a corpus folder and compares the resulting trees, files found,
 * placements, links and version entries with fixed figures. Most tests take a path from the
 * corpus, give it to a product reader, call readRootDocument and only then walk the nodes from
 * getRoot. The reader error is state shared by all readers, so it is set to 0 before a read whose
 * error is checked. The container streams are shared as well: they are opened by path, read
 * without a handle and closed again. The figures belong to this exact set of documents and change
 * with it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_set.h"
#include "reader/product/c5_doc_version.h"
#include "reader/product/c5_link_table.h"
#include "reader/product/c5_product.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/c5_product_reader.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "reader/util/byte_buffer.h"
#include "tests/support/container_file_writer.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

// Takes a path relative to the release 14 folder and does not check that the file exists.
std::string corpusPath(const std::string& relative)
{
    return (cv5test::corpusRoot() / "r14" / relative).string();
}

// Reads the preview straight from the container, without the product reader, as an independent
// figure to hold the reader's preview against. The streams have to be open before getPreviewData
// and closed afterwards, as the open container is not passed along.
int previewSize(const std::string& path)
{
    std::vector<uint8_t> bytes;
    openContainerStreams(path.c_str());
    const int size = getPreviewData(bytes);
    closeContainerStreams();
    return size;
}

// Names come in the order of the children, so a caller that does not care about order sorts them.
// A node without a name gives "-", because a std::string cannot be made from a null pointer.
std::vector<std::string> instanceNames(const CC5ProductNode* node)
{
    std::vector<std::string> names;
    for (int i = 0; i < node->getChildCount(); ++i) {
        const char* name = node->getChild(i)->getInstanceName();
        names.push_back(name ? name : "-");
    }
    return names;
}

// Uses the first nine entries as a 3x3 matrix and leaves out the last three, which hold the
// position. A rotation gives 1, a mirrored placement -1 and a uniform scale of 2 gives 8. Rows or
// columns first makes no difference to the value.
double determinant(const double m[12])
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// partsFound is a subset of parts, so the missing ones are the difference of the two.
struct TreeCounts {
    int parts = 0;
    int partsFound = 0;
    int internal = 0;
    int products = 0;
};

// Counts the nodes below the given one, not that node itself, and goes down into children of any
// kind. A document used by several instances counts once for each. The counts are added to, so the
// caller starts from a fresh TreeCounts.
void countTree(const CC5ProductNode* node, TreeCounts& counts)
{
    for (int i = 0; i < node->getChildCount(); ++i) {
        const CC5ProductNode* child = node->getChild(i);
        if (child->getKind() == kProductKindPart) {
            ++counts.parts;
            counts.partsFound += child->isFileFound();
        }
        counts.internal += child->getKind() == kProductKindInternal;
        counts.products += child->getKind() == kProductKindProduct;
        countTree(child, counts);
    }
}

// Clears the shared reader error on both sides of a test, so a failed read in one test is not seen
// by the next.
class ProductCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once, and googletest then does not run the test body.
        if (!cv5test::hasCorpusFolder("r14"))
            GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
        setReaderError(0);
    }
    void TearDown() override { setReaderError(0); }
};

// Every release 14 product, each read on its own.
TEST_F(ProductCorpus, EveryRelease14ProductReadsItsTree)
{
    const std::vector<fs::path> products = cv5test::corpusDocuments("r14", {".catproduct"});
    // The totals at the end hold for exactly these 28 documents, so a different set stops the test
    // here instead of failing on each sum.
    ASSERT_EQ(products.size(), 28u);
    int direct = 0, partsFound = 0, partsMissing = 0, productsFound = 0, productsMissing = 0, internal = 0;
    int links = 0;
    for (const fs::path& path : products) {
        SCOPED_TRACE(path.string());
        // Without this an error left by one document would be blamed on the next ones.
        setReaderError(0);
        CC5ProductReader reader(path.string());
        ASSERT_EQ(reader.readRootDocument(), 1);
        EXPECT_EQ(getReaderError(), 0);
        EXPECT_EQ(reader.getRelease(), 14);
        const CC5ProductNode* root = reader.getRoot();
        EXPECT_EQ(reader.getDocVersion(), nullptr) << "the read leaves the version entries unread";
        EXPECT_STREQ(root->getVersionText(), "Version 5 Release 14");
        const uint8_t* preview = nullptr;
        EXPECT_EQ(root->getPreview(preview), previewSize(path.string()));
        const CC5LinkTable* table = reader.getLinkTable();
        ASSERT_NE(table, nullptr);
        // The table counts the product's own record as a link, but no id belongs to it.
        EXPECT_EQ(table->getIdCount(), table->getLinkCount() - 1) << "one id per linked document";
        links += table->getIdCount();
        for (int i = 0; i < root->getChildCount(); ++i) {
            const CC5ProductNode* child = root->getChild(i);
            ++direct;
            double m[12];
            child->getTransformation(m);
            EXPECT_NEAR(determinant(m), 1.0, 1e-9) << "a rotation";
            switch (child->getKind()) {
            case kProductKindPart:
                // The condition picks which of the two counters is incremented.
                ++(child->isFileFound() ? partsFound : partsMissing);
                break;
            case kProductKindProduct:
                ++(child->isFileFound() ? productsFound : productsMissing);
                break;
            case kProductKindInternal:
                ++internal;
                EXPECT_GT(child->getChildCount(), 0) << child->getFileName();
                break;
            default:
                // Records the failure and goes on, so the remaining components are still checked
                // and counted.
                ADD_FAILURE() << "kind " << child->getKind() << " " << child->getFileName();
            }
            if (!child->isFileFound()) {
                EXPECT_TRUE(fs::path(child->getFileName()).is_absolute()) << "the resolved path stays";
            }
        }
        std::cout << path.lexically_relative(cv5test::corpusRoot()).string() << ": " << root->getChildCount()
                  << " components, " << table->getIdCount() << " links\n";
    }
    std::cout << direct << " direct components: parts " << partsFound << " found, " << partsMissing
              << " missing; products " << productsFound << " found, " << productsMissing << " missing; "
              << internal << " internal\n";
    // A sum of ids, so a file linked from several products, or twice from one, counts each time.
    EXPECT_EQ(links, 708);
    // The five counters below add up to this: 95 + 77 + 12 + 2 + 46 = 232, so no direct component
    // has an unexpected kind.
    EXPECT_EQ(direct, 232);
    EXPECT_EQ(partsFound, 95);
    EXPECT_EQ(partsMissing, 77);
    EXPECT_EQ(productsFound, 12);
    EXPECT_EQ(productsMissing, 2);
    EXPECT_EQ(internal, 46);
}

// Each block takes one document for a particular trait, such as shared files, a nested product or
// missing parts. The blocks are scopes of their own, so a reader is gone before the next one is
// made.
TEST_F(ProductCorpus, NamedAssemblies)
{
    {
        CC5ProductReader reader(corpusPath("cad/cart.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        const CC5LinkTable* table = reader.getLinkTable();
        ASSERT_NE(table, nullptr);
        // The ids have a gap at 4, so they have to be taken from the table and not counted up.
        const std::vector<int32_t> ids = {1, 2, 3, 5};
        const std::vector<std::string> files = {"Literals.feat", "ProductModel.feat", "ProductModel.feat",
                                                "endstop_bumper.CATPart"};
        ASSERT_EQ(table->getIdCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(table->getId(i), ids[i]);
            // Compares the file name only, as the folder depends on where the corpus lies.
            EXPECT_EQ(fs::path(table->getLinkDocumentName(ids[i])).filename().string(), files[i]);
        }
        const uint8_t* preview = nullptr;
        EXPECT_EQ(reader.getRoot()->getPreview(preview), 2352);
        // Four links but one component: the three .feat documents are linked without being placed
        // in the tree.
        ASSERT_EQ(reader.getRoot()->getChildCount(), 1);
        const CC5ProductNode* part = reader.getRoot()->getChild(0);
        EXPECT_STREQ(part->getInstanceName(), "Part5.1");
        EXPECT_EQ(part->getKind(), kProductKindPart);
        EXPECT_EQ(std::string(part->getFileName()), corpusPath("cad/endstop_bumper.CATPart"));
        double m[12];
        part->getTransformation(m);
        // Entries 9 to 11 are the position. The two nonzero values are written with four decimals,
        // hence their wider tolerance.
        EXPECT_NEAR(m[9], 0, 1e-9);
        EXPECT_NEAR(m[10], -11.4652, 1e-4);
        EXPECT_NEAR(m[11], -2.6633, 1e-4);
    }
    {
        CC5ProductReader reader(corpusPath("cad/elektronik.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        // A product without components is read successfully; an empty tree is no error.
        EXPECT_EQ(reader.getRoot()->getChildCount(), 0);
    }
    {
        CC5ProductReader reader(corpusPath("cad/motor/wormgear_motor.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        std::vector<std::string> names = instanceNames(reader.getRoot());
        // Sorted as text, which puts NAUO10 between NAUO1 and NAUO2. NAUO4 does not occur.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"NAUO1", "NAUO10", "NAUO2", "NAUO3", "NAUO5", "NAUO6", "NAUO7",
                                                   "NAUO8", "NAUO9"}));
        std::set<std::string> files;
        for (int i = 0; i < reader.getRoot()->getChildCount(); ++i)
            files.insert(reader.getRoot()->getChild(i)->getFileName());
        // Nine instances share six files, so a file name does not identify a component.
        EXPECT_EQ(files.size(), 6u);
    }
    {
        CC5ProductReader reader(corpusPath("cad/motor_end.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        const CC5ProductNode* root = reader.getRoot();
        ASSERT_EQ(root->getChildCount(), 10);
        const CC5ProductNode* motor = root->getChild(9);
        EXPECT_STREQ(motor->getInstanceName(), "Product3.1");
        EXPECT_EQ(motor->getKind(), kProductKindProduct);
        EXPECT_EQ(std::string(motor->getFileName()), corpusPath("cad/motor/wormgear_motor.CATProduct"))
            << "re-based from the stored folder";
        // These children come from the nested product's own file, the one read as a root above,
        // where it has the same nine.
        ASSERT_EQ(motor->getChildCount(), 9);
        for (int i = 0; i < 9; ++i) {
            double m[12];
            motor->getChild(i)->getTransformation(m);
            // The sum of absolute values is zero only if all three coordinates are, so this fails
            // for a component left at the origin.
            EXPECT_GT(std::fabs(m[9]) + std::fabs(m[10]) + std::fabs(m[11]), 0) << "placed";
            EXPECT_EQ(motor->getChild(i)->isFileFound(), 1);
        }
    }
    {
        CC5ProductReader reader(corpusPath("cad/2.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        EXPECT_EQ(reader.getRoot()->getChildCount(), 5);
        // Covers all levels below the root: 55 parts, 12 internal components and 6 products make
        // 73 nodes, against 5 direct children. One part has no file.
        TreeCounts counts;
        countTree(reader.getRoot(), counts);
        EXPECT_EQ(counts.parts, 55);
        EXPECT_EQ(counts.partsFound, 54);
        EXPECT_EQ(counts.internal, 12);
        EXPECT_EQ(counts.products, 6);
    }
    {
        CC5ProductReader reader(corpusPath("cad/pcb/main/main_pcb.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        const CC5ProductNode* root = reader.getRoot();
        ASSERT_EQ(root->getChildCount(), 9);
        // The first eight children are internal components with a single part each; the ninth, at
        // index 8, is checked separately by its file name.
        for (int i = 0; i < 8; ++i) {
            const CC5ProductNode* board = root->getChild(i);
            EXPECT_EQ(board->getKind(), kProductKindInternal);
            ASSERT_NE(board->getInstanceName(), nullptr) << i;
            ASSERT_EQ(board->getChildCount(), 1) << i;
            EXPECT_EQ(board->getChild(0)->getKind(), kProductKindPart);
        }
        EXPECT_EQ(fs::path(root->getChild(8)->getFileName()).filename().string(), "Part61.CATPart");
    }
    {
        CC5ProductReader reader(corpusPath("_history/7a6cc39ec1/cad/main-frame.CATProduct"));
        ASSERT_EQ(reader.readRootDocument(), 1);
        const CC5ProductNode* root = reader.getRoot();
        ASSERT_EQ(root->getChildCount(), 12);
        std::vector<std::string> missing;
        for (int i = 0; i < 12; ++i) {
            const CC5ProductNode* child = root->getChild(i);
            // Eleven of the twelve components lack their file and still keep their instance names;
            // the one found is Part1.1.
            if (!child->isFileFound())
                missing.push_back(child->getInstanceName());
            else
                EXPECT_STREQ(child->getInstanceName(), "Part1.1");
        }
        // Capitals sort before small letters, so the pulleys come after the parts.
        std::sort(missing.begin(), missing.end());
        EXPECT_EQ(missing, (std::vector<std::string>{"Part3.1", "Part3.2", "Part3.3", "Part3.4", "Part4.1", "Part4.2",
                                                     "Part4.3", "Part4.4", "Part5.1", "pulley.1", "pulley.2"}));
    }
}

// Components stored as bare names are found beside the product, wherever the
// reading program runs.
TEST_F(ProductCorpus, BareNamesAreFoundBesideTheProduct)
{
    const std::string product =
        corpusPath("_history/7a6cc39ec1/cad/elektisch/360 Degree Rotary Encoder Brick Sensor Module.CATProduct");
    // The working folder belongs to the whole process, so it is remembered here and put back for
    // the tests that follow.
    const fs::path before = fs::current_path();
    cv5test::TemporaryFolder elsewhere;
    // An unrelated folder: a bare name looked up against the working folder would not find its
    // part here.
    fs::current_path(elsewhere.path());
    {
        CC5ProductReader reader(product);
        EXPECT_EQ(reader.readRootDocument(), 1);
        ASSERT_EQ(reader.getRoot()->getChildCount(), 17);
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(reader.getRoot()->getChild(i)->isFileFound(), 1) << reader.getRoot()->getChild(i)->getFileName();
    }
    fs::current_path(before);
}

// A copy of motor_end saved as motor/wormgear_motor lists itself: it is read
// once, and the entry that names it again has no children.
TEST_F(ProductCorpus, ProductThatListsItself)
{
    cv5test::TemporaryFolder folder;
    // The copy needs this name and the motor folder to match the entry that motor_end stores.
    // fs::copy_file makes no folders, so file() has to provide it.
    const std::string copy = folder.file("motor/wormgear_motor.CATProduct");
    fs::copy_file(corpusPath("cad/motor_end.CATProduct"), copy);
    CC5ProductReader reader(copy);
    ASSERT_EQ(reader.readRootDocument(), 1);
    ASSERT_EQ(reader.getRoot()->getChildCount(), 10);
    // The last entry is stored as motor/wormgear_motor below the original's folder. A link is
    // looked for beside the opened document before the re-based place, and there it meets the copy
    // itself.
    const CC5ProductNode* self = reader.getRoot()->getChild(9);
    EXPECT_EQ(std::string(self->getFileName()), copy);
    // Its instance lists nine entries, which only placeholders fill.
    ASSERT_EQ(self->getChildCount(), 9);
    for (int i = 0; i < 9; ++i) {
        // The placeholder text stands where a file name would, so a caller must not take
        // getFileName for a path without checking.
        EXPECT_STREQ(self->getChild(i)->getFileName(), "Unretrieved Document");
        EXPECT_EQ(self->getChild(i)->getChildCount(), 0);
    }
    // The product is recognised as already being read, so no further reader is made for it.
    EXPECT_EQ(reader.getSubReaderCount(), 0);
}

// The version entries of every "_CATPropertySets" stream of a document: the
// defaults, or what the set names when it is the summary set.
std::vector<std::pair<std::string, std::string>> versionEntries(const fs::path& path)
{
    // One pair for each property set stream, in stream order, so a document can give several. The
    // version object is built directly from the stream's bytes, since reading the tree leaves the
    // version entries unread.
    std::vector<std::pair<std::string, std::string>> entries;
    openContainerStreams(path.string().c_str());
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        std::vector<uint8_t> bytes;
        readNamedStream(i, name, bytes);
        // Other streams are passed over by their exact name; the loop goes on because the name can
        // occur more than once.
        if (name != "_CATPropertySets")
            continue;
        CUtByteBuffer buffer(bytes);
        const CC5DocVersion version(buffer);
        entries.emplace_back(version.getMinimalVersion(), version.getBuildLevel());
    }
    closeContainerStreams();
    return entries;
}

// Gives one line per distinct pair with its count. The map keeps the pairs sorted, so the text
// does not depend on the order of the documents.
std::string describe(const std::map<std::pair<std::string, std::string>, int>& seen)
{
    std::string text;
    for (const auto& [entry, count] : seen)
        text += "  " + std::to_string(count) + " x (" + entry.first + ", " + entry.second + ")\n";
    return text;
}

// Each release 14 part and product names itself readable from release 14 on
// and written by the release 14 build of 28 July 2004, in one set; its other
// sets name no versions. The documents of later releases hold the entries in
// a later layout too, which these entries do not read; where they do read,
// they name a later release.
TEST_F(ProductCorpus, VersionEntriesOfTheDocuments)
{
    const std::vector<fs::path> documents = cv5test::corpusDocuments("r14", {".catproduct", ".catpart"});
    ASSERT_FALSE(documents.empty());
    // What a property set gives when it names no version. Pairs equal to this are tallied but not
    // checked further.
    const std::pair<std::string, std::string> defaults("CATIAV5", "");
    std::map<std::pair<std::string, std::string>, int> seen;
    for (const fs::path& path : documents) {
        SCOPED_TRACE(path.string());
        int named = 0;
        for (const auto& entry : versionEntries(path)) {
            // Counted before the defaults are skipped, so the printed tally covers them too.
            ++seen[entry];
            if (entry == defaults)
                continue;
            ++named;
            EXPECT_EQ(entry.first, "CATIAV5R14");
            EXPECT_EQ(entry.second, "07-28-2004.11.54");
        }
        // Exactly one set per document names its versions: neither a document without any nor one
        // with two passes.
        EXPECT_EQ(named, 1);
    }
    std::cout << "release 14 documents, version entries per property set:\n" << describe(seen);

    // This list may be empty, unlike the one above; the loop then does nothing and the tally stays
    // blank.
    const std::vector<fs::path> newer = cv5test::corpusDocuments("newer", {".catproduct", ".catpart"});
    std::map<std::pair<std::string, std::string>, int> seenNewer;
    for (const fs::path& path : newer) {
        SCOPED_TRACE(path.string());
        for (const auto& entry : versionEntries(path)) {
            ++seenNewer[entry];
            if (entry == defaults)
                continue;
            const std::string& minimal = entry.first;
            // rfind from position 0 matches at the start only. It has to hold before the next line
            // cuts off these eight characters: "CATIAV5R18" leaves "18", which reads as 18, while
            // other text could make stoi throw.
            ASSERT_EQ(minimal.rfind("CATIAV5R", 0), 0u) << minimal;
            EXPECT_GE(std::stoi(minimal.substr(8)), 18) << minimal;
            EXPECT_FALSE(entry.second.empty());
        }
    }
    std::cout << "later documents, version entries per property set:\n" << describe(seenNewer);
}

// Only input_end holds a drawing section (with a tolerancing section beside
// it), so only its root gives an annotation set.
TEST_F(ProductCorpus, OnlyInputEndGivesAnAnnotationSet)
{
    const std::vector<fs::path> products = cv5test::corpusDocuments("r14", {".catproduct"});
    ASSERT_EQ(products.size(), 28u);
    for (const fs::path& path : products) {
        SCOPED_TRACE(path.string());
        setReaderError(0);
        // Goes through the product object and not the reader used above; isOpen tells whether the
        // document could be read.
        CC5Product root(path.string().c_str());
        ASSERT_EQ(root.isOpen(), 1);
        // The caller owns the set. A null pointer is the normal answer for a product without a
        // drawing section, not a failure.
        std::unique_ptr<CC5AnnotationSet> set = root.getAnnotationSet();
        if (path.filename() != "input_end.CATProduct") {
            EXPECT_EQ(set, nullptr);
            continue;
        }
        ASSERT_NE(set, nullptr);
        // Starts empty, and an empty optional does not equal "ISO", so the comparison also shows
        // that the call filled it in.
        std::optional<std::string> standard;
        EXPECT_EQ(set->getDrawingStandard(standard), 1);
        EXPECT_EQ(standard, "ISO");
    }
}

// A refused document fails in readRootDocument, not in the constructor: the call returns 0, the
// release stays -1 and the shared error names the product container.
TEST_F(ProductCorpus, NewerProductsAreRefused)
{
    const std::vector<fs::path> products = cv5test::corpusDocuments("newer", {".catproduct"});
    // The fixture looks for the release 14 folder only, so this test has to check for the newer
    // documents itself.
    if (products.empty())
        GTEST_SKIP() << "no newer documents";
    EXPECT_EQ(products.size(), 14u);
    for (const fs::path& path : products) {
        SCOPED_TRACE(path.string());
        // Cleared for each document, so the error checked below comes from this read and not from
        // the refusal before it.
        setReaderError(0);
        CC5ProductReader reader(path.string());
        EXPECT_EQ(reader.readRootDocument(), 0);
        EXPECT_EQ(reader.getRelease(), -1);
        EXPECT_EQ(getReaderError(), kReaderErrorProductContainer);
    }
}

}  // namespace
