/*
 * Passes the values 0, 1 and 2 through nine ways of making a curve or surface and reads back the
 * self-intersection logical each one stored. The helpers build small fixed geometry and vary just
 * the flag, so one table of functions can run them all through the same three checks.
 * surfaceWithKnots takes the closure in u as well, because the second test varies that and holds
 * the flag still.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/model/b_spline_curve.h"
#include "host/model/b_spline_surface.h"
#include "host/model/composite_curves.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "host/vx/vx_compact_spline.h"
#include "host/vx/vx_compact_surface.h"

// The self-intersection flag that every creator reads from the integer its
// caller passes: 1, what the translator passes for everything it fits, copies
// or joins without looking, is unknown, as 2 is; only 0 says the entity does
// not cross itself. The closure of a surface stays a plain logical.
namespace {

using namespace oxModelDefn;

ox::vector<ox::Reference<cartesian_point>> fourPoints() {
  ox::vector<ox::Reference<cartesian_point>> points;
  // The points lie on a parabola: (0,0,0), (1,1,0), (2,4,0), (3,9,0). Four is what a cubic of one
  // span needs.
  for (int i = 0; i < 4; ++i) points.append(new cartesian_point(i, i * i, 0));
  return points;
}

oxVX::vxCompactSpline compactCurve() {
  oxVX::vxCompactSpline spline;
  // A line from (0,0,0) to (1,2,0): dimension 3, degree 1, and 2 poles + 1 + 1 = 4 knots. The
  // check is EXPECT because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(spline.set(3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 2, 0}));
  return spline;
}

oxVX::vxCompactSurface compactSurface() {
  oxVX::vxCompactSurface surface;
  // A patch of degree 1 each way over 2 by 2 poles, so 2 * 2 * 3 = 12 coordinates; the last corner
  // is lifted to z = 1.
  EXPECT_TRUE(surface.set(1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, 2, 2, {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1}));
  return surface;
}

ox::Reference<b_spline_curve> cubic(int32_t value) {
  // The multiplicities 4 and 4 give 8 knots, which fits 4 poles + degree 3 + 1.
  return create_b_spline_curve_with_knots(fourPoints(), {4, 4}, {0, 1}, 3, false, value);
}

logical curveWithKnots(int32_t value) { return cubic(value)->getSelfIntersect(); }

logical rationalCurveWithKnots(int32_t value) {
  // The weights after the points select the rational overload.
  return create_b_spline_curve_with_knots(fourPoints(), {1, 2, 3, 4}, {4, 4}, {0, 1}, 3, false, value)
      ->getSelfIntersect();
}

logical interpolatedCurve(int32_t value) {
  ox::vector<oxLinear::Point> points;
  ox::vector<oxLinear::Vector> first, second;
  ox::vector<double> parameters;
  for (int i = 0; i < 2; ++i) {
    // Two points on the x axis with unit tangents and zero second derivatives, at parameters 0 and
    // 1, describe a straight unit segment.
    points.append(oxLinear::Point(i, 0, 0));
    first.append(oxLinear::Vector(1, 0, 0));
    second.append(oxLinear::Vector(0, 0, 0));
    parameters.append(i);
  }
  return create_b_spline_curve_interpolating_points_derivatives(3, false, 3, points, first, second, parameters, value)
      ->getSelfIntersect();
}

logical fittedCurve(int32_t value) {
  return b_spline_curve(compactCurve(), 7, 5, value).getSelfIntersect();
}

logical fittedSurface(int32_t value) {
  return b_spline_surface(compactSurface(), 12, 5, value).getSelfIntersect();
}

ox::Reference<b_spline_surface> surfaceWithKnots(int32_t uClosed, int32_t selfIntersect) {
  ox::vector<ox::Reference<cartesian_point>> points;
  // Division and remainder by 2 walk the grid with the second index fastest: (0,0), (0,1), (1,0),
  // (1,1).
  for (int i = 0; i < 4; ++i) points.append(new cartesian_point(i / 2, i % 2, 0));
  // The closure in v is fixed at 2, which is why getVClosed is expected to be unknown below.
  return create_b_spline_surface_with_knots(points, {2, 2}, {0, 1}, {2, 2}, {0, 1}, 1, 1, 2, 2, uClosed, 2,
                                            selfIntersect);
}

logical composite(int32_t value) {
  ox::vector<ox::Reference<composite_curve_segment>> segments;
  // The segment's own curve is made with 0. A composite that took the flag from its segments would
  // answer false for 1 and 2 and fail the table.
  segments.append(new composite_curve_segment(cubic(0), true, 2));
  return composite_curve(segments, value).getSelfIntersect();
}

logical boundary(int32_t value) {
  // An empty list of segments will do, since only the stored flag is read.
  return outer_boundary_curve(ox::vector<ox::Reference<composite_curve_segment>>(), value).getSelfIntersect();
}

logical offset(int32_t value) {
  ox::Reference<surface> basis = new plane(create_axis2_placement_3d_at_origin());
  return offset_surface(basis, 2, value).getSelfIntersect();
}

TEST(SelfIntersection, EveryCreatorReadsWhatWasCheckedAndNothingMore) {
  const struct {
    const char* what;
    std::function<logical(int32_t)> make;
  } creators[] = {
      {"B-spline curve with knots", curveWithKnots},
      {"rational B-spline curve with knots", rationalCurveWithKnots},
      {"interpolating B-spline curve", interpolatedCurve},
      {"fitted B-spline curve", fittedCurve},
      {"fitted B-spline surface", fittedSurface},
      {"B-spline surface with knots", [](int32_t value) { return surfaceWithKnots(2, value)->getSelfIntersect(); }},
      {"composite curve", composite},
      {"boundary curve", boundary},
      {"offset surface", offset},
  };
  for (const auto& c : creators) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.make(0), logical::logical_false);
    EXPECT_EQ(c.make(1), logical::logical_unknown) << "made without a look at whether it crosses itself";
    EXPECT_EQ(c.make(2), logical::logical_unknown);
  }
}

TEST(SelfIntersection, TheClosureBesideItStaysAPlainLogical) {
  // The self-intersection flag stays 1 throughout, so the differences come from the closure alone:
  // here 1 means true, where the flag reads 1 as unknown.
  EXPECT_EQ(surfaceWithKnots(0, 1)->getUClosed(), logical::logical_false);
  EXPECT_EQ(surfaceWithKnots(1, 1)->getUClosed(), logical::logical_true);
  EXPECT_EQ(surfaceWithKnots(2, 1)->getUClosed(), logical::logical_unknown);
  EXPECT_EQ(surfaceWithKnots(2, 1)->getVClosed(), logical::logical_unknown);
}

}  // namespace
