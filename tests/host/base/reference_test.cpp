/*
 * Checks counted handles: when the object is freed, and how copies, moves, casts and containers
 * change the count. Tracked keeps a static number of live instances, which the fixture clears
 * before a test and expects to be zero after it.
 */
#include <gtest/gtest.h>

#include "host/base/ox_containers.h"
#include "host/base/ox_reference.h"

namespace {

// Counts live instances, so that a test sees exactly when objects are freed.
struct Tracked : ox::ReferenceCount {
  static int alive;
  Tracked() { ++alive; }
  // Without this constructor a copied object would not be counted on creation but would still be
  // subtracted on destruction, driving the number below zero.
  Tracked(const Tracked& other) : ox::ReferenceCount(other) { ++alive; }
  ~Tracked() override { --alive; }
};
int Tracked::alive = 0;

struct Derived : Tracked {};

class ReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { Tracked::alive = 0; }
  // The handles local to a test body are gone by now, so anything still alive has lost its owner
  // without being freed.
  void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "an object outlived its last reference"; }
};

TEST_F(ReferenceTest, LastHandleFreesTheObject) {
  ox::Reference<Tracked> a = new Tracked;
  EXPECT_EQ(a->getRefCount(), 1);
  {
    ox::Reference<Tracked> b = a;
    ox::Reference<Tracked> c(b);
    EXPECT_EQ(a->getRefCount(), 3);
  }
  EXPECT_EQ(a->getRefCount(), 1);
  // A move hands the object over without raising the count and leaves the source null.
  ox::Reference<Tracked> moved = std::move(a);
  EXPECT_TRUE(a.isNull());
  EXPECT_EQ(moved->getRefCount(), 1);
  moved = nullptr;
  EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ReferenceTest, AssignmentReleasesTheOldObjectAndSurvivesSelfAssignment) {
  ox::Reference<Tracked> a = new Tracked;
  ox::Reference<Tracked> b = new Tracked;
  a = b;
  EXPECT_EQ(Tracked::alive, 1);
  a = a;
  EXPECT_EQ(a->getRefCount(), 2);
}

TEST_F(ReferenceTest, HandleRemadeFromPlainPointerSharesTheCount) {
  ox::Reference<Tracked> a = new Tracked;
  Tracked* plain = a.get();
  // The count lives in the object, so a handle made from a plain pointer joins the existing
  // owners. With a count per handle group, the object would be deleted twice.
  ox::Reference<Tracked> b = plain;
  EXPECT_EQ(a->getRefCount(), 2);
  a.reset();
  EXPECT_EQ(Tracked::alive, 1);
}

TEST_F(ReferenceTest, CopiedObjectStartsWithoutOwners) {
  ox::Reference<Tracked> a = new Tracked;
  // The count belongs to the instance and must not be copied with the contents, or the copy would
  // never drop to zero.
  ox::Reference<Tracked> copy = new Tracked(*a);
  EXPECT_EQ(copy->getRefCount(), 1);
  EXPECT_EQ(a->getRefCount(), 1);
}

TEST_F(ReferenceTest, UpcastAndCheckedDowncast) {
  ox::Reference<Derived> derived = new Derived;
  ox::Reference<Tracked> base = derived;
  EXPECT_EQ(base->getRefCount(), 2);
  EXPECT_EQ(base.dynamicCast<Derived>().get(), derived.get());
  ox::Reference<Tracked> plain = new Tracked;
  EXPECT_TRUE(plain.dynamicCast<Derived>().isNull());
}

TEST_F(ReferenceTest, ContainersHoldReferences) {
  ox::RBTreeImpl<int32_t, ox::Reference<Tracked>> map;
  ox::vector<ox::Reference<Tracked>> list;
  *map.getValuePtr(7) = new Tracked;
  // The lookup for writing above creates the entry for key 7. Appending copies the handle, so map
  // and list own the object together and it outlives the cleared map.
  list.append(*map.findNode(7));
  EXPECT_EQ((*map.findNode(7))->getRefCount(), 2);
  map.clear();
  EXPECT_EQ(Tracked::alive, 1);
  list.clear();
}

}  // namespace
