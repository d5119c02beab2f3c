/*
 * Checks two curves that are computed from other records: a spiral (type 105), whose radii and
 * angles sit in two value triples, and an offset curve (type 110), which moves a basis curve along
 * a normal. Helpers write the records in tag order, the table is loaded, and the evaluators are
 * compared with closed formulas and numerical differences. An offset curve finds its basis by
 * reference, also through a parameter map or another offset curve, and takes over its parameter
 * range. What cannot be computed gives kNullId, or NaN where a function returns the parameter
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/cgm/cgm_procedural_curve_records.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_spiral_curve_records.h"
#include "reader/numerics/finite_difference.h"
#include "reader/util/null_id.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using namespace cv5test;

constexpr double kPi = 3.14159265358979323846;

// Record tags of the fixtures; the table index is the tag minus 1.
constexpr int32_t kRadii = 1;
constexpr int32_t kAngles = 3;
constexpr int32_t kSpiral = 4;
// This index holds only while addSpiral is the first to write and adds its four records in tag
// order.
constexpr int32_t kSpiralIndex = kSpiral - 1;

// The radius goes linearly from r0 at the angle a0 to r1 at the angle a1. The frame holds the
// origin, the axes and the record's own parameter range.
struct SpiralShape {
    double r0, r1, a0, a1;
    SpiralFixture frame;
};

// The spiral with its value triples: tags 1 to 4, and value pair 2 between them.
void addSpiral(CgmStreamWriter& writer, const SpiralShape& shape)
{
    writer.addRecord(301, kRadii, writeValueTriple(writer.payload().refs({}), shape.r0, shape.r1));
    // The pair's numbers do not enter the tests, but the record must be there: the angles are
    // expected at the third reference.
    writer.addRecord(300, 2, writer.payload().refs({}).int32(0).float64s({0, 0}).int32(0).float64s({0, 0}));
    writer.addRecord(301, kAngles, writeValueTriple(writer.payload().refs({}), shape.a0, shape.a1));
    writer.addRecord(105, kSpiral, writeSpiralCurve(writer.payload().refs({kRadii, 2, kAngles}), shape.frame));
}

void loadSpiral(const SpiralShape& shape)
{
    CgmStreamWriter writer;
    addSpiral(writer, shape);
    loadCgmRecordTable(writer);
}

// X = (0, 1, 0) and Z = (0, 0, 1) give Y = (-1, 0, 0).
SpiralFixture tiltedFrame()
{
    // The range 10 to 20 is the record's own parameter and differs from the angles, so a mix-up of
    // the two would show.
    SpiralFixture frame;
    frame.origin = {1, 2, 3};
    frame.xAxis = {0, 1, 0};
    frame.start = 10;
    frame.end = 20;
    return frame;
}

// The point of a spiral of radius r at angle a in the tilted frame.
Vec3 tiltedPoint(double r, double a)
{
    // This is origin + r cos a X + r sin a Y; at a = 0 it is (1, 2 + r, 3), a distance r along X.
    return {1 - r * std::sin(a), 2 + r * std::cos(a), 3};
}

class CgmProceduralCurves : public ::testing::Test {
protected:
    // The spiral and offset tests share one loaded table, reached by index alone, so each test
    // leaves none behind.
    void TearDown() override { forgetCgmDocument(); }
};

// A tolerance of 0 asks for equal numbers, which some tests use to show that two calls give the
// very same result.
void expectNear(const double* actual, const Vec3& expected, double tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[static_cast<size_t>(k)], tolerance) << what << " coordinate " << k;
}

using CurveFunction = int32_t (*)(int32_t i, double t, double P[3], double D1[3], double D2[3]);

// Five-point differences of the points and of the first derivatives.
void expectDerivativesOfPoints(CurveFunction curve, int32_t i, double t, double h, double tolerance)
{
    // D holds the first derivatives at the sample places, so D2 is tested against D1, which is
    // itself tested against P. The samples reach 2 h to each side, so t should keep that distance
    // from the ends.
    double P[4][3], D[4][3], D1[3], D2[3], fd[3];
    const double at[4] = {t - 2 * h, t - h, t + h, t + 2 * h};
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(curve(i, at[k], P[k], D[k], nullptr), 0);
    // Leaving out P here shows that the derivatives do not depend on the point being asked for.
    ASSERT_EQ(curve(i, t, nullptr, D1, D2), 0);
    fivePointDerivative(h, P[0], P[1], P[2], P[3], fd);
    expectNear(D1, {fd[0], fd[1], fd[2]}, tolerance, "D1");
    fivePointDerivative(h, D[0], D[1], D[2], D[3], fd);
    expectNear(D2, {fd[0], fd[1], fd[2]}, tolerance, "D2");
}

TEST_F(CgmProceduralCurves, SpiralOfOneRadiusIsACircle)
{
    // Equal radii make the radius constant, so the plain circle formulas apply.
    loadSpiral({2, 2, 0.5, 2.5, tiltedFrame()});
    ASSERT_EQ(isSpiralCurveValid(kSpiralIndex), 1);
    double a0 = 0, a1 = 0, r0 = 0, r1 = 0;
    EXPECT_EQ(getSpiralCurveStartParam(kSpiralIndex, &a0), 0);
    EXPECT_EQ(getSpiralCurveEndParam(kSpiralIndex, &a1), 0);
    EXPECT_EQ(getSpiralCurveStartRadius(kSpiralIndex, &r0), 0);
    EXPECT_EQ(getSpiralCurveEndRadius(kSpiralIndex, &r1), 0);
    EXPECT_EQ(a0, 0.5);
    EXPECT_EQ(a1, 2.5);
    EXPECT_EQ(r0, 2.0);
    EXPECT_EQ(r1, 2.0);
    double O[3], X[3], Z[3];
    EXPECT_EQ(getSpiralCurveOrigin(kSpiralIndex, O), 0);
    EXPECT_EQ(getSpiralCurveXAxis(kSpiralIndex, X), 0);
    EXPECT_EQ(getSpiralCurveZAxis(kSpiralIndex, Z), 0);
    expectNear(O, {1, 2, 3}, 0, "origin");
    expectNear(X, {0, 1, 0}, 0, "X");
    expectNear(Z, {0, 0, 1}, 0, "Z");
    for (double a : {0.5, 1.0, 1.7, 2.5}) {
        double P[3], D1[3], D2[3];
        // The evaluator takes the angle, not the record's parameter from 10 to 20.
        ASSERT_EQ(evalLinearSpiral(kSpiralIndex, a, P, D1, D2), 0);
        expectNear(P, tiltedPoint(2, a), 1e-15, "P");
        expectNear(D1, {-2 * std::cos(a), -2 * std::sin(a), 0}, 1e-15, "D1");
        // -r (cos a X + sin a Y)
        expectNear(D2, {2 * std::sin(a), -2 * std::cos(a), 0}, 1e-15, "D2");
    }
}

TEST_F(CgmProceduralCurves, LinearSpiralGrowsWithTheAngle)
{
    // The radius is 1 + a / (2 pi), so at a = pi it is 1.5 and the point lies opposite X.
    loadSpiral({1, 2, 0, 2 * kPi, SpiralFixture{}});
    double P[3];
    ASSERT_EQ(evalLinearSpiral(kSpiralIndex, kPi, P, nullptr, nullptr), 0);
    expectNear(P, {-1.5, 0, 0}, 1e-15, "P");
    // The radius now changes with the angle and adds terms to both derivatives; differences test
    // these without repeating the formula.
    for (double a : {0.3, 2.0, 5.9})
        expectDerivativesOfPoints(evalLinearSpiral, kSpiralIndex, a, 1e-4, 1e-9);
    // The record table's entry point evaluates the same spiral over the angles.
    double Q[3], a0 = 0, a1 = 0;
    ASSERT_EQ(evalCgmCurveRecord(kSpiralIndex, kPi, Q, nullptr, nullptr), 0);
    // The tolerance 0 asks for the same numbers from both calls, not for close ones.
    expectNear(Q, {P[0], P[1], P[2]}, 0, "entry point");
    EXPECT_EQ(getCgmCurveRecordStartParam(kSpiralIndex, &a0), 0);
    EXPECT_EQ(getCgmCurveRecordEndParam(kSpiralIndex, &a1), 0);
    EXPECT_EQ(a0, 0.0);
    EXPECT_EQ(a1, 2 * kPi);
}

TEST_F(CgmProceduralCurves, SpiralParametersMapOntoTheAngles)
{
    // Ten units of the record's parameter cover 2 of angle, a factor of 0.2, so 15 gives 0.5 + 5 *
    // 0.2 = 1.5.
    loadSpiral({2, 2, 0.5, 2.5, tiltedFrame()});
    EXPECT_DOUBLE_EQ(recordParamToSpiralCurveParam(kSpiralIndex, 10, 0), 0.5);
    EXPECT_DOUBLE_EQ(recordParamToSpiralCurveParam(kSpiralIndex, 20, 0), 2.5);
    EXPECT_DOUBLE_EQ(recordParamToSpiralCurveParam(kSpiralIndex, 15, 0), 1.5);
    // With 1 as the last argument only the factor applies, without the starting values 10 and 0.5:
    // 5 * 0.2 = 1, and back 1 / 0.2 = 5.
    EXPECT_DOUBLE_EQ(recordParamToSpiralCurveParam(kSpiralIndex, 5, 1), 1.0);
    EXPECT_DOUBLE_EQ(spiralCurveParamToRecordParam(kSpiralIndex, 0.5, 0), 10);
    EXPECT_DOUBLE_EQ(spiralCurveParamToRecordParam(kSpiralIndex, 1.0, 1), 5);
    for (double t : {10.0, 12.5, 19.0}) {
        const double angle = recordParamToSpiralCurveParam(kSpiralIndex, t, 0);
        EXPECT_DOUBLE_EQ(spiralCurveParamToRecordParam(kSpiralIndex, angle, 0), t);
    }
}

TEST_F(CgmProceduralCurves, SpiralsWithoutTheirValueRecordsAreInvalid)
{
    // The spiral stays at index 3 in each load; only its references and the type of the third
    // record vary.
    const auto load = [](const std::vector<int32_t>& refs, int16_t angleType) {
        CgmStreamWriter writer;
        writer.addRecord(301, 1, writeValueTriple(writer.payload().refs({}), 1, 2));
        writer.addRecord(300, 2, writer.payload().refs({}).int32(0).float64s({0, 0}).int32(0).float64s({0, 0}));
        writer.addRecord(angleType, 3, writeValueTriple(writer.payload().refs({}), 0, 1));
        writer.addRecord(105, 4, writeSpiralCurve(writer.payload().refs(refs), SpiralFixture{}));
        loadCgmRecordTable(writer);
    };
    // A spiral needs three references, with a type 301 record in the first and the third place. In
    // the last case the third record keeps the payload of a triple but carries the type of a pair.
    const struct {
        const char* name;
        std::vector<int32_t> refs;
        int16_t angleType;
    } cases[] = {
        {"two references", {1, 2}, 301},
        {"radii in a value pair", {2, 1, 3}, 301},
        {"angles in a value pair", {1, 3, 2}, 301},
        {"angles of another type", {1, 2, 3}, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.refs, c.angleType);
        EXPECT_EQ(isSpiralCurveValid(kSpiralIndex), 0);
        // The 7s must survive the failed calls.
        double out[3] = {7, 7, 7};
        EXPECT_EQ(getSpiralCurveStartParam(kSpiralIndex, out), kNullId);
        EXPECT_EQ(getSpiralCurveOrigin(kSpiralIndex, out), kNullId);
        EXPECT_EQ(evalLinearSpiral(kSpiralIndex, 0, out, nullptr, nullptr), kNullId);
        EXPECT_EQ(out[0], 7.0);
        // The mapping has no status to return, so NaN is how it fails.
        EXPECT_TRUE(std::isnan(recordParamToSpiralCurveParam(kSpiralIndex, 0, 0)));
    }
    // Equal angles leave the radius without a slope.
    loadSpiral({1, 2, 1, 1, SpiralFixture{}});
    // Valid means here that the value records are of the right kind. The slope (2 - 1) / (1 - 1)
    // only matters when a point is evaluated.
    EXPECT_EQ(isSpiralCurveValid(kSpiralIndex), 1);
    EXPECT_EQ(evalLinearSpiral(kSpiralIndex, 1, nullptr, nullptr, nullptr), kNullId);
}

TEST_F(CgmProceduralCurves, OffsetNormals)
{
    // N is the unit vector of T x direction: (1, 0, 0) x (0, 0, 3) = (0, -3, 0) becomes (0, -1,
    // 0). Both kind 2 cases expect the result of the direction (0, 1, 0), as (0, 0, 1) x (0, 1, 0)
    // = (-1, 0, 0).
    const struct {
        const char* name;
        ProceduralCurveFixture curve;
        Vec3 P, T, N;
    } cases[] = {
        {"stored direction", {1, 0.5, {0, 0, 3}, {}, {}}, {5, 5, 5}, {1, 0, 0}, {0, -1, 0}},
        {"no direction", {1, 0.5, {0, 0, 0}, {}, {}}, {5, 5, 5}, {1, 0, 0}, {0, 0, 0}},
        {"kind 2 turns about its axis", {2, 0.5, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {3, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
        {"kind 2 keeps a stored direction", {2, 0.5, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {3, 0, 0}, {0, 0, 1},
         {-1, 0, 0}},
        {"direction along the tangent", {1, 0.5, {2, 0, 0}, {}, {}}, {5, 5, 5}, {1, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CgmStreamWriter writer;
        writer.addRecord(110, 1, writeProceduralCurve(writer.payload().refs({}), c.curve));
        loadCgmRecordTable(writer);
        double N[3] = {7, 7, 7};
        // A direction that is zero or parallel to T makes the cross product zero. The call then
        // still returns 0 and writes a zero N over the 7s, so callers cannot tell this from the
        // status.
        ASSERT_EQ(evalProceduralCurveOffsetNormal(0, c.P.data(), c.T.data(), N), 0);
        expectNear(N, c.N, 1e-15, "N");
        double d = 0, D[3];
        EXPECT_EQ(getProceduralCurveOffset(0, &d), 0);
        EXPECT_EQ(d, 0.5);
        EXPECT_EQ(getProceduralCurveDirection(0, D), 0);
        expectNear(D, c.curve.direction, 0, "direction");
    }
    // The table holds one record, so index 1 is out of range.
    EXPECT_EQ(evalProceduralCurveOffsetNormal(1, nullptr, nullptr, nullptr), kNullId);
}

// A circle of radius 2 offset outwards along T x Z, through a parameter map.
void loadOffsetCircles(const std::vector<double>& offsets)
{
    // The spiral takes tags 1 to 4, the map tag 5, and each offset the next tag from 6 on,
    // standing on the curve before it. The last curve therefore has the index 4 + offsets.size().
    CgmStreamWriter writer;
    addSpiral(writer, {2, 2, 0.5, 2.5, tiltedFrame()});
    // The map hands its parameter through. Its own interval of 0 to 0 does not limit the offset
    // curve, whose range is that of the spiral.
    CgmPayloadWriter identityMap = writer.payload();
    identityMap.refs({kSpiral}).compact(1).int16(1).float64s({0, 0, 0, 0, 0, 0.25}).int32(4);
    writer.addRecord(191, 5, identityMap);
    int32_t basis = 5;
    for (size_t k = 0; k < offsets.size(); ++k) {
        const auto tag = static_cast<int32_t>(6 + k);
        const ProceduralCurveFixture curve{1, offsets[k], {0, 0, 1}, {}, {}};
        writer.addRecord(110, tag, writeProceduralCurve(writer.payload().refs({basis}), curve));
        basis = tag;
    }
    loadCgmRecordTable(writer);
}

TEST_F(CgmProceduralCurves, OffsetOfACircleIsTheWiderCircle)
{
    loadOffsetCircles({0.5});
    const int32_t curve = 5;
    double t0 = 0, t1 = 0;
    ASSERT_EQ(getProceduralCurveStartParam(curve, &t0), 0);
    ASSERT_EQ(getProceduralCurveEndParam(curve, &t1), 0);
    EXPECT_EQ(t0, 0.5);
    EXPECT_EQ(t1, 2.5);
    for (double a : {0.5, 1.2, 2.5}) {
        double P[3], D1[3], D2[3];
        ASSERT_EQ(evalProceduralCurve(curve, a, P, D1, D2), 0);
        // The tangent is (-cos a, -sin a, 0), and its product with Z, (-sin a, cos a, 0), points
        // away from the centre, so the radius grows from 2 to 2.5.
        expectNear(P, tiltedPoint(2.5, a), 1e-14, "P");
        // The numerical derivatives are taken inside the range near its ends.
        const double a1 = std::min(std::max(a, t0 + 2e-7), t1 - 2e-7);
        // At a = 0.5 the expected D1 is the one at 0.5000002 and the expected D2 the one at
        // 0.5004; away from the ends both angles stay a.
        const double a2 = std::min(std::max(a, t0 + 4e-4), t1 - 4e-4);
        expectNear(D1, {-2.5 * std::cos(a1), -2.5 * std::sin(a1), 0}, 1e-7, "D1");
        expectNear(D2, {2.5 * std::sin(a2), -2.5 * std::cos(a2), 0}, 1e-3, "D2");
    }
    double atStart[3], inside[3];
    ASSERT_EQ(evalProceduralCurve(curve, t0, nullptr, nullptr, atStart), 0);
    ASSERT_EQ(evalProceduralCurve(curve, t0 + 4e-4, nullptr, nullptr, inside), 0);
    // Both requests are moved to the same place, so the results agree to the last bit.
    expectNear(atStart, {inside[0], inside[1], inside[2]}, 0, "clamped D2");
    ASSERT_EQ(evalProceduralCurve(curve, t1, nullptr, atStart, nullptr), 0);
    ASSERT_EQ(evalProceduralCurve(curve, t1 - 2e-7, nullptr, inside, nullptr), 0);
    expectNear(atStart, {inside[0], inside[1], inside[2]}, 0, "clamped D1");
}

TEST_F(CgmProceduralCurves, OffsetsOfOffsetsAddUp)
{
    // The radii add up to 2 + 0.5 + 0.25 - 1 = 1.75 at index 7; a negative offset goes inwards.
    loadOffsetCircles({0.5, 0.25, -1});
    double P[3], t0 = 0;
    ASSERT_EQ(evalCgmCurveRecord(7, 1.1, P, nullptr, nullptr), 0);
    // The inner offsets' tangents are numerical.
    expectNear(P, tiltedPoint(1.75, 1.1), 1e-8, "P");
    EXPECT_EQ(getCgmCurveRecordStartParam(7, &t0), 0);
    EXPECT_EQ(t0, 0.5);
}

TEST_F(CgmProceduralCurves, OffsetCurvesThatCannotBeEvaluated)
{
    // A basis whose tangent vanishes (a spiral of radius 0) gives no direction.
    CgmStreamWriter writer;
    // With both radii 0 the spiral stays at its origin and its first derivative is zero.
    addSpiral(writer, {0, 0, 0, 1, SpiralFixture{}});
    writer.addRecord(110, 5, writeProceduralCurve(writer.payload().refs({kSpiral}), {1, 1, {0, 0, 1}, {}, {}}));
    // Offset curves that stand on themselves and on each other.
    writer.addRecord(110, 6, writeProceduralCurve(writer.payload().refs({6}), {1, 1, {0, 0, 1}, {}, {}}));
    writer.addRecord(110, 7, writeProceduralCurve(writer.payload().refs({8}), {1, 1, {0, 0, 1}, {}, {}}));
    writer.addRecord(110, 8, writeProceduralCurve(writer.payload().refs({7}), {1, 1, {0, 0, 1}, {}, {}}));
    // And one without a basis.
    writer.addRecord(110, 9, writeProceduralCurve(writer.payload().refs({}), {1, 1, {0, 0, 1}, {}, {}}));
    loadCgmRecordTable(writer);
    // By index, 4 stands on the spiral of radius 0, 5 on itself, 6 and 7 on each other and 8 on
    // nothing. The walk to the basis must end for the loops too.
    for (int32_t i : {4, 5, 6, 7, 8}) {
        SCOPED_TRACE(i);
        double P[3] = {7, 7, 7}, D[3], t = 0;
        EXPECT_EQ(evalProceduralCurve(i, 0.5, P, D, D), kNullId);
        EXPECT_EQ(evalCgmCurveRecord(i, 0.5, P, nullptr, nullptr), kNullId);
        // Record 4 is left out because its basis does have a range, the angles 0 to 1.
        if (i != 4) {
            EXPECT_EQ(getProceduralCurveStartParam(i, &t), kNullId);
        }
    }
    // Not an offset curve.
    EXPECT_EQ(evalProceduralCurve(0, 0.5, nullptr, nullptr, nullptr), kNullId);
}

}  // namespace
