/*
 * Checks who frees what a CUtTPtrVector refers to. clear() deletes objects, passes over null slots
 * and releases character blocks, while destroying the vector without clear() frees nothing. The
 * Counted helper makes this visible by keeping a tally of its live instances in a variable of the
 * test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "reader/util/ptr_vector.h"

namespace {

struct Counted : CC5Object {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

TEST(PtrVector, ClearDeletesObjectsAndSkipsNullSlots)
{
    int alive = 0;
    CUtTPtrVector<CC5Object*> list;
    EXPECT_EQ(list.count(), 0u);
    list.append(new Counted(alive));
    list.append(nullptr);
    list.append(new Counted(alive));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list[1], nullptr);
    list.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(list.count(), 0u);
}

TEST(PtrVector, DestroyingWithoutClearLeavesTheElementsToTheirOwner)
{
    int alive = 0;
    // Had the vector's destructor deleted its element, alive would be 0 after the inner scope and
    // the explicit delete would free the object twice.
    Counted* shared = new Counted(alive);
    {
        CUtTPtrVector<Counted*> refersOnly;
        refersOnly.append(shared);
    }
    EXPECT_EQ(alive, 1);
    delete shared;
}

TEST(PtrVector, PlainBlocksAndValues)
{
    CUtTPtrVector<char*> texts;
    char* text = new char[6];
    std::strcpy(text, "Pad.1");
    texts.append(text);
    texts.clear();  // released as an array (the leak check sees it)
    EXPECT_EQ(texts.count(), 0u);

    CUtTPtrVector<double> values;
    values.append(1.5);
    values.append(-2);
    EXPECT_EQ(values[1], -2.0);
    EXPECT_EQ(values[2], 0.0);  // outside: a default value, nothing read outside
    double sum = 0;
    for (double v : values)
        sum += v;
    EXPECT_EQ(sum, -0.5);
    values.clear();
    EXPECT_EQ(values.count(), 0u);
}

}  // namespace
