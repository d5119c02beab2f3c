/*
 * Checks the value containers: a vector of plain slots, an ordered vector that counts its used
 * slots, a variant for class elements and a map with sorted keys. Misuse does not throw but prints
 * a message to stdout and goes on, so the tests capture stdout and compare it word for word. The
 * difference between count and capacity matters throughout: access is checked against the
 * capacity, removal against the count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/util/cut_string.h"
#include "reader/util/val_base_vector.h"
#include "reader/util/val_map.h"
#include "reader/util/val_ordered_vector.h"

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Copies only the counted values, so spare slots up to the capacity do not enter the comparison.
std::vector<int> contents(const CUtTValOrderedVector<int>& v)
{
    std::vector<int> out;
    for (size_t i = 0; i < v.count(); ++i)
        out.push_back(v(i));
    return out;
}

TEST(OrderedVector, GrowsLinearlyAndKeepsItsValues)
{
    CUtTValOrderedVector<int> v;
    EXPECT_EQ(v.count(), 0u);
    EXPECT_EQ(v.capacity(), 100u);
    // Capacity grows in steps of 100: the 101st value brings it to 200, and 250 values need 300.
    // clear() also gives the extra storage back.
    for (int i = 0; i < 101; ++i)
        v.append(i * 3);
    EXPECT_EQ(v.capacity(), 200u);
    EXPECT_EQ(v.count(), 101u);
    for (int i = 0; i < 101; ++i)
        ASSERT_EQ(v(i), i * 3);
    for (int i = 101; i < 250; ++i)
        v.append(i);
    EXPECT_EQ(v.capacity(), 300u);
    v.clear();
    EXPECT_EQ(v.count(), 0u);
    EXPECT_EQ(v.capacity(), 100u);
}

TEST(OrderedVector, InsertAtPastTheCountAppendsWithAMessage)
{
    CUtTValOrderedVector<int> v;
    v.append(1);
    v.append(2);
    v.append(3);
    CaptureStdout();
    // With three values, position 5 would leave a gap, so the value goes to index 3 instead.
    v.insertAt(5, 9);
    EXPECT_EQ(GetCapturedStdout(), "Out of range in CUtTValOrderedVector::insertAt(size_t,T)\n");
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2, 3, 9}));
    v.insertAt(0, 0);
    v.insertAt(2, 7);
    EXPECT_EQ(contents(v), (std::vector<int>{0, 1, 7, 2, 3, 9}));
}

TEST(OrderedVector, FindRemoveAndRemoveAll)
{
    CUtTValOrderedVector<int> v;
    EXPECT_EQ(v.find(1), -1);
    EXPECT_EQ(v.remove(1), 0);
    for (int x : {7, 1, 7, 2})
        v.append(x);
    EXPECT_EQ(v.find(7), 0);
    EXPECT_EQ(v.find(2), 3);
    // The return value is the number of elements removed. Those behind close up in their old
    // order, so 7, 1, 7, 2 becomes 1, 2.
    EXPECT_EQ(v.removeAll(7), 2);
    EXPECT_EQ(contents(v), (std::vector<int>{1, 2}));
    EXPECT_EQ(v.remove(5), 0);
    EXPECT_EQ(v.remove(1), 1);
    EXPECT_EQ(contents(v), (std::vector<int>{2}));
    EXPECT_EQ(v.last(), 2);
    EXPECT_EQ(v.removeAt(0), 2);
    EXPECT_EQ(v.count(), 0u);
}

TEST(OrderedVector, OutOfRangeUsePrintsAndTouchesNothing)
{
    CUtTValOrderedVector<int> v;
    v.append(4);
    // The const reference selects the overload that returns by value, which has a message of its
    // own.
    const CUtTValOrderedVector<int>& cv = v;
    struct Case {
        std::function<void()> use;
        const char* message;
    };
    // The vector holds one value in 100 slots. Index 100 is thus the first that access refuses,
    // while removeAt refuses 1 already.
    const Case cases[] = {
        {[&] { v[150] = 1; }, "Out of range in T& CUtTValVector::operator[](size_t)\n"},
        {[&] { v(100) = 1; }, "Out of range in T& CUtTValVector::operator()(size_t)\n"},
        {[&] { EXPECT_EQ(cv(100), 0); }, "Out of range in T CUtTValVector::operator()(size_t)\n"},
        {[&] { EXPECT_EQ(v.removeAt(1), 0); }, "Out of range in CUtTValOrderedVector::removeAt(size_t)\n"},
    };
    for (const Case& c : cases) {
        CaptureStdout();
        c.use();
        EXPECT_EQ(GetCapturedStdout(), c.message);
    }
    EXPECT_EQ(contents(v), (std::vector<int>{4}));
    // Inside the capacity but past the count is storage, not an error.
    CaptureStdout();
    v[99] = 5;
    EXPECT_EQ(GetCapturedStdout(), "");

    CUtTValOrderedVector<int> empty;
    CaptureStdout();
    // Index 0 would lie within the empty vector's 100 slots and print nothing, so the message
    // shows that last() does not fall back to it.
    EXPECT_EQ(empty.last(), 0);
    EXPECT_EQ(GetCapturedStdout(), "Out of range in T CUtTValVector::operator()(size_t)\n");
}

TEST(BaseVector, HoldsClassElementsAndCopiesThem)
{
    CUtTValBaseVector<CUtString> names;
    names.append("a");
    names.append("b");
    CUtTValBaseVector<CUtString> copy(names);
    // Changing the source after the copy shows that the copy has strings of its own.
    names[0].append("x");
    EXPECT_EQ(copy(0), "a");
    EXPECT_EQ(names(0), "ax");
    EXPECT_EQ(copy.count(), 2u);
    copy = names;
    EXPECT_EQ(copy(0), "ax");
    copy = copy;
    EXPECT_EQ(copy(1), "b");
    copy.exchange(0, 1);
    EXPECT_EQ(copy(0), "b");
    CaptureStdout();
    copy.removeAt(2);
    EXPECT_EQ(GetCapturedStdout(), "Out of range in CUtTValBaseVector::removeAt(size_t)\n");
    EXPECT_EQ(copy.removeAt(0), "b");
    EXPECT_EQ(copy(0), "ax");
}

TEST(ValueVector, ResizeKeepsTheLeadingSlots)
{
    CUtTValVector<int> v(3);
    v[0] = 1;
    v[1] = 2;
    v[2] = 3;
    // Shrinking drops the third value for good. Growing to 4 afterwards restores the space, not
    // the value, so the new slots are not checked.
    v.resize(2);
    EXPECT_EQ(v.capacity(), 2u);
    EXPECT_EQ(v(1), 2);
    v.resize(4);
    EXPECT_EQ(v(0), 1);
    EXPECT_EQ(v.capacity(), 4u);
    CUtTValOrderedVector<int> counted;
    for (int i = 0; i < 10; ++i)
        counted.append(i);
    // The count has to follow the capacity down from 10, or it would reach past the last slot.
    counted.resize(4);
    EXPECT_EQ(counted.count(), 4u);
}

TEST(ValueMap, KeepsKeysSortedAndReplacesValues)
{
    CUtTValMap<int, CUtString> map;
    map.insert(5, "five");
    map.insert(1, "one");
    map.insert(3, "three");
    ASSERT_EQ(map.count(), 3u);
    EXPECT_EQ(map.keys()(0), 1);
    EXPECT_EQ(map.keys()(1), 3);
    EXPECT_EQ(map.keys()(2), 5);
    EXPECT_EQ(map.values()(0), "one");
    EXPECT_EQ(map.values()(2), "five");
    map.insert(3, "drei");
    EXPECT_EQ(map.count(), 3u);
    CUtString out("untouched");
    EXPECT_EQ(map.find(3, out), 1);
    EXPECT_EQ(out, "drei");
    // A failed find leaves the output as it was, so "drei" from the find before is still there.
    EXPECT_EQ(map.find(4, out), 0);
    EXPECT_EQ(out, "drei");
    CaptureStdout();
    EXPECT_EQ(map.findIndex(-7), -1);
    EXPECT_EQ(map.findIndex(9), -1);
    EXPECT_EQ(map.findIndex(4), -1);
    EXPECT_EQ(GetCapturedStdout(), "");
    // Using [] with a missing key inserts it in its sorted place, here between 1 and 3.
    map[2] = "two";
    EXPECT_EQ(map.keys()(1), 2);
    EXPECT_EQ(map[2], "two");
    map.clear();
    EXPECT_EQ(map.count(), 0u);
}

TEST(ValueMap, LowerBoundAndNegativeKeys)
{
    CUtTValMap<int, int> map;
    int found = 1;
    EXPECT_EQ(map.lowerBound(3, found), 0u);
    EXPECT_EQ(found, 0);
    for (int k : {-10, 0, 10, 20})
        map.insert(k, k * 2);
    EXPECT_EQ(map.lowerBound(-20, found), 0u);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(map.lowerBound(10, found), 2u);
    EXPECT_EQ(found, 1);
    // For a missing key the result is the index where it would go: 15 belongs before 20 at index
    // 3, and 25 goes to 4, the count itself.
    EXPECT_EQ(map.lowerBound(15, found), 3u);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(map.lowerBound(25, found), 4u);
    EXPECT_EQ(map.findIndex(-10), 0);
    EXPECT_EQ(map.findIndex(20), 3);
}

TEST(ValueMap, AMultimapOfListsReplacesAWholeList)
{
    // object id -> list of indexes
    CUtTValMap<int, CUtTValOrderedVector<int>> multimap;
    // The first use of a key creates an empty list, and append changes the list inside the map,
    // not a copy.
    multimap[42].append(1);
    multimap[42].append(2);
    multimap[7].append(9);
    EXPECT_EQ(multimap[42].count(), 2u);
    CUtTValOrderedVector<int> replacement;
    replacement.append(5);
    multimap.insert(42, replacement);
    EXPECT_EQ(multimap[42].count(), 1u);
    EXPECT_EQ(multimap[42](0), 5);
    for (int k = 0; k < 300; ++k)
        multimap[1000 + k].append(k);
    // 300 new keys join 42 and 7. All sort behind them, and each list must stay with its key while
    // the map grows.
    EXPECT_EQ(multimap.count(), 302u);
    EXPECT_EQ(multimap[1150](0), 150);
    EXPECT_EQ(multimap[7](0), 9);
}

}  // namespace
