/*
 * Checks that curves and surfaces evaluate to the points of their closed forms and that their
 * derivatives agree with central differences, then covers creation, trimming, orientation,
 * reparametrisation and edges. Tables of named cases hold a factory, parameters and an expected
 * point, and one loop per table evaluates them. Most shapes stand on the same tilted placement, so
 * that a mixed-up axis shows in the result. Elementary shapes take their angles in degrees unless
 * a case maps them to radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/model/b_spline_curve.h"
#include "host/model/b_spline_surface.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/swept_surfaces.h"
#include "host/model/topology.h"

namespace {

using namespace oxModelDefn;
using oxLinear::Point;
using oxLinear::Vector;

constexpr double kPi = oxLinear::pi;

ox::Reference<axis2_placement_3d> placementAt(Point origin, Vector axis, Vector ref) {
  return create_axis2_placement_3d(origin, axis, ref);
}

// The frame has its origin at (1, 2, 3), x = (1, 0, 0), z = (0, 1, 1) / sqrt(2) and y = z cross x
// = (0, 1, -1) / sqrt(2). No two axes can be exchanged without moving the expected points.
ox::Reference<axis2_placement_3d> tilted() { return placementAt({1, 2, 3}, {0, 1, 1}, {1, 0, 0}); }

ox::Reference<line> makeLine(Point p, Vector d) {
  // The direction gives only the heading, so the length goes in separately as the magnitude.
  // Parameter t then lies at p + t * d: from (1, 0, 0) along (0, 3, 4), t = 2 gives (1, 6, 8).
  double length = d.length();
  return new line(new cartesian_point(p), new vector(new direction(d), length));
}

ox::vector<ox::Reference<cartesian_point>> points3(std::initializer_list<Point> ps) {
  ox::vector<ox::Reference<cartesian_point>> out;
  for (const Point& p : ps) out.append(new cartesian_point(p));
  return out;
}

// A cubic with a double inner knot given as two separate entries.
ox::Reference<b_spline_curve> cubicWithRepeatedKnot() {
  // The multiplicities add up to 4 + 1 + 1 + 4 = 10, which is what six points of degree 3 need: 6
  // + 3 + 1.
  return create_b_spline_curve_with_knots(points3({{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 2}, {5, 1, 1}}),
                                          {4, 1, 1, 4}, {0.0, 0.5, 0.5, 1.0}, 3, false, 1);
}

// The quarter circle of radius 1 as a rational quadratic.
ox::Reference<b_spline_curve> rationalQuarterCircle() {
  // The middle weight is the cosine of half the opening angle, cos 45 degrees. At t = 0.5 this
  // gives x = (0.25 + 0.3536) / (0.5 + 0.3536) = 0.7071, a point on the circle.
  return create_b_spline_curve_with_knots(points3({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), {1.0, std::sqrt(0.5), 1.0},
                                          {3, 3}, {0.0, 1.0}, 2, false, 1);
}

void expectNear(const Point& a, const Point& b, double tolerance, const std::string& what) {
  EXPECT_LE(oxLinear::distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                 << b.x << ", " << b.y << ", " << b.z << ")";
}

void expectNear(const Vector& a, const Vector& b, double tolerance, const std::string& what) {
  // The tolerance is relative for long vectors and absolute for short ones. With b of length 9 and
  // a tolerance of 1e-6, a deviation of 1e-5 passes. The second argument is the reference, as only
  // its length counts.
  EXPECT_LE((a - b).length(), tolerance * (1.0 + b.length()))
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

struct CurveCase {
  const char* name;
  std::function<ox::Reference<curve>()> make;
  // The first entry serves for the comparison with the expected point, and the list as a whole for
  // the derivatives. Entries need room on both sides for the difference step, so they keep off the
  // ends of bounded curves, except for a leading 0.
  std::vector<double> parameters;
  // The closed form at the first parameter.
  Point expected;
};

std::vector<CurveCase> curveCases() {
  auto frame = tilted()->getFrame();
  auto circleOnTilt = [] { return ox::Reference<curve>(new circle(tilted(), 2.0)); };
  // The conics show how parameters are read: a circle at 30 is compared with cos and sin of pi /
  // 6, while parabola and hyperbola take plain numbers. A parabola with focal distance 0.5 at t =
  // 2 lies at x = 0.5 * 4 and y = 2 * 0.5 * 2 in its frame.
  return {
      {"line", [] { return ox::Reference<curve>(makeLine({1, 0, 0}, {0, 3, 4})); }, {2.0, -1.0, 0.3}, {1, 6, 8}},
      {"circle", circleOnTilt, {30.0, 200.0, 359.0}, frame.at(2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6))},
      {"ellipse", [] { return ox::Reference<curve>(new ellipse(tilted(), 3.0, 1.5)); }, {120.0, 10.0},
       frame.at(3 * std::cos(2 * kPi / 3), 1.5 * std::sin(2 * kPi / 3))},
      {"parabola", [] { return ox::Reference<curve>(new parabola(tilted(), 0.5)); }, {2.0, -1.0},
       frame.at(0.5 * 4, 0.5 * 4)},
      {"hyperbola", [] { return ox::Reference<curve>(new hyperbola(tilted(), 2.0, 1.0)); }, {0.5, -1.2},
       frame.at(2 * std::cosh(0.5), std::sinh(0.5))},
      {"circle in the plane", [] {
         // A placement in the plane may come without a reference direction, and angles then count
         // from the x axis. The centre (0.5, 0.25) with radius 0.25 gives (0.5, 0.5) at 90
         // degrees, with z = 0.
         double c[2] = {0.5, 0.25};
         return ox::Reference<curve>(new circle(create_axis2_placement_2d(c, nullptr), 0.25));
       }, {90.0, 45.0}, {0.5, 0.5, 0}},
      {"cubic with repeated knot", [] { return ox::Reference<curve>(cubicWithRepeatedKnot()); }, {0.0, 0.25, 0.45, 0.75, 0.99},
       {0, 0, 0}},
      {"rational quarter circle", [] { return ox::Reference<curve>(rationalQuarterCircle()); }, {0.5, 0.2, 0.9},
       {std::sqrt(0.5), std::sqrt(0.5), 0}},
      {"trimmed circle", [] { return ox::Reference<curve>(new trimmed_curve(new circle(tilted(), 2.0), 300.0, 60.0, true)); },
       {330.0, 400.0}, frame.at(2 * std::cos(-kPi / 6), 2 * std::sin(-kPi / 6))},
      {"circle in radians", [] {
         ox::Reference<reparametrised_curve> r = new reparametrised_curve(new circle(tilted(), 2.0));
         // The first pair is the old range and the second the new one, so pi / 6 on the new curve
         // reaches 30 degrees on the circle.
         r->mapDomain(0.0, 360.0, 0.0, 2 * kPi);
         return ox::Reference<curve>(r);
       }, {kPi / 6, 4.0}, frame.at(2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6))},
      {"reversed parabola", [] {
         ox::Reference<reparametrised_curve> r = new reparametrised_curve(new parabola(tilted(), 0.5));
         r->mapDomain(0.0, 2.0, 0.0, 4.0);
         // Reversal mirrors the parameter within the mapped range 0 to 4. Parameter 1 therefore
         // becomes 3, which maps back to 1.5 on the parabola, the value in the expected point.
         r->reverse(true);
         return ox::Reference<curve>(r);
       }, {1.0, 3.0}, frame.at(0.5 * 1.5 * 1.5, 0.5 * 3.0)},
      {"p-curve on a cylinder", [] {
         ox::Reference<surface> cylinder = reparameteriseToRadians(new cylindrical_surface(tilted(), 2.0));
         // With magnitude sqrt(5) the line moves by exactly (1, 2) per unit of t, so t = pi / 6
         // gives the angle pi / 6 and the height 1 + pi / 3. The cylinder has to be in radians for
         // the angle to fit.
         ox::Reference<line> l = new line(new cartesian_point(0.0, 1.0), new vector(new direction(1.0, 2.0), std::sqrt(5.0)));
         return ox::Reference<curve>(new bounded_pcurve(cylinder, new trimmed_curve(l, 0.0, 1.0, true)));
       }, {kPi / 6, 0.9}, frame.at(2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6), 1.0 + kPi / 3)},
      {"composite", [] {
         // Each segment takes one unit of the composite parameter, whatever its own range is.
         // Parameter 1.5 is the middle of the second segment, which has length 3, hence y = 1.5.
         ox::vector<ox::Reference<composite_curve_segment>> segments;
         segments.append(new composite_curve_segment(new trimmed_curve(makeLine({0, 0, 0}, {1, 0, 0}), 0.0, 2.0, true), true, 2));
         segments.append(new composite_curve_segment(new trimmed_curve(makeLine({2, 0, 0}, {0, 1, 0}), 0.0, 3.0, true), false, 2));
         return ox::Reference<curve>(new composite_curve(segments, 1));
       }, {1.5, 0.5, 1.2}, {2, 1.5, 0}},
  };
}

TEST(CurveEvaluation, PointsAgreeWithTheClosedFormAndDerivativesWithDifferences) {
  for (const CurveCase& c : curveCases()) {
    SCOPED_TRACE(c.name);
    ox::Reference<curve> curve = c.make();
    ASSERT_TRUE(curve);
    Point p;
    ASSERT_TRUE(curve->evalPoint(c.parameters[0], p));
    expectNear(p, c.expected, 1e-12 * 10, "point");
    for (double t : c.parameters) {
      if (t == c.parameters[0] && t == 0.0) continue;  // a difference across the start is one-sided
      Vector d;
      ASSERT_TRUE(curve->evalPoint(t, p, &d));
      // The step grows with the parameter, so that it is not lost in rounding at values such as
      // 359 degrees.
      double h = 1e-6 * (1.0 + std::fabs(t));
      Point a, b;
      ASSERT_TRUE(curve->evalPoint(t + h, a));
      ASSERT_TRUE(curve->evalPoint(t - h, b));
      expectNear(d, (a - b) * (1.0 / (2 * h)), 1e-6, "derivative at " + std::to_string(t));
    }
  }
}

TEST(CurveEvaluation, RepeatedKnotEntriesActAsAMultiplicity) {
  ox::Reference<b_spline_curve> repeated = cubicWithRepeatedKnot();
  ox::Reference<b_spline_curve> merged = create_b_spline_curve_with_knots(
      repeated->getControlPoints(), {4, 2, 4}, {0.0, 0.5, 1.0}, 3, false, 1);
  ASSERT_TRUE(repeated && merged);
  // The two entries at 0.5 enclose a span of no length, which must not be counted as a piece.
  EXPECT_EQ(repeated->getSpans(), 2);
  for (double t : {0.0, 0.1, 0.5, 0.7, 1.0}) {
    Point a, b;
    ASSERT_TRUE(repeated->evalPoint(t, a));
    ASSERT_TRUE(merged->evalPoint(t, b));
    expectNear(a, b, 1e-14, "t " + std::to_string(t));
  }
  Point end;
  // The end parameter belongs to the last span although no span starts there, and the clamped
  // knots make it the last control point.
  ASSERT_TRUE(repeated->evalPoint(1.0, end));
  expectNear(end, {5, 1, 1}, 1e-14, "clamped end");
}

TEST(CurveEvaluation, RationalQuarterCircleStaysOnTheCircle) {
  ox::Reference<b_spline_curve> arc = rationalQuarterCircle();
  ASSERT_TRUE(arc && arc->isRational());
  for (int i = 0; i <= 10; ++i) {
    Point p;
    ASSERT_TRUE(arc->evalPoint(i / 10.0, p));
    // Without the weights the curve would be a parabola: its middle (0.75, 0.75) gives 1.125 here
    // instead of 1.
    EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-14);
  }
}

TEST(CurveCreation, InconsistentCountsAreRefused) {
  // Three points of degree 2 need knot multiplicities adding up to 3 + 2 + 1 = 6. The last call
  // shows that these data are accepted, so each refusal before it comes from the one thing
  // changed. Degree 3, for example, would need 7 knots.
  auto pts = points3({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  EXPECT_FALSE(create_b_spline_curve_with_knots(pts, {3, 3}, {0.0, 1.0}, 3, false, 1)) << "too few points";
  EXPECT_FALSE(create_b_spline_curve_with_knots(pts, {3, 3}, {1.0, 0.0}, 2, false, 1)) << "decreasing knots";
  EXPECT_FALSE(create_b_spline_curve_with_knots(pts, {3, 3}, {0.0}, 2, false, 1)) << "knots without multiplicity";
  EXPECT_FALSE(create_b_spline_curve_with_knots(pts, {1.0, 0.0, 1.0}, {3, 3}, {0.0, 1.0}, 2, false, 1)) << "zero weight";
  EXPECT_FALSE(create_b_spline_curve_with_knots(pts, {1.0, 1.0}, {3, 3}, {0.0, 1.0}, 2, false, 1)) << "weight count";
  EXPECT_TRUE(create_b_spline_curve_with_knots(pts, {3, 3}, {0.0, 1.0}, 2, false, 1));
}

// Hermite data of a known polynomial curve is reproduced exactly: the cubic
// from points and first derivatives, the quintic also from second ones.
TEST(CurveCreation, InterpolationReproducesThePolynomialThatGaveTheData) {
  struct Case {
    int32_t degree;
    std::function<Point(double)> f;
    std::function<Vector(double)> d1;
    std::function<Vector(double)> d2;
  } cases[] = {
      {3, [](double t) { return Point(t * t * t, 1 - t, 2 * t * t); },
       [](double t) { return Vector(3 * t * t, -1, 4 * t); }, [](double t) { return Vector(6 * t, 0, 4); }},
      {5, [](double t) { return Point(std::pow(t, 5), t * t * t, 1); },
       [](double t) { return Vector(5 * std::pow(t, 4), 3 * t * t, 0); },
       [](double t) { return Vector(20 * t * t * t, 6 * t, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    ox::vector<Point> pts;
    ox::vector<Vector> d1, d2;
    ox::vector<double> params;
    // The parameters are unevenly spaced on purpose of the check: a builder that ignored the
    // lengths of the intervals would scale the derivatives wrongly. Four parameters give the three
    // spans expected below.
    for (double t : {-1.0, 0.0, 0.5, 2.0}) {
      pts.append(c.f(t));
      d1.append(c.d1(t));
      d2.append(c.d2(t));
      params.append(t);
    }
    auto spline = create_b_spline_curve_interpolating_points_derivatives(c.degree, false, 3, pts, d1, d2, params, 1);
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->getDegree(), c.degree);
    EXPECT_EQ(spline->getSpans(), 3);
    // The step 0.125 is exact in binary, so the loop ends on 2.0 itself and does not run past the
    // end of the curve.
    for (double t = -1.0; t <= 2.0; t += 0.125) {
      Point p;
      ASSERT_TRUE(spline->evalPoint(t, p));
      expectNear(p, c.f(t), 1e-12, "t " + std::to_string(t));
    }
  }
  ox::vector<Point> two = {{0, 0, 0}, {1, 0, 0}};
  ox::vector<Vector> d = {{1, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(create_b_spline_curve_interpolating_points_derivatives(3, false, 3, two, d, d, {1.0, 1.0}, 1))
      << "parameters must increase";
  // Degree 2 is refused even though the rest of the data is sound.
  EXPECT_FALSE(create_b_spline_curve_interpolating_points_derivatives(2, false, 3, two, d, d, {0.0, 1.0}, 1));
  // The third argument is the dimension that the curve reports, even though the points passed in
  // have three coordinates.
  auto flat = create_b_spline_curve_interpolating_points_derivatives(3, false, 2, two, d, d, {0.0, 1.0}, 1);
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->getDimension(), 2);
}

TEST(TrimmedCurve, PeriodicTrimsPassTheSeamInTheDirectionOfSense) {
  ox::Reference<curve> c = new circle(tilted(), 1.0);
  struct Case {
    double t1, t2;
    bool sense;
    double start, end;
  } cases[] = {
      {300, 60, true, 300, 420}, {60, 300, false, 60, -60}, {10, 350, true, 10, 350}, {350, 10, false, 350, 10},
  };
  // With sense true the end is raised by whole turns until it lies above the start, so 300 to 60
  // ends at 60 + 360 = 420. With sense false it is lowered, so 60 to 300 ends at 300 - 360 = -60.
  // Trims already in the right order stay as they are.
  for (const Case& k : cases) {
    trimmed_curve t(c, k.t1, k.t2, k.sense);
    EXPECT_DOUBLE_EQ(t.getStartParam(), k.start);
    EXPECT_DOUBLE_EQ(t.getEndParam(), k.end);
  }
  // Not periodic: the piece runs from the first trim to the second whatever sense says.
  trimmed_curve l(makeLine({0, 0, 0}, {1, 0, 0}), 5.0, 2.0, false);
  EXPECT_DOUBLE_EQ(l.getStartParam(), 5.0);
  EXPECT_DOUBLE_EQ(l.getEndParam(), 2.0);
}

// Trims of a damaged record, which whole periods could not bring together (or
// not in reasonable time), make no piece; the piece is refused at once.
TEST(TrimmedCurve, PeriodicTrimsThatPeriodsCannotSettleMakeNoPiece) {
  ox::Reference<curve> c = new circle(tilted(), 1.0);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double t1, t2;
    bool valid;
  } cases[] = {
      {"a missing value", -1e38, 180, false},
      {"both huge and close", 1e38, 1e38 - 1e24, false},
      {"an infinite trim", 0, inf, false},
      {"an infinite start", -inf, 10, false},
      {"not a number", nan, 10, false},
      {"ten million turns apart", 0, 3.6e9, false},
      {"a thousand turns apart", 0, 360000 + 90, true},
  };
  for (const Case& k : cases) {
    // Some pairs already stand in the order of one sense, such as -1e38 and 180 for true. Both
    // senses are tried because these trims must be refused there as well.
    for (bool sense : {true, false}) {
      trimmed_curve t(c, k.t1, k.t2, sense);
      EXPECT_EQ(t.isValid(), k.valid) << k.what << (sense ? "" : ", against the curve");
    }
  }
  trimmed_curve far(c, 0, 360000 + 90, true);
  // The end is brought within one turn of the start, not merely above it: 360090 less a thousand
  // turns is 90.
  EXPECT_DOUBLE_EQ(far.getEndParam(), 90);
}

TEST(TrimmedCurve, TrimsByPointsFindTheParametersOfThePoints) {
  ox::Reference<b_spline_curve> spline = cubicWithRepeatedKnot();
  Point a, b;
  // The trim points are made from known parameters, so the search for the nearest parameter has a
  // known answer.
  spline->evalPoint(0.2, a);
  spline->evalPoint(0.85, b);
  trimmed_curve t(spline, new cartesian_point(a), new cartesian_point(b), true);
  ASSERT_TRUE(t.isValid());
  EXPECT_NEAR(t.getStartParam(), 0.2, 1e-9);
  EXPECT_NEAR(t.getEndParam(), 0.85, 1e-9);
  // The first point lies on the line at t = (5 - 1) / 2 = 2. The second lies two units beside it
  // and is projected to (1, 2, 0), which is t = 0.5. The trims may run downwards, as a line has no
  // period.
  trimmed_curve onLine(makeLine({1, 1, 0}, {0, 2, 0}), new cartesian_point(1, 5, 0), new cartesian_point(3, 2, 0), true);
  EXPECT_NEAR(onLine.getStartParam(), 2.0, 1e-15);
  EXPECT_NEAR(onLine.getEndParam(), 0.5, 1e-15);
}

TEST(CompositeCurve, FixOrientationTurnsTheSegmentsThatRunBackwards) {
  auto piece = [](Point a, Point b) {
    return ox::Reference<curve>(new trimmed_curve(makeLine(a, b - a), 0.0, 1.0, true));
  };
  Point p0(0, 0, 0), p1(1, 0, 0), p2(1, 1, 0), p3(0, 1, 0);
  struct Case {
    const char* name;
    std::vector<std::pair<Point, Point>> pieces;
    int32_t turned;
  } cases[] = {
      {"chained", {{p0, p1}, {p1, p2}, {p2, p3}}, 0},
      {"middle backwards", {{p0, p1}, {p2, p1}, {p2, p3}}, 1},
      {"first backwards", {{p1, p0}, {p1, p2}, {p2, p3}}, 1},
      {"all backwards", {{p1, p0}, {p2, p1}, {p3, p2}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ox::vector<ox::Reference<composite_curve_segment>> segments;
    for (const auto& p : c.pieces) segments.append(new composite_curve_segment(piece(p.first, p.second), true, 2));
    composite_curve cc(segments, 1);
    EXPECT_EQ(cc.fixOrientationProblems(), c.turned);
    // The turning is kept in the segments, which the joints checked below rely on.
    EXPECT_EQ(cc.fixOrientationProblems(), 0) << "a second pass finds nothing";
    for (size_t i = 1; i < cc.getNumSegments(); ++i) {
      Point end, start;
      cc.getSegment(i - 1)->evalEndPoint(end);
      cc.getSegment(i)->evalStartPoint(start);
      expectNear(start, end, 1e-15, "joint " + std::to_string(i));
    }
  }
}

struct SurfaceCase {
  const char* name;
  std::function<ox::Reference<surface>()> make;
  std::vector<std::pair<double, double>> parameters;
  Point expected;  // at the first parameters
};

std::vector<SurfaceCase> surfaceCases() {
  auto f = tilted()->getFrame();
  const double a = kPi / 6, b = kPi / 4;
  // This gives the offset from the axis in the plane of f.x and f.y, with the angle in radians,
  // while the shapes below get the same angle in degrees.
  auto radial = [&](double r, double angle) { return f.x * (r * std::cos(angle)) + f.y * (r * std::sin(angle)); };
  // The factory that calls this outlives the function, so it takes a copy. The helper above
  // captures by reference and is used only for expected points computed before the return.
  auto bicubic = [] {
    ox::vector<ox::Reference<cartesian_point>> pts;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 5; ++j) pts.append(new cartesian_point(i, j, std::sin(i + 2.0 * j)));
    // The points run through v first, in 4 rows of 5. The multiplicities add up to 8 = 4 + 3 + 1
    // in u and 9 = 5 + 3 + 1 in v. The first point is (0, 0, sin 0), which is why the corner is
    // expected at the origin.
    return create_b_spline_surface_with_knots(pts, {4, 4}, {0.0, 1.0}, {4, 1, 4}, {0.0, 0.5, 1.0}, 3, 3, 4, 5, 2, 2, 1);
  };
  // The second parameter of the cone is the height along the axis, not the distance along the
  // slope: at 3 the radius has grown by 3 * tan(pi / 8) and z by 3.
  return {
      {"plane", [] { return ox::Reference<surface>(new plane(tilted())); }, {{2, -3}, {0.5, 7}}, f.at(2, -3)},
      {"cylinder", [] { return ox::Reference<surface>(new cylindrical_surface(tilted(), 2)); }, {{30, 4}, {200, -1}},
       f.origin + radial(2, a) + f.z * 4},
      {"cone", [] { return ox::Reference<surface>(new conical_surface(tilted(), 2, kPi / 8)); }, {{30, 3}, {300, -0.5}},
       f.origin + radial(2 + 3 * std::tan(kPi / 8), a) + f.z * 3},
      {"sphere", [] { return ox::Reference<surface>(new spherical_surface(tilted(), 3)); }, {{30, 45}, {250, -60}},
       f.origin + radial(3 * std::cos(b), a) + f.z * (3 * std::sin(b))},
      {"torus", [] { return ox::Reference<surface>(new toroidal_surface(tilted(), 5, 1, false, true)); },
       {{30, 45}, {100, 250}}, f.origin + radial(5 + std::cos(b), a) + f.z * std::sin(b)},
      {"extrusion", [] {
         // The vector is given in world coordinates and v multiplies it, so v = 2 moves the circle
         // by (0, 0, 6) and not along the tilted axis.
         return ox::Reference<surface>(new surface_of_linear_extrusion(new circle(tilted(), 2), new vector(new direction(0, 0, 1), 3)));
       }, {{30, 2}, {90, -1}}, f.origin + radial(2, a) + Vector(0, 0, 6)},
      {"revolution", [] {
         // The first parameter is the angle and the second the one of the line. At v = 2 the line
         // is at (3, 2, 2), and a turn of 90 degrees about z takes that to (-2, 3, 2). The axis
         // direction needs no unit length.
         ox::Reference<axis1_placement> axis = new axis1_placement(new cartesian_point(0, 0, 0), new direction(0, 0, 2));
         return ox::Reference<surface>(new surface_of_revolution(makeLine({3, 0, 0}, {0, 1, 1}), axis));
       }, {{90, 2}, {10, -1}}, {-2, 3, 2}},
      {"offset of a sphere", [] {
         // A positive distance goes outwards along the sphere's normal, so the result is a sphere
         // of radius 3 + 1.5 = 4.5.
         return ox::Reference<surface>(new offset_surface(new spherical_surface(tilted(), 3), 1.5, 1));
       }, {{30, 45}, {200, 10}}, f.origin + radial(4.5 * std::cos(b), a) + f.z * (4.5 * std::sin(b))},
      {"transposed cylinder in radians", [] {
         ox::Reference<reparametrised_surface> r = new reparametrised_surface(new cylindrical_surface(tilted(), 2));
         // The exchange comes before the change to radians, so the latter must find the angle in
         // the second parameter. The pair (4, pi / 6) is then height 4 and 30 degrees.
         r->transposeSurface(true);
         return reparameteriseToRadians(r);
       }, {{4, a}, {-1, 2.0}}, f.origin + radial(2, a) + f.z * 4},
      {"bicubic with repeated knot", [=] { return ox::Reference<surface>(bicubic()); }, {{0, 0}, {0.3, 0.7}, {0.9, 0.45}},
       {0, 0, 0}},
  };
}

TEST(SurfaceEvaluation, PointsAgreeWithTheClosedFormAndDerivativesWithDifferences) {
  for (const SurfaceCase& c : surfaceCases()) {
    SCOPED_TRACE(c.name);
    ox::Reference<surface> s = c.make();
    ASSERT_TRUE(s);
    Point p;
    ASSERT_TRUE(s->evalPoint(c.parameters[0].first, c.parameters[0].second, p));
    expectNear(p, c.expected, 1e-11, "point");
    for (const auto& uv : c.parameters) {
      if (uv.first == 0.0 && uv.second == 0.0) continue;  // a difference across the corner is one-sided
      Vector du, dv;
      ASSERT_TRUE(s->evalPoint(uv.first, uv.second, p, &du, &dv));
      // Each direction has its own step, as an angle of 200 degrees and a height of -1 differ much
      // in size.
      double hu = 1e-5 * (1.0 + std::fabs(uv.first)), hv = 1e-5 * (1.0 + std::fabs(uv.second));
      Point a, b;
      ASSERT_TRUE(s->evalPoint(uv.first + hu, uv.second, a));
      ASSERT_TRUE(s->evalPoint(uv.first - hu, uv.second, b));
      expectNear(du, (a - b) * (1.0 / (2 * hu)), 1e-5, "du");
      ASSERT_TRUE(s->evalPoint(uv.first, uv.second + hv, a));
      ASSERT_TRUE(s->evalPoint(uv.first, uv.second - hv, b));
      expectNear(dv, (a - b) * (1.0 / (2 * hv)), 1e-5, "dv");
    }
  }
}

TEST(SurfaceEvaluation, TranspositionTurnsTheNormal) {
  ox::Reference<surface> s = new spherical_surface(tilted(), 3);
  ox::Reference<reparametrised_surface> t = new reparametrised_surface(s);
  t->transposeSurface(true);
  Vector n, m;
  ASSERT_TRUE(s->evalNormal(40, 20, n));
  // The parameters are exchanged as well, so both calls meet the same point. Swapping du and dv
  // changes the sign of their cross product.
  ASSERT_TRUE(t->evalNormal(20, 40, m));
  expectNear(m, -n, 1e-14, "normal");
}

TEST(SurfaceReparametrisation, RadiansMapEveryAngularParameterAndNothingElse) {
  parametric_domain u, v;
  ox::Reference<surface> cylinder = reparameteriseToRadians(new cylindrical_surface(tilted(), 1));
  cylinder->getUDomain(u);
  cylinder->getVDomain(v);
  EXPECT_DOUBLE_EQ(u.getHigh(), 2 * kPi);
  EXPECT_TRUE(u.isPeriodic());
  EXPECT_FALSE(v.isBounded()) << "the height stays a length";
  ox::Reference<surface> sphere = reparameteriseToRadians(new spherical_surface(tilted(), 1));
  sphere->getVDomain(v);
  // Both parameters of a sphere are angles, so the latitude changes from degrees too, while the
  // height of the cylinder above did not.
  EXPECT_DOUBLE_EQ(v.getLow(), -kPi / 2);
  EXPECT_DOUBLE_EQ(v.getHigh(), kPi / 2);
  ox::Reference<surface> flat = new plane(tilted());
  // The comparison is between handles: a surface without angles comes back as the same object, and
  // null comes back as null.
  EXPECT_EQ(reparameteriseToRadians(flat), flat) << "no angle, no new surface";
  EXPECT_FALSE(reparameteriseToRadians(nullptr));
}

TEST(SurfaceCreation, InconsistentCountsAreRefused) {
  ox::vector<ox::Reference<cartesian_point>> pts;
  for (int i = 0; i < 4; ++i) pts.append(new cartesian_point(i, 0, 0));
  // Four points form a 2 by 2 net of degree 1 with 2 + 1 + 1 = 4 knots each way. The calls below
  // each break one condition: a net of 2 by 3 would need six points, multiplicities of 3 and 3
  // give six knots, and a weight is negative.
  EXPECT_TRUE(create_b_spline_surface_with_knots(pts, {2, 2}, {0.0, 1.0}, {2, 2}, {0.0, 1.0}, 1, 1, 2, 2, 2, 2, 1));
  EXPECT_FALSE(create_b_spline_surface_with_knots(pts, {2, 2}, {0.0, 1.0}, {2, 2}, {0.0, 1.0}, 1, 1, 2, 3, 2, 2, 1));
  EXPECT_FALSE(create_b_spline_surface_with_knots(pts, {3, 3}, {0.0, 1.0}, {2, 2}, {0.0, 1.0}, 1, 1, 2, 2, 2, 2, 1));
  EXPECT_FALSE(create_b_spline_surface_with_knots(pts, {1.0, 1.0, -1.0, 1.0}, {2, 2}, {0.0, 1.0}, {2, 2}, {0.0, 1.0},
                                                  1, 1, 2, 2, 2, 2, 1));
}

TEST(Placement, FrameIsOrthonormalFromUnnormalisedAxes) {
  // The reference only has to point roughly along x. Its part along the axis is removed, so (2, 0,
  // 3) becomes (2, 0, 0) and then (1, 0, 0).
  frame f = create_axis2_placement_3d(Point(1, 1, 1), Vector(0, 0, 5), Vector(2, 0, 3))->getFrame();
  expectNear(f.z, {0, 0, 1}, 1e-15, "z");
  expectNear(f.x, {1, 0, 0}, 1e-15, "x is the reference across the axis");
  expectNear(f.y, {0, 1, 0}, 1e-15, "y");
  // Here nothing remains of the reference after that step, so another direction must be chosen
  // instead of dividing by zero. Which one is left open.
  frame along = create_axis2_placement_3d(Point(), Vector(0, 0, 1), Vector(0, 0, 2))->getFrame();
  EXPECT_NEAR(oxLinear::dot(along.x, along.z), 0.0, 1e-15) << "a reference along the axis is replaced";
  EXPECT_NEAR(along.x.length(), 1.0, 1e-15);
}

TEST(ReparametrisedCurve, StaysPeriodicOnlyWhenItMapsAWholePeriod) {
  ox::Reference<circle> c = new circle(tilted(), 1.0);
  parametric_domain d;
  reparametrised_curve whole(c);
  whole.mapDomain(0.0, 360.0, 0.0, 2 * kPi);
  whole.getParametricDomain(d);
  EXPECT_TRUE(d.isPeriodic());
  EXPECT_DOUBLE_EQ(d.getHigh(), 2 * kPi);
  reparametrised_curve part(c);
  // A quarter of the circle does not close on itself, so evaluating it modulo the new range would
  // jump from its end to its start.
  part.mapDomain(0.0, 90.0, 0.0, 1.0);
  part.getParametricDomain(d);
  EXPECT_FALSE(d.isPeriodic());
}

// The vertex parameters of an edge: the ends of its bounded curve where the
// vertices lie there (also for a closed edge with one vertex), else the
// nearest points; an edge against its curve starts at the curve's end.
TEST(EdgeCurve, VertexParametersComeFromTheCurveEnds) {
  ox::Reference<b_spline_curve> spline = cubicWithRepeatedKnot();
  Point start, end, inner;
  spline->evalPoint(0.0, start);
  spline->evalPoint(1.0, end);
  spline->evalPoint(0.3, inner);
  edge_curve forward(createVertex(start), createVertex(end), spline, true);
  EXPECT_DOUBLE_EQ(forward.evalParam1(), 0.0);
  EXPECT_DOUBLE_EQ(forward.evalParam2(), 1.0);
  // The start vertex is at the curve's end, which gives exactly 1. The other vertex lies inside
  // the curve, where the nearest point is searched for, hence the wider tolerance.
  edge_curve backward(createVertex(end), createVertex(inner), spline, false);
  EXPECT_DOUBLE_EQ(backward.evalParam1(), 1.0);
  EXPECT_NEAR(backward.evalParam2(), 0.3, 1e-9);
  parametric_domain d;
  backward.getParametricDomain(d);
  // The domain is in ascending order even though the edge runs from 1 down to 0.3.
  EXPECT_NEAR(d.getLow(), 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(d.getHigh(), 1.0);

  ox::Reference<trimmed_curve> ring = new trimmed_curve(new circle(tilted(), 1.0), 0.0, 360.0, true);
  Point p;
  ring->evalPoint(0.0, p);
  ox::Reference<vertex> v = createVertex(p);
  // Start and end are the same point, so its position alone cannot tell 0 from 360. The order of
  // the curve's ends has to decide.
  edge_curve closed(v, v, ring, true);
  EXPECT_DOUBLE_EQ(closed.evalParam1(), 0.0);
  EXPECT_DOUBLE_EQ(closed.evalParam2(), 360.0);

  ox::Reference<edge_curve> shared = new edge_curve(createVertex(start), createVertex(end), spline, true);
  oriented_edge reversed(shared, false);
  // The same vertex objects are expected in exchanged order, not copies at equal positions, and
  // the shared edge keeps its own order.
  EXPECT_EQ(reversed.getStartVertex(), shared->getEndVertex());
  EXPECT_EQ(reversed.getEndVertex(), shared->getStartVertex());
}

}  // namespace
