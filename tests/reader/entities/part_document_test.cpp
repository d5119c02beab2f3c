#include <gtest/gtest.h>

#include <string>

#include "reader/entities/c5_part_entity.h"

namespace {

TEST(PartDocument, FilesThatCannotBeOpenedGiveNoDocument) {
    const std::string folder = ::testing::TempDir();
    EXPECT_EQ(openPartDocument(nullptr, nullptr), nullptr);
    EXPECT_EQ(openPartDocument((folder + "missing.CATPart").c_str(), nullptr), nullptr);
    EXPECT_EQ(openPartDocument(folder.c_str(), nullptr), nullptr) << "a folder is no document";
    EXPECT_EQ(openPartDocument((folder + std::string(600, 'p') + ".CATPart").c_str(), nullptr), nullptr);
}

TEST(PartDocument, AnEmptyPartHasNothingToWalk) {
    CC5PartEntity part;
    EXPECT_EQ(part.getType(), kEntityPart);
    EXPECT_EQ(part.getId(), kNullId);
    EXPECT_EQ(part.getParent(), nullptr);
    EXPECT_EQ(part.getGroupCount(), 0);
    EXPECT_EQ(part.getGroup(0), nullptr);
    EXPECT_EQ(part.getBodyObject(0), nullptr);
    EXPECT_EQ(part.getAxisSystem(-1), nullptr);
    EXPECT_EQ(part.getAxisSystems(), nullptr);
    CC5EntityGroup** groups = part.getGroups();
    EXPECT_NE(groups, nullptr) << "the array of groups exists also when there are none";
    delete[] groups;
    EXPECT_FALSE(part.hasSecondPath());
}

}  // namespace
