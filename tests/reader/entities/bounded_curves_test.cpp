#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_point_on_curve.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/cgm/cgm_value_records.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"

// Edges and their points on curve: where the ends lie on the basis curve, how
// a seam edge's ends are put in order, and the points' parameters.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class BoundedCurves : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Tags are written in order from 1, so a record's index is its tag minus one.
constexpr int32_t kSurfaceTag = 1;
constexpr int32_t kCurveTag = 2;      // the use's stored curve, on which the points lie
constexpr int32_t kOwnCurveTag = 3;   // the edge's own curve, the same line
constexpr int32_t kStartTag = 6;
constexpr int32_t kEndTag = 7;
constexpr int32_t kEdgeTag = 8;
constexpr int32_t kLoopTag = 9;
constexpr int32_t kFaceTag = 10;

int32_t indexOf(int32_t tag)
{
    return tag - 1;
}

// A line of the surface's parameter plane from (u, v) along (du, dv) over [0, length].
CgmPayloadWriter lineOn(int32_t support, double u, double v, double du, double dv, double length)
{
    return CgmPayloadWriter().refs({support}).float64(u).float64(v).int32(0).int32(0).float64s({du, dv, 0, length, 1});
}

// A face on the surface with one loop of one use of the edge, whose ends lie
// at t0 and t1 on the stored curve.
void addOneEdgeFace(CgmStreamWriter& writer, const CgmPayloadWriter& curve, double t0, double t1)
{
    writer.addRecord(150, kCurveTag, curve);
    writer.addRecord(150, kOwnCurveTag, curve);
    cv5test::addLeafRecord(writer, 510, 4);
    cv5test::addLeafRecord(writer, 510, 5);
    cv5test::addPointOnCurveRecord(writer, kStartTag, kCurveTag, t0);
    cv5test::addPointOnCurveRecord(writer, kEndTag, kCurveTag, t1);
    cv5test::addEdgeRecord(writer, kEdgeTag, kOwnCurveTag, 4, 5, kStartTag, kEndTag);
    cv5test::LoopFixture loop;
    loop.refs = {kCurveTag, kEdgeTag, kSurfaceTag};
    loop.useSenses = {1};
    loop.useThirds = {1};
    cv5test::addLoopRecord(writer, kLoopTag, loop);
    cv5test::addFaceRecord(writer, kFaceTag, kSurfaceTag, {kLoopTag});
}

TEST_F(BoundedCurves, ASeamEdgeWhoseEndsComeOutOfOrderMovesByOnePeriod)
{
    const double pi = kGeomPi;
    const struct {
        double t0, t1;
        double adjusted0, adjusted1;
    } cases[] = {
        {2 * pi, pi, 2 * pi, 3 * pi},  // the end projected one period on
        {0, pi, 0, pi},                // already in order
    };
    for (const auto& c : cases) {
        CgmStreamWriter writer;
        // A cylinder of radius 1 around z, the seam circle at height 0.
        writer.addRecord(201, kSurfaceTag,
                         CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 2 * pi, -1, 1, 1, 1}));
        addOneEdgeFace(writer, lineOn(kSurfaceTag, 0, 0, 1, 0, 2 * pi), c.t0, c.t1);
        cv5test::loadCgmRecordTable(writer);

        CC5GeomCylindricalFace face(indexOf(kFaceTag), nullptr);
        std::unique_ptr<CC5LoopEntity> loop(face.getLoop(0));
        std::unique_ptr<CC5GeomBoundedCurve> edge(loop->getEdge(0));
        ASSERT_EQ(edge->getType(), 1150);
        EXPECT_EQ(edge->usesStoredCurve(), 1);
        CC5EdgeParamStep step = kEdgeParamNotFound;
        double t0 = edge->locateEndParam(false, &step);
        EXPECT_EQ(step, kEdgeParamStoredEntry);
        double t1 = edge->getEndParam();
        EXPECT_NEAR(t0, c.t0, 1e-12);
        EXPECT_NEAR(t1, c.t1, 1e-12);
        EXPECT_EQ(edge->adjustParamRange(&t0, &t1), 1);
        EXPECT_NEAR(t0, c.adjusted0, 1e-6) << "projected to its tolerance";
        EXPECT_NEAR(t1, c.adjusted1, 1e-6);
        double box[4];
        ASSERT_EQ(face.getUVRange(&box[0], &box[1], &box[2], &box[3]), 1);
        EXPECT_NEAR(box[0], c.adjusted0, 1e-6);
        EXPECT_NEAR(box[1], c.adjusted1, 1e-6);

        // Outside a loop there is no seam to mind.
        CC5GeomBoundedLinearEdge free(indexOf(kEdgeTag), indexOf(kCurveTag), nullptr);
        double f0 = c.t0, f1 = c.t1;
        free.adjustParamRange(&f0, &f1);
        EXPECT_EQ(f0, c.t0);
        EXPECT_EQ(f1, c.t1);
        cv5test::forgetCgmDocument();
    }
}

TEST_F(BoundedCurves, AFreeEdgeOnAStoredCurveLocatesItsEndsWithoutAskingItsOwnOrder)
{
    const struct {
        double t0, t1;
        int reversed;
    } cases[] = {{0.25, 0.75, 0}, {0.75, 0.25, 1}};
    for (const auto& c : cases) {
        CgmStreamWriter writer;
        writer.addRecord(200, kSurfaceTag,
                         CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
        addOneEdgeFace(writer, lineOn(kSurfaceTag, 0, 0, 1, 0, 1), c.t0, c.t1);
        cv5test::loadCgmRecordTable(writer);
        // Its stored curve is the edge's own line, which the points do not lie on:
        // the ends are located by the points' parameters on it.
        CC5GeomBoundedLinearEdge edge(indexOf(kEdgeTag), indexOf(kOwnCurveTag), nullptr);
        CC5EdgeParamStep step = kEdgeParamNotFound;
        EXPECT_NEAR(edge.locateEndParam(false, &step), c.t0, 1e-12);
        EXPECT_EQ(step, kEdgeParamPointParameter);
        EXPECT_NEAR(edge.getEndParam(), c.t1, 1e-12);
        EXPECT_EQ(edge.isReversed(0), c.reversed);
        EXPECT_EQ(edge.getOrientationInLoop(), 0);
        double mid[3];
        ASSERT_EQ(edge.getMidPoint(mid), 1);
        EXPECT_NEAR(mid[0], 0.5, 1e-12);
        EXPECT_EQ(edge.getStartVertexId(), indexOf(4));
        EXPECT_EQ(edge.getEndVertexId(), indexOf(5));
        cv5test::forgetCgmDocument();
    }
}

// The stored line runs beside the points' line, shifted along it and set off
// from it: an end off it by less than half a unit is taken where a
// perpendicular from it meets the line, the foot that the failed closed-form
// projection leaves, whatever the point's own parameter says.
TEST_F(BoundedCurves, AnEndOffTheStoredCurveIsTakenWithinHalfAUnitAndNoFurther)
{
    const struct {
        double shift;   // of the stored line's origin along the points' line
        double offset;  // of the stored line from the points' line
        CC5EdgeParamStep step;
        double t0;
    } cases[] = {
        {0, 0, kEdgeParamPointParameter, 0.25},
        {0, 0.3, kEdgeParamNear, 0.25},
        {0.1, 0.3, kEdgeParamNear, 0.15},   // the point's own parameter lies 0.32 off at 0.25
        {0.45, 0.3, kEdgeParamNear, -0.2},  // and 0.54 off here: the foot before the line's start
        {0, 0.7, kEdgeParamNotFound, kGeomMissingValue},
        {0.1, 0.7, kEdgeParamNotFound, kGeomMissingValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", offset " << c.offset);
        CgmStreamWriter writer;
        writer.addRecord(200, kSurfaceTag,
                         CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
        addOneEdgeFace(writer, lineOn(kSurfaceTag, 0, 0, 1, 0, 1), 0.25, 0.75);
        writer.addRecord(150, kFaceTag + 1, lineOn(kSurfaceTag, c.shift, c.offset, 1, 0, 1));
        cv5test::loadCgmRecordTable(writer);
        CC5GeomBoundedLinearEdge edge(indexOf(kEdgeTag), indexOf(kFaceTag + 1), nullptr);
        CC5EdgeParamStep step = kEdgeParamGuess;
        const double t0 = edge.locateEndParam(false, &step);
        EXPECT_EQ(step, c.step);
        EXPECT_NEAR(t0, c.t0, 1e-9);
        cv5test::forgetCgmDocument();
    }
}

// A use on one of the curves of an edge that has several (one per face) can
// be had over the edge's own curve, in the same loop at the same place.
TEST_F(BoundedCurves, AUseOnAnotherOfTheEdgesCurvesComesOverTheEdgesOwnCurve)
{
    CgmStreamWriter writer;
    writer.addRecord(200, kSurfaceTag, CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
    addOneEdgeFace(writer, lineOn(kSurfaceTag, 0, 0, 1, 0, 1), 0.25, 0.75);
    cv5test::loadCgmRecordTable(writer);
    CC5GeomPlanarFace face(indexOf(kFaceTag), nullptr);
    std::unique_ptr<CC5LoopEntity> loop(face.getLoop(0));
    std::unique_ptr<CC5GeomBoundedCurve> use(loop->getEdge(0));
    ASSERT_TRUE(use);
    ASSERT_EQ(use->getCurveId(), indexOf(kCurveTag));
    std::unique_ptr<CC5GeomBoundedCurve> own = use->createOwnCurveUse();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getType(), 1150);
    EXPECT_EQ(own->getId(), use->getId());
    EXPECT_EQ(own->getCurveId(), indexOf(kOwnCurveTag));
    EXPECT_EQ(own->getParent(), loop.get());
    EXPECT_EQ(own->getLoopIndex(), use->getLoopIndex());
    EXPECT_EQ(own->getOrientationInLoop(), use->getOrientationInLoop());
    EXPECT_NEAR(own->getStartParam(), 0.25, 1e-9) << "its ends found on the own curve";
    EXPECT_NEAR(own->getEndParam(), 0.75, 1e-9);

    EXPECT_EQ(own->createOwnCurveUse(), nullptr) << "the own curve's use is its own";
    CC5GeomBoundedLinearEdge free(indexOf(kEdgeTag), kNullId, nullptr);
    EXPECT_EQ(free.createOwnCurveUse(), nullptr) << "a free edge stands on its own curve";
}

TEST_F(BoundedCurves, PointsOnCurveTakeTheirSpanAndNeedAMapForAnInterval)
{
    CgmStreamWriter writer;
    cv5test::BSplineCurveFixture spline;
    spline.knots = {1, {0, 1, 2, 3}, {2, 1, 1, 2}};
    spline.poles = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
    writer.addRecord(130, 1, cv5test::bsplineCurvePayload(spline));
    cv5test::addPointOnCurveRecord(writer, 2, 1, 0.25, 3);
    // The same point through an identity map over [0, 3] with tolerance 0.25.
    writer.addRecord(191, 3,
                     CgmPayloadWriter().refs({1}).compact(1).int16(1).float64s({0, 3, 0}).float64s({0, 0, 0.25}).int32(
                         4));
    cv5test::addPointOnCurveRecord(writer, 4, 3, 0.25, 3);
    cv5test::addPointOnCurveRecord(writer, 5, 9, 0.25, 3);  // on no curve
    writer.addRecord(14, 6, CgmPayloadWriter().refs({1}).compact(0));  // on the curve, with no entry
    cv5test::addLeafRecord(writer, 510, 7);
    cv5test::addEdgeRecord(writer, 8, 1, 7, 7, 2, 2);  // from the point to itself
    cv5test::addEdgeRecord(writer, 9, 1, 7, 7, 6, 2);  // from the point without entry
    cv5test::loadCgmRecordTable(writer);

    CC5GeomPointOnCurve direct(1, nullptr);
    EXPECT_DOUBLE_EQ(direct.getParameter(), 2.25) << "span 3 starts at knot 2";
    double xyz[3];
    ASSERT_EQ(direct.getCoordinates(xyz), 1);
    EXPECT_DOUBLE_EQ(xyz[0], 2.25);
    EXPECT_EQ(direct.getTolerance(), 0.001);
    double lo = 7, hi = 7;
    EXPECT_EQ(direct.getParameterInterval(&lo, &hi), 0) << "without a map there is no interval";
    EXPECT_EQ(lo, 7);
    EXPECT_TRUE(isGeomMissingValue(direct.getMappedParameter()));

    CC5GeomPointOnCurve mapped(3, nullptr);
    EXPECT_DOUBLE_EQ(mapped.getParameter(), 2.25);
    EXPECT_EQ(mapped.getTolerance(), 0.25);
    EXPECT_DOUBLE_EQ(mapped.getMappedParameter(), 2.25);
    ASSERT_EQ(mapped.getParameterInterval(&lo, &hi), 1);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 3);

    CC5GeomPointOnCurve nowhere(4, nullptr);
    EXPECT_EQ(nowhere.createBasisCurve(), nullptr);
    EXPECT_TRUE(isGeomMissingValue(nowhere.getParameter()));
    EXPECT_EQ(nowhere.getCoordinates(xyz), 0);
    int rgb[3] = {5, 5, 5};
    EXPECT_EQ(nowhere.getColor(rgb), 0) << "neither a colour record nor a feature";
    EXPECT_EQ(rgb[0], 5);

    CC5GeomPointOnCurve placeless(5, nullptr);
    EXPECT_NE(placeless.createBasisCurve(), nullptr);
    EXPECT_TRUE(isGeomMissingValue(placeless.getParameter()));
    xyz[0] = 7;
    EXPECT_EQ(placeless.getCoordinates(xyz), 0) << "a point with no place on its curve has no coordinates";
    EXPECT_EQ(xyz[0], 7);

    CC5GeomFactory factory;
    ASSERT_EQ(factory.createBoundedCurve(130, 7, kNullId, nullptr)->getMidPoint(xyz), 1);
    EXPECT_DOUBLE_EQ(xyz[0], 2.25);
    xyz[0] = 7;
    EXPECT_EQ(factory.createBoundedCurve(130, 8, kNullId, nullptr)->getMidPoint(xyz), 0)
        << "an end without parameter leaves the middle unknown";
    EXPECT_EQ(xyz[0], 7);
}

TEST_F(BoundedCurves, TheFactoryMakesEveryEdgeClassAndNothingForOtherCodes)
{
    CgmStreamWriter writer;
    cv5test::addLeafRecord(writer, 511, 1);
    cv5test::loadCgmRecordTable(writer);
    const int codes[] = {100, 101, 102, 110, 120, 130, 150, 151, 152, 153, 154, 155, 160, 170};
    CC5GeomFactory factory;
    for (int code : codes) {
        std::unique_ptr<CC5GeomBoundedCurve> edge = factory.createBoundedCurve(code, 0, kNullId, nullptr);
        ASSERT_TRUE(edge) << code;
        EXPECT_EQ(edge->getType(), 1000 + code);
        EXPECT_EQ(edge->isOnSurface(), code >= 150 ? 1 : 0) << code;
        EXPECT_EQ(edge->getId(), 0);
    }
    for (int code : {105, 140, 171, 200})
        EXPECT_EQ(factory.createBoundedCurve(code, 0, kNullId, nullptr), nullptr) << code;
    EXPECT_EQ(factory.createBoundedSurface(213, 0, nullptr), nullptr);
    EXPECT_EQ(factory.createBoundedSurface(200, 0, nullptr)->getType(), 1200);
}

TEST_F(BoundedCurves, ASpiralEdgeIsMadeWhenTheCurveItsBasisStandsOnIsAValidSpiral)
{
    CgmStreamWriter writer;
    CgmPayloadWriter triple = writer.payload().refs({});
    writer.addRecord(kCgmTypeValueTriple, 1, cv5test::writeValueTriple(triple, 0, 1));
    CgmPayloadWriter valid = writer.payload().refs({1, 1, 1});
    writer.addRecord(105, 2, cv5test::writeSpiralCurve(valid, {}));
    CgmPayloadWriter invalid = writer.payload().refs({1, 1});  // no angle law
    writer.addRecord(105, 3, cv5test::writeSpiralCurve(invalid, {}));
    cv5test::addEdgeRecord(writer, 4, 3, 1, 1, 1, 1);  // its own curve the invalid spiral
    cv5test::addEdgeRecord(writer, 5, 2, 1, 1, 1, 1);  // its own curve the valid one
    cv5test::loadCgmRecordTable(writer);
    const int32_t validSpiral = 1, invalidSpiral = 2, onInvalid = 3, onValid = 4;
    const struct {
        int32_t edge;
        int32_t stored;
        bool made;
    } cases[] = {
        {onInvalid, validSpiral, true},    // the stored curve is the basis
        {onValid, invalidSpiral, false},
        {onValid, kNullId, true},          // outside a loop its own curve is
        {onInvalid, kNullId, false},
    };
    CC5GeomFactory factory;
    for (const auto& c : cases) {
        std::unique_ptr<CC5GeomBoundedCurve> edge = factory.createBoundedCurve(105, c.edge, c.stored, nullptr);
        EXPECT_EQ(edge != nullptr, c.made) << c.edge << " " << c.stored;
        if (edge) {
            EXPECT_EQ(edge->getType(), 1105);
        }
    }
}

}  // namespace
