/*
 * Checks the vector, tolerance, angle and matrix helpers on values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "host/base/ox_linear.h"

namespace {

using namespace oxLinear;

TEST(Linear, CrossDistanceAndNormalize) {
  Vector z = cross(Vector(1, 0, 0), Vector(0, 1, 0));
  EXPECT_DOUBLE_EQ(z.z, 1.0);
  EXPECT_DOUBLE_EQ(distance(Point(1, 2, 3), Point(4, 6, 3)), 5.0);
  Vector v(3, 0, 4);
  // normalize() returns the length from before the scaling, here 5 for (3, 0, 4). A zero vector
  // returns 0 and stays zero instead of being divided by its length.
  EXPECT_DOUBLE_EQ(v.normalize(), 5.0);
  EXPECT_DOUBLE_EQ(v.length(), 1.0);
  Vector zero;
  EXPECT_DOUBLE_EQ(zero.normalize(), 0.0);
  EXPECT_DOUBLE_EQ(zero.length(), 0.0);
}

TEST(Linear, EquivalenceWithinTolerance) {
  // One step of a colour channel, 1/255 or about 0.004, must count as a difference, while 1e-10
  // must not. The range cases bound the tolerance from above at 0.001.
  EXPECT_TRUE(equivalent(Point(210 / 255.0, 1, 0), Point(210 / 255.0, 1, 0), epsilonTol));
  EXPECT_FALSE(equivalent(Point(210 / 255.0, 1, 0), Point(211 / 255.0, 1, 0), epsilonTol));
  EXPECT_TRUE(equivalent(Point2(0, 0), Point2(0, 1e-10), epsilonTol));
  EXPECT_TRUE(equivalent(Range1d(0, 1), Range1d(1e-10, 1), epsilonTol));
  EXPECT_FALSE(equivalent(Range1d(0, 1), Range1d(0, 1.001), epsilonTol));
}

TEST(Linear, AngleConversions) {
  EXPECT_DOUBLE_EQ(toRadians(180.0), pi);
  EXPECT_DOUBLE_EQ(toDegrees(pi / 2), 90.0);
}

TEST(AffineMatrix, FrameDeterminantAndMapping) {
  struct Case {
    Vector x, y, z;
    double det;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.0},
      {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, -1.0},  // mirrored
      {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, 8.0},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 1.0},  // rotated a quarter turn
  };
  for (const Case& c : cases) {
    AffineMatrix m;
    m.setFrame(Point(10, 20, 30), c.x, c.y, c.z);
    EXPECT_DOUBLE_EQ(m.det3x3(), c.det);
    // A point takes the origin along and a vector does not. For the quarter turn, the point (1, 0,
    // 0) goes to (10, 21, 30) and the vector (0, 1, 0) gets x = -1.
    Point p = m.apply(Point(1, 0, 0));
    EXPECT_DOUBLE_EQ(p.x, 10 + c.x.x);
    EXPECT_DOUBLE_EQ(p.y, 20 + c.x.y);
    Vector v = m.apply(Vector(0, 1, 0));
    EXPECT_DOUBLE_EQ(v.x, c.y.x);
  }
  EXPECT_DOUBLE_EQ(AffineMatrix().det3x3(), 1.0);
}

}  // namespace
