#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "reader/entities/c5_geom_edge_conics.h"
#include "reader/entities/c5_geom_edge_splines.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// Curves in a support surface's parameter plane: their (u, v) in the support
// wrapper's parameters, their boxes and their points in space.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class GeomEdgeCurves : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Tags of the support records; the records are written in this order, so a
// tag is one more than the record index.
constexpr int32_t kPlaneTag = 1;        // origin (1, 2, 3), axes x and y, scales 1
constexpr int32_t kScaledPlaneTag = 2;  // the same with u scale 2 and v scale 3
constexpr int32_t kSplineTag = 3;       // B-spline surface, u knots 0, 1, 3 and v knots 0, 2
constexpr int32_t kProfileTag = 4;      // line along x from the origin
constexpr int32_t kExtrusionTag = 5;    // of the line along z, u scale -2 and offset 1
constexpr int32_t kOffsetTag = 6;       // a surface type without a class

void addSupports(CgmStreamWriter& writer)
{
    const auto plane = [](double uScale, double vScale) {
        return CgmPayloadWriter().refs({}).float64s({1, 2, 3, 1, 0, 0, 0, 1, 0, uScale, vScale, 0, 0, 0, 0});
    };
    writer.addRecord(200, kPlaneTag, plane(1, 1));
    writer.addRecord(200, kScaledPlaneTag, plane(2, 3));
    cv5test::BSplineSurfaceFixture spline;
    spline.u = {1, {0, 1, 3}, {2, 1, 2}};
    spline.v = {1, {0, 2}, {2, 2}};
    spline.poles = {0, 0, 0, 0, 2, 0, 1, 0, 0, 1, 2, 0, 3, 0, 0, 3, 2, 0};
    writer.addRecord(231, kSplineTag, cv5test::bsplineSurfacePayload(spline));
    writer.addRecord(100, kProfileTag, CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 1, 0, 10}));
    writer.addRecord(210, kExtrusionTag,
                     CgmPayloadWriter().refs({kProfileTag}).float64s({0, 0, 1, 0, 5, -2, 1, 2, 8}).int32(1).int32(1));
    writer.addRecord(245, kOffsetTag, CgmPayloadWriter().refs({kPlaneTag}).float64(1));
}

// A record in (u, v) on a support that stores two doubles, two span numbers
// and then the rest.
CgmPayloadWriter onSupport(int32_t support, double u, double v, int32_t spanU, int32_t spanV,
                           const std::vector<double>& rest)
{
    return CgmPayloadWriter().refs({support}).float64(u).float64(v).int32(spanU).int32(spanV).float64s(rest);
}

CgmPayloadWriter doublesOn(int32_t support, const std::vector<double>& values)
{
    return CgmPayloadWriter().refs({support}).float64s(values);
}

struct Box {
    double umin, umax, vmin, vmax;
};

Box boxOf(CC5GeomEdgeCurve& curve, double t0, double t1)
{
    Box box{};
    EXPECT_EQ(curve.getUVBox(t0, t1, &box.umin, &box.umax, &box.vmin, &box.vmax), 1);
    return box;
}

void expectBox(const Box& box, const Box& expected, const char* what)
{
    EXPECT_NEAR(box.umin, expected.umin, 1e-12) << what;
    EXPECT_NEAR(box.umax, expected.umax, 1e-12) << what;
    EXPECT_NEAR(box.vmin, expected.vmin, 1e-12) << what;
    EXPECT_NEAR(box.vmax, expected.vmax, 1e-12) << what;
}

TEST_F(GeomEdgeCurves, ConicBoxesTakeTheirExtremesInsideTheRange)
{
    CgmStreamWriter writer;
    addSupports(writer);
    // Circle: centre (1, 2), radius 0.5, factor 1.
    writer.addRecord(151, 10, onSupport(kPlaneTag, 1, 2, 1, 1, {0.5, 0, kGeomPi, 1}));
    // Ellipse 3 by 1 turned by pi/6.
    writer.addRecord(152, 11, onSupport(kPlaneTag, 0, 0, 1, 1, {3, 1, kGeomPi / 6, 0, 1, 1}));
    // Parabola with vertex (1, 1), X = (0, 1), Y = (1, 0), p = 0.5: u = 1 + s, v = 1 + s^2.
    writer.addRecord(153, 12, doublesOn(kPlaneTag, {1, 1, 0, 1, 1, 0, 0.5, -1, 2}));
    // Hyperbola A = 2, B = 1, X = (1, 0), Y = (1, 1): u = 2 cosh s + sinh s, least sqrt(3).
    writer.addRecord(154, 13, doublesOn(kPlaneTag, {0, 0, 1, 0, 1, 1, 2, 1, -2, 2}));
    cv5test::loadCgmRecordTable(writer);
    const int32_t circleRecord = 6, ellipseRecord = 7, parabolaRecord = 8, hyperbolaRecord = 9;

    CC5GeomCircularEdge circle(circleRecord, nullptr);
    const Box full{0.5, 1.5, 1.5, 2.5};
    expectBox(boxOf(circle, 0, 2 * kGeomPi), full, "full circle");
    expectBox(boxOf(circle, 0.3, 0.3 + 20 * kGeomPi), full, "ten turns");
    expectBox(boxOf(circle, 0, kGeomPi / 2), {1, 1.5, 2, 2.5}, "quarter: its ends");
    expectBox(boxOf(circle, kGeomPi / 2, kGeomPi), {0.5, 1, 2, 2.5}, "candidate at an end");
    double C[2];
    ASSERT_EQ(circle.getCenter(C), 1);
    EXPECT_EQ(C[0], 1.0);
    EXPECT_EQ(circle.getEndAngle(), 2 * kGeomPi);

    CC5GeomEllipticalEdge ellipse(ellipseRecord, nullptr);
    const double w = kGeomPi / 6;
    const double uHalf = std::sqrt(9 * std::cos(w) * std::cos(w) + std::sin(w) * std::sin(w));
    const double vHalf = std::sqrt(9 * std::sin(w) * std::sin(w) + std::cos(w) * std::cos(w));
    expectBox(boxOf(ellipse, 0, 2 * kGeomPi), {-uHalf, uHalf, -vHalf, vHalf}, "turned ellipse");

    // No u candidate (X has no u component); v's candidate is s = 0.
    CC5GeomParabolicEdge parabola(parabolaRecord, nullptr);
    const double s0 = parabola.unmapParameter(-1, 0);
    const double s1 = parabola.unmapParameter(2, 0);
    const Box arc = boxOf(parabola, s0, s1);
    EXPECT_NEAR(arc.umin, 1 + s0, 1e-12);
    EXPECT_NEAR(arc.umax, 1 + s1, 1e-12);
    EXPECT_NEAR(arc.vmin, 1, 1e-12);
    EXPECT_NEAR(arc.vmax, 1 + s1 * s1, 1e-12);
    EXPECT_NEAR(parabola.mapParameter(s1, 0), 2, 1e-12);

    CC5GeomHyperbolicEdge hyperbola(hyperbolaRecord, nullptr);
    EXPECT_NEAR(boxOf(hyperbola, -2, 2).umin, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(hyperbola.unmapParameter(hyperbola.mapParameter(0.7, 0), 0), 0.7, 1e-15);
}

TEST_F(GeomEdgeCurves, ValuesAreInTheSupportWrapperParameters)
{
    CgmStreamWriter writer;
    addSupports(writer);
    // A line from stored (1, 1) along (1, 2) with scale 0.5, on the scaled plane.
    writer.addRecord(150, 10, onSupport(kScaledPlaneTag, 1, 1, 0, 0, {1, 2, 0, 4, 0.5}));
    // A circle of radius 0.25 centred at 0.25, 0.5 inside span 2 in u, 1 in v.
    writer.addRecord(151, 11, onSupport(kSplineTag, 0.25, 0.5, 2, 1, {0.25, 0, kGeomPi / 2, 1}));
    cv5test::loadCgmRecordTable(writer);
    const int32_t lineRecord = 6, circleRecord = 7;

    CC5GeomLinearEdge line(lineRecord, nullptr);
    double uv[2], duv[2], d2uv[2];
    ASSERT_EQ(line.evalUV(2, uv, duv, d2uv), 1);
    // Stored (2, 3) is wrapper (4, 9); the derivative (0.5, 1) is (1, 3).
    EXPECT_EQ(uv[0], 4.0);
    EXPECT_EQ(uv[1], 9.0);
    EXPECT_EQ(duv[0], 1.0);
    EXPECT_EQ(duv[1], 3.0);
    EXPECT_EQ(d2uv[0], 0.0);
    double P[3], D1[3], D2[3];
    ASSERT_EQ(line.evalPoint(2, P, D1, D2), 1);
    EXPECT_EQ(P[0], 5.0);
    EXPECT_EQ(P[1], 11.0);
    EXPECT_EQ(D1[1], 3.0);
    // The closed-form projection on the plane agrees with the evaluation,
    // also beyond the stored range [0, 4].
    for (double t : {0.7, 2.0, 6.5}) {
        double Q[3], found = 0;
        line.evalPoint(t, Q, nullptr, nullptr);
        EXPECT_EQ(line.projectPoint(Q, &found, 1e-9), 1) << t;
        EXPECT_NEAR(found, t, 1e-12);
    }
    const double off[3] = {5, 11, 4};
    double found = 0;
    EXPECT_EQ(line.projectPoint(off, &found, 1e-9), 0);
    EXPECT_NEAR(found, 2, 1e-12);

    // The centre turned into a parameter of the support: 1 + 0.25 and 0 + 0.5.
    CC5GeomCircularEdge circle(circleRecord, nullptr);
    double C[2];
    ASSERT_EQ(circle.getCenter(C), 1);
    EXPECT_EQ(C[0], 1.25);
    EXPECT_EQ(C[1], 0.5);
    ASSERT_EQ(circle.evalUV(0, uv, nullptr, nullptr), 1);
    EXPECT_EQ(uv[0], 1.5);
    expectBox(boxOf(circle, 0, kGeomPi / 2), {1.25, 1.5, 0.5, 0.75}, "centre by span");
}

TEST_F(GeomEdgeCurves, SplineBoxesAreOrderedAfterAReversingMap)
{
    cv5test::BSplineCurveFixture bspline;
    bspline.knots = {1, {0, 1}, {2, 2}};
    bspline.poles = {1, 0, 3, 2};
    bspline.refs = {kExtrusionTag};
    cv5test::PolynomialCurveFixture polynomial;
    polynomial.breakpoints = {0, 1};
    polynomial.values = {{1, 3}, {0, 2}};
    polynomial.firstDerivatives = {{2, 2}, {2, 2}};
    polynomial.start = 0;
    polynomial.end = 1;
    polynomial.refs = {kExtrusionTag};
    CgmStreamWriter writer;
    addSupports(writer);
    writer.addRecord(170, 10, cv5test::bsplineCurveEdgePayload(bspline));
    writer.addRecord(160, 11, cv5test::polynomialCurveEdgePayload(polynomial));
    cv5test::loadCgmRecordTable(writer);

    for (int32_t record : {6, 7}) {
        CC5GeomFactory factory;
        auto curve = factory.createCurve(record == 6 ? 170 : 160, record, nullptr);
        ASSERT_TRUE(curve);
        auto& pcurve = static_cast<CC5GeomEdgeCurve&>(*curve);
        // Stored u from 1 to 3 is the profile's (u - 1) * -2: from 0 to -4.
        const Box box = boxOf(pcurve, 0, 1);
        EXPECT_EQ(box.umin, -4.0) << record;
        EXPECT_EQ(box.umax, 0.0) << record;
        EXPECT_EQ(box.vmin, 0.0) << record;
        EXPECT_EQ(box.vmax, 2.0) << record;
        double uv[2], duv[2];
        ASSERT_EQ(pcurve.evalUV(0.5, uv, duv, nullptr), 1);
        EXPECT_NEAR(uv[0], -2, 1e-12) << record;
        EXPECT_NEAR(duv[0], -4, 1e-12) << record;
        double P[3];
        ASSERT_EQ(pcurve.evalPoint(0.5, P, nullptr, nullptr), 1);
        EXPECT_NEAR(P[0], -2, 1e-12) << record;
        EXPECT_NEAR(P[2], 1, 1e-12) << record;
    }
}

TEST_F(GeomEdgeCurves, WithoutASupportClassNothingIsEvaluated)
{
    CgmStreamWriter writer;
    addSupports(writer);
    writer.addRecord(151, 10, onSupport(kOffsetTag, 1, 2, 1, 1, {0.5, 0, kGeomPi, 1}));
    writer.addRecord(150, 11, CgmPayloadWriter().refs({}).float64s({0, 0}).int32(0).int32(0).float64s({1, 0, 0, 1, 1}));
    // A parabola with p = 0 and a hyperbola with B = 0 on a plane.
    writer.addRecord(153, 12, doublesOn(kPlaneTag, {0, 0, 1, 0, 0, 1, 0, -1, 2}));
    writer.addRecord(154, 13, doublesOn(kPlaneTag, {0, 0, 1, 0, 0, 1, 2, 0, -2, 2}));
    cv5test::loadCgmRecordTable(writer);

    CC5GeomFactory factory;
    for (int32_t record : {6, 7}) {
        auto curve = factory.createCurve(record == 6 ? 151 : 150, record, nullptr);
        auto& pcurve = static_cast<CC5GeomEdgeCurve&>(*curve);
        double P[3], uv[2], box[4];
        EXPECT_FALSE(pcurve.createSupportSurface());
        EXPECT_EQ(pcurve.evalPoint(0.5, P, nullptr, nullptr), 0) << record;
        EXPECT_EQ(pcurve.evalUV(0.5, uv, nullptr, nullptr), 0) << record;
        EXPECT_EQ(pcurve.getUVBox(0, 1, &box[0], &box[1], &box[2], &box[3]), 0) << record;
        EXPECT_EQ(pcurve.isOnSurface(), 1);
    }
    double C[2];
    EXPECT_EQ(CC5GeomCircularEdge(6, nullptr).getCenter(C), 0);

    CC5GeomParabolicEdge parabola(8, nullptr);
    double uv[2];
    EXPECT_EQ(parabola.evalUV(0.5, uv, nullptr, nullptr), 0);
    for (double value : {parabola.mapParameter(1, 0), parabola.unmapParameter(1, 0), parabola.getStartParam()})
        EXPECT_EQ(value, kGeomMissingValue);
    CC5GeomHyperbolicEdge hyperbola(9, nullptr);
    EXPECT_EQ(hyperbola.unmapParameter(1, 0), kGeomMissingValue);
    EXPECT_EQ(hyperbola.getEndParam(), kGeomMissingValue);
}

}  // namespace
