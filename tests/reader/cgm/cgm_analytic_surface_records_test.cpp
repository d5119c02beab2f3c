/*
 * Checks that the readers of CGM plane, cylinder, cone, sphere, torus, extrusion and revolution
 * records turn stored frames, scales, offsets and limits into surface parameters and back. Each
 * test writes its payloads, loads them into the shared record table and addresses them by
 * zero-based position in writing order. Whether a scale multiplies or divides on the way to the
 * record depends on the surface type, so expected values have to be worked out for each kind of
 * record. Reversed extrusions and revolutions also exchange their u limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reader/cgm/cgm_conical_surface_records.h"
#include "reader/cgm/cgm_cylindrical_surface_records.h"
#include "reader/cgm/cgm_extrude_surface_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_revolve_surface_records.h"
#include "reader/cgm/cgm_spherical_surface_records.h"
#include "reader/cgm/cgm_toroidal_surface_records.h"
#include "reader/util/null_id.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

constexpr double kPi = 3.14159265358979323846;

class CgmAnalyticSurfaceRecords : public ::testing::Test {
protected:
    // Drops the shared table after each test, since an index left over from an earlier document
    // would otherwise still find a record.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

CgmPayloadWriter doubles(const std::vector<double>& values)
{
    return CgmPayloadWriter().refs({}).float64s(values);
}

std::vector<double> plane(double uScale, double vScale)
{
    // Origin (1, 2, 3), the two axes, the two scales, then the limits -1 and 1 for u and for v.
    return {1, 2, 3, 1, 0, 0, 0, 1, 0, uScale, vScale, -1, 1, -1, 1};
}

TEST_F(CgmAnalyticSurfaceRecords, PlanesReportTheirScaling)
{
    CgmStreamWriter writer;
    writer.addRecord(200, 1, doubles(plane(1, 1)));
    // A scale only 2e-8 away from 1 must still be reported as scaled, which bounds any tolerance
    // in that check from above.
    writer.addRecord(200, 2, doubles(plane(1 + 2e-8, 1)));
    writer.addRecord(200, 3, doubles(plane(1, 0.5)));
    cv5test::loadCgmRecordTable(writer);
    EXPECT_EQ(isPlanarSurfaceParamScaled(0), 0);
    EXPECT_EQ(isPlanarSurfaceParamScaled(1), 1);
    EXPECT_EQ(isPlanarSurfaceParamScaled(2), 1);
    for (double x : {-3.5, 0.0, 7.25}) {
        EXPECT_EQ(planarSurfaceUToRecordU(0, x), x);
        EXPECT_EQ(recordVToPlanarSurfaceV(0, x), x);
        // A plane divides by its scale on the way to the record: x / 0.5 = 2x. Scales of 1 and 0.5
        // lose no bits, so exact comparison is possible.
        EXPECT_EQ(planarSurfaceVToRecordV(2, x), 2 * x);
        EXPECT_EQ(recordVToPlanarSurfaceV(2, 2 * x), x);
    }
    const double d[2] = {2, -3};
    double out[3] = {}, origin[3] = {};
    // A direction is built from the axes alone. Adding the origin (1, 2, 3) would give (3, -1, 3)
    // instead of (2, -3, 0).
    EXPECT_EQ(evalPlanarSurfaceDirection(0, d, out), 0);
    EXPECT_EQ(out[0], 2.0);
    EXPECT_EQ(out[1], -3.0);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(getPlanarSurfaceOrigin(0, origin), 0);
    EXPECT_EQ(origin[2], 3.0);
}

TEST_F(CgmAnalyticSurfaceRecords, CylindersAndConesMapTheirParameters)
{
    CgmStreamWriter writer;
    // Radius 2, u scale 2, stored u over [0, 2 pi], v scale 3.
    writer.addRecord(201, 1, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 2 * kPi, -1, 1, 2, 3}));
    // Stored angle pi/3 (half-angle pi/6), radius 4, v offset 0.5 and v scale 2.
    writer.addRecord(202, 2, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, kPi / 3, 4, 0, kPi, 1.5, 4.5, 3, 2, 0.5, 0,
                                      0}));
    cv5test::loadCgmRecordTable(writer);
    double value = 0;
    EXPECT_EQ(getCylindricalSurfaceUMax(0, &value), 0);
    // With radius 2 and u scale 2 the two cancel, so u comes back as stored, in the limits as well
    // as in the maps.
    EXPECT_DOUBLE_EQ(value, 2 * kPi);
    EXPECT_EQ(getCylindricalSurfaceVMin(0, &value), 0);
    // The v limits are multiplied by the v scale, -1 * 3 = -3, and the map to the record divides
    // by it, 3 / 3 = 1.
    EXPECT_EQ(value, -3.0);
    EXPECT_DOUBLE_EQ(cylindricalSurfaceUToRecordU(0, kPi), kPi);
    EXPECT_DOUBLE_EQ(recordUToCylindricalSurfaceU(0, 1), 1.0);
    EXPECT_DOUBLE_EQ(cylindricalSurfaceVToRecordV(0, 3), 1.0);

    // A cone multiplies by its scale on the way to the record and then adds the offset: 1 * 2 +
    // 0.5 = 2.5. With the last argument set to 1 the offset is left out, which gives 2. The
    // inverse must be called with the same flag.
    EXPECT_EQ(conicalSurfaceVToRecordV(1, 1, 0), 2.5);
    EXPECT_EQ(recordVToConicalSurfaceV(1, 2.5, 0), 1.0);
    EXPECT_EQ(conicalSurfaceVToRecordV(1, 1, 1), 2.0);
    EXPECT_EQ(recordVToConicalSurfaceV(1, 2.0, 1), 1.0);
    EXPECT_EQ(conicalSurfaceUToRecordU(1, 1), 3.0);
    EXPECT_EQ(recordUToConicalSurfaceU(1, 3), 1.0);
    EXPECT_EQ(isConicalSurfaceParamScaled(1), 1);
    EXPECT_EQ(getConicalSurfaceHalfAngle(1, &value), 0);
    // The record holds the complement of the half-angle: pi / 2 - pi / 3 = pi / 6.
    EXPECT_DOUBLE_EQ(value, kPi / 6);
    EXPECT_EQ(getConicalSurfaceVMin(1, &value), 0);
    // The v limits do include the offset: (1.5 - 0.5) / 2 = 0.5 and (4.5 - 0.5) / 2 = 2.
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(getConicalSurfaceVMax(1, &value), 0);
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(getConicalSurfaceUMax(1, &value), 0);
    // The u limit comes back as stored, although the u map above applies a scale of 3.
    EXPECT_EQ(value, kPi);
}

TEST_F(CgmAnalyticSurfaceRecords, SpheresAndToriKeepTheirFramesAndLimits)
{
    CgmStreamWriter writer;
    // A sphere whose frame axes are stored with the radius as length.
    writer.addRecord(203, 1, doubles({1, 1, 1, 2.5, 0, 0, 0, 0, 2.5, 0, -2.5, 0, 2.5, 0, kPi, -1, 1, 2.5}));
    const std::vector<double> head = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 1, 0, 2 * kPi, 0, 0};
    for (double offset : {0.0, 0.5}) {
        std::vector<double> torus = head;
        torus.insert(torus.end(), {3, 1, 0, 0, 5, 1, offset});
        // The second argument becomes 2 and then 7, yet the accessors below use 1 and 2: they go
        // by position in the table, not by this number.
        writer.addRecord(204, static_cast<int32_t>(2 + 10 * offset), doubles(torus));
    }
    cv5test::loadCgmRecordTable(writer);
    double axis[3] = {};
    EXPECT_EQ(getSphericalSurfaceYAxis(0, axis), 0);
    // The stored axis (0, 0, 2.5) must come back with unit length, which means divided by the
    // radius.
    EXPECT_EQ(axis[2], 1.0);
    EXPECT_EQ(getSphericalSurfaceZAxis(0, axis), 0);
    EXPECT_EQ(axis[1], -1.0);
    EXPECT_EQ(sphericalSurfaceVToRecordV(0, 2), 5.0);
    EXPECT_EQ(recordUToSphericalSurfaceU(0, 5), 2.0);

    const struct {
        int32_t record;
        // The offset is subtracted from both limits, 1 - 0.5 and 3 - 0.5. The smaller limit must
        // come out as the minimum although the payload writes 3 before 1.
        double vMin, vMax;
    } tori[] = {{1, 1, 3}, {2, 0.5, 2.5}};
    for (const auto& t : tori) {
        double vMin = 0, vMax = 0;
        EXPECT_EQ(getToroidalSurfaceVMin(t.record, &vMin), 0);
        EXPECT_EQ(getToroidalSurfaceVMax(t.record, &vMax), 0);
        EXPECT_EQ(vMin, t.vMin);
        EXPECT_EQ(vMax, t.vMax);
    }
    EXPECT_EQ(toroidalSurfaceUToRecordU(1, 2), 10.0);
    EXPECT_EQ(recordVToToroidalSurfaceV(1, 2), 2.0);
}

// An extrusion or revolution with the u scale and u limits (span 3 at 0.25, span 4 at 0.75).
CgmPayloadWriter extrusion(double uScale)
{
    // Direction, v limits -5 and 5, u scale, u offset 2, the two u limits, and last the spans that
    // belong to them.
    return CgmPayloadWriter().refs({}).float64s({0, 0, 1, -5, 5, uScale, 2, 0.25, 0.75}).int32(3).int32(4);
}

CgmPayloadWriter revolution(double uScale)
{
    CgmPayloadWriter payload;
    payload.refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 6, 0.25, 0.75}).int32(3).int32(4);
    // After the spans come the length factor 2, the parameter scale 1, the u scale and the u
    // offset 2.
    return payload.float64s({2, 1, uScale, 2}).int32(0).float64(0);
}

TEST_F(CgmAnalyticSurfaceRecords, ExtrusionsAndRevolutionsSwapTheirLimitsWhenReversed)
{
    CgmStreamWriter writer;
    writer.addRecord(210, 1, extrusion(0.5));
    writer.addRecord(210, 2, extrusion(-0.5));
    writer.addRecord(211, 3, revolution(0.5));
    writer.addRecord(211, 4, revolution(-0.5));
    cv5test::loadCgmRecordTable(writer);

    using Limit = int32_t (*)(int32_t, double*);
    const struct {
        int32_t record;
        Limit lower, upper;
        // Extrusions and revolutions go through the same checks by way of function pointers.
        int32_t (*reversed)(int32_t);
    } cases[] = {
        {0, getExtrudeSurfaceUMinLimit, getExtrudeSurfaceUMaxLimit, isExtrudeSurfaceUReversed},
        {1, getExtrudeSurfaceUMinLimit, getExtrudeSurfaceUMaxLimit, isExtrudeSurfaceUReversed},
        {2, getRevolveSurfaceUMinLimit, getRevolveSurfaceUMaxLimit, isRevolveSurfaceUReversed},
        {3, getRevolveSurfaceUMinLimit, getRevolveSurfaceUMaxLimit, isRevolveSurfaceUReversed},
    };
    for (const auto& c : cases) {
        // Holds only because the records with a negative u scale were written second and fourth; a
        // new record must keep this alternation.
        const bool reversed = c.record % 2 == 1;
        double low = 0, high = 0;
        // These getters return the span index, not a status, and write the parameter. When
        // reversed, span and parameter move together: the lower limit is span 4 at 0.75, so low is
        // then greater than high.
        EXPECT_EQ(c.lower(c.record, &low), reversed ? 4 : 3) << c.record;
        EXPECT_EQ(c.upper(c.record, &high), reversed ? 3 : 4) << c.record;
        EXPECT_EQ(low, reversed ? 0.75 : 0.25) << c.record;
        EXPECT_EQ(high, reversed ? 0.25 : 0.75) << c.record;
        EXPECT_EQ(c.reversed(c.record), reversed ? 1 : 0) << c.record;
    }
    // The u map divides by the scale and adds the offset, 1 / 0.5 + 2 = 4; with the last argument
    // 1 the offset is dropped and 2 remains.
    EXPECT_EQ(extrudeSurfaceUToRecordU(0, 1, 0), 4.0);
    EXPECT_EQ(extrudeSurfaceUToRecordU(0, 1, 1), 2.0);
    EXPECT_EQ(recordUToExtrudeSurfaceU(0, 4, 0), 1.0);
    EXPECT_EQ(recordUToExtrudeSurfaceU(0, 2, 1), 1.0);
    // The sign of the scale takes part in the map: 1 / -0.5 + 2 = 0.
    EXPECT_EQ(revolveSurfaceUToRecordU(3, 1, 0), 0.0);
    EXPECT_EQ(recordUToRevolveSurfaceU(3, 0, 0), 1.0);
    double v = 0;
    EXPECT_EQ(getExtrudeSurfaceVMax(0, &v), 0);
    EXPECT_EQ(v, 5.0);
    // Length factor 2 over parameter scale 1: stored angles 0 and 6 are 0 and 3.
    EXPECT_EQ(getRevolveSurfaceLengthFactor(2), 2.0);
    EXPECT_EQ(getRevolveSurfaceVMin(2), 0.0);
    EXPECT_EQ(getRevolveSurfaceVMax(2), 3.0);
    EXPECT_EQ(revolveSurfaceVToRecordV(2, 1.5), 3.0);
    EXPECT_EQ(recordVToRevolveSurfaceV(2, 3), 1.5);
}

}  // namespace
