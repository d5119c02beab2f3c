/*
 * Checks the product handle from the outside, first with nothing behind it, then with one assembly
 * opened while another is open. Documents are written to a temporary folder and read back through
 * the real reader. The open flag, the current reader and the registry of loaded products are
 * reached through static calls and do not belong to one handle, which is why the second test
 * compares them before, during and after the scope of the nested handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reader/annotations/c5_annotation_set.h"
#include "reader/product/c5_product.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/c5_product_properties.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/product/product_fixture.h"

using namespace cv5test;

namespace {

// A handle whose file does not exist holds nothing and answers so.
TEST(ProductHandle, AnEmptyHandleAnswersAsAProductOfNothing)
{
    TemporaryFolder folder;
    // An initializer list gives out const elements, from which a unique_ptr could not be moved, so
    // raw pointers go in and owned takes over the deletion at the start of the pass.
    for (const CC5Product* product : {new CC5Product(), new CC5Product(folder.file("none.CATProduct").c_str())}) {
        std::unique_ptr<const CC5Product> owned(product);
        EXPECT_EQ(product->isOpen(), 0);
        EXPECT_EQ(product->getChildCount(), 0);
        EXPECT_EQ(product->getChild(0), nullptr);
        EXPECT_EQ(product->getFileName(), nullptr);
        EXPECT_EQ(product->getPartNumber(), nullptr);
        EXPECT_EQ(product->getKind(), kProductKindNone);
        EXPECT_EQ(product->getProperties(), nullptr);
        EXPECT_EQ(product->getAnnotationSet(), nullptr);
        double m[12];
        product->getTransformation(m);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(m[i], (i == 0 || i == 4 || i == 8) ? 1.0 : 0.0);
        EXPECT_EQ(CC5Product::isProductOpen(), 0);
    }
}

// A product opened while another is open (as a sub-product converts inside
// its parent) gives back the registry, current reader and open flag.
TEST(ProductHandle, AProductOpenedInsideAnotherGivesItsStateBack)
{
    TemporaryFolder folder;
    writeEmptyFile(folder.file("a.CATPart"));
    ProductFile inner;
    inner.section.addFileInstance(inner.section.rootId(), "A", 1, inner.link("a.CATPart"));
    inner.write(folder.file("inner.CATProduct"));
    ProductFile outer;
    // Link ids count up from 500 within a document, so the inner product gets 500 and the part
    // 501.
    const int32_t link = outer.link("inner.CATProduct");
    outer.section.addFileInstance(outer.section.rootId(), "I", 1, link);
    outer.section.addFileInstance(outer.section.rootId(), "A", 2, outer.link("a.CATPart"),
                                  {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3});
    outer.section.object(outer.section.rootId()).attributes.push_back(textAttribute("_PartNumber", "Outer"));
    outer.write(folder.file("outer.CATProduct"));

    {
        CC5Product root(folder.file("outer.CATProduct").c_str());
        ASSERT_EQ(root.isOpen(), 1);
        EXPECT_EQ(CC5Product::isProductOpen(), 1);
        CC5ProductReader* current = CC5ProductReader::getCurrentReader();
        int index = -1;
        ASSERT_TRUE(CC5ProductReader::findLoadedProduct(folder.file("outer.CATProduct"), index));
        ASSERT_EQ(root.getChildCount(), 2);
        EXPECT_EQ(root.getChild(2), nullptr);
        std::unique_ptr<CC5Product> sub(root.getChild(0));
        EXPECT_EQ(sub->getKind(), kProductKindProduct);
        {
            // While nested lives, the outer file cannot be found in the registry. The closing
            // brace has to run the destructor of nested before the state is compared with the
            // saved reader again.
            CC5Product nested(sub->getFileName());
            ASSERT_EQ(nested.isOpen(), 1);
            EXPECT_EQ(nested.getChildCount(), 1);
            EXPECT_FALSE(CC5ProductReader::findLoadedProduct(folder.file("outer.CATProduct"), index));
        }
        EXPECT_EQ(CC5Product::isProductOpen(), 1);
        EXPECT_EQ(CC5ProductReader::getCurrentReader(), current);
        EXPECT_TRUE(CC5ProductReader::findLoadedProduct(folder.file("outer.CATProduct"), index));

        std::unique_ptr<CC5Product> part(root.getChild(1));
        EXPECT_EQ(part->getKind(), kProductKindPart);
        EXPECT_STREQ(part->getInstanceName(), "A.2");
        double m[12];
        part->getTransformation(m);
        EXPECT_EQ(m[1], 1);
        EXPECT_EQ(m[11], 3);
        // Deleting the handle must leave the component in the tree, so root still counts two
        // children afterwards.
        part.reset();
        EXPECT_EQ(root.getChildCount(), 2) << "a component handle owns nothing";
        std::unique_ptr<CC5ProductProperties> properties(root.getProperties());
        ASSERT_TRUE(properties);
        EXPECT_STREQ(properties->getPartNumber(), "Outer");
    }
    // Locals are destroyed in reverse order, so properties and sub are gone before root closes the
    // document.
    EXPECT_EQ(CC5Product::isProductOpen(), 0);
    EXPECT_EQ(CC5ProductReader::getCurrentReader(), nullptr);
}

}  // namespace
