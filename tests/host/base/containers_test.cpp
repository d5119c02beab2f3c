/*
 * Checks lookup, insertion, removal and ordering of the tree map and the index rules of the
 * vector, including the exceptions thrown for bad positions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/base/ox_containers.h"
#include "host/base/ox_string.h"

namespace {

TEST(RBTreeImpl, GetValuePtrInsertsAndFindNodeDoesNot) {
  ox::RBTreeImpl<int32_t, int> map;
  EXPECT_EQ(map.findNode(3), nullptr);
  EXPECT_TRUE(map.isEmpty());
  int* value = map.getValuePtr(3);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, 0);
  *value = 42;
  EXPECT_EQ(*map.findNode(3), 42);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.remove(3));
  // The key went with the first call, so a second removal reports false.
  EXPECT_FALSE(map.remove(3));
}

TEST(RBTreeImpl, KeysAreOrdered) {
  ox::RBTreeImpl<oxString::IString, int> map;
  for (const char* key : {"b", "c", "a"}) *map.getValuePtr(oxString::IString(key)) = 1;
  std::string order;
  for (const auto& entry : map) order += entry.first.asMultibyte();
  EXPECT_EQ(order, "abc");
}

TEST(VectorImpl, EditsAndLookups) {
  ox::vector<int> v{1, 2, 3};
  v.append(4);
  v.insertAt(0, 0);
  // The list is 0, 1, 2, 3, 4 here, and dropping index 2 leaves 0, 1, 3, 4.
  v.removeAt(2);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(v.find(3), 2);
  EXPECT_EQ(v.find(9), -1);
  // An index equal to the size is accepted and adds at the end.
  v.insertAt(v.size(), 5);
  EXPECT_EQ(v[4], 5);
}

TEST(VectorImpl, AccessOutsideTheElementsThrows) {
  ox::vector<int> v{1};
  EXPECT_THROW(v[1], std::out_of_range);
  EXPECT_THROW(v.removeAt(1), std::out_of_range);
  size_t past_end = std::stoul("3");  // not a constant, so that the compiler keeps the checked path
  EXPECT_THROW(v.insertAt(past_end, 0), std::out_of_range);
}

}  // namespace
