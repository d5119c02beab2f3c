/*
 * Writes small CGM record streams, loads them as the current record table and checks what the
 * point, parameter map, reference chain and edge accessors read back. Payloads name other records
 * by tag while the accessors take a table index, which here is the tag minus 1 because tags count
 * up from 1 in the order of the records. The loaded table is shared state: the accessors get no
 * handle to it, so each test loads before it asks and the fixture drops the table afterwards. A
 * query without an answer returns kNullId.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/util/null_id.h"
#include "reader/cgm/cgm_param_map_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

class CgmPointRecords : public ::testing::Test {
protected:
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

// A parameter map record of the form, with the form's data, over the reference.
CgmPayloadWriter paramMap(const std::vector<int32_t>& refs, int16_t form, const std::vector<double>& data,
                          double tolerance = 0.25)
{
    // The order of the calls is the record layout: references, a compact 1, the form, the form's
    // own data, three doubles of which the last is read back as the tolerance, and an int32.
    CgmPayloadWriter payload;
    payload.refs(refs).compact(1).int16(form).float64s(data);
    payload.float64s({0, 0, tolerance}).int32(4);
    return payload;
}

CgmPayloadWriter piecewiseMap(const std::vector<int32_t>& refs, const std::vector<double>& a,
                              const std::vector<double>& b)
{
    // Form 5 has five doubles before the point count, then all a values, then all b values. Only
    // the length of a is written as the count, so a and b must be equally long.
    CgmPayloadWriter payload;
    payload.refs(refs).compact(1).int16(5).float64s({0, 0, 0, 0, 0});
    payload.compact(static_cast<int32_t>(a.size())).float64s(a).float64s(b);
    payload.float64s({0, 0, 0.5}).int32(4);
    return payload;
}

TEST_F(CgmPointRecords, PointsInSpaceAndOnSurfaces)
{
    CgmStreamWriter writer;
    writer.addRecord(10, 1, CgmPayloadWriter().refs({}).float64s({1.5, -2, 3e10}));
    writer.addRecord(12, 2, CgmPayloadWriter().refs({}).float64s({0.25, 0.75}));
    cv5test::loadCgmRecordTable(writer);
    double xyz[3] = {};
    EXPECT_EQ(getPointCoordinates(0, xyz), 0);
    EXPECT_EQ(xyz[0], 1.5);
    EXPECT_EQ(xyz[1], -2.0);
    EXPECT_EQ(xyz[2], 3e10);
    double u = 0, v = 0;
    // Either output may be null, so u and v can be asked for one at a time.
    EXPECT_EQ(getPointOnSurfaceUV(1, &u, nullptr), 0);
    EXPECT_EQ(getPointOnSurfaceUV(1, nullptr, &v), 0);
    EXPECT_EQ(u, 0.25);
    EXPECT_EQ(v, 0.75);
    // Record 1 is a point on a surface and has no coordinates in space.
    EXPECT_EQ(getPointCoordinates(1, xyz), kNullId);
}

TEST_F(CgmPointRecords, PointOnCurveCountsByRelease)
{
    // Index 12 stores the count as int32, index 13 as a compact integer.
    for (const char* tag : {"V5R10", "V5R11"}) {
        // The release decides the width of the count; with the wrong width the entries behind it
        // would be read from shifted bytes.
        const bool compactCounts = std::string(tag) == "V5R11";
        CgmStreamWriter writer;
        writer.newerLayout = false;
        writer.releaseTag = tag;
        writer.addRecord(100, 1, CgmPayloadWriter().refs({}));
        CgmPayloadWriter point;
        // Each reference has one entry of a parameter and a span number, here (0.5, 3) and (0.75,
        // 4).
        point.refs({1, 1}).versionedCount(2, compactCounts).float64(0.5).int32(3).float64(0.75).int32(4);
        writer.addRecord(14, 2, point);
        cv5test::loadCgmRecordTable(writer);
        const auto* form = getCgmDecodedForm<CC5CgmPointOnCurveForm>(1);
        ASSERT_NE(form, nullptr) << tag;
        EXPECT_EQ(form->parameters, (std::vector<double>{0.5, 0.75}));
        EXPECT_EQ(form->spans, (std::vector<int32_t>{3, 4}));
        double t = 0;
        // The first entry answers: its span is the return value and its parameter goes to t.
        EXPECT_EQ(getPointOnCurveParam(1, &t), 3);
        EXPECT_EQ(t, 0.5);
    }
}

TEST_F(CgmPointRecords, PointOnCurveCountBeyondItsEntries)
{
    CgmStreamWriter writer;
    // The count promises 1000 entries and one follows, so the whole record stays undecoded instead
    // of being filled in part.
    writer.addRecord(14, 1, CgmPayloadWriter().refs({}).compact(1000).float64(0.5).int32(3));
    writer.addRecord(14, 2, CgmPayloadWriter().refs({}).compact(0));
    cv5test::loadCgmRecordTable(writer);
    EXPECT_EQ(getCgmRecord(0)->decoded, nullptr);
    // The 9 shows that a failed query leaves the output alone. Record 1 fails as well, since a
    // count of 0 leaves no first entry.
    double t = 9;
    EXPECT_EQ(getPointOnCurveParam(0, &t), kNullId);
    EXPECT_EQ(getPointOnCurveParam(1, &t), kNullId);
    EXPECT_EQ(t, 9.0);
}

TEST_F(CgmPointRecords, ParameterMapForms)
{
    CgmStreamWriter writer;
    writer.addRecord(100, 1, CgmPayloadWriter().refs({}));
    // Form 1 hands t through, with its first two doubles as the interval. Form 2 scales 0 to 2
    // onto 10 to 20, so t = 1.5 gives 10 + 1.5 / 2 * 10 = 17.5.
    writer.addRecord(191, 2, paramMap({1}, 1, {-1, 4, 0}));
    writer.addRecord(192, 3, paramMap({1}, 2, {0, 2, 0, 10, 20}));
    // With 2 and 1 as its last doubles this map turns t = 5 into 2, which fits (5 - 1) / 2 and
    // rules out 2 * 5 + 1 = 11.
    writer.addRecord(193, 4, paramMap({1}, 3, {0, 0, 0, -5, 5, 2, 1}));
    // Between its points the map is linear: t = 1.5 gives 20 + 0.5 * 20 = 30. Outside them the
    // nearest segment goes on: t = 5 gives 20 + 4 * 20 = 100 and t = -1 gives 10 - 10 = 0.
    writer.addRecord(193, 5, piecewiseMap({1}, {0, 1, 2}, {10, 20, 40}));
    writer.addRecord(193, 6, piecewiseMap({1}, {0, 1}, {3, 5}));
    writer.addRecord(193, 7, paramMap({1}, 4, {}));
    writer.addRecord(193, 8, piecewiseMap({1}, {7}, {8}));
    cv5test::loadCgmRecordTable(writer);

    const struct {
        int32_t record;
        int32_t form;
        double t;
        double value;
        double low;
        double high;
    } cases[] = {
        {1, 1, 3.0, 3.0, -1, 4},
        {2, 2, 1.5, 17.5, 10, 20},
        {3, 3, 5.0, 2.0, -5, 5},
        {4, 5, 1.5, 30.0, 20, 40},
        {4, 5, 5.0, 100.0, 20, 40},  // the last segment extrapolates
        {4, 5, -1.0, 0.0, 10, 20},
        {5, -1, 0.5, 4.0, 3, 5},     // two points report form -1
    };
    for (const auto& c : cases) {
        int32_t form = 0;
        EXPECT_EQ(getParamMapForm(c.record, &form), 0);
        EXPECT_EQ(form, c.form) << c.record;
        double value = 0, low = 0, high = 0;
        EXPECT_EQ(evalParamMap(c.record, c.t, &value), 0);
        EXPECT_DOUBLE_EQ(value, c.value) << c.record << " at " << c.t;
        // For the piecewise map the interval is the pair of b values of the segment used, so it
        // changes with t: 20 to 40 at t = 1.5 but 10 to 20 at t = -1.
        EXPECT_EQ(getParamMapInterval(c.record, c.t, &low, &high), 0);
        EXPECT_EQ(low, c.low) << c.record;
        EXPECT_EQ(high, c.high) << c.record;
    }

    // A form without data, and a piecewise map through one point.
    for (int32_t record : {6, 7}) {
        // Knowing the form does not mean that the map can be evaluated: both records report theirs
        // and then fail.
        int32_t form = 0;
        double value = 0;
        EXPECT_EQ(getParamMapForm(record, &form), 0);
        EXPECT_EQ(form, record == 6 ? 4 : 5);
        EXPECT_EQ(evalParamMap(record, 1, &value), kNullId);
        EXPECT_EQ(getParamMapInterval(record, 1, &value, &value), kNullId);
    }
    int32_t form = 0;
    // Record 0 is of type 100 and no parameter map.
    EXPECT_EQ(getParamMapForm(0, &form), kNullId);
}

TEST_F(CgmPointRecords, PointOnCurveThroughItsMap)
{
    CgmStreamWriter writer;
    writer.addRecord(100, 1, CgmPayloadWriter().refs({}));
    // This map takes 0 to 1 onto 0 to 10, so t = 0.5 gives 5. Its tolerance of 0.125 differs from
    // the 0.001 expected without a map.
    writer.addRecord(192, 2, paramMap({1}, 2, {0, 1, 0, 0, 10}, 0.125));
    writer.addRecord(14, 3, CgmPayloadWriter().refs({2}).compact(1).float64(0.5).int32(0));
    writer.addRecord(14, 4, CgmPayloadWriter().refs({1}).compact(1).float64(0.5).int32(0));
    cv5test::loadCgmRecordTable(writer);
    int32_t form = 0;
    EXPECT_EQ(getPointOnCurveParamMapForm(2, &form), 0);
    EXPECT_EQ(form, 2);
    double value = 0, low = 0, high = 0, tolerance = 0;
    EXPECT_EQ(evalPointOnCurveParamMap(2, 0.5, &value), 0);
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(getPointOnCurveParamMapInterval(2, 0.5, &low, &high), 0);
    EXPECT_EQ(high, 10.0);
    EXPECT_EQ(getPointOnCurveTolerance(2, &tolerance), 0);
    EXPECT_EQ(tolerance, 0.125);
    // A point whose reference is no map.
    EXPECT_EQ(getPointOnCurveTolerance(3, &tolerance), kNullId);
    // The call fails but still writes 0.001, unlike the queries that leave their output as it was.
    EXPECT_EQ(tolerance, 0.001);
    EXPECT_EQ(evalPointOnCurveParamMap(3, 0.5, &value), kNullId);
}

TEST_F(CgmPointRecords, ChainsOfMapsLeadToTheirCurve)
{
    CgmStreamWriter writer;
    writer.addRecord(100, 1, CgmPayloadWriter().refs({}));
    // By index the chain is 3, 2, 1, 0: point, map, map, curve.
    writer.addRecord(191, 2, paramMap({1}, 1, {0, 1, 0}));
    writer.addRecord(193, 3, paramMap({2}, 1, {0, 1, 0}));
    writer.addRecord(14, 4, CgmPayloadWriter().refs({3}).compact(1).float64(0.5).int32(0));
    // Maps that lead back to themselves, and a map without reference.
    writer.addRecord(191, 5, paramMap({6}, 1, {0, 1, 0}));
    writer.addRecord(191, 6, paramMap({5}, 1, {0, 1, 0}));
    writer.addRecord(191, 7, paramMap({7}, 1, {0, 1, 0}));
    writer.addRecord(192, 8, paramMap({}, 1, {0, 1, 0}));
    writer.addRecord(14, 9, CgmPayloadWriter().refs({5}).compact(1).float64(0.5).int32(0));
    cv5test::loadCgmRecordTable(writer);

    EXPECT_EQ(skipParamMaps(2), 0);
    EXPECT_EQ(skipParamMaps(0), 0);
    EXPECT_EQ(getBasisCurveRecord(3), 0);
    EXPECT_EQ(getBasisCurveType(3), 100);
    // A map counts as nested when its reference is a map again: record 2 stands on record 1, but
    // record 1 stands on the curve.
    EXPECT_EQ(isNestedParamMap(2), 1);
    EXPECT_EQ(isNestedParamMap(1), 0);
    // Two references are followed, from 3 over 2 to 1; the walk does not go on to the curve.
    EXPECT_EQ(getNestedPointRecord(3), 1);
    // The walk has to end here with kNullId instead of going round for ever: 4 and 5 refer to each
    // other, 6 to itself.
    for (int32_t looping : {4, 5, 6})
        EXPECT_EQ(skipParamMaps(looping), kNullId) << looping;
    EXPECT_EQ(getBasisCurveRecord(8), kNullId);
    EXPECT_EQ(skipParamMaps(7), kNullId);
    EXPECT_EQ(getBasisCurveType(8), kNullId);
    EXPECT_EQ(skipParamMaps(kNullId), kNullId);
}

TEST_F(CgmPointRecords, EdgesAndTheirEndParameters)
{
    CgmStreamWriter writer;
    writer.addRecord(150, 1, CgmPayloadWriter().refs({}));
    writer.addRecord(150, 2, CgmPayloadWriter().refs({}));
    writer.addRecord(191, 3, paramMap({2}, 1, {0, 1, 0}));
    writer.addRecord(10, 4, CgmPayloadWriter().refs({}).float64s({0, 0, 0}));
    writer.addRecord(510, 5, CgmPayloadWriter().refs({4}).byte(0));
    writer.addRecord(510, 6, CgmPayloadWriter().refs({}).byte(0));
    // Start point on both curves (the second through a map), end point on the first.
    writer.addRecord(14, 7, CgmPayloadWriter().refs({1, 3}).compact(2).float64(0.0).int32(1).float64(2.0).int32(5));
    writer.addRecord(14, 8, CgmPayloadWriter().refs({1}).compact(1).float64(9.0).int32(2));
    // The edge's references are, in this order, the curve, the start vertex, the end vertex, the
    // start point and the end point.
    writer.addRecord(511, 9, CgmPayloadWriter().refs({1, 5, 6, 7, 8}));
    writer.addRecord(524, 10, CgmPayloadWriter().refs({5}).int16(0));
    cv5test::loadCgmRecordTable(writer);
    const int32_t edge = 8;
    int32_t vertex = 0;
    EXPECT_EQ(getEdgeStartVertex(edge, &vertex), 0);
    EXPECT_EQ(vertex, 4);
    EXPECT_EQ(getEdgeEndVertex(edge, &vertex), 0);
    EXPECT_EQ(vertex, 5);
    double t = -1;
    // Asking for 1 gives the start point's second entry, (2.0, span 5), whose reference reaches
    // record 1 through the map in record 2.
    EXPECT_EQ(getEdgeStartParam(edge, 1, &t), 5);
    EXPECT_EQ(t, 2.0);
    EXPECT_EQ(getEdgeStartParam(edge, 0, &t), 1);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(getEdgeEndParam(edge, 0, &t), 2);
    EXPECT_EQ(t, 9.0);
    // The end point has a single entry, for the first curve, so nothing answers for 1.
    EXPECT_EQ(getEdgeEndParam(edge, 1, &t), kNullId);
    // A point body's vertex leads to its point.
    EXPECT_EQ(getNestedPointRecord(9), 3);
    EXPECT_EQ(getNestedPointType(9), 10);
    // Record 4 leads to the point in record 3, which has no reference of its own, so the second
    // step fails.
    EXPECT_EQ(getNestedPointType(4), kNullId);
}

}  // namespace
