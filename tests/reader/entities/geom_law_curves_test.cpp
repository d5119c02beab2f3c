/*
 * Checks spiral, offset and law curves against values that can be worked out by hand. A fixed set
 * of records goes into a stream writer, loading makes it the current table, and curve objects,
 * built directly or through the factory, then find their data by record index. The table must
 * therefore be loaded before a curve is built from it. The law curve test appends one more record
 * to the same set and loads again for each law. Curves whose records cannot be evaluated have to
 * answer with failure values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_law_curves.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/finite_difference.h"
#include "tests/support/cgm_law_tree_writer.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// Spirals, procedural offset curves and law curves over records written by the
// fixture writers.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class GeomLawCurves : public ::testing::Test {
protected:
    // GoogleTest runs this after each test, even when an ASSERT has left the body early, so a
    // loaded table does not carry over into the next test.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Tags; record indices are the tags less one.
enum Tag : int32_t {
    // writeRecords has to add its records in exactly this order, because an index is a record's
    // position in the table. A tag inserted in one list alone makes the later tags point at the
    // wrong records. The law curve test also counts on kCycleB being last.
    kRadii = 1,
    kEmpty,
    kAngles,
    kSpiral,
    kEqualRadii,
    kSameRadius,
    kZeroAngles,
    kFlatSpiral,
    kInvalidSpiral,
    kPointRangeSpiral,
    kCircle,
    kOffsetCircle,
    kPlane,
    kScaledPlane,
    kPlaneLine,
    kOffsetInPlane,
    kBasisless,
    kCycleA,
    kCycleB,
};

int32_t indexOf(int32_t tag)
{
    return tag - 1;
}

void writeRecords(CgmStreamWriter& writer)
{
    // With the angles 0 and 2 pi below, the radii 1 and 2 give a radius of 1 + a / (2 pi) at angle
    // a, so 1.5 at pi.
    writer.addRecord(301, kRadii, writeValueTriple(writer.payload().refs({}), 1, 2));
    writer.addRecord(300, kEmpty, writer.payload().refs({}).int32(0).float64s({0, 0}).int32(0).float64s({0, 0}));
    writer.addRecord(301, kAngles, writeValueTriple(writer.payload().refs({}), 0, 2 * kGeomPi));
    // The stored range 0 to 4 differs from the angle range on purpose, so that a mapping that does
    // nothing would be noticed: stored s is the angle s * pi / 2.
    cv5test::SpiralFixture frame;
    frame.start = 0;
    frame.end = 4;
    writer.addRecord(105, kSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty, kAngles}), frame));
    writer.addRecord(301, kEqualRadii, writeValueTriple(writer.payload().refs({}), 1.5, 1.5));
    writer.addRecord(105, kSameRadius, writeSpiralCurve(writer.payload().refs({kEqualRadii, kEmpty, kAngles}), frame));
    // Both angles are 1 while the radii still differ, so the slope of the radius would be (2 - 1)
    // / 0.
    writer.addRecord(301, kZeroAngles, writeValueTriple(writer.payload().refs({}), 1, 1));
    writer.addRecord(105, kFlatSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty, kZeroAngles}), frame));
    // Two references instead of three: the angles are left out, and the factory has to refuse the
    // record.
    writer.addRecord(105, kInvalidSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty}), frame));
    cv5test::SpiralFixture point = frame;
    // A stored range of length 0 leaves nothing to divide by when a stored parameter is turned
    // into an angle.
    point.end = point.start;
    writer.addRecord(105, kPointRangeSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty, kAngles}), point));
    // A circle of radius 2 over its whole turn, offset by 0.5 across z.
    writer.addRecord(101, kCircle, writer.payload().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kGeomPi, 1}));
    // The tangent (-sin a, cos a, 0) crossed with z points away from the centre, so the offset
    // circle has radius 2 + 0.5 = 2.5.
    writer.addRecord(110, kOffsetCircle,
                     writeProceduralCurve(writer.payload().refs({kCircle}), {1, 0.5, {0, 0, 1}, {}, {}}));
    // The plane lies at z = 5, so an offset that leaves it, or a point not taken from the support,
    // shows in the third coordinate.
    writer.addRecord(200, kPlane, writer.payload().refs({}).float64s({0, 0, 5, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
    writer.addRecord(200, kScaledPlane,
                     writer.payload().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 3, 0, 0, 0, 0}));
    // A line in the plane along (1, 1), offset without a stored direction.
    writer.addRecord(150, kPlaneLine,
                     writer.payload().refs({kPlane}).float64s({0, 0}).int32(0).int32(0).float64s({1, 1, 0, 2, 1}));
    // The zero vector stands for no stored direction; the curve then has to take the direction
    // across its tangent from the plane under its basis.
    writer.addRecord(110, kOffsetInPlane,
                     writeProceduralCurve(writer.payload().refs({kPlaneLine}), {1, 0.25, {0, 0, 0}, {}, {}}));
    writer.addRecord(110, kBasisless, writeProceduralCurve(writer.payload().refs({}), {1, 1, {0, 0, 1}, {}, {}}));
    // References are tags, so this record can name kCycleB before that one is written. The pair
    // has no real curve at its end, and following it has to stop.
    writer.addRecord(110, kCycleA, writeProceduralCurve(writer.payload().refs({kCycleB}), {1, 1, {0, 0, 1}, {}, {}}));
    writer.addRecord(110, kCycleB, writeProceduralCurve(writer.payload().refs({kCycleA}), {1, 1, {0, 0, 1}, {}, {}}));
}

// The code picks the class and the tag picks the record, so the two have to agree with what
// writeRecords stored. The result may be null and is owned by the caller.
std::unique_ptr<CC5GeomCurve> curveOf(int code, int32_t tag)
{
    CC5GeomFactory factory;
    return factory.createCurve(code, indexOf(tag), nullptr);
}

TEST_F(GeomLawCurves, SpiralsRunTheirRadiusLinearlyWithTheAngle)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);

    auto spiral = curveOf(105, kSpiral);
    // ASSERT rather than EXPECT, since the lines below dereference the pointer.
    ASSERT_TRUE(spiral);
    EXPECT_EQ(spiral->getStartParam(), 0.0);
    EXPECT_DOUBLE_EQ(spiral->getEndParam(), 2 * kGeomPi);
    double P[3];
    ASSERT_EQ(spiral->evalPoint(kGeomPi, P, nullptr, nullptr), 1);
    // Half a turn at radius 1.5 ends on the negative x axis.
    EXPECT_NEAR(P[0], -1.5, 1e-12);
    // unmapParameter goes from the stored range to the angle and mapParameter goes back: stored 2
    // of 4 is pi of 2 pi.
    EXPECT_DOUBLE_EQ(spiral->unmapParameter(2, 0), kGeomPi);
    EXPECT_DOUBLE_EQ(spiral->mapParameter(kGeomPi, 0), 2.0);
    EXPECT_DOUBLE_EQ(spiral->mapParameter(kGeomPi, 1), 2.0);
    EXPECT_DOUBLE_EQ(spiral->unmapParameter(spiral->mapParameter(1.25, 0), 0), 1.25);

    auto circle = curveOf(105, kSameRadius);
    // With equal radii the spiral is a plain circle, so the distance from the centre must not
    // change with the angle.
    for (double a : {0.3, 2.0, 5.0}) {
        ASSERT_EQ(circle->evalPoint(a, P, nullptr, nullptr), 1);
        EXPECT_NEAR(std::hypot(P[0], P[1]), 1.5, 1e-12) << a;
    }

    // Equal angles: no slope of the radius, no map back to the stored range.
    auto flat = curveOf(105, kFlatSpiral);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->evalPoint(1, P, nullptr, nullptr), 0);
    EXPECT_EQ(flat->mapParameter(1, 0), kGeomMissingValue);
    EXPECT_EQ(flat->mapParameter(1, 1), kGeomMissingValue);
    // Equal stored ends: no map to the angles.
    auto point = curveOf(105, kPointRangeSpiral);
    EXPECT_EQ(point->unmapParameter(1, 0), kGeomMissingValue);
    EXPECT_FALSE(curveOf(105, kInvalidSpiral));
}

TEST_F(GeomLawCurves, ProceduralCurvesOffsetTheirBasis)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);

    CC5GeomProceduralCurve offset(indexOf(kOffsetCircle), nullptr);
    EXPECT_EQ(offset.getOffset(), 0.5);
    // The parameters are those of the basis circle: its stored range 0 to 4 pi is divided by the
    // radius 2, which gives 2 pi here and turns stored 2 into 1 below.
    EXPECT_DOUBLE_EQ(offset.getEndParam(), 2 * kGeomPi);
    EXPECT_DOUBLE_EQ(offset.unmapParameter(2, 0), 1.0);
    EXPECT_EQ(offset.getSpanCount(), 1);
    for (double a : {0.7, 3.0}) {
        double P[3], D1[3], D2[3];
        ASSERT_EQ(offset.evalPoint(a, P, D1, D2), 1);
        // Rows are the point, the first and the second derivative of the circle of radius 2.5.
        const double exact[3][3] = {{2.5 * std::cos(a), 2.5 * std::sin(a), 0},
                                    {-2.5 * std::sin(a), 2.5 * std::cos(a), 0},
                                    {-2.5 * std::cos(a), -2.5 * std::sin(a), 0}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(P[k], exact[0][k], 1e-12) << a;
            // The derivatives come from finite differences, so their tolerances are far wider than
            // that of the point, and wider again for the second derivative.
            EXPECT_NEAR(D1[k], exact[1][k], 1e-6 * 2.5) << a;
            EXPECT_NEAR(D2[k], exact[2][k], 1e-3 * 2.5) << a;
        }
    }
    // At the start the differences are taken just inside the range.
    double atStart[2][3], inside[2][3];
    // Exact equality is meant: the start and a parameter slightly inside it are moved to the same
    // centre and so give the same bits. The derivatives are asked for in separate calls, as the
    // second one is probed much further inside, at 4e-4 instead of 2e-7.
    ASSERT_EQ(offset.evalPoint(0, nullptr, atStart[0], nullptr), 1);
    ASSERT_EQ(offset.evalPoint(2e-7, nullptr, inside[0], nullptr), 1);
    ASSERT_EQ(offset.evalPoint(0, nullptr, nullptr, atStart[1]), 1);
    ASSERT_EQ(offset.evalPoint(4e-4, nullptr, nullptr, inside[1]), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(atStart[0][k], inside[0][k]);
        EXPECT_EQ(atStart[1][k], inside[1][k]);
    }

    // Without a stored direction, the offset of a curve on a plane stays in the
    // plane, across the tangent (1, 1, 0).
    CC5GeomProceduralCurve inPlane(indexOf(kOffsetInPlane), nullptr);
    double P[3];
    ASSERT_EQ(inPlane.evalPoint(1, P, nullptr, nullptr), 1);
    EXPECT_EQ(P[2], 5.0);
    // The basis point at 1 is (1, 1, 5). A zero dot product of the shift with (1, 1) shows that it
    // is perpendicular to the line, and the next check that it is 0.25 long.
    EXPECT_NEAR((P[0] - 1) + (P[1] - 1), 0, 1e-15);
    EXPECT_NEAR(std::hypot(P[0] - 1, P[1] - 1), 0.25, 1e-15);
}

TEST_F(GeomLawCurves, ProceduralCurvesWithoutABasisGiveTheFailureValues)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);
    for (int32_t tag : {kBasisless, kCycleA, kCycleB}) {
        CC5GeomProceduralCurve curve(indexOf(tag), nullptr);
        // An empty reference list and a cycle of two must both end in a null basis, without
        // endless recursion.
        EXPECT_FALSE(curve.createBasisCurve()) << tag;
        for (double value : {curve.getStartParam(), curve.getEndParam(), curve.mapParameter(1, 0),
                             curve.unmapParameter(1, 0), curve.spanToCurveParam(0, 1)})
            EXPECT_EQ(value, kGeomMissingValue) << tag;
        double local = 0, P[3];
        // Counts and indices fail with kNullId, parameters with kGeomMissingValue and evaluations
        // with 0.
        EXPECT_EQ(curve.getSpanCount(), kNullId);
        EXPECT_EQ(curve.findSpan(0, &local), kNullId);
        EXPECT_EQ(curve.mapSpanIndex(1), kNullId);
        EXPECT_EQ(curve.evalPoint(0, P, P, P), 0) << tag;
    }
}

// A law curve with u = law over the scaled plane (u scale 2, v scale 3).
void loadLawCurve(const cv5test::LawFixture& uLaw, const cv5test::LawFixture& vLaw, int32_t supportTag)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    CgmPayloadWriter curve = writer.payload();
    curve.refs({supportTag});
    cv5test::writeEquationalCurveEdge(curve, -1, 2, uLaw, vLaw);
    // Tag 100 does not follow the rule of tag less one; the record's index is its position, right
    // after kCycleB.
    writer.addRecord(155, 100, curve);
    cv5test::loadCgmRecordTable(writer);
}

TEST_F(GeomLawCurves, LawCurvesGiveTheirLawsInTheSupportParameters)
{
    using namespace cv5test;
    // Polynomial coefficients start with the constant. The divisor 3 + 0.5 t runs from 2.5 to 4
    // over the range -1 to 2, so the quotient has no pole there.
    const LawFixture laws[] = {
        polynomialLaw({1, -2, 0.5, 0.25}),
        cosineLaw(2, 0.3, 1.5, 1),
        quotientLaw(polynomialLaw({1, 1}), polynomialLaw({3, 0.5})),
        linearCombinationLaw({2, 1e-11}, 0.5, {cosineLaw(1, 0, 2, 0), polynomialLaw({0, 1})}),
        arctanLaw(1, 2, 0.5, 0.1, 0),
    };
    // The law record is appended after kCycleB, the last of the common records.
    const int32_t record = indexOf(kCycleB) + 1;
    for (const LawFixture& law : laws) {
        SCOPED_TRACE("law kind " + std::to_string(law.kind));
        loadLawCurve(law, polynomialLaw({0, 1}), kScaledPlane);
        CC5GeomEquationalCurveEdge curve(record, nullptr);
        EXPECT_EQ(curve.getStartParam(), -1.0);
        EXPECT_EQ(curve.getEndParam(), 2.0);
        double uv[2], duv[2], d2uv[2];
        ASSERT_EQ(curve.evalUV(0.4, uv, duv, d2uv), 1);
        // The v law is t itself, and the support's v scale 3 turns 0.4 into 1.2.
        EXPECT_NEAR(uv[1], 3 * 0.4, 1e-15);
        // Five-point differences of u and of u' at 0.4.
        const double h = 1e-3;
        const double offsets[4] = {-2, -1, 1, 2};
        double samples[4][3];
        for (int k = 0; k < 4; ++k) {
            double p[2], d[2];
            curve.evalUV(0.4 + offsets[k] * h, p, d, nullptr);
            // fivePointDerivative works on three components, so u and u' share one call and the
            // third is filled with 0.
            samples[k][0] = p[0];
            samples[k][1] = d[0];
            samples[k][2] = 0;
        }
        double diff[3];
        fivePointDerivative(h, samples[0], samples[1], samples[2], samples[3], diff);
        // The 1 added to the size of the derivative keeps the tolerance from shrinking to nothing
        // when the derivative is close to 0.
        EXPECT_NEAR(diff[0], duv[0], 1e-9 * (1 + std::fabs(duv[0])));
        EXPECT_NEAR(diff[1], d2uv[0], 1e-7 * (1 + std::fabs(d2uv[0])));

        double box[4];
        ASSERT_EQ(curve.getUVBox(-1, 2, &box[0], &box[1], &box[2], &box[3]), 1);
        // Dense sampling from -1 to 2 shows that the box contains the curve, not that it is tight.
        // ASSERT stops at the first point outside instead of reporting thousands.
        for (int k = 0; k <= 10000; ++k) {
            curve.evalUV(-1 + 3.0 * k / 10000, uv, nullptr, nullptr);
            ASSERT_GE(uv[0], box[0] - 1e-12);
            ASSERT_LE(uv[0], box[1] + 1e-12);
        }
    }
    // The 3D point lies on the support.
    loadLawCurve(polynomialLaw({0, 1}), polynomialLaw({2}), kPlane);
    double uv[2], P[3];
    ASSERT_EQ(CC5GeomEquationalCurveEdge(record, nullptr).evalPoint(1.5, P, nullptr, nullptr), 1);
    EXPECT_EQ(P[0], 1.5);
    EXPECT_EQ(P[1], 2.0);
    EXPECT_EQ(P[2], 5.0);
    // A law of an unknown kind cannot be evaluated.
    loadLawCurve(bareLaw(9), polynomialLaw({0}), kPlane);
    EXPECT_EQ(CC5GeomEquationalCurveEdge(record, nullptr).evalUV(0.5, uv, nullptr, nullptr), 0);
}

}  // namespace
