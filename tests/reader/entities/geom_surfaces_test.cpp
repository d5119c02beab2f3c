/*
 * Checks the surface wrappers on small record tables built in memory, with numbers that can be
 * worked out by hand. Apart from the factory test, each test writes records with CgmStreamWriter,
 * loads them as the current document and then builds wrappers that read that shared table, so
 * loading has to come before any value is asked for. The writer numbers records from 1 and
 * references use those numbers, while a wrapper takes the position in the table, counted from 0.
 * Evaluation takes wrapper parameters; the map methods turn them into the stored parameters of a
 * record and the unmap methods turn them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_bspline_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_swept_surfaces.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_point_entities.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// The surface classes, their parameter maps and ranges, the factory, and the
// points on surface that stand on them.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class GeomSurfaces : public ::testing::Test {
protected:
    // The loaded document lives outside the fixture, so it has to be dropped here. GoogleTest also
    // runs TearDown after a fatal ASSERT, so a test that stops early does not leave its records to
    // the next one.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Returning the writer by value lets a caller chain the fields that follow the doubles, as
// extrusion and revolution do.
CgmPayloadWriter doubles(const std::vector<double>& values, std::vector<int32_t> refs = {})
{
    return CgmPayloadWriter().refs(refs).float64s(values);
}

std::vector<double> plane(double uScale, double vScale)
{
    // Origin (1, 2, 3) with unit directions along x and y. The scales relate only stored and
    // wrapper parameters, so the wrapper point (4, 6) lies at x = 1 + 4 = 5 and y = 2 + 6 = 8
    // whatever they are.
    return {1, 2, 3, 1, 0, 0, 0, 1, 0, uScale, vScale, 0, 0, 0, 0};
}

CgmPayloadWriter extrusion(int32_t profile, double uScale, double uOffset)
{
    // The direction (0, 0, 2) is deliberately not of unit length: one step in v moves two along z.
    // After it come the v limits -1 and 4, the u scale and offset, and the u limits 2 and 8.
    return doubles({0, 0, 2, -1, 4, uScale, uOffset, 2, 8}, {profile}).int32(1).int32(1);
}

// About the axis (0, 0, zSign) with length factor 2 over parameter scale 1.
CgmPayloadWriter revolution(int32_t profile, double zSign, double storedEndAngle)
{
    // The x and y directions stay fixed, so zSign = -1 makes the frame left-handed. The stored
    // angle is divided by the length factor 2: a stored end of 4 pi is one whole turn.
    CgmPayloadWriter payload = doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, zSign, 0, storedEndAngle, 0, 3}, {profile});
    return payload.int32(1).int32(1).float64s({2, 1, 1, 0}).int32(0).float64(0);
}

cv5test::BSplineSurfaceFixture bilinearSpline()
{
    // Degree 1 with both end knots doubled gives two poles each way. The v index runs fastest, so
    // the poles are (0, 0, 0), (0, 2, 0), (1, 0, 0) and (1, 2, 1); only the corner at u = 1, v = 2
    // is lifted.
    cv5test::BSplineSurfaceFixture spline;
    spline.u = {1, {0, 1}, {2, 2}};
    spline.v = {1, {0, 2}, {2, 2}};
    spline.poles = {0, 0, 0, 0, 2, 0, 1, 0, 0, 1, 2, 1};
    return spline;
}

std::unique_ptr<CC5GeomSurface> surfaceOf(int code, int record)
{
    // The record argument is the position in the loaded table: surfaceOf(200, 1) wraps the record
    // that was added with number 2.
    CC5GeomFactory factory;
    return factory.createSurface(code, record, nullptr);
}

TEST_F(GeomSurfaces, FactoryMakesTheClassOfEachCodeAndNothingElse)
{
    CC5GeomFactory factory;
    // No table is loaded in this test, so the class must follow from the code alone and the record
    // number is merely carried along.
    for (int code : {200, 201, 202, 203, 204, 210, 211, 212, 214, 215, 216, 231, 241, 242, 243, 244, 246, 251}) {
        auto surface = factory.createSurface(code, 7, nullptr);
        ASSERT_TRUE(surface) << code;
        EXPECT_EQ(surface->getType(), code);
        EXPECT_EQ(surface->getId(), 7);
    }
    for (int code : {100, 101, 102, 110, 120, 130, 150, 151, 152, 153, 154, 155, 160, 170}) {
        CC5GeomPlanarSurface parent(3, nullptr);
        auto curve = factory.createCurve(code, 5, &parent);
        ASSERT_TRUE(curve) << code;
        EXPECT_EQ(curve->getType(), code);
        EXPECT_EQ(curve->getParent(), &parent);
        EXPECT_EQ(curve->isOnSurface(), code >= 150 ? 1 : 0);
    }
    // 247 reaches the factory only as 212; record 0 is no valid spiral.
    for (int code : {213, 230, 245, 247, 0, kNullId})
        EXPECT_FALSE(factory.createSurface(code, 0, nullptr)) << code;
    for (int code : {105, 200, 0, kNullId})
        EXPECT_FALSE(factory.createCurve(code, 0, nullptr)) << code;
}

TEST_F(GeomSurfaces, LinearParamMapsTellHowStoredParametersScale)
{
    CgmStreamWriter writer;
    writer.addRecord(231, 1, cv5test::bsplineSurfacePayload(bilinearSpline()));
    writer.addRecord(200, 2, doubles(plane(2, 2)));
    writer.addRecord(200, 3, doubles(plane(2, 3)));
    // A cone with unit scales and v offset 3.
    writer.addRecord(202, 4, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 3, 5, 1, 1, 3, 0, 0}));
    // A cylinder whose stored u limits are equal.
    writer.addRecord(201, 5, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 1, 1, 0, 1, 1, 1}));
    writer.addRecord(100, 6, doubles({0, 0, 0, 1, 0, 0, 1, 0, 10}));
    writer.addRecord(210, 7, extrusion(6, -2, 1));
    cv5test::loadCgmRecordTable(writer);

    // The expected numbers obey wrapper = scale * stored + offset. Result 0 goes with the
    // identity, 1 with an offset alone, 2 with equal scales, 3 with scales that differ, and 4 with
    // the cylinder that has no u extent, which still hands out the identity. The extrusion's
    // stored offset 1 under scale -2 becomes -(-2) * 1 = 2.
    const struct {
        int code, record, result;
        double scaleU, offsetU, scaleV, offsetV;
    } cases[] = {
        {231, 0, 0, 1, 0, 1, 0},  {200, 1, 2, 2, 0, 2, 0},  {200, 2, 3, 2, 0, 3, 0},
        {202, 3, 1, 1, 0, 1, -3}, {201, 4, 4, 1, 0, 1, 0},  {210, 6, 3, -2, 2, 1, 0},
    };
    for (const auto& c : cases) {
        // The starting values match no expected result, so an output that was left unwritten shows
        // up as a failure.
        double su = 0, ou = 7, sv = 0, ov = 7;
        EXPECT_EQ(surfaceOf(c.code, c.record)->getLinearParamMap(&su, &ou, &sv, &ov), c.result) << c.code;
        EXPECT_NEAR(su, c.scaleU, 1e-12) << c.code;
        EXPECT_NEAR(ou, c.offsetU, 1e-12) << c.code;
        EXPECT_NEAR(sv, c.scaleV, 1e-12) << c.code;
        EXPECT_NEAR(ov, c.offsetV, 1e-12) << c.code;
    }
}

TEST_F(GeomSurfaces, AnalyticSurfacesEvaluateInWrapperParameters)
{
    CgmStreamWriter writer;
    writer.addRecord(200, 1, doubles(plane(2, 3)));
    // Radius 2, u scale 1, stored u over [0, 4 pi]: a whole turn; v scale 3.
    writer.addRecord(201, 2, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kGeomPi, 0, 1, 1, 3}));
    // Stored angle pi/3 (half-angle pi/6), radius 1, v scale 2 and offset 3.
    writer.addRecord(202, 3, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, kGeomPi / 3, 1, 0, 1, 3, 9, 1, 2, 3, 0, 0}));
    // Radius 2 over u [0, 2 pi] and v [-pi/2, pi/2], scale 2.
    writer.addRecord(203, 4, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 2 * kGeomPi, -kGeomPi / 2,
                                      kGeomPi / 2, 2}));
    // R = 5, r = 1, stored v limits 3 and 1 with v offset 1, u scale 2, v scale 4.
    writer.addRecord(204, 5, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 1, 0, 2 * kGeomPi, 0, 0, 3, 1, 0, 0, 2,
                                      4, 1}));
    cv5test::loadCgmRecordTable(writer);

    CC5GeomPlanarSurface flat(0, nullptr);
    EXPECT_EQ(flat.getUMin(), -1e6);
    EXPECT_EQ(flat.getVMax(), 1e6);
    EXPECT_EQ(flat.isParamScaled(), 1);
    // The plane divides on the way to stored parameters, 4 / 2 = 2, and multiplies on the way
    // back, 2 * 3 = 6.
    EXPECT_EQ(flat.mapU(4, 0), 2.0);
    EXPECT_EQ(flat.unmapV(2, 1), 6.0);
    double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3];
    ASSERT_EQ(flat.evalPoint(4, 6, P, Du, Dv, Duu, Duv, Dvv), 1);
    EXPECT_EQ(P[0], 5.0);
    EXPECT_EQ(P[1], 8.0);
    EXPECT_EQ(Dvv[1], 0.0);
    const double d[2] = {1, 2};
    double out[3];
    ASSERT_EQ(flat.evalDirection(d, out), 1);
    EXPECT_EQ(out[1], 2.0);

    CC5GeomCylindricalSurface cylinder(1, nullptr);
    // The stored u is a length along the circle: 4 pi over radius 2 gives the angle 2 pi, which is
    // what makes the cylinder closed in u. The stored v end 1 times scale 3 gives 3.
    EXPECT_DOUBLE_EQ(cylinder.getEndAngle(), 2 * kGeomPi);
    EXPECT_EQ(cylinder.isClosedU(), 1);
    EXPECT_EQ(cylinder.isClosedV(), 0);
    EXPECT_EQ(cylinder.getVEnd(), 3.0);
    ASSERT_EQ(cylinder.evalPoint(kGeomPi / 2, 1.5, P, Du, Dv, Duu, nullptr, nullptr), 1);
    EXPECT_NEAR(P[1], 2, 1e-15);
    EXPECT_EQ(P[2], 1.5);
    EXPECT_NEAR(Du[0], -2, 1e-15);
    EXPECT_NEAR(Duu[1], -2, 1e-15);
    EXPECT_EQ(Dv[2], 1.0);

    CC5GeomConicalSurface cone(2, nullptr);
    // The cone multiplies where the plane divides: 1 * 2 + 3 = 5. A second argument of 1 leaves
    // the offset out, as for a difference of parameters, and gives 2.
    EXPECT_EQ(cone.mapV(1, 0), 5.0);
    EXPECT_EQ(cone.unmapV(5, 0), 1.0);
    EXPECT_EQ(cone.mapV(1, 1), 2.0);
    // The stored limits 3 and 9 become (3 - 3) / 2 = 0 and (9 - 3) / 2 = 3.
    EXPECT_EQ(cone.getVMin(), 0.0);
    EXPECT_EQ(cone.getVMax(), 3.0);
    EXPECT_EQ(cone.isParamScaled(), 1);
    EXPECT_EQ(cone.isRightHanded(), 1);
    EXPECT_DOUBLE_EQ(cone.getSemiAngle(), kGeomPi / 6);
    // At v = 2 along the generator: radius 1 + 2 sin(pi/6) = 2, height 2 cos(pi/6).
    ASSERT_EQ(cone.evalPoint(0, 2, P, nullptr, Dv, nullptr, Duv, nullptr), 1);
    EXPECT_NEAR(P[0], 2, 1e-15);
    EXPECT_NEAR(P[2], std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(Dv[0], 0.5, 1e-15);
    EXPECT_NEAR(Duv[1], 0.5, 1e-15);

    CC5GeomSphericalSurface sphere(3, nullptr);
    EXPECT_EQ(sphere.isClosedU(), 1);
    EXPECT_EQ(sphere.isClosedV(), 0);
    EXPECT_EQ(sphere.unmapU(2, 0), 1.0);
    // Every output may be null; the call still reports success.
    EXPECT_EQ(sphere.evalPoint(0.1, 0.2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(sphere.evalPoint(0, kGeomPi / 2, P, nullptr, nullptr, nullptr, nullptr, Dvv), 1);
    EXPECT_NEAR(P[2], 2, 1e-15);
    EXPECT_NEAR(Dvv[2], -2, 1e-15);

    CC5GeomToroidalSurface torus(4, nullptr);
    // The stored limits come in falling order and are sorted after the offset is taken off: 1 - 1
    // = 0 and 3 - 1 = 2. The v scale 4 does not enter the range.
    EXPECT_EQ(torus.getVMin(), 0.0);
    EXPECT_EQ(torus.getVMax(), 2.0);
    EXPECT_EQ(torus.getVParamScale(), 4.0);
    EXPECT_EQ(torus.mapU(1, 0), 2.0);
    EXPECT_EQ(torus.unmapV(4, 0), 1.0);
    // Half a turn in v reaches the inner side of the tube, at 5 - 1 = 4 from the axis.
    ASSERT_EQ(torus.evalPoint(0, kGeomPi, P, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_NEAR(P[0], 4, 1e-15);
}

TEST_F(GeomSurfaces, FailedGettersAndZeroDivisorsGiveNoValue)
{
    CgmStreamWriter writer;
    // A cylinder of radius 0 and a plane of u scale 0, and a point where a
    // surface is asked for.
    writer.addRecord(201, 1, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1}));
    writer.addRecord(200, 2, doubles(plane(0, 1)));
    writer.addRecord(10, 3, doubles({1, 2, 3}));
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(surfaceOf(201, 0)->unmapU(1, 0), kGeomMissingValue);
    EXPECT_EQ(surfaceOf(201, 0)->getUMax(), kGeomMissingValue);
    EXPECT_EQ(surfaceOf(200, 1)->mapU(1, 0), kGeomMissingValue);
    // Each class is pointed at the record of type 10, so the getters find no surface data and must
    // report failure rather than values.
    for (int code : {200, 201, 202, 203, 204, 210, 211, 231}) {
        auto surface = surfaceOf(code, 2);
        double P[3] = {7, 7, 7};
        EXPECT_EQ(surface->evalPoint(0.5, 0.5, P, P, P, P, P, P), 0) << code;
        // The plane is left out because its range is the fixed extent of 1e6 and not a pair of
        // stored limits.
        if (code != 200) {
            EXPECT_EQ(surface->getVMin(), kGeomMissingValue) << code;
        }
        EXPECT_EQ(surface->isClosedU(), 0) << code;
    }
}

TEST_F(GeomSurfaces, SweptSurfacesStandOnTheirProfile)
{
    CgmStreamWriter writer;
    // The profile: the line x = 2 along z, stored over [0, 3].
    writer.addRecord(100, 1, doubles({2, 0, 0, 0, 0, 1, 1, 0, 3}));
    writer.addRecord(210, 2, extrusion(1, 1, 0));
    writer.addRecord(210, 3, extrusion(1, -2, 1));
    writer.addRecord(211, 4, revolution(1, 1, 4 * kGeomPi));
    writer.addRecord(211, 5, revolution(1, -1, 4 * kGeomPi - 2e-5));
    // Profiles without a class: a plane and a record that is missing.
    writer.addRecord(200, 6, doubles(plane(1, 1)));
    writer.addRecord(210, 7, extrusion(6, 1, 0));
    cv5test::loadCgmRecordTable(writer);

    CC5GeomExtrudeSurface straight(1, nullptr);
    double P[3], Du[3], Dv[3], Duv[3], Dvv[3];
    ASSERT_EQ(straight.evalPoint(1.5, 0.5, P, Du, Dv, nullptr, Duv, Dvv), 1);
    EXPECT_EQ(P[0], 2.0);
    // The profile point at u = 1.5 has z = 1.5, and v = 0.5 adds 0.5 * 2 = 1.
    EXPECT_EQ(P[2], 2.5);
    EXPECT_EQ(Du[2], 1.0);
    EXPECT_EQ(Dv[2], 2.0);
    EXPECT_EQ(Duv[0], 0.0);
    EXPECT_EQ(Dvv[2], 0.0);
    EXPECT_EQ(straight.getUMin(), 2.0);
    EXPECT_EQ(straight.getUMax(), 8.0);
    EXPECT_EQ(straight.getVStart(), -1.0);
    EXPECT_EQ(straight.isClosedU(), 0);

    // A u limit is a position on the profile: the surface's u scale and offset
    // do not apply to it, and the reversed scale keeps the minimum below.
    CC5GeomExtrudeSurface reversed(2, nullptr);
    EXPECT_EQ(reversed.getUMin(), 2.0);
    EXPECT_EQ(reversed.getUMax(), 8.0);
    // Stored u is 4 / -2 + 1 = -1. With the offset left out, as in the calls with 1 below, it is 4
    // / -2 = -2.
    EXPECT_EQ(reversed.mapU(4, 0), -1.0);
    EXPECT_EQ(reversed.unmapU(-1, 0), 4.0);
    EXPECT_EQ(reversed.mapU(4, 1), -2.0);
    EXPECT_EQ(reversed.unmapU(-2, 1), 4.0);

    // Right-handed about z by v; left-handed about -z by -v: the same motion.
    for (int record : {3, 4}) {
        CC5GeomRevolveSurface turned(record, nullptr);
        EXPECT_EQ(turned.isRightHanded(), record == 3 ? 1 : 0);
        ASSERT_EQ(turned.evalPoint(1, 0.5, P, Du, Dv, nullptr, Duv, Dvv), 1) << record;
        EXPECT_NEAR(P[0], 2 * std::cos(0.5), 1e-15) << record;
        EXPECT_NEAR(P[1], 2 * std::sin(0.5), 1e-15) << record;
        EXPECT_NEAR(P[2], 1, 1e-15) << record;
        EXPECT_NEAR(Dv[0], -2 * std::sin(0.5), 1e-15) << record;
        EXPECT_NEAR(Dv[1], 2 * std::cos(0.5), 1e-15) << record;
        EXPECT_NEAR(Dvv[0], -2 * std::cos(0.5), 1e-15) << record;
        EXPECT_NEAR(Du[2], 1, 1e-15) << record;
        EXPECT_NEAR(Duv[0], 0, 1e-15) << record;
        EXPECT_EQ(turned.getLengthFactor(), 2.0);
        EXPECT_EQ(turned.mapV(1, 0), 2.0);
    }
    // The second record's stored end falls short by 2e-5, which is 1e-5 in angle after division by
    // 2, and that is already too much to count as closed.
    EXPECT_EQ(CC5GeomRevolveSurface(3, nullptr).isClosedV(), 1);
    EXPECT_EQ(CC5GeomRevolveSurface(4, nullptr).isClosedV(), 0);

    CC5GeomExtrudeSurface orphan(6, nullptr);
    EXPECT_FALSE(orphan.createProfileCurve());
    // Even the u maps need the profile, so they fail here although the record's own scale is 1.
    for (double value : {orphan.mapU(1, 0), orphan.unmapU(1, 0), orphan.getUMin(), orphan.getUMax()})
        EXPECT_EQ(value, kGeomMissingValue);
    EXPECT_EQ(orphan.evalPoint(0, 0, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(orphan.isClosedU(), 0);
}

TEST_F(GeomSurfaces, BSplineSurfacesCompareTheirCornersAndHandOutTheirData)
{
    cv5test::BSplineSurfaceFixture open = bilinearSpline();
    // The first and last u rows coincide: closed in u, not in v.
    cv5test::BSplineSurfaceFixture closed = open;
    // Three u rows of two poles, the last a copy of the first. The middle knot 1 has multiplicity
    // 1, so u has the two spans [0, 1] and [1, 2].
    closed.poles = {0, 0, 0, 0, 2, 0, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0, 2, 0};
    closed.u = {1, {0, 1, 2}, {2, 1, 2}};
    cv5test::BSplineSurfaceFixture unitWeights = open;
    unitWeights.weights = {1, 1, 1, 1};
    CgmStreamWriter writer;
    writer.addRecord(231, 1, cv5test::bsplineSurfacePayload(open));
    writer.addRecord(231, 2, cv5test::bsplineSurfacePayload(closed));
    writer.addRecord(231, 3, cv5test::bsplineSurfacePayload(unitWeights));
    cv5test::loadCgmRecordTable(writer);

    CC5GeomBSplineSurface plain(0, nullptr);
    EXPECT_EQ(plain.isClosedU(), 0);
    EXPECT_EQ(plain.getVMax(), 2.0);
    std::vector<double> values = {5};
    // The old content of the vector must go even when there are no weights to hand out.
    EXPECT_EQ(plain.getWeights(values), 0);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(plain.getRationalFlag(), 0);
    EXPECT_EQ(plain.getControlPoints(values), 4);
    // Knots are handed out repeated by multiplicity: 2 + 2 = 4.
    EXPECT_EQ(plain.getUKnots(values), 4);
    double P[3];
    ASSERT_EQ(plain.evalPoint(1, 2, P, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(P[2], 1.0);

    CC5GeomBSplineSurface ring(1, nullptr);
    EXPECT_EQ(ring.isClosedU(), 1);
    EXPECT_EQ(ring.isClosedV(), 0);
    EXPECT_EQ(ring.getUSpanCount(), 2);
    double local = 0;
    // Spans count from 1, so 1.5 lies in span 2, half way from knot 1 to knot 2.
    EXPECT_EQ(ring.findSpanU(1.5, &local), 2);
    EXPECT_EQ(local, 0.5);
    EXPECT_EQ(ring.spanToSurfaceParamU(0.25, 2), 1.25);

    CC5GeomBSplineSurface unit(2, nullptr);
    // Stored weights keep the surface flagged as rational although all of them are 1.
    EXPECT_EQ(unit.getRationalFlag(), 100);
    EXPECT_EQ(unit.getWeights(values), 4);
}

TEST_F(GeomSurfaces, PointsOnSurfaceUseTheirSupportClass)
{
    CgmStreamWriter writer;
    writer.addRecord(200, 1, doubles(plane(2, 3)));
    writer.addRecord(12, 2, doubles({0.5, 2}, {1}));
    writer.addRecord(245, 3, doubles({1}, {1}));
    writer.addRecord(12, 4, doubles({0.5, 2}, {3}));
    cv5test::loadCgmRecordTable(writer);

    CC5PointOnSurfaceEntity onPlane(1, nullptr);
    double u = 0, v = 0, xyz[3];
    ASSERT_EQ(onPlane.getUV(u, v), 1);
    // The point stores (0.5, 2); the support's scales 2 and 3 turn that into (1, 6), and the
    // origin (1, 2) then gives x = 2 and y = 8.
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(v, 6.0);
    ASSERT_EQ(onPlane.getCoordinates(xyz), 1);
    EXPECT_EQ(xyz[0], 2.0);
    EXPECT_EQ(xyz[1], 8.0);
    ASSERT_TRUE(onPlane.getSupportSurface());
    EXPECT_EQ(onPlane.getSupportSurface()->getParent(), nullptr);

    CC5PointOnSurfaceEntity onOffset(3, nullptr);
    // The factory makes no class for type 245, so neither parameters nor coordinates can be had.
    EXPECT_FALSE(onOffset.getSupportSurface());
    EXPECT_EQ(onOffset.getUV(u, v), 0);
    EXPECT_EQ(onOffset.getCoordinates(xyz), 0);
}

}  // namespace
