#include "reader/numerics/knot_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(KnotSpanIndices, ListsTheStartOfEveryNonEmptySpan) {
  struct Case {
    std::vector<double> knots;
    std::vector<int32_t> starts;
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 2, 2, 2}, {2, 3}},
      {{0, 0, 1, 1}, {1}},
      {{0, 0, 0}, {}},
      {{0, 1, 2, 3}, {0, 1, 2}},
      // Steps of 1e-10 or less make no span; the run continues from its first knot.
      {{0, 0, 1e-10, 1, 1}, {2}},
      {{0, 0, 6e-11, 1.2e-10, 1}, {2, 3}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> list = {99};
    const int32_t m = knotSpanIndices(static_cast<int32_t>(c.knots.size()), c.knots.data(), list);
    EXPECT_EQ(m, static_cast<int32_t>(c.starts.size()));
    EXPECT_EQ(list, c.starts);
  }
}

TEST(FindKnotSpan, FindsThePositionInTheSpanList) {
  const std::vector<double> knots = {0, 0, 0, 1, 2, 2, 2};
  std::vector<int32_t> list;
  const int32_t m = knotSpanIndices(7, knots.data(), list);
  ASSERT_EQ(m, 2);
  struct Case {
    double t;
    int32_t position;
  };
  const Case cases[] = {
      {0.5, 0},
      {1.0, 0},          // an interior knot keeps the left span
      {1.0 + 5e-12, 0},  // within the slack of the left span
      {1.0 + 1e-9, 1},
      {1.5, 1},
      {0.0, 0},
      {2.0, 1},
      {-5.0, 0},
      {7.0, 1},
      {std::numeric_limits<double>::quiet_NaN(), kNullId},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findKnotSpan(knots.data(), m, list.data(), c.t), c.position) << "t = " << c.t;
  }
}

TEST(FindKnotSpan, AnEmptySpanListFindsNothing) {
  const std::vector<double> knots = {1, 1, 1};
  EXPECT_EQ(findKnotSpan(knots.data(), 0, nullptr, 1.0), kNullId);
}

TEST(LocateKnotSpan, ClampsToTheEndSpansAndFollowsTheSearchAtInteriorKnots) {
  struct Case {
    std::vector<double> knots;
    double t;
    int32_t span;
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 2, 2, 2}, 0.5, 2},
      {{0, 0, 0, 1, 2, 2, 2}, 1.0, 2},
      {{0, 0, 0, 1, 2, 2, 2}, -1.0, 2},
      {{0, 0, 0, 1, 2, 2, 2}, 0.0, 2},
      {{0, 0, 0, 1, 2, 2, 2}, 1.5, 3},
      {{0, 0, 0, 1, 2, 2, 2}, 2.0, 3},
      {{0, 0, 0, 1, 2, 2, 2}, 3.0, 3},
      // A double interior knot: the search lands on the empty span and moves to [1, 2].
      {{0, 0, 0, 1, 1, 2, 2, 2}, 1.0, 4},
      {{0, 0, 0, 1, 1, 2, 2, 2}, 0.999, 2},
      // The probe order decides the side at a simple interior knot.
      {{0, 0, 0, 1, 2, 3, 3, 3}, 1.0, 3},
      {{0, 0, 0, 1, 2, 3, 3, 3}, 2.0, 3},
      {{0, 0, 0, 1, 2, 3, 3, 3}, 2.5, 4},
      {{0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5}, 3.5, 6},
      {{0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5}, 9.0, 7},
      // Knots that are not clamped: the first and last non-empty spans.
      {{0, 1, 2, 3, 4}, -2.0, 0},
      {{0, 1, 2, 3, 4}, 9.0, 3},
      {{0, 1, 2, 3, 4}, 2.5, 2},
      // No non-empty span: the run of equal knots ends at the last span start.
      {{1, 1, 1, 1}, 1.0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(locateKnotSpan(static_cast<int32_t>(c.knots.size()), c.knots.data(), c.t), c.span)
        << "t = " << c.t << " on " << c.knots.size() << " knots";
  }
}

TEST(LocateKnotSpan, StaysInsideTheKnotVectorForAnyParameter) {
  const std::vector<double> knots = {0, 0, 0, 1, 1, 2, 3, 3, 3};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double t : {nan, inf, -inf}) {
    const int32_t span = locateKnotSpan(9, knots.data(), t);
    EXPECT_GE(span, 2);
    EXPECT_LE(span, 5);
  }
  // Too few knots to hold a span read nothing beyond the vector.
  EXPECT_EQ(locateKnotSpan(1, knots.data(), 0.5), 0);
  EXPECT_EQ(locateKnotSpan(0, nullptr, 0.5), 0);
}

}  // namespace
