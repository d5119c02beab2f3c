/*
 * Checks the curve classes against records whose geometry is simple enough to work out by hand.
 * Each test adds records to a writer, loads them as the record table, and then builds curves that
 * name a record by its position in the order added, counted from 0. The table must be loaded
 * before a curve reads from it, and TearDown drops the document so the next test starts without
 * it. The cases cover parameter mapping, evaluation, projection, span lookup and the results given
 * for unusable records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "reader/entities/c5_geom_analytic_curves.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_spline_curves.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// Lines, arcs, polynomial and B-spline curves in space over records written by
// the fixture writers.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class GeomCurveClasses : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

CgmPayloadWriter doubles(const std::vector<double>& values)
{
    // The payload starts with an empty reference list, followed by the numbers.
    return CgmPayloadWriter().refs({}).float64s(values);
}

std::unique_ptr<CC5GeomCurve> curveOf(int code, int record)
{
    CC5GeomFactory factory;
    // The code alone picks the class, so a test can pair a class with a record of another kind.
    // The curve outlives the local factory.
    return factory.createCurve(code, record, nullptr);
}

TEST_F(GeomCurveClasses, LinesAndArcsTakeTheirParameterFromTheRecord)
{
    CgmStreamWriter writer;
    // Line: origin (1, 2, 3), direction x with scale 2, stored range [0, 1].
    writer.addRecord(100, 1, doubles({1, 2, 3, 1, 0, 0, 2, 0, 1}));
    // Circle of radius 2, factor 0.5, stored over [0, 2 pi r / k].
    writer.addRecord(101, 2, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 8 * kGeomPi, 0.5}));
    // Ellipse 3 by 4, factor 1, stored over [0, 10].
    writer.addRecord(102, 3, doubles({1, 1, 0, 1, 0, 0, 0, 1, 0, 3, 4, 0, 10, 1}));
    cv5test::loadCgmRecordTable(writer);

    CC5GeomLine line(0, nullptr);
    double D[3], P[3], D1[3], D2[3];
    ASSERT_EQ(line.getDirection(D), 1);
    EXPECT_EQ(D[0], 2.0);
    // The origin plus the scaled direction: x = 1 + 1 * 2 = 3.
    ASSERT_EQ(line.evalPoint(1, P, D1, D2), 1);
    EXPECT_EQ(P[0], 3.0);
    EXPECT_EQ(D2[0], 0.0);
    EXPECT_EQ(line.getEndParam(), 1.0);
    // Beyond the end, on the line's extension: the unbounded foot.
    const double beyond[3] = {11, 2, 3};
    double t = 0;
    // The foot is (11 - 1) / 2 = 5, accepted although the stored range ends at 1.
    EXPECT_EQ(line.projectPoint(beyond, &t, 1e-9), 1);
    EXPECT_EQ(t, 5.0);
    const double aside[3] = {3, 3, 3};
    // The foot is at (3 - 1) / 2 = 1, but the point lies one unit off in y, far more than the
    // tolerance. The call reports 0 and still writes the foot.
    EXPECT_EQ(line.projectPoint(aside, &t, 1e-9), 0);
    EXPECT_EQ(t, 1.0);

    CC5GeomCircularArc circle(1, nullptr);
    EXPECT_EQ(circle.getStartAngle(), 0.0);
    // Stored parameters become angles by k / r, so the end is 8 pi * 0.5 / 2 = 2 pi. In the same
    // way 4 unmaps to 1, and mapping 1 by r / k gives 4 again.
    EXPECT_DOUBLE_EQ(circle.getEndAngle(), 2 * kGeomPi);
    EXPECT_DOUBLE_EQ(circle.unmapParameter(4, 0), 1.0);
    EXPECT_DOUBLE_EQ(circle.mapParameter(1, 1), 4.0);
    // Evaluation takes the angle, not the stored parameter: a quarter turn on radius 2 lies at y =
    // 2.
    ASSERT_EQ(circle.evalPoint(kGeomPi / 2, P, D1, D2), 1);
    EXPECT_NEAR(P[1], 2, 1e-15);
    EXPECT_NEAR(D1[0], -2, 1e-15);
    EXPECT_NEAR(D2[1], -2, 1e-15);
    EXPECT_EQ(circle.isClosed(), 1);

    CC5GeomEllipticalArc ellipse(2, nullptr);
    // The divisor is sqrt(A^2 + B^2) = 5, not A or B.
    EXPECT_DOUBLE_EQ(ellipse.getEndAngle(), 2.0);
    // At angle 0 the point is the centre plus the first semi-axis, 1 + 3 = 4; the first derivative
    // is the second semi-axis, and the second derivative is the first semi-axis reversed.
    ASSERT_EQ(ellipse.evalPoint(0, P, D1, D2), 1);
    EXPECT_EQ(P[0], 4.0);
    EXPECT_EQ(D1[1], 4.0);
    EXPECT_EQ(D2[0], -3.0);
    EXPECT_EQ(ellipse.getSemiAxisY(), 4.0);
}

TEST_F(GeomCurveClasses, FailedGettersAndZeroDivisorsGiveNoValue)
{
    CgmStreamWriter writer;
    // A circle of radius 0 and one of factor 0, and a plane where a curve belongs.
    writer.addRecord(101, 1, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1}));
    writer.addRecord(101, 2, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 1, 0}));
    // Both semi-axes are 0, which makes the ellipse's divisor sqrt(A^2 + B^2) 0 too.
    writer.addRecord(102, 3, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1}));
    writer.addRecord(200, 4, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
    cv5test::loadCgmRecordTable(writer);

    // The degenerate circles and the ellipse still evaluate, since a point at a given angle needs
    // no division. Record 3, the plane, fails for each curve class, and so does a line without a
    // record.
    const struct {
        int code, record;
        bool evaluates;
    } cases[] = {
        {101, 0, true}, {101, 1, true}, {102, 2, true}, {100, 3, false}, {101, 3, false}, {102, 3, false},
        {120, 3, false}, {130, 3, false}, {100, kNullId, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " on record " + std::to_string(c.record));
        auto curve = curveOf(c.code, c.record);
        ASSERT_TRUE(curve);
        double P[3] = {7, 7, 7};
        // One array serves as point and both derivatives because only the status is checked.
        EXPECT_EQ(curve->evalPoint(0.5, P, P, P), c.evaluates ? 1 : 0);
        if (!c.evaluates) {
            EXPECT_EQ(curve->getStartParam(), kGeomMissingValue);
            EXPECT_EQ(curve->getEndParam(), kGeomMissingValue);
        }
    }
    // Each zero divisor: the radius in unmap and the ranges, the factor in map.
    EXPECT_TRUE(isGeomMissingValue(curveOf(101, 0)->unmapParameter(1, 0)));
    EXPECT_TRUE(isGeomMissingValue(curveOf(101, 0)->getEndParam()));
    EXPECT_TRUE(isGeomMissingValue(curveOf(101, 1)->mapParameter(1, 0)));
    EXPECT_TRUE(isGeomMissingValue(curveOf(102, 2)->unmapParameter(1, 0)));
    EXPECT_EQ(CC5GeomCircularArc(3, nullptr).getRadius(), kGeomMissingValue);
}

TEST_F(GeomCurveClasses, SplinesCountAndFindTheirSpans)
{
    cv5test::BSplineCurveFixture bspline;
    // Knots (0, 0, 0, 0.5, 1, 1, 1) of a quadratic, stored as distinct knots.
    bspline.knots = {2, {0, 0.5, 1}, {3, 1, 3}, 4};
    // Four poles: 3 + 1 + 3 = 7 knots, less the degree 2, less 1.
    bspline.poles = {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0};
    cv5test::PolynomialCurveFixture polynomial;
    polynomial.degree = 3;
    polynomial.breakpoints = {0, 2, 3};
    polynomial.values = {{0, 1, 4}, {1, 0, 2}, {0, 0, 1}};
    polynomial.firstDerivatives = {{0.5, 0.5, 1}, {-1, 1, 0}, {0, 0.5, 2}};
    polynomial.start = 0;
    polynomial.end = 3;
    polynomial.spanNumberOffset = 7;
    CgmStreamWriter writer;
    writer.addRecord(130, 1, cv5test::bsplineCurvePayload(bspline));
    writer.addRecord(120, 2, cv5test::polynomialCurvePayload(polynomial));
    cv5test::loadCgmRecordTable(writer);

    CC5GeomBSplineCurve curve(0, nullptr);
    // The weights start non-empty to show that a curve that is not rational clears them.
    std::vector<double> knots, poles, weights = {1};
    EXPECT_EQ(curve.getKnotCount(), 7);
    EXPECT_EQ(curve.getKnots(knots), 7);
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
    EXPECT_EQ(curve.getControlPoints(poles), 4);
    EXPECT_EQ(curve.getSpanCount(), 2);
    EXPECT_EQ(curve.getStartParam(), 0.0);
    EXPECT_EQ(curve.getEndParam(), 1.0);
    EXPECT_EQ(curve.isRational(), 0);
    EXPECT_EQ(curve.getWeights(weights), 0);
    EXPECT_TRUE(weights.empty());
    EXPECT_EQ(curve.mapSpanIndex(1), 5);

    // Spans count from 1 and local is t less the start of the span. The inner knot 0.5 belongs to
    // the span it opens, the end 1.0 stays in the last span with local 0.5, and -1 falls to the
    // first span with a negative local.
    const struct {
        double t;
        int span;
        double local;
    } spans[] = {{0.5, 2, 0}, {1.0, 2, 0.5}, {0.25, 1, 0.25}, {-1, 1, -1}};
    for (const auto& s : spans) {
        // A value no case expects, so a local that was never written shows up.
        double local = -7;
        EXPECT_EQ(curve.findSpan(s.t, &local), s.span) << s.t;
        EXPECT_EQ(local, s.local) << s.t;
    }
    // The way back: span 2 starts at 0.5, so 0.25 gives 0.75. An index past the last span gives
    // the end of the curve and index 0 its start, whatever the local value.
    EXPECT_EQ(curve.spanToCurveParam(0.25, 2), 0.75);
    EXPECT_EQ(curve.spanToCurveParam(0.25, 3), 1.0);
    EXPECT_EQ(curve.spanToCurveParam(0.25, 0), 0.0);
    double P[3];
    // The end knot is repeated degree + 1 times, so the curve ends exactly on its last pole, x =
    // 3. Derivatives that are not wanted may be null.
    ASSERT_EQ(curve.evalPoint(1, P, nullptr, nullptr), 1);
    EXPECT_EQ(P[0], 3.0);

    CC5GeomPolynomialCurve hermite(1, nullptr);
    EXPECT_EQ(hermite.getDegree(), 3);
    EXPECT_EQ(hermite.getSpanCount(), 2);
    // The offset stored in the record is added: 1 + 7 = 8.
    EXPECT_EQ(hermite.mapSpanIndex(1), 8);
    double local = 0;
    EXPECT_EQ(hermite.findSpan(2, &local), 2);
    EXPECT_EQ(local, 0.0);
    EXPECT_EQ(hermite.spanToCurveParam(0.5, 2), 2.5);
    double D1[3];
    // Parameter 2 is the breakpoint between the two spans, so the stored value and derivative come
    // back, both 1 in the components checked.
    ASSERT_EQ(hermite.evalPoint(2, P, D1, nullptr), 1);
    EXPECT_NEAR(P[0], 1, 1e-12);
    EXPECT_NEAR(D1[1], 1, 1e-12);
}

}  // namespace
