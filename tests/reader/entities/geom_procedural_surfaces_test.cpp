/*
 * Checks surfaces that take their shape from another surface, and two that interpolate stored
 * sections. The records are written once per test in a fixed order and loaded as the current
 * table; surfaces are then built by record index and follow references to their supports through
 * that table. Forwarding kinds are compared bit for bit with the support, transforms and offsets
 * with hand-worked values, and sectioned kinds with the functions that evaluate the record
 * directly. Supports that are absent or refer back to themselves have to give failure values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_fillet_cr_surface_records.h"
#include "reader/cgm/cgm_ruled_surface_records.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_piecewise_surfaces.h"
#include "reader/entities/c5_geom_procedural_surfaces.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_point_entities.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// The procedural surfaces over supports written by the fixture writers.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class GeomProceduralSurfaces : public ::testing::Test {
protected:
    // The surfaces read the currently loaded table, so it is dropped after each test, also after
    // one that an ASSERT cut short.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Begins a payload with its reference list; the callers append the remaining fields behind it, so
// the references come first in the record.
CgmPayloadWriter on(std::vector<int32_t> refs)
{
    CgmPayloadWriter payload;
    payload.refs(refs);
    return payload;
}

// Origin (1, 2, 3) with axes x and y and v scale 1. At scale 1 the point at (u, v) is (1 + u, 2 +
// v, 3), which is what the expected values below are built on.
std::vector<double> plane(double uScale)
{
    return {1, 2, 3, 1, 0, 0, 0, 1, 0, uScale, 1, 0, 0, 0, 0};
}

// Radius 2 about the origin over the whole sphere; zSign -1 makes the frame
// left-handed, so that Du x Dv points inwards.
std::vector<double> sphere(double zSign)
{
    return {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, zSign, 2, 0, 2 * kGeomPi, -kGeomPi / 2, kGeomPi / 2, 1};
}

// Record indices are the tags less one.
enum Tag : int32_t {
    // The order has to match the addRecord calls in writeRecords one for one, since a record is
    // found by its position and not by its tag.
    kPlane = 1,
    kScaledPlane,
    kSphere,
    kInwardSphere,
    kSwept,
    kSweptOf247,
    kPointOn247,
    kOffsetOut,
    kOffsetIn,
    kIdentityTransform,
    kScalingTransform,
    kCycleA,
    kCycleB,
    kSupportless,
    kDraft,
    kSpec,
    kRuled,
    kFilletCR,
    kPointSphere,
    kOffsetOfPoint,
};

int32_t indexOf(Tag tag)
{
    return tag - 1;
}

void writeRecords(CgmStreamWriter& writer)
{
    writer.addRecord(200, kPlane, on({}).float64s(plane(1)));
    writer.addRecord(200, kScaledPlane, on({}).float64s(plane(2)));
    writer.addRecord(203, kSphere, on({}).float64s(sphere(1)));
    writer.addRecord(203, kInwardSphere, on({}).float64s(sphere(-1)));
    writer.addRecord(212, kSwept, on({kPlane}));
    // The same content under type 247; it is later opened through code 212.
    writer.addRecord(247, kSweptOf247, on({kPlane}));
    writer.addRecord(12, kPointOn247, on({kSweptOf247}).float64s({0.5, 0.25}));
    CgmPayloadWriter out = on({kSphere}), in = on({kInwardSphere});
    // After the distance 1 come both lower limits, u then v, and after them both upper limits.
    // Both offsets use the same distance, so the direction of the support's normal alone decides
    // whether the sphere grows or shrinks.
    writer.addRecord(215, kOffsetOut, cv5test::writeProceduralOffsetSurface(out, 1, 0, -kGeomPi / 2, 2 * kGeomPi,
                                                                            kGeomPi / 2));
    writer.addRecord(215, kOffsetIn, cv5test::writeProceduralOffsetSurface(in, 1, 0, -kGeomPi / 2, 2 * kGeomPi,
                                                                           kGeomPi / 2));
    cv5test::LinearTransformFixture identity;
    // Lower u, lower v, upper u, upper v. The four values differ, so a mixed-up order would be
    // noticed.
    identity.locals = {-1, -2, 3, 4};
    identity.spans = {1, 1, 1, 1};
    CgmPayloadWriter identityPayload = on({kPlane}), scalingPayload = on({kScaledPlane});
    writer.addRecord(246, kIdentityTransform, cv5test::writeLinearTransformSurface(identityPayload, identity));
    cv5test::LinearTransformFixture scaling = identity;
    // Nine values of a doubling matrix followed by the translation (5, 0, 0). The limits are kept
    // from the identity case but meet a support with u scale 2.
    scaling.matrix = {2, 0, 0, 0, 2, 0, 0, 0, 2, 5, 0, 0};
    writer.addRecord(246, kScalingTransform, cv5test::writeLinearTransformSurface(scalingPayload, scaling));
    CgmPayloadWriter a = on({kCycleB}), b = on({kCycleA});
    // The two records support each other, so neither leads to a surface that can be evaluated.
    writer.addRecord(241, kCycleA, cv5test::writeFilletSurface(a, 0));
    writer.addRecord(241, kCycleB, cv5test::writeFilletSurface(b, 0));
    writer.addRecord(212, kSupportless, on({}));
    writer.addRecord(242, kDraft, on({kPlane}).int16(1).int16(1));
    writer.addRecord(251, kSpec, on({kPlane}).int16(0).float64s({0, 0, 0, 0}));
    cv5test::RuledSurfaceFixture ruled;
    // Six values per section are two rail points: (u, 0, u * u) and (u, 1, 0). Three knots give
    // two spans to evaluate in.
    ruled.sections = cv5test::sampleSweptSections({0, 1, 2}, 6, [](double u, double* p, double* d1, double* d2) {
        const double values[6] = {u, 0, u * u, u, 1, 0};
        const double first[6] = {1, 0, 2 * u, 1, 0, 0};
        for (int k = 0; k < 6; ++k) {
            p[k] = values[k];
            d1[k] = first[k];
            // Of the six values, the u * u at position 2 alone has a second derivative.
            d2[k] = k == 2 ? 2 : 0;
        }
    });
    CgmPayloadWriter ruledPayload = on({});
    writer.addRecord(243, kRuled, cv5test::writeRuledSurface(ruledPayload, ruled));
    cv5test::FilletCRSurfaceFixture fillet;
    fillet.sections = cv5test::sampleSweptSections({0, 1}, 10, [](double u, double* p, double* d1, double* d2) {
        // A quarter section of radius 1 about the x axis at height u.
        const double values[10] = {u, 1, 0, u, 0, 1, u, 0, 0, kGeomPi / 2};
        for (int k = 0; k < 10; ++k) {
            p[k] = values[k];
            // Positions 0, 3 and 6 are the x coordinates, which grow with u. The test k < 9 keeps
            // out position 9, the constant angle, which is a multiple of 3 too.
            d1[k] = k % 3 == 0 && k < 9 ? 1 : 0;
            d2[k] = 0;
        }
    });
    CgmPayloadWriter filletPayload = on({});
    writer.addRecord(216, kFilletCR, cv5test::writeFilletCRSurface(filletPayload, fillet));
    // A sphere of radius 0 has no normal anywhere.
    std::vector<double> point = sphere(1);
    // Position 12 is the radius, behind the centre and the three axes.
    point[12] = 0;
    writer.addRecord(203, kPointSphere, on({}).float64s(point));
    CgmPayloadWriter pointOffset = on({kPointSphere});
    writer.addRecord(215, kOffsetOfPoint, cv5test::writeProceduralOffsetSurface(pointOffset, 1, 0, -kGeomPi / 2,
                                                                                2 * kGeomPi, kGeomPi / 2));
}

// The code is passed separately from the record's own type, which lets a test open a 247 record as
// 212.
std::unique_ptr<CC5GeomSurface> surfaceOf(int code, Tag tag)
{
    CC5GeomFactory factory;
    return factory.createSurface(code, indexOf(tag), nullptr);
}

// Compares 18 numbers with !=, without a tolerance, because a forwarding surface should hand on
// its support's results untouched. A failed evaluation on either side counts as different, so two
// failures do not pass as a match.
bool sameEvaluation(CC5GeomSurface& a, CC5GeomSurface& b, double u, double v)
{
    double x[6][3], y[6][3];
    if (a.evalPoint(u, v, x[0], x[1], x[2], x[3], x[4], x[5]) != 1 ||
        b.evalPoint(u, v, y[0], y[1], y[2], y[3], y[4], y[5]) != 1)
        return false;
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 3; ++c)
            if (x[k][c] != y[k][c])
                return false;
    return true;
}

TEST_F(GeomProceduralSurfaces, ForwardingKindsAreTheirSupport)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);
    auto support = surfaceOf(200, kPlane);
    const struct {
        int code;
        Tag tag;
    } cases[] = {{212, kSwept}, {212, kSweptOf247}, {242, kDraft}, {251, kSpec}, {246, kIdentityTransform}};
    for (const auto& c : cases) {
        auto surface = surfaceOf(c.code, c.tag);
        ASSERT_TRUE(surface) << c.code;
        // The v of -7 lies outside the limits -2 to 4 of the transform, so this also shows that
        // evaluation does not clamp to them.
        EXPECT_TRUE(sameEvaluation(*surface, *support, 0.5, -7)) << c.code;
        // The transform stores limits of its own and is left out here; the others report those of
        // the plane.
        if (c.code != 246) {
            EXPECT_EQ(surface->getUMin(), -1e6) << c.code;
            EXPECT_EQ(surface->getVMax(), 1e6) << c.code;
            EXPECT_EQ(surface->getUSpanCount(), 1) << c.code;
        }
    }
    // A 247 record comes to the factory as 212 through its referrer.
    CC5PointOnSurfaceEntity point(indexOf(kPointOn247), nullptr);
    ASSERT_TRUE(point.getSupportSurface());
    EXPECT_EQ(point.getSupportSurface()->getType(), 212);
    double xyz[3];
    ASSERT_EQ(point.getCoordinates(xyz), 1);
    // The stored u of 0.5 is added to the plane's origin x of 1.
    EXPECT_EQ(xyz[0], 1.5);
}

TEST_F(GeomProceduralSurfaces, TransformsAndOffsetsChangeTheirSupport)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);

    // The limits lie on the support, unmapped by it: u scale 2 doubles them.
    auto identity = surfaceOf(246, kIdentityTransform);
    // With support scale 1 the stored limits come back unchanged.
    EXPECT_EQ(identity->getUMin(), -1.0);
    EXPECT_EQ(identity->getVMax(), 4.0);
    auto scaling = surfaceOf(246, kScalingTransform);
    // The stored u limits -1 and 3 become -2 and 6, while v keeps its -2 because its scale is 1.
    EXPECT_EQ(scaling->getUMin(), -2.0);
    EXPECT_EQ(scaling->getUMax(), 6.0);
    EXPECT_EQ(scaling->getVMin(), -2.0);
    double P[3], Du[3], Duu[3];
    ASSERT_EQ(scaling->evalPoint(1, 1, P, Du, nullptr, Duu, nullptr, nullptr), 1);
    // The plane's (2, 3, 3) doubled and moved by (5, 0, 0); Du doubled, no move.
    EXPECT_EQ(P[0], 9.0);
    EXPECT_EQ(P[1], 6.0);
    // The plane's own u derivative is 1 in wrapper parameters, as its scale is already taken up by
    // the parameter, so the 2 comes from the matrix.
    EXPECT_EQ(Du[0], 2.0);
    EXPECT_EQ(Duu[0], 0.0);

    const struct {
        Tag tag;
        // Radius 2 with distance 1 gives 3 along the outward normal and 1 along the inward one.
        double radius;
    } offsets[] = {{kOffsetOut, 3}, {kOffsetIn, 1}};
    for (const auto& o : offsets) {
        CC5GeomProceduralOffsetSurface offset(indexOf(o.tag), nullptr);
        EXPECT_EQ(offset.getOffsetDistance(), 1.0);
        EXPECT_EQ(offset.getUSpanCount(), 1);
        EXPECT_DOUBLE_EQ(offset.getVMax(), kGeomPi / 2);
        // At the poles, v = pi / 2 and -pi / 2, Du vanishes and Du x Dv is zero, yet the offset
        // point still has to come out at the right radius.
        for (double v : {0.3, kGeomPi / 2, -kGeomPi / 2}) {
            ASSERT_EQ(offset.evalPoint(1, v, P, nullptr, nullptr, nullptr, nullptr, nullptr), 1) << v;
            EXPECT_NEAR(std::hypot(P[0], P[1], P[2]), o.radius, 1e-9) << v;
        }
    }
    // Without a normal the offset point has no direction; the derivatives alone
    // are the support's.
    CC5GeomProceduralOffsetSurface degenerate(indexOf(kOffsetOfPoint), nullptr);
    // Asking for the point needs the normal and fails, while the next call leaves the point out
    // and succeeds.
    EXPECT_EQ(degenerate.evalPoint(1, 0.3, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(degenerate.evalPoint(1, 0.3, nullptr, Du, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(GeomProceduralSurfaces, PiecewiseKindsEvaluateTheirRecord)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);
    CC5GeomRuledSurface ruled(indexOf(kRuled), nullptr);
    CC5GeomFilletCRSurface fillet(indexOf(kFilletCR), nullptr);
    EXPECT_EQ(ruled.getUMax(), 2.0);
    EXPECT_EQ(fillet.getUMax(), 1.0);
    // One value in each span of the knots 0, 1, 2.
    for (double u : {0.25, 1.5}) {
        double a[6][3], b[6][3];
        ASSERT_EQ(ruled.evalPoint(u, 0.5, a[0], a[1], a[2], a[3], a[4], a[5]), 1);
        // Mind the opposite conventions: the record function returns 0 on success, evalPoint
        // returns 1.
        ASSERT_EQ(evalRuledSurfaceDerivs(indexOf(kRuled), u, 0.5, b[0], b[1], b[2], b[3], b[4], b[5]), 0);
        // The six rows lie contiguously, so 18 values from the first one cover the point and its
        // five derivatives.
        EXPECT_EQ(std::vector<double>(&a[0][0], &a[0][0] + 18), std::vector<double>(&b[0][0], &b[0][0] + 18));
    }
    double a[3], b[3];
    ASSERT_EQ(fillet.evalPoint(0.5, 0.5, a, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(evalFilletCRSurfaceDerivs(indexOf(kFilletCR), 0.5, 0.5, b, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(std::vector<double>(a, a + 3), std::vector<double>(b, b + 3));
}

TEST_F(GeomProceduralSurfaces, MissingOrCyclicSupportsGiveTheFailureValues)
{
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);
    const struct {
        int code;
        Tag tag;
    } cases[] = {{212, kSupportless}, {241, kCycleA}, {241, kCycleB}};
    for (const auto& c : cases) {
        auto surface = surfaceOf(c.code, c.tag);
        // static_cast makes no check, so a code added to the cases must be one for which the
        // factory builds a class derived from CC5GeomProceduralSurface.
        auto& procedural = static_cast<CC5GeomProceduralSurface&>(*surface);
        // For the cycle this call has to come back with null instead of building supports without
        // end.
        EXPECT_FALSE(procedural.createSupportSurface()) << c.tag;
        for (double value : {surface->mapU(1, 0), surface->unmapU(1, 0), surface->mapV(1, 0), surface->unmapV(1, 0),
                             surface->getUMin(), surface->getUMax(), surface->getVMin(), surface->getVMax()})
            EXPECT_EQ(value, kGeomMissingValue) << c.tag;
        double P[3];
        EXPECT_EQ(surface->evalPoint(0, 0, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0) << c.tag;
        // Span counts, flags and the export fail with 0, unlike the limits and mappings above,
        // which give kGeomMissingValue.
        EXPECT_EQ(surface->getUSpanCount(), 0) << c.tag;
        EXPECT_EQ(surface->isClosedU(), 0) << c.tag;
        EXPECT_EQ(procedural.exportSupportSurface(), 0) << c.tag;
    }
}

}  // namespace
