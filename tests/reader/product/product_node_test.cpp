/*
 * Tests a single tree node without files or a reader: its defaults, copying, child list and
 * version text. The set values that the copy test reads back differ from the defaults, so a field
 * that was not copied would show up. Children are passed as plain pointers to local nodes, so
 * these tests also depend on a parent not deleting them.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader/product/c5_product_node.h"

namespace {

TEST(ProductNode, NewNodeDefaults)
{
    const CC5ProductNode node("a.CATPart");
    double m[12];
    node.getTransformation(m);
    const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m[i], identity[i]) << i;
    int rgb[3];
    node.getColor(rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
    EXPECT_EQ(node.getLayer(), -1);
    EXPECT_STREQ(node.getFileName(), "a.CATPart");
    EXPECT_EQ(node.getInstanceName(), nullptr);
    EXPECT_EQ(node.getPartNumber(), nullptr);
    EXPECT_EQ(node.isFileFound(), 1);
    EXPECT_EQ(node.isActive(), 1);
    EXPECT_EQ(node.getShowFlag(), 1);
    EXPECT_EQ(node.getSecondShowFlag(), 1);
    EXPECT_EQ(node.getObjectId(), -1);
    EXPECT_EQ(node.getReferenceId(), -1);
    EXPECT_EQ(node.getInstanceNumber(), -1);
    EXPECT_EQ(node.getKind(), kProductKindNone);
    // The pointer starts out non-null so that the test can tell an output that was cleared from
    // one that was left alone.
    const uint8_t* preview = reinterpret_cast<const uint8_t*>(1);
    EXPECT_EQ(node.getPreview(preview), 0);
    EXPECT_EQ(preview, nullptr);
}

TEST(ProductNode, CopyTakesAllButChildrenObjectIdAndDuplicateFlag)
{
    CC5ProductNode child;
    const double placement[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};
    CC5ProductNode source("s.CATProduct", placement);
    source.setInstanceName("S.1");
    source.setPartNumber("PN");
    source.setKind(kProductKindProduct);
    source.setAssembly(true);
    const int red[3] = {255, 0, 0};
    source.setColor(red);
    source.setLayer(7);
    source.setShowFlags(0, 1);
    source.setObjectId(42);
    source.setDuplicate(true);
    source.addChild(&child);
    source.setVersionText("Version 5 Release 14");

    const CC5ProductNode copy(source);
    EXPECT_EQ(copy.getChildCount(), 0);
    EXPECT_EQ(copy.getObjectId(), -1);
    EXPECT_FALSE(copy.isDuplicate());
    EXPECT_STREQ(copy.getFileName(), "s.CATProduct");
    EXPECT_NE(copy.getFileName(), source.getFileName()) << "a fresh copy of the text";
    EXPECT_STREQ(copy.getInstanceName(), "S.1");
    EXPECT_STREQ(copy.getPartNumber(), "PN");
    EXPECT_EQ(copy.getDescription(), nullptr);
    EXPECT_EQ(copy.getKind(), kProductKindProduct);
    EXPECT_EQ(copy.getLayer(), 7);
    EXPECT_EQ(copy.getShowFlag(), 0);
    EXPECT_STREQ(copy.getVersionText(), "Version 5 Release 14");
    double m[12];
    copy.getTransformation(m);
    // The source placement has 1 at index 1 and 7 at index 11, where an identity placement has 0
    // in both.
    EXPECT_EQ(m[1], 1);
    EXPECT_EQ(m[11], 7);
    int rgb[3];
    copy.getColor(rgb);
    // Green is 0 in the red source and 255 by default, so this one channel shows that the colour
    // came along.
    EXPECT_EQ(rgb[1], 0);
}

TEST(ProductNode, ChildrenOutsideTheCount)
{
    CC5ProductNode a, b, c;
    CC5ProductNode parent;
    parent.addChild(&a);
    parent.addChild(&b);
    parent.addChild(&c);
    EXPECT_EQ(parent.getChild(3), nullptr);
    EXPECT_EQ(parent.getChild(-1), nullptr);
    parent.removeChild(3);
    parent.removeChild(100);
    EXPECT_EQ(parent.getChildCount(), 3);
    parent.swapChildren(0, 2);
    // Index 5 is past the end, so this swap does nothing. The first swap turned a, b, c into c, b,
    // a, and removing index 0 then leaves b, a.
    parent.swapChildren(0, 5);
    EXPECT_EQ(parent.getChild(0), &c);
    parent.removeChild(0);
    EXPECT_EQ(parent.getChildCount(), 2);
    EXPECT_EQ(parent.getChild(0), &b);
    EXPECT_EQ(parent.getChild(1), &a);
}

TEST(ProductNode, VersionTextOfAssemblyNodesOnly)
{
    CC5ProductNode node;
    // The text is stored while the assembly flag is off and the getter merely hides it; once the
    // flag is set, the first 255 of the 300 characters appear.
    node.setVersionText(std::string(300, 'v').c_str());
    EXPECT_STREQ(node.getVersionText(), "Unknown Version") << "not an assembly node";
    node.setAssembly(true);
    EXPECT_EQ(std::string(node.getVersionText()), std::string(255, 'v'));
    node.setInstanceName(nullptr);
    EXPECT_EQ(node.getInstanceName(), nullptr) << "a null text sets nothing";
}

}  // namespace
