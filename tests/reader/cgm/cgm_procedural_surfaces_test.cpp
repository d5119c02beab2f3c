/*
 * Checks surfaces swept from sections (ruled and fillet surfaces) and surfaces that stand on a
 * support record (offsets, linear transforms and others that pass their support's geometry on).
 * The sections are sampled at breakpoints from known polynomials and circles, so most expected
 * points have closed formulas; elsewhere derivatives are compared with differences of points. The
 * helpers write the records and load them as the one shared table, which the evaluators then read
 * by index. evalCgmSurfaceRecord is the common entry point: it serves the different record types
 * and follows the reference to the support, and it returns kNullId when the walk leads nowhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_fillet_cr_surface_records.h"
#include "reader/cgm/cgm_linear_transform_surface_records.h"
#include "reader/cgm/cgm_offset_surface_records.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_ruled_surface_records.h"
#include "reader/cgm/cgm_supported_surface_records.h"
#include "reader/numerics/finite_difference.h"
#include "reader/util/null_id.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using namespace cv5test;

constexpr double kPi = 3.14159265358979323846;

class CgmProceduralSurfaces : public ::testing::Test {
protected:
    // The table loaded by loadRecord or loadOnSupport outlives those calls, so it is dropped after
    // each test.
    void TearDown() override { forgetCgmDocument(); }
};

// A coordinate as a polynomial of u (constant first), which the quintic spans
// reproduce exactly up to degree 5.
using Poly = std::vector<double>;

// c[i] belongs to u^i, so {0, 0, 1} at u = 3 gives 9, 6 and 2. The tests on i keep negative powers
// out: at u = 0 they would be infinite, and 0 times infinity is NaN.
void polyAt(const Poly& c, double u, double& f, double& f1, double& f2)
{
    f = f1 = f2 = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const double n = static_cast<double>(i);
        f += c[i] * std::pow(u, n);
        if (i >= 1)
            f1 += n * c[i] * std::pow(u, n - 1);
        if (i >= 2)
            f2 += n * (n - 1) * c[i] * std::pow(u, n - 2);
    }
}

// The lambda keeps its own copy of the coordinates, because it is called after this function has
// returned. It writes one number per coordinate into each of the three arrays, which need room for
// them.
SweptSection polySection(const std::vector<Poly>& coordinates)
{
    return [coordinates](double u, double* value, double* first, double* second) {
        for (size_t c = 0; c < coordinates.size(); ++c)
            polyAt(coordinates[c], u, value[c], first[c], second[c]);
    };
}

// The curve must have three coordinates; derivative is 0 for the point and 1 or 2 for its
// derivatives.
Vec3 polyPoint(const std::vector<Poly>& curve, double u, int derivative = 0)
{
    Vec3 out{};
    for (size_t c = 0; c < 3; ++c) {
        double f[3];
        polyAt(curve[c], u, f[0], f[1], f[2]);
        out[c] = f[derivative];
    }
    return out;
}

void expectNear(const double* actual, const Vec3& expected, double tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[static_cast<size_t>(k)], tolerance) << what << " coordinate " << k;
}

// w = 0 gives a and w = 1 gives b, as v does between the two curves of a ruled surface.
Vec3 lerp(const Vec3& a, const Vec3& b, double w)
{
    return {a[0] + w * (b[0] - a[0]), a[1] + w * (b[1] - a[1]), a[2] + w * (b[2] - a[2])};
}

// The derivatives of surface i at (u, v) against five-point differences of its
// points and first derivatives.
void expectSurfaceDerivatives(int32_t i, double u, double v, double tolerance)
{
    // At this step the formula's error, of the order h^4, is near 1e-16, while rounding adds about
    // 1e-16 / h = 1e-12 for numbers near 1. A much smaller step would make the rounding worse.
    const double h = 1e-4;
    struct Sample {
        double P[3], Du[3], Dv[3];
    };
    // The samples carry first derivatives too, because the second derivatives are tested against
    // differences of Du and Dv. Second differences of P would lose far more digits.
    const auto at = [i](double su, double sv) {
        Sample s{};
        // A fatal ASSERT can only be used in a function returning void, and this lambda returns a
        // Sample.
        EXPECT_EQ(evalCgmSurfaceRecord(i, su, sv, s.P, s.Du, s.Dv, nullptr, nullptr, nullptr), 0);
        return s;
    };
    const Sample us[4] = {at(u - 2 * h, v), at(u - h, v), at(u + h, v), at(u + 2 * h, v)};
    const Sample vs[4] = {at(u, v - 2 * h), at(u, v - h), at(u, v + h), at(u, v + 2 * h)};
    double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3], fd[3];
    ASSERT_EQ(evalCgmSurfaceRecord(i, u, v, P, Du, Dv, Duu, Duv, Dvv), 0);
    fivePointDerivative(h, us[0].P, us[1].P, us[2].P, us[3].P, fd);
    expectNear(Du, {fd[0], fd[1], fd[2]}, tolerance, "Du");
    fivePointDerivative(h, vs[0].P, vs[1].P, vs[2].P, vs[3].P, fd);
    expectNear(Dv, {fd[0], fd[1], fd[2]}, tolerance, "Dv");
    fivePointDerivative(h, us[0].Du, us[1].Du, us[2].Du, us[3].Du, fd);
    expectNear(Duu, {fd[0], fd[1], fd[2]}, tolerance, "Duu");
    // The mixed derivative comes from Du sampled along v.
    fivePointDerivative(h, vs[0].Du, vs[1].Du, vs[2].Du, vs[3].Du, fd);
    expectNear(Duv, {fd[0], fd[1], fd[2]}, tolerance, "Duv");
    fivePointDerivative(h, vs[0].Dv, vs[1].Dv, vs[2].Dv, vs[3].Dv, fd);
    expectNear(Dvv, {fd[0], fd[1], fd[2]}, tolerance, "Dvv");
}

// Two curves of polynomial coordinates; v1 = 1 and v2 = 3 unless given.
RuledSurfaceFixture ruledSurface(const std::vector<Poly>& c1, const std::vector<Poly>& c2,
                                 const std::vector<double>& breakpoints, double v1 = 1, double v2 = 3)
{
    // Each section holds six numbers, the point on the first curve and then the one on the second,
    // hence the 6 below.
    std::vector<Poly> both = c1;
    both.insert(both.end(), c2.begin(), c2.end());
    RuledSurfaceFixture surface;
    surface.sections = sampleSweptSections(breakpoints, 6, polySection(both));
    // The surface's v range and the v values of its two curves are separate fields. They agree
    // here, so the range starts on the first curve and ends on the second.
    surface.vStart = v1;
    surface.vEnd = v2;
    surface.v1 = v1;
    surface.v2 = v2;
    return surface;
}

// The record gets tag 1, so index 0, and an empty reference list; write adds what comes after that
// list. Another call within a test replaces the table.
void loadRecord(int16_t type, const std::function<void(CgmPayloadWriter&)>& write)
{
    CgmStreamWriter writer;
    CgmPayloadWriter payload = writer.payload();
    payload.refs({});
    write(payload);
    writer.addRecord(type, 1, payload);
    loadCgmRecordTable(writer);
}

const std::vector<Poly> kLineX = {{0, 1}, {0}, {0}};     // (u, 0, 0)
const std::vector<Poly> kLineY = {{0}, {0, 1}, {2}};     // (0, u, 2)
const std::vector<Poly> kParabola = {{0, 1}, {0, 0, 1}, {0}};  // (u, u^2, 0)
const std::vector<Poly> kCubic = {{0, 0, 0, 1}, {1}, {0, 1}};  // (u^3, 1, u)

TEST_F(CgmProceduralSurfaces, RuledSurfaceBetweenTwoLines)
{
    RuledSurfaceFixture surface = ruledSurface(kLineX, kLineY, {0, 1, 3});
    // The 7 shifts only the number from mapRuledSurfaceSpanIndex, 2 + 7 = 9; findRuledSurfaceSpanU
    // still counts from 1.
    surface.sections.spanOffset = 7;
    loadRecord(243, [&](CgmPayloadWriter& out) { writeRuledSurface(out, surface); });
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    EXPECT_EQ(getRuledSurfaceUMin(0, &u0), 0);
    EXPECT_EQ(getRuledSurfaceUMax(0, &u1), 0);
    EXPECT_EQ(getRuledSurfaceVMin(0, &v0), 0);
    EXPECT_EQ(getRuledSurfaceVMax(0, &v1), 0);
    EXPECT_EQ(u0, 0.0);
    EXPECT_EQ(u1, 3.0);
    EXPECT_EQ(v0, 1.0);
    EXPECT_EQ(v1, 3.0);
    for (double u : {0.0, 0.4, 1.0, 2.2, 3.0}) {
        for (double v : {1.0, 1.5, 3.0}) {
            double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3];
            ASSERT_EQ(evalRuledSurfaceDerivs(0, u, v, P, Du, Dv, Duu, Duv, Dvv), 0);
            // w is 0 on the first line and 1 on the second: at u = 1 and v = 1.5 it is 0.25 and P
            // is (0.75, 0.25, 0.5).
            const double w = (v - 1) / 2;
            expectNear(P, {u * (1 - w), u * w, 2 * w}, 1e-14, "P");
            expectNear(Du, {1 - w, w, 0}, 1e-14, "Du");
            expectNear(Dv, {-u / 2, u / 2, 1}, 1e-14, "Dv");
            expectNear(Duu, {0, 0, 0}, 1e-13, "Duu");
            expectNear(Duv, {-0.5, 0.5, 0}, 1e-14, "Duv");
            // The surface is linear in v, so Dvv has to be exactly zero and not just small.
            expectNear(Dvv, {0, 0, 0}, 0, "Dvv");
        }
    }
    // With breakpoints 0, 1 and 3, a u on the inner breakpoint goes to the span that starts there.
    // Values outside stay with the nearest span: -1 is span 1 with offset -1, and 5 is span 2 with
    // offset 5 - 1 = 4.
    const struct {
        double u;
        int32_t span;
        double offset;
    } spans[] = {{-1, 1, -1}, {0.5, 1, 0.5}, {1, 2, 0}, {3, 2, 2}, {5, 2, 4}};
    for (const auto& s : spans) {
        double offset = 0;
        EXPECT_EQ(findRuledSurfaceSpanU(0, s.u, &offset), s.span) << s.u;
        EXPECT_EQ(offset, s.offset) << s.u;
    }
    EXPECT_EQ(mapRuledSurfaceSpanIndex(0, 2), 9);
}

TEST_F(CgmProceduralSurfaces, RuledSurfaceRunsFromItsFirstCurveToItsSecond)
{
    // Both curves are of degree 3 at most, so the quintic spans reproduce them between the
    // breakpoints too.
    loadRecord(243, [](CgmPayloadWriter& out) {
        writeRuledSurface(out, ruledSurface(kParabola, kCubic, {-1, 0.5, 2}));
    });
    for (double u : {-1.0, -0.3, 0.5, 1.4, 2.0}) {
        double P[3];
        ASSERT_EQ(evalCgmSurfaceRecord(0, u, 1, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        expectNear(P, polyPoint(kParabola, u), 1e-13, "first curve");
        ASSERT_EQ(evalCgmSurfaceRecord(0, u, 3, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        expectNear(P, polyPoint(kCubic, u), 1e-13, "second curve");
        ASSERT_EQ(evalCgmSurfaceRecord(0, u, 2.5, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        // v = 2.5 lies (2.5 - 1) / (3 - 1) = 0.75 of the way to the second curve.
        expectNear(P, lerp(polyPoint(kParabola, u), polyPoint(kCubic, u), 0.75), 1e-13, "between");
        // The shift of 0.01 keeps the samples, which reach 2e-4 to each side, clear of the
        // breakpoints -1, 0.5 and 2.
        expectSurfaceDerivatives(0, u + 0.01, 1.7, 1e-7);
    }
}

TEST_F(CgmProceduralSurfaces, RuledSurfacesThatCannotBeEvaluated)
{
    // One breakpoint makes no span, and two curves at one v would need a division by v2 - v1 = 0.
    // Both records can be read, so they decode and fail only when evaluated.
    const struct {
        const char* name;
        RuledSurfaceFixture surface;
        bool decodes;
    } cases[] = {
        {"one breakpoint", ruledSurface(kLineX, kLineY, {0}), true},
        {"curves at one v", ruledSurface(kLineX, kLineY, {0, 1}, 2, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadRecord(243, [&](CgmPayloadWriter& out) { writeRuledSurface(out, c.surface); });
        EXPECT_EQ(getCgmRecord(0)->decoded != nullptr, c.decodes);
        double P[3] = {7, 7, 7};
        EXPECT_EQ(evalRuledSurfaceDerivs(0, 0.5, 0.5, P, nullptr, nullptr, nullptr, nullptr, nullptr), kNullId);
        // The 7 shows that a failed call does not write the point.
        EXPECT_EQ(P[0], 7.0);
    }
    // The table still holds the last case. Its breakpoints 0 and 1 form a span, and finding it
    // does not depend on v; the offset may be null.
    EXPECT_EQ(findRuledSurfaceSpanU(0, 0.5, nullptr), 1);
    // Only one int32 follows the 67108864, so the payload cannot hold what that number asks for
    // and the record stays undecoded.
    loadRecord(243, [](CgmPayloadWriter& out) { out.int32(0).int32(0).int32(0).int32(0).int32(1 << 26).int32(0); });
    EXPECT_EQ(getCgmRecord(0)->decoded, nullptr);
    EXPECT_EQ(findRuledSurfaceSpanU(0, 0.5, nullptr), kNullId);
    EXPECT_EQ(mapRuledSurfaceSpanIndex(0, 1), kNullId);
}

// A fillet section: its ends A and B at the angle a about the centre C, in the
// plane z = C.z, the first end turned by b(u) about the z axis.
struct FilletShape {
    // One polynomial in u for each of the coordinates x, y and z.
    std::vector<Poly> centre;
    Poly turn;   // b(u)
    Poly angle;  // a(u)
    // The radius does not change with u; filletSurface also uses it as the upper end of v.
    double radius;
};

FilletCRSurfaceFixture filletSurface(const FilletShape& shape, const std::vector<double>& breakpoints)
{
    // A section is ten numbers: A at 0 to 2, B at 3 to 5, C at 6 to 8 and the angle at 9. The
    // values and their first and second derivatives share this layout.
    const auto section = [shape](double u, double* value, double* first, double* second) {
        double c[3][3], b[3], a[3];
        for (size_t k = 0; k < 3; ++k)
            polyAt(shape.centre[k], u, c[k][0], c[k][1], c[k][2]);
        polyAt(shape.turn, u, b[0], b[1], b[2]);
        polyAt(shape.angle, u, a[0], a[1], a[2]);
        const double R = shape.radius;
        // R (cos g, sin g) and its derivatives for g = b and g = b + a.
        const auto end = [R](double g, double g1, double g2, double* out[3], int at) {
            // g depends on u, so the chain rule applies: the first derivative carries g1, and the
            // second carries g1 squared and g2.
            const double cg = std::cos(g), sg = std::sin(g);
            out[0][at] = R * cg;
            out[0][at + 1] = R * sg;
            out[1][at] = -R * sg * g1;
            out[1][at + 1] = R * cg * g1;
            out[2][at] = -R * (cg * g1 * g1 + sg * g2);
            out[2][at + 1] = R * (-sg * g1 * g1 + cg * g2);
            for (int k = 0; k < 3; ++k)
                out[k][at + 2] = 0;
        };
        double* out[3] = {value, first, second};
        end(b[0], b[1], b[2], out, 0);
        // B lies at the angle b + a, so the derivatives of the two angles simply add up.
        end(b[0] + a[0], b[1] + a[1], b[2] + a[2], out, 3);
        for (int k = 0; k < 3; ++k) {
            for (int m = 0; m < 3; ++m) {
                // So far A and B lie on a circle about the origin. Adding C, and its derivatives
                // for k = 1 and 2, moves them to the centre; end must run first, because it sets
                // the entries that are added to here.
                out[k][m] += c[m][k];
                out[k][3 + m] += c[m][k];
                out[k][6 + m] = c[m][k];
            }
            out[k][9] = a[k];
        }
    };
    FilletCRSurfaceFixture surface;
    surface.sections = sampleSweptSections(breakpoints, 10, section);
    // v runs from 0 at A to the radius at B, so the angle reached at v is a * v / radius.
    surface.vStart = 0;
    surface.vEnd = shape.radius;
    surface.radius = shape.radius;
    return surface;
}

// The centre moves along z with u. A is (2, 0, u), and a quarter turn leads to B at (0, 2, u).
const FilletShape kStraightFillet = {{{0}, {0}, {0, 1}}, {0}, {kPi / 2}, 2};

TEST_F(CgmProceduralSurfaces, StraightFilletBetweenTwoPlanesIsACylinder)
{
    FilletCRSurfaceFixture surface = filletSurface(kStraightFillet, {0, 2, 5});
    // The record can also carry points; with three breakpoints these are the nine doubles checked
    // below, and the flag is then 1.
    surface.withPoints = true;
    loadRecord(216, [&](CgmPayloadWriter& out) { writeFilletCRSurface(out, surface); });
    const auto* form = getCgmDecodedForm<CC5CgmFilletCRSurfaceForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->flag, 1);
    EXPECT_EQ(form->points.size(), 9u);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0, R = 0;
    EXPECT_EQ(getFilletCRSurfaceUMin(0, &u0), 0);
    EXPECT_EQ(getFilletCRSurfaceUMax(0, &u1), 0);
    EXPECT_EQ(getFilletCRSurfaceVMin(0, &v0), 0);
    EXPECT_EQ(getFilletCRSurfaceVMax(0, &v1), 0);
    EXPECT_EQ(getFilletCRSurfaceRadius(0, &R), 0);
    EXPECT_EQ(u0, 0.0);
    EXPECT_EQ(u1, 5.0);
    EXPECT_EQ(v0, 0.0);
    EXPECT_EQ(v1, 2.0);
    EXPECT_EQ(R, 2.0);
    const double a = kPi / 2;
    for (double u : {0.0, 1.3, 2.0, 4.9}) {
        for (double v : {0.0, 0.7, 2.0}) {
            double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3];
            ASSERT_EQ(evalFilletCRSurfaceDerivs(0, u, v, P, Du, Dv, Duu, Duv, Dvv), 0);
            // With radius 2 the angle is a v / 2, so v = 2 gives pi / 2 and the point (0, 2, u).
            // Each derivative in v brings a factor a / 2, which makes Dvv 2 * (a / 2)^2 = a^2 / 2
            // long.
            const double theta = a * v / 2, c = std::cos(theta), s = std::sin(theta);
            expectNear(P, {2 * c, 2 * s, u}, 1e-14, "P");
            expectNear(Du, {0, 0, 1}, 1e-14, "Du");
            expectNear(Dv, {-a * s, a * c, 0}, 1e-14, "Dv");
            expectNear(Duu, {0, 0, 0}, 1e-13, "Duu");
            expectNear(Duv, {0, 0, 0}, 1e-14, "Duv");
            expectNear(Dvv, {-a * a / 2 * c, -a * a / 2 * s, 0}, 1e-14, "Dvv");
        }
    }
    double offset = 0;
    EXPECT_EQ(findFilletCRSurfaceSpanU(0, 2, &offset), 2);
    EXPECT_EQ(offset, 0.0);
    // No span offset is set for this surface, so the number comes back unchanged.
    EXPECT_EQ(mapFilletCRSurfaceSpanIndex(0, 1), 1);
}

TEST_F(CgmProceduralSurfaces, TurningFilletWithAVaryingAngle)
{
    // Centre, turn and angle all change with u, so terms that vanish for the straight fillet take
    // part here.
    const FilletShape shape = {{{0, 0, 0.2}, {0, 1}, {0.5, 0.5}}, {0, 0.4, 0.1}, {1, 0.3}, 1.5};
    // The ends follow sines and cosines, which quintic spans meet exactly only at the breakpoints.
    // Hence the points are compared there, and between the breakpoints only the derivatives are
    // tested against the points.
    loadRecord(216, [&](CgmPayloadWriter& out) { writeFilletCRSurface(out, filletSurface(shape, {0, 0.5, 1.2, 2})); });
    for (double u : {0.0, 0.5, 1.2, 2.0}) {
        // At the breakpoints the section runs exactly from A to B.
        const FilletCRSurfaceFixture fixture = filletSurface(shape, {u});
        // Sampling the shape at the single breakpoint u gives the exact section there, with A in
        // the first three numbers and B in the next three.
        const std::vector<double>& ends = fixture.sections.values[0];
        double P[3];
        ASSERT_EQ(evalFilletCRSurfaceDerivs(0, u, 0, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        expectNear(P, {ends[0], ends[1], ends[2]}, 1e-13, "A");
        // v = 1.5 equals the radius and so is the far end of the section.
        ASSERT_EQ(evalFilletCRSurfaceDerivs(0, u, 1.5, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        expectNear(P, {ends[3], ends[4], ends[5]}, 1e-13, "B");
    }
    // Between them the section plane keeps its normal, so the derivative
    // formulas are those of the points.
    for (double u : {0.2, 0.9, 1.7})
        for (double v : {0.1, 0.8, 1.4})
            expectSurfaceDerivatives(0, u, v, 2e-7);
}

// The section's end B moved opposite A about the centre, exactly.
FilletCRSurfaceFixture oppositeEnds(FilletCRSurfaceFixture surface)
{
    // B = 2 C - A is a linear rule, so it holds for the derivatives as well, and the three points
    // stay in a line between the breakpoints too. For the straight fillet B becomes (-2, 0, u).
    SweptSectionsFixture& sections = surface.sections;
    for (size_t j = 0; j < sections.breakpoints.size(); ++j) {
        for (int m = 0; m < 3; ++m) {
            const auto a = static_cast<size_t>(m), b = static_cast<size_t>(3 + m), c = static_cast<size_t>(6 + m);
            sections.values[j][b] = 2 * sections.values[j][c] - sections.values[j][a];
            sections.first[j][b] = 2 * sections.first[j][c] - sections.first[j][a];
            sections.second[j][b] = 2 * sections.second[j][c] - sections.second[j][a];
        }
    }
    return surface;
}

TEST_F(CgmProceduralSurfaces, FilletSectionsWithoutAPlane)
{
    // A, B and C in a line: the centre curve's tangent is the section's normal.
    loadRecord(216, [](CgmPayloadWriter& out) {
        // A - C and B - C are opposite here, so their cross product is zero and cannot give the
        // normal of the section.
        writeFilletCRSurface(out, oppositeEnds(filletSurface(kStraightFillet, {0, 1})));
    });
    double P[3];
    ASSERT_EQ(evalFilletCRSurfaceDerivs(0, 0.5, 1, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // The stored angle is still pi / 2, so v = 1 out of 2 turns A by pi / 4 about (0, 0, 1), and 2
    // cos(pi / 4) is the square root of 2.
    expectNear(P, {std::sqrt(2.0), std::sqrt(2.0), 0.5}, 1e-14, "P");

    // This centre does not depend on u, so its tangent is zero and cannot stand in for the normal
    // either.
    const FilletShape still = {{{0}, {0}, {0}}, {0}, {kPi / 2}, 2};
    FilletCRSurfaceFixture zeroRadius = filletSurface(kStraightFillet, {0, 1});
    // Only the stored radius becomes 0; the sections still come from the radius 2.
    zeroRadius.radius = 0;
    const struct {
        const char* name;
        FilletCRSurfaceFixture surface;
    } cases[] = {
        {"centre standing still", oppositeEnds(filletSurface(still, {0, 1}))},
        {"radius 0", zeroRadius},
        {"one breakpoint", filletSurface(kStraightFillet, {1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadRecord(216, [&](CgmPayloadWriter& out) { writeFilletCRSurface(out, c.surface); });
        // Asserting the decoded form first shows that the kNullId below comes from the evaluation
        // and not from reading the record.
        ASSERT_NE(getCgmRecord(0)->decoded, nullptr);
        EXPECT_EQ(evalFilletCRSurfaceDerivs(0, 0.5, 1, P, nullptr, nullptr, nullptr, nullptr, nullptr), kNullId);
    }
}

// Tags of the offset fixtures: the support, then the surfaces on it.
constexpr int32_t kSupport = 1;

// The support becomes record 0 and the surfaces follow from record 1 on in the order of the list.
// They all refer to the support, not to each other.
void loadOnSupport(const std::function<void(CgmPayloadWriter&)>& support, int16_t supportType,
                   const std::vector<std::pair<int16_t, std::function<void(CgmPayloadWriter&)>>>& surfaces)
{
    CgmStreamWriter writer;
    CgmPayloadWriter base = writer.payload();
    base.refs({});
    support(base);
    writer.addRecord(supportType, kSupport, base);
    int32_t tag = kSupport;
    for (const auto& [type, write] : surfaces) {
        CgmPayloadWriter payload = writer.payload();
        payload.refs({kSupport});
        write(payload);
        // The tag is raised before it is used, so the first surface gets tag 2.
        writer.addRecord(type, ++tag, payload);
    }
    loadCgmRecordTable(writer);
}

const std::vector<Poly> kPlaneEdge0 = {{0, 1}, {0}, {0}};  // (u, 0, 0)
const std::vector<Poly> kPlaneEdge1 = {{0, 1}, {1}, {0}};  // (u, 1, 0)

// The plane is S(u, v) = (u, v, 0) for u from 0 to 4 and v from 0 to 1, with the normal (0, 0, 1).
void writePlane(CgmPayloadWriter& out)
{
    writeRuledSurface(out, ruledSurface(kPlaneEdge0, kPlaneEdge1, {0, 4}, 0, 1));
}

TEST_F(CgmProceduralSurfaces, OffsetOfAPlane)
{
    // The procedural offset takes its distance, then the lower limits of u and v, then the upper
    // ones: u runs from 0.5 to 3 and v from 0.25 to 0.75.
    loadOnSupport(writePlane, 243,
                  {{215, [](CgmPayloadWriter& out) { writeProceduralOffsetSurface(out, 0.75, 0.5, 0.25, 3, 0.75); }},
                   {214, [](CgmPayloadWriter& out) { writeOffsetSurface(out, 0.75, {1, 2, 3, 4}); }}});
    double d = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    EXPECT_EQ(getProceduralOffsetSurfaceDistance(1, &d), 0);
    EXPECT_EQ(d, 0.75);
    // Record 1 answers with its own limits, which are narrower than the support's 0 to 4 and 0 to
    // 1.
    EXPECT_EQ(getCgmSurfaceRecordUMin(1, &u0), 0);
    EXPECT_EQ(getCgmSurfaceRecordUMax(1, &u1), 0);
    EXPECT_EQ(getCgmSurfaceRecordVMin(1, &v0), 0);
    EXPECT_EQ(getCgmSurfaceRecordVMax(1, &v1), 0);
    EXPECT_EQ(u0, 0.5);
    EXPECT_EQ(u1, 3.0);
    EXPECT_EQ(v0, 0.25);
    EXPECT_EQ(v1, 0.75);
    for (double u : {0.5, 1.25, 3.0}) {
        for (double v : {0.25, 0.5, 0.75}) {
            double P[3], Du[3], Dv[3];
            ASSERT_EQ(evalCgmSurfaceRecord(1, u, v, P, Du, Dv, nullptr, nullptr, nullptr), 0);
            // The normal (1, 0, 0) x (0, 1, 0) = (0, 0, 1) lifts the plane by the distance 0.75.
            expectNear(P, {u, v, 0.75}, 1e-14, "offset point");
            expectNear(Du, {1, 0, 0}, 1e-14, "Du");
            expectNear(Dv, {0, 1, 0}, 1e-14, "Dv");
            // The offset surface of the other kind keeps its geometry in its support.
            ASSERT_EQ(evalCgmSurfaceRecord(2, u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
            expectNear(P, {u, v, 0}, 1e-14, "support point");
        }
    }
    EXPECT_EQ(getOffsetSurfaceDistance(2, &d), 0);
    EXPECT_EQ(d, 0.75);
    double values[4];
    EXPECT_EQ(getOffsetSurfaceValue2(2, &values[0]), 0);
    EXPECT_EQ(getOffsetSurfaceValue3(2, &values[1]), 0);
    EXPECT_EQ(getOffsetSurfaceValue4(2, &values[2]), 0);
    EXPECT_EQ(getOffsetSurfaceValue5(2, &values[3]), 0);
    expectNear(values, {1, 2, 3}, 0, "values");
    EXPECT_EQ(values[3], 4.0);
    // The type 214 record takes its range from the support, so the answer is 4 and not 3 as for
    // record 1.
    EXPECT_EQ(getCgmSurfaceRecordUMax(2, &u1), 0);
    EXPECT_EQ(u1, 4.0);
    // Both kinds store a distance, but this getter refuses the type 215 record.
    EXPECT_EQ(getOffsetSurfaceDistance(1, &d), kNullId);
}

// A biquadratic B-spline patch over [0, 1] x [0, 2] whose height varies in both directions.
BSplineSurfaceFixture bumpyPatch()
{
    BSplineSurfaceFixture surface;
    // The knot multiplicities add up to 6 in u and 7 in v. Less degree + 1 = 3, that makes 3 by 4
    // poles, which the loops write with the v index running fastest.
    surface.u = {2, {0, 1}, {3, 3}};
    surface.v = {2, {0, 0.5, 2}, {3, 1, 3}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            surface.poles.insert(surface.poles.end(), {double(i), double(j), 0.25 * ((i + j) % 3)});
    return surface;
}

Vec3 unitCross(const double* a, const double* b)
{
    const Vec3 c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    // a and b must not be parallel, or n is zero and the result is not a number.
    const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    return {c[0] / n, c[1] / n, c[2] / n};
}

TEST_F(CgmProceduralSurfaces, OffsetsOfABSplineSupport)
{
    CgmStreamWriter writer;
    writer.addRecord(231, kSupport, bsplineSurfacePayload(bumpyPatch()));
    CgmPayloadWriter procedural = writer.payload();
    procedural.refs({kSupport});
    // The limits in v, 0.2 and 1.8, lie inside the support's 0 to 2, and the samples below stay
    // within them.
    writer.addRecord(215, 2, writeProceduralOffsetSurface(procedural, 0.5, 0, 0.2, 1, 1.8));
    CgmPayloadWriter offset = writer.payload();
    offset.refs({kSupport});
    writer.addRecord(214, 3, writeOffsetSurface(offset, 0.5, {1, 2, 3, 4}));
    loadCgmRecordTable(writer);

    // The B-spline surface itself answers through the table with its knot range.
    double v1 = 0;
    EXPECT_EQ(getCgmSurfaceRecordVMax(0, &v1), 0);
    EXPECT_EQ(v1, 2.0);
    // The type 214 record passes on the support's 2, not the 1.8 of record 1.
    EXPECT_EQ(getCgmSurfaceRecordVMax(2, &v1), 0);
    EXPECT_EQ(v1, 2.0);
    for (double u : {0.0, 0.3, 1.0}) {
        for (double v : {0.2, 0.7, 1.8}) {
            double S[3], Su[3], Sv[3], P[3], Du[3], Dv[3];
            ASSERT_EQ(evalBSplineSurfaceDerivs(0, u, v, S, Su, Sv, nullptr, nullptr, nullptr), 0);
            // The offset goes along the support's unit normal Su x Sv at the same (u, v), which is
            // worked out here apart from the evaluator.
            const Vec3 n = unitCross(Su, Sv);
            ASSERT_EQ(evalCgmSurfaceRecord(1, u, v, P, Du, Dv, nullptr, nullptr, nullptr), 0);
            expectNear(P, {S[0] + 0.5 * n[0], S[1] + 0.5 * n[1], S[2] + 0.5 * n[2]}, 1e-14, "offset point");
            // The offset hands on its support's derivatives.
            expectNear(Du, {Su[0], Su[1], Su[2]}, 0, "Du");
            // Du and Dv are compared with the support's to the last bit, not with differences of
            // the offset points.
            expectNear(Dv, {Sv[0], Sv[1], Sv[2]}, 0, "Dv");
            ASSERT_EQ(evalCgmSurfaceRecord(2, u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
            expectNear(P, {S[0], S[1], S[2]}, 0, "support point");
        }
    }
}

TEST_F(CgmProceduralSurfaces, OffsetOfACylinder)
{
    // The fillet's normal Du x Dv points to its axis: a positive distance narrows it.
    loadOnSupport([](CgmPayloadWriter& out) { writeFilletCRSurface(out, filletSurface(kStraightFillet, {0, 5})); }, 216,
                  {{215, [](CgmPayloadWriter& out) { writeProceduralOffsetSurface(out, 0.5, 0, 0, 5, 2); }},
                   {215, [](CgmPayloadWriter& out) { writeProceduralOffsetSurface(out, -1, 0, 0, 5, 2); }}});
    for (double u : {0.0, 2.5, 5.0}) {
        for (double v : {0.0, 1.0, 2.0}) {
            // v from 0 to 2 covers a quarter turn, so theta is v * pi / 4.
            const double theta = kPi / 4 * v;
            double P[3];
            ASSERT_EQ(evalCgmSurfaceRecord(1, u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
            // Du = (0, 0, 1) and Dv along (-sin, cos, 0) give the normal (-cos, -sin, 0). The
            // distance 0.5 therefore leads to the radius 2 - 0.5 = 1.5, and the distance -1 to 2 +
            // 1 = 3.
            expectNear(P, {1.5 * std::cos(theta), 1.5 * std::sin(theta), u}, 1e-14, "narrower");
            ASSERT_EQ(evalCgmSurfaceRecord(2, u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
            expectNear(P, {3 * std::cos(theta), 3 * std::sin(theta), u}, 1e-14, "wider");
        }
    }
}

TEST_F(CgmProceduralSurfaces, OffsetAtAPoleTakesTheDerivativeNearby)
{
    // The first boundary is a point: Du vanishes along v = 0. The second boundary
    // meets the first at u = 0: Dv vanishes there.
    const std::vector<Poly> point = {{0}, {0}, {0}};
    const std::vector<Poly> edge = {{0, 1}, {1}, {0}};  // (u, 1, 0)
    const std::vector<Poly> diagonal = {{0, 1}, {0, 1}, {0}};  // (u, u, 0)
    // The offset has the distance 2 and covers the whole range of either support, u from 0 to 4
    // and v from 0 to 1.
    const auto offset = [](CgmPayloadWriter& out) { writeProceduralOffsetSurface(out, 2, 0, 0, 4, 1); };
    loadOnSupport([&](CgmPayloadWriter& out) { writeRuledSurface(out, ruledSurface(point, edge, {0, 4}, 0, 1)); },
                  243, {{215, offset}});
    double P[3], Du[3], Dv[3];
    // This support is S = (u v, v, 0), so at (2, 0) Du = (v, 0, 0) is zero while Dv is (2, 1, 0).
    // Slightly inside, Du is a tiny vector along x whose product with Dv still points along +z,
    // which gives P the height 2.
    ASSERT_EQ(evalCgmSurfaceRecord(1, 2, 0, P, Du, Dv, nullptr, nullptr, nullptr), 0);
    expectNear(P, {0, 0, 2}, 1e-14, "P at the pole");
    // The replaced Du also reaches the caller: tiny, but not zero.
    EXPECT_GT(Du[0], 0);
    EXPECT_LT(Du[0], 1e-9);
    // Without the caller wanting the point no derivative is replaced.
    ASSERT_EQ(evalCgmSurfaceRecord(1, 2, 0, nullptr, Du, nullptr, nullptr, nullptr, nullptr), 0);
    expectNear(Du, {0, 0, 0}, 0, "Du");

    loadOnSupport([&](CgmPayloadWriter& out) { writeRuledSurface(out, ruledSurface(edge, diagonal, {0, 4}, 0, 1)); },
                  243, {{215, offset}});
    // Here S = (u, 1 + v (u - 1), 0), so at (0, 0.5) Du is (1, 0.5, 0) and Dv is (0, -1, 0). Their
    // product points along -z, and the distance 2 puts the point at z = -2.
    ASSERT_EQ(evalCgmSurfaceRecord(1, 0, 0.5, P, Du, Dv, nullptr, nullptr, nullptr), 0);
    expectNear(P, {0, 0.5, -2}, 1e-14, "P where the boundaries meet");
}

TEST_F(CgmProceduralSurfaces, LinearTransformOfASupport)
{
    // The fixture's default matrix leaves points unchanged, and the exact comparison with the
    // support at the end relies on that.
    LinearTransformFixture identity;
    identity.locals = {0.5, 0.25, 1.5, 0.75};
    identity.spans = {1, 2, 3, 4};
    LinearTransformFixture moved;
    // The matrix holds the images of x, y and z, three doubles each, and then the shift. So (1, 2,
    // 3) goes to 1 * (0, 1, 0) + 2 * (-1, 0, 0) + 3 * (0, 0, 2) + (1, 2, 3) = (-1, 3, 9).
    moved.matrix = {0, 1, 0, -1, 0, 0, 0, 0, 2, 1, 2, 3};
    loadOnSupport([](CgmPayloadWriter& out) { writeRuledSurface(out, ruledSurface(kParabola, kCubic, {0, 1}, 0, 1)); },
                  243,
                  {{246, [&](CgmPayloadWriter& out) { writeLinearTransformSurface(out, identity); }},
                   {246, [&](CgmPayloadWriter& out) { writeLinearTransformSurface(out, moved); }}});
    int32_t span = 0;
    double local = 0;
    // Each limit is a span and an offset within it. The fixture lists them as lower u, lower v,
    // upper u, upper v, so the upper u limit is span 3 with 1.5.
    EXPECT_EQ(getLinearTransformSurfaceUMinLimit(1, &span, &local), 0);
    EXPECT_EQ(span, 1);
    EXPECT_EQ(local, 0.5);
    EXPECT_EQ(getLinearTransformSurfaceVMinLimit(1, &span, &local), 0);
    EXPECT_EQ(span, 2);
    EXPECT_EQ(local, 0.25);
    EXPECT_EQ(getLinearTransformSurfaceUMaxLimit(1, &span, &local), 0);
    EXPECT_EQ(span, 3);
    EXPECT_EQ(local, 1.5);
    EXPECT_EQ(getLinearTransformSurfaceVMaxLimit(1, &span, &local), 0);
    EXPECT_EQ(span, 4);
    EXPECT_EQ(local, 0.75);
    double matrix[12];
    EXPECT_EQ(getLinearTransformSurfaceMatrix(2, matrix), 0);
    EXPECT_EQ(matrix[3], -1.0);
    EXPECT_EQ(matrix[11], 3.0);
    // Its limits lie on the support as spans: the record table knows no range.
    EXPECT_EQ(getCgmSurfaceRecordUMin(1, &local), kNullId);

    const double in[3] = {1, 2, 3};
    double out[3];
    EXPECT_EQ(transformLinearTransformSurfacePoint(2, in, out), 0);
    expectNear(out, {-1, 3, 9}, 0, "point");
    EXPECT_EQ(transformLinearTransformSurfaceFirstDeriv(2, in, out), 0);
    // Derivatives are directions and take no shift: (-1, 3, 9) less (1, 2, 3) is (-2, 1, 6).
    expectNear(out, {-2, 1, 6}, 0, "first derivative");
    EXPECT_EQ(transformLinearTransformSurfaceSecondDeriv(2, in, out), 0);
    expectNear(out, {-2, 1, 6}, 0, "second derivative");

    double S[6][3], I[6][3], M[6][3];
    ASSERT_EQ(evalCgmSurfaceRecord(0, 0.3, 0.6, S[0], S[1], S[2], S[3], S[4], S[5]), 0);
    ASSERT_EQ(evalCgmSurfaceRecord(1, 0.3, 0.6, I[0], I[1], I[2], I[3], I[4], I[5]), 0);
    // Outputs left out in between must not disturb the others. M[2] and M[4] stay unset, which is
    // why the loop below skips them for the moved surface.
    ASSERT_EQ(evalCgmSurfaceRecord(2, 0.3, 0.6, M[0], M[1], nullptr, M[3], nullptr, M[5]), 0);
    for (int k = 0; k < 6; ++k) {
        expectNear(I[k], {S[k][0], S[k][1], S[k][2]}, 0, "identity");
        if (k == 2 || k == 4)
            continue;
        const double* s = S[k];
        // The shift is added for k = 0, the point, and for none of the derivatives.
        const Vec3 mapped = {-s[1] + (k == 0 ? 1 : 0), s[0] + (k == 0 ? 2 : 0), 2 * s[2] + (k == 0 ? 3 : 0)};
        expectNear(M[k], mapped, 1e-15, "moved");
    }
}

TEST_F(CgmProceduralSurfaces, SurfacesThatAreTheirSupport)
{
    // Records 1 to 5 differ in type or payload, yet each evaluates as the plane itself. In type
    // 242 the second word tells whether eight doubles follow: with 0 they do, as in record 2, and
    // with 1 they do not, as in record 3.
    loadOnSupport(writePlane, 243,
                  {{241, [](CgmPayloadWriter& out) { writeFilletSurface(out, -1); }},
                   {242, [](CgmPayloadWriter& out) { out.int16(3).int16(0).float64s({1, 2, 3, 4, 5, 6, 7, 8}); }},
                   {242, [](CgmPayloadWriter& out) { out.int16(3).int16(1); }},
                   {244, [](CgmPayloadWriter& out) { out.int16(2).int16(0).byte(1).int16(1).int16(-1); }},
                   {251, [](CgmPayloadWriter& out) { out.int16(4).float64s({1, 2, 3, 4}); }},
                   // The eight doubles of a draft whose second word is 0 are missing.
                   {242, [](CgmPayloadWriter& out) { out.int16(3).int16(0); }}});
    double first = 0;
    EXPECT_EQ(getFilletSurfaceFirstDouble(1, &first), 0);
    EXPECT_EQ(first, 2.0);
    EXPECT_EQ(getFilletSurfaceFirstDouble(2, &first), kNullId);
    // This is the -1 that was passed to writeFilletSurface, read back from its place in the
    // record.
    EXPECT_EQ(getCgmDecodedForm<CC5CgmFilletSurfaceForm>(1)->words1[1], -1);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmDraftSurfaceForm>(2)->words[0], 3);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmChamferSurfaceForm>(4)->byte, 1);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmChamferSurfaceForm>(4)->word, 1);
    EXPECT_EQ(getCgmDecodedForm<CC5CgmSpecSurfaceForm>(5)->values[3], 4.0);
    EXPECT_EQ(getCgmRecord(6)->decoded, nullptr);
    for (int32_t i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        double P[3], u1 = 0;
        // Record 6 refers to the same plane, but a record that was not decoded gives neither
        // points nor a range, even with a good support.
        const int32_t expected = i == 6 ? kNullId : 0;
        EXPECT_EQ(evalCgmSurfaceRecord(i, 3, 0.5, P, nullptr, nullptr, nullptr, nullptr, nullptr), expected);
        EXPECT_EQ(getCgmSurfaceRecordUMax(i, &u1), expected);
        if (expected == 0) {
            expectNear(P, {3, 0.5, 0}, 1e-15, "P");
            EXPECT_EQ(u1, 4.0);
        }
    }
}

TEST_F(CgmProceduralSurfaces, SupportsThatLeadNowhere)
{
    CgmStreamWriter writer;
    // Each surface made here brings its own limits, so evaluating it fails because of its support
    // and not for want of a range.
    const auto offset = [&](const std::vector<int32_t>& refs) {
        CgmPayloadWriter out = writer.payload();
        out.refs(refs);
        return writeProceduralOffsetSurface(out, 1, 0, 0, 1, 1);
    };
    writer.addRecord(301, 1, writeValueTriple(writer.payload().refs({}), 0, 1));
    writer.addRecord(215, 2, offset({1}));     // a support that is no surface
    writer.addRecord(215, 3, offset({3}));     // its own support
    // Records 3 and 4 stand on each other though their types differ, 214 and 241, so the walk has
    // to notice a loop across record types.
    writer.addRecord(214, 4, writeOffsetSurface(writer.payload().refs({5}), 1, {0, 0, 0, 0}));
    CgmPayloadWriter fillet = writer.payload();
    fillet.refs({4});
    writer.addRecord(241, 5, writeFilletSurface(fillet, 1));
    writer.addRecord(215, 6, offset({}));      // none
    loadCgmRecordTable(writer);
    for (int32_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        double P[3] = {7, 7, 7}, u0 = 7;
        EXPECT_EQ(evalCgmSurfaceRecord(i, 0.5, 0.5, P, nullptr, nullptr, nullptr, nullptr, nullptr), kNullId);
        EXPECT_EQ(P[0], 7.0);
        // These two take their range from the support and so run into the loop when asked for it,
        // whereas the type 215 records store their own limits.
        if (i >= 3 && i <= 4) {
            EXPECT_EQ(getCgmSurfaceRecordUMin(i, &u0), kNullId);
        }
    }
    // A value triple is no surface when asked directly either.
    EXPECT_EQ(evalCgmSurfaceRecord(0, 0.5, 0.5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), kNullId);
}

}  // namespace
