/*
 * Builds scene objects in memory, with no file behind them, and checks how pushed transform nodes
 * multiply into the current matrix while their use counts run down, who deletes the children of a
 * copied part body, and what getters answer outside their range. The tests share only the helper
 * that makes the transforms.
 */
#include <gtest/gtest.h>

#include <memory>

#include "reader/cgr/cgr_document.h"

namespace {

CC5CgrTransformNode* node(float x, int count)
{
    auto* n = new CC5CgrTransformNode;
    for (int k = 0; k < 16; ++k)
        n->matrix[k] = kCgrIdentity[k];
    n->matrix[3] = x;
    n->matrix[0] = 2.0f;  // so that the order of the product shows
    n->useCount = count;
    return n;
}

TEST(CgrScene, SceneMatrixOfTheActiveNodes)
{
    CC5CgrDocument document;
    document.accumulateSceneMatrix();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(document.getCurrentTransform()[k], kCgrIdentity[k]);

    document.pushTransform(node(1.0f, 1));
    document.pushTransform(node(10.0f, 1));
    document.accumulateSceneMatrix();
    // N0 x N1: x' = 2 (2 x + 10) + 1.
    EXPECT_EQ(document.getCurrentTransform()[0], 4.0f);
    // The first node pushed is the outer one: 2 * 10 + 1 = 21, where the opposite order would give
    // 2 * 1 + 10 = 12.
    EXPECT_EQ(document.getCurrentTransform()[3], 21.0f);
    EXPECT_EQ(document.getTransformNode(0)->useCount, 0);
    EXPECT_EQ(document.getTransformNode(1)->useCount, 0);
    // Both counts ran out in the first pass, so no node is active and the matrix starts again from
    // identity, not from the last product.
    document.accumulateSceneMatrix();
    EXPECT_EQ(document.getCurrentTransform()[3], 0.0f);
}

TEST(CgrScene, AnUpperNodeUsedTwiceRaisesTheNextNodeUsedTwice)
{
    CC5CgrDocument document;
    document.pushTransform(node(1.0f, 2));
    document.pushTransform(node(0.0f, 1));
    document.pushTransform(node(2.0f, 2));
    document.accumulateSceneMatrix();
    // Node 2 keeps one use after this pass, so node 0, the next earlier node used twice, gains
    // one; node 1 with its single use is passed over.
    EXPECT_EQ(document.getTransformNode(2)->useCount, 1);
    EXPECT_EQ(document.getTransformNode(1)->useCount, 0);
    EXPECT_EQ(document.getTransformNode(0)->useCount, 2);  // raised to 3, then used once
}

TEST(CgrScene, InstanceCopiesShareTheirChildren)
{
    auto body = std::make_unique<CC5CgrPartBody>();
    body->addVertex(new float[3]{1, 2, 3});
    body->addFace(new CC5CgrFace);
    body->addEdge(new CC5CgrEdgeData);
    body->addPoint(new CC5CgrPoint);
    body->setViewRecord(new CC5CgrViewRecord);
    CC5CgrRecordHeader header;
    EXPECT_EQ(body->setHeader(&header), 1);
    EXPECT_EQ(body->setHeader(nullptr), -1);
    EXPECT_EQ(body->addFace(nullptr), -1);
    auto copy = std::make_unique<CC5CgrPartBody>(*body);
    // Must precede the copy's destruction: both bodies hold the same child pointers, and only the
    // mark leaves their deletion to the original.
    copy->setIsInstance(1);
    EXPECT_EQ(copy->getFace(0), body->getFace(0));
    EXPECT_EQ(copy->getViewRecord(), body->getViewRecord());
    copy.reset();  // deletes nothing of the body's
    EXPECT_EQ(body->getVertex(0)[2], 3.0f);
    EXPECT_EQ(body->getFace(1), nullptr);
    EXPECT_EQ(body->getVertex(-1), nullptr);
}

TEST(CgrScene, FaceGettersOutOfRange)
{
    CC5CgrFace face;
    face.triangleIndices = {4, 5, 6};
    face.stripLengths = {3};
    EXPECT_EQ(face.getTriangleIndex(2), 6);
    for (int i : {-1, 3})
        EXPECT_EQ(face.getTriangleIndex(i), -1);
    for (int i : {-1, 1})
        EXPECT_EQ(face.getStripLength(i), -1);
    EXPECT_EQ(face.setColor(nullptr), -1);
    EXPECT_EQ(face.getColor()[0], -1);
}

}  // namespace
