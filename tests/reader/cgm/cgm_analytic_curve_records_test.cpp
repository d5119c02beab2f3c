/*
 * Checks the readers of CGM line, arc and conic curve records against small payloads whose answers
 * can be worked out by hand. Each test writes its records, loads them into the shared record table
 * and then calls accessors that find a record by its zero-based position in writing order. The
 * getters for these curves return 0 and write through a pointer, while the parameter maps return a
 * double directly. The last test turns to failure and also covers polynomial, B-spline and surface
 * accessors, which must answer with the null id for a record they cannot serve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "reader/cgm/cgm_arc_records.h"
#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_conic_edge_records.h"
#include "reader/cgm/cgm_cylindrical_surface_records.h"
#include "reader/cgm/cgm_line_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_revolve_surface_records.h"
#include "reader/util/null_id.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

constexpr double kPi = 3.14159265358979323846;

class CgmAnalyticCurveRecords : public ::testing::Test {
protected:
    // The accessors take only an index, so the loaded document is state shared between tests.
    // TearDown runs even after a fatal assertion, so a failed test does not leave its records to
    // the next one.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

CgmPayloadWriter doubles(const std::vector<double>& values)
{
    // The order of the list is the field order of the record, so moving a number changes which
    // field it fills.
    return CgmPayloadWriter().refs({}).float64s(values);
}

// A record in (u, v) that stores two doubles, two int32 and then the rest.
CgmPayloadWriter planeCurve(double u, double v, int32_t first, int32_t second, const std::vector<double>& rest)
{
    // The circle and ellipse tests read the two int32 values back as patch indices. The order of
    // the calls fixes the layout, so the integers must stay between v and the remaining doubles.
    return CgmPayloadWriter().refs({}).float64(u).float64(v).int32(first).int32(second).float64s(rest);
}

TEST_F(CgmAnalyticCurveRecords, LinesScaleTheirDirection)
{
    CgmStreamWriter writer;
    // The direction (1, 0, 0) is followed by the scale 2 and the limits -1 and 4. The direction
    // must come back as (2, 0, 0), while the limits stay as stored.
    writer.addRecord(100, 1, doubles({1, 2, 3, 1, 0, 0, 2, -1, 4}));
    // Here the scale stands last, after the limits: direction (0, 1), limits -2 and 3, scale 4.
    // The direction read back is therefore (0, 4).
    writer.addRecord(150, 2, planeCurve(0.5, 0.25, 1, 1, {0, 1, -2, 3, 4}));
    cv5test::loadCgmRecordTable(writer);
    double o[3], d[3], t0 = 0, t1 = 0;
    EXPECT_EQ(getLineOrigin(0, o), 0);
    EXPECT_EQ(getLineDirection(0, d), 0);
    EXPECT_EQ(d[0], 2.0);
    // The point at t = 3 lies 6 from the origin.
    EXPECT_EQ(std::hypot(3 * d[0], 3 * d[1], 3 * d[2]), 6.0);
    getLineStartParam(0, &t0);
    getLineEndParam(0, &t1);
    EXPECT_EQ(t0, -1.0);
    EXPECT_EQ(t1, 4.0);
    double uv[2];
    EXPECT_EQ(getLinearEdgeOrigin(1, uv), 0);
    EXPECT_EQ(uv[1], 0.25);
    EXPECT_EQ(getLinearEdgeDirection(1, uv), 0);
    EXPECT_EQ(uv[1], 4.0);
    getLinearEdgeStartParam(1, &t0);
    getLinearEdgeEndParam(1, &t1);
    EXPECT_EQ(t0, -2.0);
    EXPECT_EQ(t1, 3.0);
}

TEST_F(CgmAnalyticCurveRecords, ArcsMapArcLengthsToAngles)
{
    CgmStreamWriter writer;
    // A circle of radius 2 stored over its whole length, and an ellipse 3 by 4.
    writer.addRecord(101, 1, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kPi, 1}));
    writer.addRecord(102, 2, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 3, 4, 0, 5, 2}));
    cv5test::loadCgmRecordTable(writer);
    // The expected start is 0, so the variable begins at -1 to show that the getter really wrote
    // it.
    double a0 = -1, a1 = -1, r = 0;
    EXPECT_EQ(getCircularArcStartParam(0, &a0), 0);
    EXPECT_EQ(getCircularArcEndParam(0, &a1), 0);
    EXPECT_EQ(a0, 0.0);
    // The stored end 4 pi is a length along the circle; divided by the radius 2 it is one full
    // turn. The maps use the same ratio, so length 1 is angle 0.5.
    EXPECT_DOUBLE_EQ(a1, 2 * kPi);
    EXPECT_EQ(getCircularArcRadius(0, &r), 0);
    EXPECT_EQ(r, 2.0);
    EXPECT_DOUBLE_EQ(recordParamToCircularArcParam(0, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(circularArcParamToRecordParam(0, 0.5), 1.0);
    // sqrt(3^2 + 4^2) = 5 and the factor 2.
    EXPECT_EQ(getEllipticalArcEndParam(1, &a1), 0);
    // The stored end 5 becomes 5 * 2 / 5 = 2. The maps agree with it: 2.5 * 2 / 5 = 1, and back
    // again 1 * 5 / 2 = 2.5.
    EXPECT_DOUBLE_EQ(a1, 2.0);
    EXPECT_DOUBLE_EQ(recordParamToEllipticalArcParam(1, 2.5), 1.0);
    EXPECT_DOUBLE_EQ(ellipticalArcParamToRecordParam(1, 1.0), 2.5);
    double a = 0, b = 0, y[3];
    getEllipticalArcMajorRadius(1, &a);
    getEllipticalArcMinorRadius(1, &b);
    EXPECT_EQ(getEllipticalArcYAxis(1, y), 0);
    EXPECT_EQ(a, 3.0);
    EXPECT_EQ(b, 4.0);
    EXPECT_EQ(y[1], 1.0);
}

TEST_F(CgmAnalyticCurveRecords, ConicsInTheParameterPlane)
{
    CgmStreamWriter writer;
    // Radius 0.5 with limits 0 and pi: dividing by the radius turns the end into 2 pi, and on the
    // way back pi * 0.5 gives pi / 2.
    writer.addRecord(151, 1, planeCurve(1, 2, 3, 4, {0.5, 0, kPi, 1}));
    // Radii 3 and 4, axis angle 0.25, limits 0 and 10, factor 1. The end is 10 / sqrt(3^2 + 4^2) =
    // 2, and 2 * 5 leads back to 10.
    writer.addRecord(152, 2, planeCurve(1, 2, 5, 6, {3, 4, 0.25, 0, 10, 1}));
    writer.addRecord(153, 3, doubles({0, 0, 1, 0, 0, 1, 0.5, -1, 2}));
    // The axes are 2 and 3 and the limits -3 and 6. A stored parameter is divided by the second
    // axis before asinh is taken, so the end 6 becomes asinh(6 / 3) = asinh(2).
    writer.addRecord(154, 4, doubles({0, 0, 1, 0, 0, 1, 2, 3, -3, 6}));
    cv5test::loadCgmRecordTable(writer);

    int32_t spans[2] = {};
    EXPECT_EQ(getCircularEdgePatchIndices(0, spans), 0);
    EXPECT_EQ(spans[0], 3);
    EXPECT_EQ(spans[1], 4);
    double value = 0;
    EXPECT_EQ(getCircularEdgeEndParam(0, &value), 0);
    EXPECT_DOUBLE_EQ(value, 2 * kPi);
    EXPECT_DOUBLE_EQ(circularEdgeParamToRecordParam(0, kPi), kPi / 2);
    EXPECT_EQ(getEllipticalEdgePatchIndices(1, spans), 0);
    EXPECT_EQ(spans[1], 6);
    EXPECT_EQ(getEllipticalEdgeAxisAngle(1, &value), 0);
    EXPECT_EQ(value, 0.25);
    EXPECT_EQ(getEllipticalEdgeEndParam(1, &value), 0);
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_DOUBLE_EQ(ellipticalEdgeParamToRecordParam(1, 2.0), 10.0);

    // The parabola's two maps undo each other.
    for (double t : {-3.0, -0.2, 0.0, 0.7, 5.0, 1e3}) {
        const double sigma = recordParamToParabolicEdgeParam(2, t);
        // The tolerance is absolute up to |t| = 1 and relative beyond it, so t = 1000 may be off
        // by 1e-9.
        EXPECT_NEAR(parabolicEdgeParamToRecordParam(2, sigma), t, 1e-12 * std::max(1.0, std::fabs(t))) << t;
    }
    EXPECT_EQ(getParabolicEdgeStartParam(2, &value), 0);
    // Ties the getter to the map: the stored start -1 must go through the same conversion as any
    // other parameter.
    EXPECT_DOUBLE_EQ(value, recordParamToParabolicEdgeParam(2, -1));
    EXPECT_EQ(getParabolicEdgeFocalParameter(2, &value), 0);
    EXPECT_EQ(value, 0.5);

    EXPECT_DOUBLE_EQ(recordParamToHyperbolicEdgeParam(3, 3 * std::sinh(0.8)), 0.8);
    EXPECT_DOUBLE_EQ(hyperbolicEdgeParamToRecordParam(3, 0.8), 3 * std::sinh(0.8));
    EXPECT_EQ(getHyperbolicEdgeEndParam(3, &value), 0);
    EXPECT_DOUBLE_EQ(value, std::asinh(2.0));
    EXPECT_EQ(getHyperbolicEdgeSemiAxis(3, &value), 0);
    EXPECT_EQ(value, 2.0);
}

// Every accessor of these records checks the index, the type and the decoding.
TEST_F(CgmAnalyticCurveRecords, AccessorsAnswerTheNullIdForAnythingButTheirRecord)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 1, doubles({0, 0, 0}));
    writer.addRecord(130, 2, CgmPayloadWriter().refs({}).int32(3));  // too short to decode
    cv5test::loadCgmRecordTable(writer);
    // Makes sure that index 1 tests what it is meant to: a record that is present in the table but
    // has no decoded data.
    ASSERT_EQ(getCgmRecord(1)->decoded, nullptr);

    double d[3] = {};
    int32_t n[2] = {};
    std::vector<double> array;
    // One buffer can serve for all outputs because no call here may succeed and only the returned
    // value is compared. Some of these functions normally return an answer instead of a status,
    // such as the degree or the scaling flag, and they must give the null id as well.
    const std::function<int32_t(int32_t)> ints[] = {
        [&](int32_t i) { return getLineOrigin(i, d); },
        [&](int32_t i) { return getLinearEdgeDirection(i, d); },
        [&](int32_t i) { return getCircularArcStartParam(i, d); },
        [&](int32_t i) { return getEllipticalArcCenter(i, d); },
        [&](int32_t i) { return getCircularEdgePatchIndices(i, n); },
        [&](int32_t i) { return getEllipticalEdgeCenter(i, d); },
        [&](int32_t i) { return getParabolicEdgeVertex(i, d); },
        [&](int32_t i) { return getHyperbolicEdgeStartParam(i, d); },
        [&](int32_t i) { return getPolynomialCurveDegree(i); },
        [&](int32_t i) { return evalPolynomialCurve(i, 0, d, d, d); },
        [&](int32_t i) { return evalPolynomialCurveEdgeUVBox(i, 0, 1, d, d, d, d); },
        [&](int32_t i) { return getBSplineCurveKnots(i, array); },
        [&](int32_t i) { return evalBSplineCurve(i, 0, d, d, d); },
        [&](int32_t i) { return getBSplineCurveEdgeWeights(i, array); },
        [&](int32_t i) { return evalBSplineCurveEdgeUVBox(i, 0, 1, d, d, d, d); },
        [&](int32_t i) { return getPlanarSurfaceOrigin(i, d); },
        [&](int32_t i) { return isPlanarSurfaceParamScaled(i); },
        [&](int32_t i) { return getCylindricalSurfaceUMax(i, d); },
        [&](int32_t i) { return getRevolveSurfaceUMinLimit(i, d); },
        [&](int32_t i) { return copyBSplineSurfacePoles(i, array); },
        [&](int32_t i) { return evalBSplineSurfaceDerivs(i, 0, 0, d, d, d, d, d, d); },
    };
    // These return their result as a double, so failure has to show as the floating-point form of
    // the null id.
    const std::function<double(int32_t)> reals[] = {
        [](int32_t i) { return recordParamToCircularArcParam(i, 1); },
        [](int32_t i) { return parabolicEdgeParamToRecordParam(i, 1); },
        [](int32_t i) { return spanToBSplineCurveParam(i, 0, 1); },
        [](int32_t i) { return planarSurfaceUToRecordU(i, 1); },
        [](int32_t i) { return getRevolveSurfaceVMax(i); },
    };
    // In turn: an index below the table, a record of a type that none of these accessors reads, a
    // record without decoded data, one past the last of the two records, and the null id itself
    // used as an index.
    for (int32_t record : {-1, 0, 1, 2, kNullId}) {
        for (size_t k = 0; k < std::size(ints); ++k)
            EXPECT_EQ(ints[k](record), kNullId) << "accessor " << k << " on record " << record;
        for (size_t k = 0; k < std::size(reals); ++k)
            EXPECT_EQ(reals[k](record), kNullIdValue) << "map " << k << " on record " << record;
        // The vector is shared by the accessors that fill one and is not cleared between rounds,
        // so anything written on a failed call is noticed here.
        EXPECT_TRUE(array.empty());
    }
}

}  // namespace
