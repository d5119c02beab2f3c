/*
 * Checks that B-spline curve and surface records keep their data from written payload to evaluated
 * point. Each test fills fixtures, turns them into payloads, adds these to a CgmStreamWriter and
 * loads the result into a record table that the accessors reach without being handed it, so
 * loading has to come before any query. A record is named by its zero-based position in writing
 * order, not by the tag passed to addRecord. Span coefficients for a span that does not exist, and
 * queries on an undecoded record, are answered with kNullId.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::BSplineCurveFixture;
using cv5test::BSplineSurfaceFixture;
using cv5test::CgmStreamWriter;
using cv5test::KnotFixture;

class CgmBSplineRecords : public ::testing::Test {
protected:
    // The loaded table is not a member of the test object, so it has to be dropped here; otherwise
    // its records could reach the next test.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// A cubic with distinct knots 0, 1, 2 and end knots of multiplicity 4: five poles.
BSplineCurveFixture twoSpanCubic()
{
    BSplineCurveFixture curve;
    // The multiplicities add up to 9 knots, and 9 - 3 - 1 = 5 poles of three coordinates must go
    // with them. The trailing 10 is what mapBSplineCurveSpanIndex adds to a span number, so span 2
    // maps to 12.
    curve.knots = {3, {0, 1, 2}, {4, 1, 4}, 10};
    curve.poles = {0, 0, 0, 1, 2, 0, 2, -1, 1, 3, 0, 0, 4, 1, 2};
    return curve;
}

// A quarter of the unit circle in (u, v) as a rational quadratic.
BSplineCurveFixture quarterCircle()
{
    BSplineCurveFixture curve;
    curve.knots = {2, {0, 1}, {3, 3}};
    // The poles are plain points (1, 0), (1, 1) and (0, 1), not multiplied by their weights.
    curve.poles = {1, 0, 1, 1, 0, 1};
    curve.weights = {1, std::sqrt(0.5), 1};
    return curve;
}

TEST_F(CgmBSplineRecords, CurveKnotsPolesAndSpans)
{
    CgmStreamWriter writer;
    writer.addRecord(130, 1, cv5test::bsplineCurvePayload(twoSpanCubic()));
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(getBSplineCurveDegree(0), 3);
    EXPECT_EQ(getBSplineCurveKnotCount(0), 9);
    EXPECT_EQ(getBSplineCurveSpanCount(0), 2);
    // The weights start with an entry so that the emptiness check below shows the getter clearing
    // its output for a polynomial curve.
    std::vector<double> knots, poles, weights{7};
    EXPECT_EQ(getBSplineCurveKnots(0, knots), 9);
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));
    const double* buffer = nullptr;
    EXPECT_EQ(getBSplineCurveKnotBuffer(0, &buffer), 9);
    // The buffer getter lends the decoded form's own array and copies nothing.
    EXPECT_EQ(buffer, getCgmDecodedForm<CC5CgmBSplineCurveForm>(0)->knots.flatKnots.data());
    EXPECT_EQ(getBSplineCurveControlPoints(0, poles), 5);
    EXPECT_EQ(poles, twoSpanCubic().poles);
    EXPECT_EQ(isBSplineCurveRational(0), 0);
    EXPECT_EQ(getBSplineCurveWeights(0, weights), 0);
    EXPECT_TRUE(weights.empty());
    double start = -1, end = -1;
    EXPECT_EQ(getBSplineCurveStartParam(0, &start), 0);
    EXPECT_EQ(getBSplineCurveEndParam(0, &end), 0);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 2.0);

    // Spans count from 1 and the offset is measured from the span's first knot. An inner knot
    // opens the span to its right, so 1 gives span 2 with offset 0, but the end knot 2 stays in
    // span 2 with offset 1. Outside the range the nearest span is used and the offset is not
    // clamped: 3 gives 3 - 1 = 2.
    const struct {
        double t;
        int32_t span;
        double offset;
    } spans[] = {{-1, 1, -1}, {0, 1, 0}, {0.5, 1, 0.5}, {1, 2, 0}, {1.5, 2, 0.5}, {2, 2, 1}, {3, 2, 2}};
    for (const auto& c : spans) {
        double offset = 0;
        EXPECT_EQ(findBSplineCurveSpan(0, c.t, &offset), c.span) << c.t;
        EXPECT_EQ(offset, c.offset) << c.t;
    }
    // Going back, span 2 starts at knot 1 and gives 1 + 0.25. Span numbers outside 1 to 2 give the
    // curve's start or end instead of extrapolating.
    EXPECT_EQ(spanToBSplineCurveParam(0, 0.25, 0), 0.0);
    EXPECT_EQ(spanToBSplineCurveParam(0, 0.25, 2), 1.25);
    EXPECT_EQ(spanToBSplineCurveParam(0, 0.25, 3), 2.0);
    EXPECT_EQ(mapBSplineCurveSpanIndex(0, 2), 12);
}

TEST_F(CgmBSplineRecords, EdgeCurvesClampWhereSpaceCurvesExtrapolate)
{
    // The same straight segment from (0, 0) to (1, 2) in space and in (u, v).
    BSplineCurveFixture space;
    space.knots = {1, {0, 1}, {2, 2}};
    space.poles = {0, 0, 0, 1, 2, 0};
    BSplineCurveFixture plane = space;
    // An edge curve lives in (u, v), so its poles have two coordinates each.
    plane.poles = {0, 0, 1, 2};
    CgmStreamWriter writer;
    writer.addRecord(130, 1, cv5test::bsplineCurvePayload(space));
    writer.addRecord(170, 2, cv5test::bsplineCurveEdgePayload(plane));
    cv5test::loadCgmRecordTable(writer);

    double p[3] = {}, uv[2] = {}, duv[2] = {};
    EXPECT_EQ(evalBSplineCurve(0, 2.0, p, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(p[0], 2.0);
    EXPECT_DOUBLE_EQ(p[1], 4.0);
    // Parameter 2 is pulled back to 1, which gives the segment's end point. The derivative is
    // still that of the segment, 2 in v, and does not drop to 0.
    EXPECT_EQ(evalBSplineCurveEdgeUV(1, 2.0, uv, duv, nullptr), 0);
    EXPECT_DOUBLE_EQ(uv[0], 1.0);
    EXPECT_DOUBLE_EQ(uv[1], 2.0);
    EXPECT_DOUBLE_EQ(duv[1], 2.0);
    std::vector<double> poles;
    EXPECT_EQ(getBSplineCurveEdgeControlPoints(1, poles), 2);
    EXPECT_EQ(poles, plane.poles);
}

TEST_F(CgmBSplineRecords, RationalEdgeCurveCoefficientsAndBox)
{
    CgmStreamWriter writer;
    writer.addRecord(170, 1, cv5test::bsplineCurveEdgePayload(quarterCircle()));
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(isBSplineCurveEdgeRational(0), 1);
    std::vector<double> weights;
    EXPECT_EQ(getBSplineCurveEdgeWeights(0, weights), 3);
    for (double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
        double uv[2];
        ASSERT_EQ(evalBSplineCurveEdgeUV(0, t, uv, nullptr, nullptr), 0);
        // Ignoring the weights would leave the circle: at t = 0.5 the poles alone give (0.75,
        // 0.75), a radius of about 1.06.
        EXPECT_NEAR(std::hypot(uv[0], uv[1]), 1.0, 1e-14) << t;
    }
    std::vector<double> u, v, w;
    // Coefficients come in ascending powers, with u and v still multiplied by the weight. The only
    // span starts at 0, so t is also the offset within it.
    EXPECT_EQ(getBSplineCurveEdgeSpanCoeffs(0, 1, u, v, w), 3);
    ASSERT_EQ(w.size(), 3u);
    // The weighted coordinates over the weight give the curve's point.
    const double t = 0.4;
    double uv[2];
    evalBSplineCurveEdgeUV(0, t, uv, nullptr, nullptr);
    const double wt = w[0] + t * (w[1] + t * w[2]);
    EXPECT_NEAR((u[0] + t * (u[1] + t * u[2])) / wt, uv[0], 1e-14);
    EXPECT_NEAR((v[0] + t * (v[1] + t * v[2])) / wt, uv[1], 1e-14);
    // The curve has one span, numbered 1, so both 2 and 0 fail.
    EXPECT_EQ(getBSplineCurveEdgeSpanCoeffs(0, 2, u, v, w), kNullId);
    EXPECT_EQ(getBSplineCurveEdgeSpanCoeffs(0, 0, u, v, w), kNullId);

    double box[4];
    // The outputs are u min, u max, v min, v max, in that order.
    EXPECT_EQ(evalBSplineCurveEdgeUVBox(0, 0, 1, &box[0], &box[1], &box[2], &box[3]), 0);
    EXPECT_NEAR(box[0], 0, 1e-14);
    EXPECT_NEAR(box[1], 1, 1e-14);
    EXPECT_NEAR(box[2], 0, 1e-14);
    EXPECT_NEAR(box[3], 1, 1e-14);
    // Over an inner interval the box is that of the arc between its ends.
    EXPECT_EQ(evalBSplineCurveEdgeUVBox(0, 0.25, 0.75, &box[0], &box[1], &box[2], &box[3]), 0);
    double a[2], b[2];
    evalBSplineCurveEdgeUV(0, 0.25, a, nullptr, nullptr);
    evalBSplineCurveEdgeUV(0, 0.75, b, nullptr, nullptr);
    // Along the arc u falls and v rises, so the later point b holds the lowest u and the highest
    // v.
    EXPECT_NEAR(box[0], b[0], 1e-14);
    EXPECT_NEAR(box[1], a[0], 1e-14);
    EXPECT_NEAR(box[2], a[1], 1e-14);
    EXPECT_NEAR(box[3], b[1], 1e-14);
}

TEST_F(CgmBSplineRecords, EdgeCurveBoxOverSeveralSpans)
{
    // v rises to 1 and falls back over three spans; u runs straight.
    BSplineCurveFixture curve;
    curve.knots = {1, {0, 1, 2, 3}, {2, 1, 1, 2}};
    curve.poles = {0, 0, 1, 1, 2, 1, 3, 0};
    CgmStreamWriter writer;
    writer.addRecord(170, 1, cv5test::bsplineCurveEdgePayload(curve));
    cv5test::loadCgmRecordTable(writer);
    double box[4];
    // At both ends of the interval v is 0.5, and it reaches 1 only between t = 1 and 2. A box
    // built from the two end points would miss that.
    EXPECT_EQ(evalBSplineCurveEdgeUVBox(0, 0.5, 2.5, &box[0], &box[1], &box[2], &box[3]), 0);
    EXPECT_DOUBLE_EQ(box[0], 0.5);
    EXPECT_DOUBLE_EQ(box[1], 2.5);
    EXPECT_DOUBLE_EQ(box[2], 0.5);
    EXPECT_DOUBLE_EQ(box[3], 1.0);
}

BSplineSurfaceFixture bilinearPatch()
{
    // S(u, v) = (u, v, u v) on [0, 1] x [0, 2].
    BSplineSurfaceFixture surface;
    // As with curves, the last number shifts span indices: span 1 maps to 3 + 1 = 4 in u and to 5
    // + 1 = 6 in v.
    surface.u = {1, {0, 1}, {2, 2}, 3};
    surface.v = {1, {0, 2}, {2, 2}, 5};
    // Poles run with v fastest: (0, 0, 0), (0, 2, 0), (1, 0, 0), (1, 2, 2).
    surface.poles = {0, 0, 0, 0, 2, 0, 1, 0, 0, 1, 2, 2};
    return surface;
}

TEST_F(CgmBSplineRecords, SurfaceKnotsPolesAndEvaluation)
{
    BSplineSurfaceFixture unitWeights = bilinearPatch();
    unitWeights.weights = {1, 1 + 1e-9, 1, 1};
    unitWeights.tailKind = 1;
    BSplineSurfaceFixture weighted = bilinearPatch();
    weighted.weights = {1, 2, 1, 1};
    // With tailKind 7 the surface decodes but its tail stays null, while kind 1 yields a tail.
    weighted.tailKind = 7;
    CgmStreamWriter writer;
    writer.addRecord(231, 1, cv5test::bsplineSurfacePayload(bilinearPatch()));
    writer.addRecord(231, 2, cv5test::bsplineSurfacePayload(unitWeights));
    writer.addRecord(231, 3, cv5test::bsplineSurfacePayload(weighted));
    cv5test::loadCgmRecordTable(writer);

    // There are three answers: 0 when no weights are stored, 100 when the stored weights equal 1
    // within a tolerance, and 1 when a weight really differs.
    EXPECT_EQ(isBSplineSurfaceRational(0), 0);
    EXPECT_EQ(isBSplineSurfaceRational(1), 100);
    EXPECT_EQ(isBSplineSurfaceRational(2), 1);
    std::vector<double> weights, poles, knots;
    EXPECT_EQ(copyBSplineSurfaceWeights(0, weights), 0);
    EXPECT_TRUE(weights.empty());
    EXPECT_EQ(copyBSplineSurfaceWeights(1, weights), 4);
    // The weights come back as stored, the 1 + 1e-9 included.
    EXPECT_EQ(weights, unitWeights.weights);
    EXPECT_EQ(copyBSplineSurfacePoles(2, poles), 4);
    EXPECT_EQ(poles, bilinearPatch().poles);
    EXPECT_EQ(copyBSplineSurfaceVFlatKnots(0, knots), 4);
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 2, 2}));
    const double* buffer = nullptr;
    EXPECT_EQ(getBSplineSurfaceUFlatKnots(0, &buffer), 4);
    EXPECT_EQ(buffer[3], 1.0);
    EXPECT_EQ(getBSplineSurfaceUSpanCount(0), 1);
    EXPECT_EQ(getBSplineSurfaceVDegree(0), 1);
    double vMax = 0;
    EXPECT_EQ(getBSplineSurfaceVMax(0, &vMax), 0);
    EXPECT_EQ(vMax, 2.0);
    EXPECT_EQ(mapBSplineSurfaceSpanIndexU(0, 1), 4);
    EXPECT_EQ(mapBSplineSurfaceSpanIndexV(0, 1), 6);
    double offset = 0;
    // The span search does not clamp: 3 lies beyond the end of v at 2 and keeps its full offset
    // from knot 0.
    EXPECT_EQ(findBSplineSurfaceSpanV(0, 3.0, &offset), 1);
    EXPECT_EQ(offset, 3.0);
    EXPECT_EQ(spanToBSplineSurfaceParamV(0, 0.5, 1), 0.5);
    EXPECT_EQ(spanToBSplineSurfaceParamU(0, 0.5, 9), 1.0);

    // Both polynomial forms give (u, v, u v); the parameters are clamped.
    for (int32_t record : {0, 1}) {
        double p[3], du[3], dv[3], duv[3];
        // The outputs after the point are du, dv and the second derivatives, with the mixed one in
        // the middle. Record 1 can meet 0.75 this closely only if its near-unit weights are left
        // out, since they would shift z by about 3e-10.
        ASSERT_EQ(evalBSplineSurfaceDerivs(record, 0.5, 1.5, p, du, dv, nullptr, duv, nullptr), 0);
        EXPECT_DOUBLE_EQ(p[2], 0.75);
        EXPECT_DOUBLE_EQ(du[2], 1.5);
        EXPECT_DOUBLE_EQ(dv[2], 0.5);
        EXPECT_DOUBLE_EQ(duv[2], 1.0);
        ASSERT_EQ(evalBSplineSurfaceDerivs(record, 4, -1, p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_DOUBLE_EQ(p[0], 1.0);
        EXPECT_DOUBLE_EQ(p[1], 0.0);
    }
    // A weight of 2 on pole (0, 1) pulls the rational surface towards it.
    double p[3];
    ASSERT_EQ(evalBSplineSurfaceDerivs(2, 0.5, 1, p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // At the centre each basis product is 0.25. The two poles with y = 2 weigh 2 and 1, so y is
    // 1.5 / 1.25 = 1.2, where equal weights would give 1.
    EXPECT_DOUBLE_EQ(p[1], (0.25 * 2 * 2 + 0.25 * 2) / (0.25 * (1 + 2 + 1 + 1)));
    EXPECT_EQ(getCgmDecodedForm<CC5CgmBSplineSurfaceForm>(2)->tail, nullptr);
    EXPECT_NE(getCgmDecodedForm<CC5CgmBSplineSurfaceForm>(1)->tail, nullptr);
}

TEST_F(CgmBSplineRecords, RecordsTheEvaluatorsCannotHoldStayUndecoded)
{
    // Where possible the pole count fits the knots, so that only the named defect can reject the
    // record: degree 29 has 60 - 29 - 1 = 30 poles. Multiplicities of 40 and 40 call for 80 - 3 -
    // 1 = 76 poles where 4 are written, and "no pole" works out at 2 - 2 - 1 = -1.
    const struct {
        const char* what;
        KnotFixture knots;
        size_t poleCount;
    } cases[] = {
        {"negative degree", {-1, {0, 1}, {1, 1}}, 2},
        {"degree beyond the evaluators", {29, {0, 1}, {30, 30}}, 30},
        {"one distinct knot", {1, {0}, {4}}, 2},
        {"multiplicity 0", {1, {0, 1, 2}, {2, 0, 2}}, 2},
        {"no pole", {2, {0, 1}, {1, 1}}, 0},
        {"more poles than the payload holds", {3, {0, 1}, {40, 40}}, 4},
        {"distinct knots beyond the payload", {1, {0, 1}, {2, 2}, 0, 100000000}, 2},
    };
    for (const auto& c : cases) {
        BSplineCurveFixture curve;
        curve.knots = c.knots;
        curve.poles.assign(3 * c.poleCount, 1.0);
        BSplineSurfaceFixture surface;
        surface.u = c.knots;
        // The v knots are well formed, so a rejected surface must be due to u. They imply two
        // poles in v, hence the factor 2 below.
        surface.v = {1, {0, 1}, {2, 2}};
        surface.poles.assign(3 * 2 * c.poleCount, 1.0);
        CgmStreamWriter writer;
        writer.addRecord(130, 1, cv5test::bsplineCurvePayload(curve));
        writer.addRecord(231, 2, cv5test::bsplineSurfacePayload(surface));
        cv5test::loadCgmRecordTable(writer);
        // A rejected record keeps its place in the table with a null decoded pointer, so the
        // positions of later records do not move.
        EXPECT_EQ(getCgmRecord(0)->decoded, nullptr) << c.what;
        EXPECT_EQ(getCgmRecord(1)->decoded, nullptr) << c.what;
        EXPECT_EQ(getBSplineCurveKnotCount(0), kNullId) << c.what;
        double p[3];
        EXPECT_EQ(evalBSplineSurfaceDerivs(1, 0, 0, p, nullptr, nullptr, nullptr, nullptr, nullptr), kNullId);
    }
}

}  // namespace
