/*
 * Checks curves made of polynomial spans: each breakpoint carries values, first derivatives and,
 * for degree 5, possibly second derivatives, and between two neighbouring breakpoints these fix a
 * polynomial of the offset from the first. A fixture describes the curve, a payload function turns
 * it into a record of type 120 (x, y, z) or 160 (u, v), and the table must be loaded before the
 * queries by index. Spans are numbered from 1. The type 120 curve goes on past its last
 * breakpoint, while the type 160 curve stops there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmStreamWriter;
using cv5test::PolynomialCurveFixture;

class CgmPolynomialCurveRecords : public ::testing::Test {
protected:
    // The loaded table outlives the test body, so it is dropped here before the next test.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Two spans over the breakpoints 0, 2, 3 of a curve in space.
PolynomialCurveFixture twoSpanCurve(int32_t degree)
{
    // Values and derivatives have one row per axis and one column per breakpoint, so each row must
    // be as long as breakpoints.
    PolynomialCurveFixture curve;
    curve.degree = degree;
    curve.breakpoints = {0, 2, 3};
    curve.values = {{0, 1, 4}, {1, 0, 2}, {0, 0, 1}};
    curve.firstDerivatives = {{0.5, 0.5, 1}, {-1, 1, 0}, {0, 0.5, 2}};
    curve.start = 0;
    curve.end = 3;
    curve.spanNumberOffset = 7;
    return curve;
}

// In (u, v): u runs straight from 0 to 3; v dips to 0.5 in the first span and
// rises to 31/27 in the second.
PolynomialCurveFixture dippingEdgeCurve()
{
    // With s as the offset into the span, v is 1 - s + s^2 / 2 on the first span, lowest at s = 1
    // with 0.5, and 1 + s - 2 s^2 + s^3 on the second, highest at s = 1/3 with 31/27.
    PolynomialCurveFixture curve;
    curve.degree = 3;
    curve.breakpoints = {0, 2, 3};
    curve.values = {{0, 2, 3}, {1, 1, 1}};
    curve.firstDerivatives = {{1, 1, 1}, {-1, 1, 0}};
    curve.end = 3;
    return curve;
}

TEST_F(CgmPolynomialCurveRecords, SpansMapsAndCoefficients)
{
    CgmStreamWriter writer;
    writer.addRecord(120, 1, cv5test::polynomialCurvePayload(twoSpanCurve(3)));
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(getPolynomialCurveDegree(0), 3);
    EXPECT_EQ(getPolynomialCurveSpanCount(0), 2);
    // The stored span number offset is added: 2 + 7 = 9.
    EXPECT_EQ(mapPolynomialCurveSpanIndex(0, 2), 9);
    // Numbers 0 and 3 lie outside the spans 1 and 2 and give the curve's start and end, whatever
    // the local 0.5 says. Inside span 2 the result is 2 + 0.5.
    EXPECT_EQ(spanToPolynomialCurveParam(0, 0.5, 0), 0.0);
    EXPECT_EQ(spanToPolynomialCurveParam(0, 0.5, 2), 2.5);
    EXPECT_EQ(spanToPolynomialCurveParam(0, 0.5, 3), 3.0);
    double offset = 0;
    // A parameter on an inner breakpoint belongs to the span that begins there.
    EXPECT_EQ(findPolynomialCurveSpan(0, 2.0, &offset), 2);
    EXPECT_EQ(offset, 0.0);
    // Beyond the last breakpoint the last span goes on.
    EXPECT_EQ(findPolynomialCurveSpan(0, 5.0, &offset), 2);
    EXPECT_EQ(offset, 3.0);

    // x on span 1: from 0 to 1 with slopes 0.5 is the straight line t / 2.
    double c[6] = {9, 9, 9, 9, 9, 9};
    // All six slots are written, constant term first; the 9s show that the slots a cubic does not
    // need become 0.
    EXPECT_EQ(getPolynomialCurveXSpanCoeffs(0, 1, c), 0);
    const double line[6] = {0, 0.5, 0, 0, 0, 0};
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(c[j], line[j], 1e-15) << j;
    // Here a span number outside 1 to 2 is refused, not moved to the nearest span.
    EXPECT_EQ(getPolynomialCurveZSpanCoeffs(0, 0, c), kNullId);
    EXPECT_EQ(getPolynomialCurveYSpanCoeffs(0, 3, c), kNullId);

    // The curve passes through its values with its derivatives, also at the end.
    const PolynomialCurveFixture data = twoSpanCurve(3);
    for (size_t k = 0; k < 3; ++k) {
        double p[3], d1[3];
        // The breakpoints 0 and 2 are met at offset 0 of their spans and 3 at offset 1 of the
        // last, so both ends of a span take part.
        EXPECT_EQ(evalPolynomialCurve(0, data.breakpoints[k], p, d1, nullptr), 0);
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(p[axis], data.values[axis][k], 1e-13) << k << " " << axis;
            EXPECT_NEAR(d1[axis], data.firstDerivatives[axis][k], 1e-13) << k << " " << axis;
        }
    }
}

TEST_F(CgmPolynomialCurveRecords, QuinticWithoutSecondDerivativesIsTheCubic)
{
    PolynomialCurveFixture withSeconds = twoSpanCurve(5);
    withSeconds.secondDerivatives = {{1, -2, 0}, {0, 3, 1}, {2, 2, 2}};
    CgmStreamWriter writer;
    writer.addRecord(120, 1, cv5test::polynomialCurvePayload(twoSpanCurve(3)));
    writer.addRecord(120, 2, cv5test::polynomialCurvePayload(twoSpanCurve(5)));
    writer.addRecord(120, 3, cv5test::polynomialCurvePayload(withSeconds));
    cv5test::loadCgmRecordTable(writer);

    // The cubic's second derivative jumps at t = 2, in x from 0 to 6 * 3 - 4 * 0.5 - 2 * 1 = 14.
    // The quintic can match both sides only if its missing second derivatives are worked out span
    // by span, not once per breakpoint.
    for (double t : {0.0, 0.7, 1.9, 2.0, 2.4, 3.0, 3.5}) {
        double cubic[3], quintic[3], cubicD2[3], quinticD2[3];
        evalPolynomialCurve(0, t, cubic, nullptr, cubicD2);
        evalPolynomialCurve(1, t, quintic, nullptr, quinticD2);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(quintic[axis], cubic[axis], 1e-12) << t;
            EXPECT_NEAR(quinticD2[axis], cubicD2[axis], 1e-11) << t;
        }
    }
    // Stored second derivatives are met at the breakpoints.
    for (size_t k = 0; k < 3; ++k) {
        double d2[3];
        evalPolynomialCurve(2, withSeconds.breakpoints[k], nullptr, nullptr, d2);
        for (size_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(d2[axis], withSeconds.secondDerivatives[axis][k], 1e-11) << k << " " << axis;
    }
}

TEST_F(CgmPolynomialCurveRecords, EdgeCurveStopsAtItsEndAndBoundsItsSpans)
{
    CgmStreamWriter writer;
    writer.addRecord(160, 1, cv5test::polynomialCurveEdgePayload(dippingEdgeCurve()));
    cv5test::loadCgmRecordTable(writer);

    double offset = 0;
    // The parameter is held to the end 3, so 5.0 gives the offset 3 - 2 = 1, where the type 120
    // curve gives 3.
    EXPECT_EQ(findPolynomialCurveEdgeSpan(0, 5.0, &offset), 2);
    EXPECT_EQ(offset, 1.0);
    EXPECT_EQ(findPolynomialCurveEdgeSpan(0, 2.5, &offset), 2);
    EXPECT_EQ(offset, 0.5);
    EXPECT_EQ(getPolynomialCurveEdgeSpanCount(0), 2);

    const struct {
        double t0, t1;
        double uMin, uMax, vMin, vMax;
    } boxes[] = {
        {0, 3, 0, 3, 0.5, 31.0 / 27},
        {0.5, 1.5, 0.5, 1.5, 0.5, 0.625},  // the first span alone
        {2, 3, 2, 3, 1, 31.0 / 27},        // the second span alone
        {0.5, 5, 0.5, 3, 0.5, 31.0 / 27},  // the box stops at the curve's end
    };
    for (const auto& b : boxes) {
        double box[4];
        // The ends of the interval alone do not bound v: at 0.5 and 1.5 it is 0.625, and the
        // minimum 0.5 comes from the turning point at t = 1.
        EXPECT_EQ(evalPolynomialCurveEdgeUVBox(0, b.t0, b.t1, &box[0], &box[1], &box[2], &box[3]), 0);
        EXPECT_NEAR(box[0], b.uMin, 1e-12) << b.t0 << " " << b.t1;
        EXPECT_NEAR(box[1], b.uMax, 1e-12) << b.t0 << " " << b.t1;
        EXPECT_NEAR(box[2], b.vMin, 1e-12) << b.t0 << " " << b.t1;
        EXPECT_NEAR(box[3], b.vMax, 1e-12) << b.t0 << " " << b.t1;
    }
}

TEST_F(CgmPolynomialCurveRecords, CurvesTheSpansCannotCarryStayUndecoded)
{
    const struct {
        const char* what;
        int32_t degree;
        std::vector<double> breakpoints;
        int16_t valueCount;
    } cases[] = {
        {"degree 4", 4, {0, 1}, 2},
        {"one breakpoint", 3, {0}, 1},
        {"value count differs", 3, {0, 1}, 3},
        {"negative value count", 3, {0, 1}, -2},
    };
    for (const auto& c : cases) {
        PolynomialCurveFixture curve;
        curve.degree = c.degree;
        curve.breakpoints = c.breakpoints;
        // The override sets the written value count apart from the breakpoints. With one
        // breakpoint the two agree, so that case fails for want of a span.
        curve.valueCountOverride = c.valueCount;
        const std::vector<double> zeros(c.breakpoints.size(), 0.0);
        curve.values = {zeros, zeros, zeros};
        curve.firstDerivatives = {zeros, zeros, zeros};
        PolynomialCurveFixture edge = curve;
        // An edge curve has only u and v, so the third axis is dropped.
        edge.values.pop_back();
        edge.firstDerivatives.pop_back();
        CgmStreamWriter writer;
        writer.addRecord(120, 1, cv5test::polynomialCurvePayload(curve));
        writer.addRecord(160, 2, cv5test::polynomialCurveEdgePayload(edge));
        cv5test::loadCgmRecordTable(writer);
        EXPECT_EQ(getCgmRecord(0)->decoded, nullptr) << c.what;
        EXPECT_EQ(getCgmRecord(1)->decoded, nullptr) << c.what;
        EXPECT_EQ(getPolynomialCurveSpanCount(0), kNullId) << c.what;
        double p[3];
        EXPECT_EQ(evalPolynomialCurve(0, 0.5, p, nullptr, nullptr), kNullId) << c.what;
        EXPECT_EQ(findPolynomialCurveEdgeSpan(1, 0.5, nullptr), kNullId) << c.what;
    }

    // A breakpoint count far beyond the payload.
    cv5test::CgmPayloadWriter payload;
    // Fifty million doubles would take 400 MB and only two follow, so the record must stay
    // undecoded.
    payload.refs({}).int32(3).int32(0).int32(0).int32(50000000).int32(0).float64s({0, 1});
    CgmStreamWriter writer;
    writer.addRecord(120, 1, payload);
    cv5test::loadCgmRecordTable(writer);
    EXPECT_EQ(getCgmRecord(0)->decoded, nullptr);
}

}  // namespace
