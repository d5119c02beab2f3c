/*
 * Opens the release 14 parts of the corpus one after another and checks the decoded curve and
 * surface records against geometry that must hold whatever the part. The test loop picks a check
 * function by record type; the check rebuilds points from the getters or evaluators at the ends
 * and middle of the parameter range and tests them for finiteness and, where there is one, against
 * the shape's own equation. Failures do not stop the run: Checker adds them to a tally per record
 * type, shared by all parts, and the test asserts on the tallies at the end. The reader keeps the
 * open document in global state, so parts are opened and released strictly in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reader/cgm/cgm_arc_records.h"
#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_conic_edge_records.h"
#include "reader/cgm/cgm_conical_surface_records.h"
#include "reader/cgm/cgm_cylindrical_surface_records.h"
#include "reader/cgm/cgm_extrude_surface_records.h"
#include "reader/cgm/cgm_line_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_revolve_surface_records.h"
#include "reader/cgm/cgm_spherical_surface_records.h"
#include "reader/cgm/cgm_toroidal_surface_records.h"
#include "reader/numerics/power_polynomial.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/util/byte_order.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

using Vec = std::array<double, 3>;

// Absolute, since it is applied to lengths and dot products of vectors that should be of length 1.
constexpr double kUnitTolerance = 1e-9;
// Implicit equations hold to this much relative to the surface's size.
constexpr double kRelativeTolerance = 1e-9;

double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec cross(const Vec& a, const Vec& b)
{
    Vec out;
    crossProduct(a.data(), b.data(), out.data());
    return out;
}

// The factor applies to b alone, so s = -1 gives the difference a - b, which is how the checks
// below form offsets from an origin.
Vec add(const Vec& a, const Vec& b, double s = 1)
{
    return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]};
}

double norm(const Vec& a)
{
    return std::sqrt(dot(a, a));
}

bool finite(const double* values, int n)
{
    return std::all_of(values, values + n, [](double x) { return std::isfinite(x); });
}

// The ends and the middle of [a, b].
std::array<double, 3> samples(double a, double b)
{
    // A reversed range works too, and a range of one value gives the same parameter three times.
    // Two nested loops over samples give a 3 by 3 grid on a surface.
    return {a, (a + b) / 2, b};
}

// Distance of p from the axis through o along the unit z, and its height on it.
void axisCoordinates(const Vec& p, const Vec& o, const Vec& z, double& radial, double& height)
{
    // z must be of unit length, or the projection is scaled and both results are wrong. With o at
    // zero, z = (0, 0, 1) and p = (3, 4, 7), height is 7 and the rest (3, 4, 0) gives radial 5.
    const Vec d = add(p, o, -1);
    height = dot(d, z);
    radial = norm(add(d, z, -height));
}

// Collects the failed invariants of one record type; the test reports a few.
struct Tally {
    // Raised by Checker::begin, so a type without a check function still shows up with its record
    // count and no points.
    int records = 0;
    int points = 0;
    int failures = 0;
    std::string firstFailure;
};

// One is made per part, for the name in the messages, while the tallies belong to the test and go
// on counting from part to part. It holds them by reference, so they must outlive it.
class Checker {
public:
    Checker(std::map<int32_t, Tally>& tallies, const std::string& part) : tallies_(tallies), part_(part) {}

    // Must run before the expectations of a record: they find their tally by type_ and name the
    // record by record_, and would otherwise charge the failure to the record before.
    void begin(int32_t i)
    {
        record_ = i;
        type_ = getCgmRecordType(i);
        ++tallies_[type_].records;
    }

    void expect(bool holds, const std::string& what)
    {
        if (holds)
            return;
        Tally& tally = tallies_[type_];
        // The old count is tested, so only the first failure of a type over all parts writes its
        // message; later ones just raise the number.
        if (tally.failures++ == 0)
            tally.firstFailure = part_ + " record " + std::to_string(record_) + ": " + what;
    }

    void expectUnit(const Vec& v, const char* name)
    {
        // A NaN length makes the comparison false and so counts as a failure; the same holds for
        // the other tolerance tests here.
        expect(std::fabs(norm(v) - 1) < kUnitTolerance, std::string(name) + " is not unit");
    }

    void expectFrame(const Vec& x, const Vec& y)
    {
        expectUnit(x, "X");
        expectUnit(y, "Y");
        expect(std::fabs(dot(x, y)) < kUnitTolerance, "X and Y are not orthogonal");
    }

    void expectPoint(const double* p, int n)
    {
        // Counted before the test, so the total also includes points that turn out not to be
        // finite.
        ++tallies_[type_].points;
        expect(finite(p, n), "a point is not finite");
    }

    void expectNear(double value, double expected, double size, const char* what)
    {
        // The tolerance is relative above size 1 and absolute below it: a size of 500 allows 5e-7,
        // a size of 0.01 still allows 1e-9, so small shapes are not held to less than rounding
        // error.
        expect(std::fabs(value - expected) <= kRelativeTolerance * std::max(1.0, std::fabs(size)), what);
    }

    // Callers join several getter results with a bitwise or, which is zero only when each of them
    // is zero. The order in which the getters run does not matter, as each writes its own
    // variable.
    void expectOk(int32_t result, const char* what) { expect(result == 0, what); }

    // box is uMin, uMax, vMin, vMax; a rounding error of the box's size is allowed.
    void expectInBox(const double uv[2], const double box[4])
    {
        // The largest bound in magnitude sets the scale for both directions, so a box reaching
        // 1000 in u gets a slack of 1e-6 in v as well.
        const double size = std::max({1.0, std::fabs(box[0]), std::fabs(box[1]), std::fabs(box[2]),
                                      std::fabs(box[3])});
        const double slack = kRelativeTolerance * size;
        expect(uv[0] >= box[0] - slack && uv[0] <= box[1] + slack && uv[1] >= box[2] - slack &&
                   uv[1] <= box[3] + slack,
               "a point of the curve is outside its (u, v) box");
    }

private:
    std::map<int32_t, Tally>& tallies_;
    std::string part_;
    int32_t record_ = 0;
    int32_t type_ = 0;
};

Vec vec(const std::array<double, 3>& a)
{
    return {a[0], a[1], a[2]};
}

void checkLine(int32_t i, Checker& check)
{
    // Used without a null test: the test loop skips undecoded records before it calls a check. The
    // form named here must be the one that belongs to the record type in recordChecks.
    const auto* line = getCgmDecodedForm<CC5CgmLineForm>(i);
    check.expectUnit(vec(line->direction), "direction");
    Vec o, d;
    double t0 = 0, t1 = 0;
    check.expectOk(getLineOrigin(i, o.data()) | getLineDirection(i, d.data()), "line getters");
    getLineStartParam(i, &t0);
    getLineEndParam(i, &t1);
    for (double t : samples(t0, t1)) {
        // The direction is of unit length, so t is the signed distance from the origin.
        const Vec p = add(o, d, t);
        check.expectPoint(p.data(), 3);
    }
}

// Point of a circle in space at its own angle.
Vec circlePoint(int32_t i, double angle)
{
    Vec c, x, y;
    double r = 0;
    getCircularArcCenter(i, c.data());
    getCircularArcXAxis(i, x.data());
    getCircularArcYAxis(i, y.data());
    getCircularArcRadius(i, &r);
    // Centre plus r cos(angle) along X plus r sin(angle) along Y; this lies on the circle only if
    // X and Y are orthonormal, which checkCircularArc tests first. The angle is in radians, not
    // the parameter stored in the record.
    return add(add(c, x, r * std::cos(angle)), y, r * std::sin(angle));
}

void checkCircularArc(int32_t i, Checker& check)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    check.expectFrame(vec(arc->xAxis), vec(arc->yAxis));
    double a0 = 0, a1 = 0;
    check.expectOk(getCircularArcStartParam(i, &a0) | getCircularArcEndParam(i, &a1), "arc range");
    // The getter turned the stored end into an angle; mapping that angle back must give the stored
    // end again, or the two conversions disagree.
    check.expectNear(circularArcParamToRecordParam(i, a1), arc->end, arc->end, "angle map is not inverse");
    for (double a : samples(a0, a1)) {
        const Vec p = circlePoint(i, a);
        check.expectPoint(p.data(), 3);
        // The point was built from the getters but is measured against the decoded centre and
        // radius, so a getter that differs from the decoded form is caught here.
        check.expectNear(norm(add(p, vec(arc->center), -1)), arc->radius, arc->radius, "off its circle");
    }
}

void checkLinearEdge(int32_t i, Checker& check)
{
    // These edges lie in the (u, v) plane of a surface, hence two coordinates. The direction is
    // not required to be of unit length, so t need not be a distance.
    double o[2], d[2], t0 = 0, t1 = 0;
    check.expectOk(getLinearEdgeOrigin(i, o) | getLinearEdgeDirection(i, d), "line getters");
    getLinearEdgeStartParam(i, &t0);
    getLinearEdgeEndParam(i, &t1);
    for (double t : samples(t0, t1)) {
        const double p[2] = {o[0] + t * d[0], o[1] + t * d[1]};
        check.expectPoint(p, 2);
    }
}

void checkCircularEdge(int32_t i, Checker& check)
{
    double c[2], r = 0, a0 = 0, a1 = 0;
    // Only the success of reading the two indices is checked, not their values.
    int32_t spans[2];
    check.expectOk(getCircularEdgeCenter(i, c) | getCircularEdgeRadius(i, &r) | getCircularEdgePatchIndices(i, spans),
                   "circle getters");
    getCircularEdgeStartParam(i, &a0);
    getCircularEdgeEndParam(i, &a1);
    check.expect(r > 0, "radius is not positive");
    for (double a : samples(a0, a1)) {
        const double p[2] = {c[0] + r * std::cos(a), c[1] + r * std::sin(a)};
        check.expectPoint(p, 2);
    }
}

// (u, v) of a polynomial edge curve at t through its span coefficients.
void polynomialEdgePoint(int32_t i, double t, double uv[2])
{
    double offset = 0, cu[6], cv[6];
    // The search comes first because it gives both the span whose coefficients are fetched and the
    // offset at which they are evaluated; the polynomials run in that offset, not in t itself. Six
    // coefficients leave room for degree 5 at most.
    const int32_t span = findPolynomialCurveEdgeSpan(i, t, &offset);
    getPolynomialCurveEdgeUSpanCoeffs(i, span, cu);
    getPolynomialCurveEdgeVSpanCoeffs(i, span, cv);
    const int32_t degree = getPolynomialCurveEdgeDegree(i);
    uv[0] = polyEval(cu, degree, offset);
    uv[1] = polyEval(cv, degree, offset);
}

void checkPolynomialCurveEdge(int32_t i, Checker& check)
{
    const auto* curve = getCgmDecodedForm<CC5CgmPolynomialCurveEdgeForm>(i);
    // Equal neighbours pass; only a step backwards fails.
    check.expect(std::is_sorted(curve->breakpoints.begin(), curve->breakpoints.end()), "breakpoints decrease");
    double t0 = 0, t1 = 0, box[4];
    getPolynomialCurveEdgeStartParam(i, &t0);
    getPolynomialCurveEdgeEndParam(i, &t1);
    check.expectOk(evalPolynomialCurveEdgeUVBox(i, t0, t1, &box[0], &box[1], &box[2], &box[3]), "box");
    // Tested before the points, so that a reversed box is reported as such and not first as points
    // lying outside it.
    check.expect(finite(box, 4) && box[0] <= box[1] && box[2] <= box[3], "box is not finite or reversed");
    for (double t : samples(t0, t1)) {
        double uv[2];
        polynomialEdgePoint(i, t, uv);
        check.expectPoint(uv, 2);
        // The box comes from the reader's box function and the point from the span coefficients,
        // so this sets two separate computations against each other.
        check.expectInBox(uv, box);
    }
}

// Knots non-decreasing, counts agreeing with the decoded arrays.
void checkKnots(const CC5CgmKnotSequence& knots, Checker& check)
{
    check.expect(std::is_sorted(knots.knots.begin(), knots.knots.end()), "distinct knots decrease");
    // Repeated values are normal here, since a knot of multiplicity 4 stands four times in a row;
    // is_sorted accepts them.
    check.expect(std::is_sorted(knots.flatKnots.begin(), knots.flatKnots.end()), "knots decrease");
    int32_t sum = 0;
    for (int32_t m : knots.multiplicities)
        sum += m;
    // Multiplicities 4, 1, 4 must give 9 flat knots, both as the stored count and as the array
    // length, from 3 distinct knots.
    check.expect(sum == knots.flatCount && static_cast<int32_t>(knots.flatKnots.size()) == sum,
                 "knot count differs from the multiplicities");
    check.expect(static_cast<int32_t>(knots.knots.size()) == knots.distinctCount, "distinct knot count");
}

void checkBSplineCurve(int32_t i, Checker& check)
{
    const auto* curve = getCgmDecodedForm<CC5CgmBSplineCurveForm>(i);
    checkKnots(curve->knots, check);
    std::vector<double> poles, weights;
    const int32_t m = getBSplineCurveControlPoints(i, poles);
    // A B-spline of degree p on n flat knots has n - p - 1 poles: 9 knots and degree 3 give 5
    // poles, so 15 doubles.
    check.expect(m == getBSplineCurveKnotCount(i) - getBSplineCurveDegree(i) - 1 &&
                     static_cast<int32_t>(poles.size()) == 3 * m,
                 "pole count differs from knots and degree");
    // A rational curve has one weight per pole; any other must report none.
    check.expect(getBSplineCurveWeights(i, weights) == (isBSplineCurveRational(i) ? m : 0), "weight count");
    double t0 = 0, t1 = 0;
    getBSplineCurveStartParam(i, &t0);
    getBSplineCurveEndParam(i, &t1);
    for (double t : samples(t0, t1)) {
        double p[3], d1[3], d2[3];
        // Position and both derivatives are asked for at once, and the range ends are included,
        // where a span search is most easily off by one.
        check.expectOk(evalBSplineCurve(i, t, p, d1, d2), "evaluation fails");
        check.expectPoint(p, 3);
        check.expect(finite(d1, 3) && finite(d2, 3), "a derivative is not finite");
    }
}

void checkBSplineCurveEdge(int32_t i, Checker& check)
{
    checkKnots(getCgmDecodedForm<CC5CgmBSplineCurveEdgeForm>(i)->knots, check);
    double t0 = 0, t1 = 0, box[4];
    getBSplineCurveEdgeStartParam(i, &t0);
    getBSplineCurveEdgeEndParam(i, &t1);
    check.expectOk(evalBSplineCurveEdgeUVBox(i, t0, t1, &box[0], &box[1], &box[2], &box[3]), "box");
    check.expect(finite(box, 4) && box[0] <= box[1] && box[2] <= box[3], "box is not finite or reversed");
    for (double t : samples(t0, t1)) {
        double uv[2];
        // Only the position is wanted, so the derivative outputs are null.
        check.expectOk(evalBSplineCurveEdgeUV(i, t, uv, nullptr, nullptr), "evaluation fails");
        check.expectPoint(uv, 2);
        check.expectInBox(uv, box);
    }
}

void checkPlane(int32_t i, Checker& check)
{
    const auto* plane = getCgmDecodedForm<CC5CgmPlanarSurfaceForm>(i);
    const Vec o = vec(plane->origin), u = vec(plane->uAxis), v = vec(plane->vAxis);
    check.expectFrame(u, v);
    // Of unit length because U and V were just found orthonormal, so the dot product below is a
    // true distance from the plane.
    const Vec normal = cross(u, v);
    // The files keep a (u, v) box in the last four doubles.
    const std::array<double, 4>& box = plane->trailing;
    for (double su : samples(box[0], box[1]))
        for (double sv : samples(box[2], box[3])) {
            const double d[2] = {su, sv};
            Vec p;
            // Yields the offset within the plane without the origin, which is why the origin is
            // added afterwards.
            evalPlanarSurfaceDirection(i, d, p.data());
            p = add(p, o);
            check.expectPoint(p.data(), 3);
            // The allowed error grows with the distance from the origin, as the rounding in the
            // coordinates does.
            check.expectNear(dot(add(p, o, -1), normal), 0, norm(add(p, o, -1)), "off its plane");
        }
}

void checkCylinder(int32_t i, Checker& check)
{
    Vec o, x, y;
    double r = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    check.expectOk(getCylindricalSurfaceOrigin(i, o.data()) | getCylindricalSurfaceXAxis(i, x.data()) |
                       getCylindricalSurfaceYAxis(i, y.data()) | getCylindricalSurfaceRadius(i, &r),
                   "cylinder getters");
    check.expectFrame(x, y);
    getCylindricalSurfaceUMin(i, &u0);
    getCylindricalSurfaceUMax(i, &u1);
    getCylindricalSurfaceVMin(i, &v0);
    getCylindricalSurfaceVMax(i, &v1);
    // The axis is derived from X and Y here, so it follows the handedness of the frame; v then
    // runs along it as a plain height.
    const Vec z = cross(x, y);
    for (double u : samples(u0, u1))
        for (double v : samples(v0, v1)) {
            const Vec p = add(add(add(o, x, r * std::cos(u)), y, r * std::sin(u)), z, v);
            check.expectPoint(p.data(), 3);
            double radial = 0, height = 0;
            axisCoordinates(p, o, z, radial, height);
            // The size is the larger of the radius and the distance to the origin: on a thin, long
            // cylinder with r = 1 and v = 1000 the rounding comes from the height, and 1e-9 would
            // be too strict.
            check.expectNear(radial, r, std::max(r, norm(add(p, o, -1))), "distance to the axis differs from the radius");
        }
}

void checkCone(int32_t i, Checker& check)
{
    Vec o, x, y, z;
    double radius = 0, alpha = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    check.expectOk(getConicalSurfaceOrigin(i, o.data()) | getConicalSurfaceXAxis(i, x.data()) |
                       getConicalSurfaceYAxis(i, y.data()) | getConicalSurfaceZAxis(i, z.data()) |
                       getConicalSurfaceRadius(i, &radius) | getConicalSurfaceHalfAngle(i, &alpha),
                   "cone getters");
    check.expectFrame(x, y);
    // expectFrame covers X and Y only. Z comes from a getter of its own, and a tilted one would
    // throw off the distance to the axis tested below.
    check.expectUnit(z, "Z");
    getConicalSurfaceUMin(i, &u0);
    getConicalSurfaceUMax(i, &u1);
    getConicalSurfaceVMin(i, &v0);
    getConicalSurfaceVMax(i, &v1);
    for (double u : samples(u0, u1))
        for (double v : samples(v0, v1)) {
            // v is measured along the slanted side, so it adds v sin(alpha) to the radius and v
            // cos(alpha) to the height. With R = 10, alpha = 30 degrees and v = 4, rho is 12 and
            // the height about 3.46.
            const double rho = radius + v * std::sin(alpha);
            const Vec p = add(add(add(o, x, rho * std::cos(u)), y, rho * std::sin(u)), z, v * std::cos(alpha));
            check.expectPoint(p.data(), 3);
            double radial = 0, height = 0;
            axisCoordinates(p, o, z, radial, height);
            // Height 3.46 times tan(30 degrees) is 2, which gives back the 12. Beyond the apex the
            // signed radius is negative while a distance is not, hence the absolute value.
            check.expectNear(radial, std::fabs(radius + height * std::tan(alpha)), radial,
                             "off its cone: distance to the axis is not R + h tan(alpha)");
        }
}

void checkSphere(int32_t i, Checker& check)
{
    Vec c, x, y, z;
    double r = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    check.expectOk(getSphericalSurfaceCenter(i, c.data()) | getSphericalSurfaceXAxis(i, x.data()) |
                       getSphericalSurfaceYAxis(i, y.data()) | getSphericalSurfaceZAxis(i, z.data()) |
                       getSphericalSurfaceRadius(i, &r),
                   "sphere getters");
    check.expectFrame(x, y);
    check.expectUnit(z, "Z");
    getSphericalSurfaceUMin(i, &u0);
    getSphericalSurfaceUMax(i, &u1);
    getSphericalSurfaceVMin(i, &v0);
    getSphericalSurfaceVMax(i, &v1);
    for (double u : samples(u0, u1))
        for (double v : samples(v0, v1)) {
            // Unit vector at longitude u; v is the latitude, so v = 0 is the equator and v = pi /
            // 2 the pole on Z whatever u is.
            const Vec ring = add(add(Vec{}, x, std::cos(u)), y, std::sin(u));
            const Vec p = add(add(c, ring, r * std::cos(v)), z, r * std::sin(v));
            check.expectPoint(p.data(), 3);
            check.expectNear(norm(add(p, c, -1)), r, r, "distance to the centre differs from the radius");
        }
}

void checkTorus(int32_t i, Checker& check)
{
    Vec o, x, y, z;
    double major = 0, minor = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    check.expectOk(getToroidalSurfaceOrigin(i, o.data()) | getToroidalSurfaceXAxis(i, x.data()) |
                       getToroidalSurfaceYAxis(i, y.data()) | getToroidalSurfaceZAxis(i, z.data()) |
                       getToroidalSurfaceMajorRadius(i, &major) | getToroidalSurfaceMinorRadius(i, &minor),
                   "torus getters");
    check.expectFrame(x, y);
    check.expectUnit(z, "Z");
    getToroidalSurfaceUMin(i, &u0);
    getToroidalSurfaceUMax(i, &u1);
    getToroidalSurfaceVMin(i, &v0);
    getToroidalSurfaceVMax(i, &v1);
    check.expect(v0 <= v1, "v range reversed");
    for (double u : samples(u0, u1))
        for (double v : samples(v0, v1)) {
            const Vec ring = add(add(Vec{}, x, std::cos(u)), y, std::sin(u));
            // v goes round the tube: v = 0 is the outermost circle at R + r, v = pi the innermost
            // at R - r.
            const Vec p = add(add(o, ring, major + minor * std::cos(v)), z, minor * std::sin(v));
            check.expectPoint(p.data(), 3);
            // (|d|^2 + R^2 - r^2)^2 = 4 R^2 (distance to the axis)^2, which holds
            // for spindle tori (R < r) too.
            double radial = 0, height = 0;
            axisCoordinates(p, o, z, radial, height);
            const double d2 = radial * radial + height * height;
            // With R = 5, r = 2 and v = 0 the point is 7 from the axis at height 0: d2 is 49, q is
            // 70, and q squared equals 4 * 25 * 49 = 4900.
            const double q = d2 + major * major - minor * minor;
            const double size = d2 + major * major + minor * minor;
            // Both sides are fourth powers of a length, so the size must be one too; size alone is
            // a squared length.
            check.expectNear(q * q, 4 * major * major * radial * radial, size * size,
                             "off its torus: the torus equation does not hold");
        }
}

// A point of a profile curve at a u limit (span number, local parameter); false
// for a profile type these checks do not evaluate.
bool profilePoint(int32_t curve, int32_t span, double local, Vec& p)
{
    // What the local parameter means depends on the curve: a B-spline needs the span to turn it
    // into a knot parameter, an arc takes it as a record parameter to be mapped to an angle, a
    // line uses it as it is. The last two ignore the span.
    switch (getCgmRecordType(curve)) {
    case kCgmTypeBSplineCurve:
        return evalBSplineCurve(curve, spanToBSplineCurveParam(curve, local, span), p.data(), nullptr, nullptr) == 0;
    case kCgmTypeCircularArc:
        p = circlePoint(curve, recordParamToCircularArcParam(curve, local));
        return true;
    case kCgmTypeLine: {
        Vec o, d;
        getLineOrigin(curve, o.data());
        getLineDirection(curve, d.data());
        p = add(o, d, local);
        return true;
    }
    default:
        return false;
    }
}

// The two u limits of an extrusion or revolution as profile points.
template <typename Limit>
bool profileEnds(int32_t curve, int32_t i, Limit minLimit, Limit maxLimit, std::array<Vec, 2>& ends)
{
    double local0 = 0, local1 = 0;
    // A limit function returns the span and writes the local parameter, so both parts of a limit
    // come from one call.
    const int32_t span0 = minLimit(i, &local0);
    const int32_t span1 = maxLimit(i, &local1);
    // On false one or both ends are left unset, so the callers return before they read them.
    return profilePoint(curve, span0, local0, ends[0]) && profilePoint(curve, span1, local1, ends[1]);
}

void checkExtrusion(int32_t i, Checker& check)
{
    Vec d;
    double v0 = 0, v1 = 0;
    check.expectOk(getExtrudeSurfaceDirection(i, d.data()) | getExtrudeSurfaceVMin(i, &v0) |
                       getExtrudeSurfaceVMax(i, &v1),
                   "extrusion getters");
    // The direction need not be of unit length, only different from zero, or the surface would
    // collapse onto its profile.
    check.expect(!isNullVector(d.data()), "null direction");
    std::array<Vec, 2> ends;
    // The profile is the first reference of the record. If it is of a type that profilePoint does
    // not handle, the point checks are skipped without counting a failure; the getter results
    // above are still tested.
    if (!profileEnds(getCgmRecordFirstRef(i), i, getExtrudeSurfaceUMinLimit, getExtrudeSurfaceUMaxLimit, ends))
        return;
    for (const Vec& end : ends)
        for (double v : samples(v0, v1)) {
            const Vec p = add(end, d, v);
            check.expectPoint(p.data(), 3);
        }
}

void checkRevolution(int32_t i, Checker& check)
{
    Vec o, x, y, z;
    check.expectOk(getRevolveSurfaceOrigin(i, o.data()) | getRevolveSurfaceXAxis(i, x.data()) |
                       getRevolveSurfaceYAxis(i, y.data()) | getRevolveSurfaceZAxis(i, z.data()),
                   "revolution getters");
    check.expectFrame(x, y);
    check.expectUnit(z, "Z");
    std::array<Vec, 2> ends;
    if (!profileEnds(getCgmRecordFirstRef(i), i, getRevolveSurfaceUMinLimit, getRevolveSurfaceUMaxLimit, ends))
        return;
    for (const Vec& end : ends)
        for (double v : samples(getRevolveSurfaceVMin(i), getRevolveSurfaceVMax(i))) {
            // The profile point turned about the axis by v keeps its distance
            // to the axis and its height on it.
            double radial = 0, height = 0;
            axisCoordinates(end, o, z, radial, height);
            // The part of the end perpendicular to the axis; its length is the radius of the
            // circle the point runs on.
            const Vec offAxis = add(add(end, o, -1), z, -height);
            // Rotation about a unit axis: the height stays, and the off-axis part mixes with its
            // cross product with Z. For an off-axis part (3, 0, 0), Z = (0, 0, 1) and v = pi / 2
            // it becomes (0, 3, 0), still at distance 3.
            const Vec turned = add(add(add(o, z, height), offAxis, std::cos(v)), cross(z, offAxis), std::sin(v));
            check.expectPoint(turned.data(), 3);
            double turnedRadial = 0, turnedHeight = 0;
            axisCoordinates(turned, o, z, turnedRadial, turnedHeight);
            check.expectNear(turnedRadial, radial, radial, "turned point changed its distance to the axis");
        }
}

void checkBSplineSurface(int32_t i, Checker& check)
{
    const auto* surface = getCgmDecodedForm<CC5CgmBSplineSurfaceForm>(i);
    checkKnots(surface->uKnots, check);
    checkKnots(surface->vKnots, check);
    std::vector<double> poles, weights;
    // The pole count follows from the flat knots separately in each direction: 8 knots of degree 3
    // in u and 6 of degree 2 in v give 4 by 3, so 12 poles and 36 doubles.
    const int32_t mu = getBSplineSurfaceUFlatKnotCount(i) - getBSplineSurfaceUDegree(i) - 1;
    const int32_t mv = getBSplineSurfaceVFlatKnotCount(i) - getBSplineSurfaceVDegree(i) - 1;
    check.expect(copyBSplineSurfacePoles(i, poles) == mu * mv && static_cast<int32_t>(poles.size()) == 3 * mu * mv,
                 "pole count differs from knots and degrees");
    check.expect(copyBSplineSurfaceWeights(i, weights) == (isBSplineSurfaceRational(i) ? mu * mv : 0),
                 "weight count");
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    getBSplineSurfaceUMin(i, &u0);
    getBSplineSurfaceUMax(i, &u1);
    getBSplineSurfaceVMin(i, &v0);
    getBSplineSurfaceVMax(i, &v1);
    for (double u : samples(u0, u1))
        for (double v : samples(v0, v1)) {
            double p[3], du[3], dv[3];
            check.expectOk(evalBSplineSurfaceDerivs(i, u, v, p, du, dv, nullptr, nullptr, nullptr),
                           "evaluation fails");
            check.expectPoint(p, 3);
            check.expect(finite(du, 3) && finite(dv, 3), "a derivative is not finite");
        }
}

using RecordCheck = void (*)(int32_t, Checker&);

// Each function reads the decoded form of one record type, so a wrong pairing here would make it
// read a form of another type.
const std::map<int32_t, RecordCheck>& recordChecks()
{
    static const std::map<int32_t, RecordCheck> checks = {
        {kCgmTypeLine, checkLine},
        {kCgmTypeCircularArc, checkCircularArc},
        {kCgmTypeBSplineCurve, checkBSplineCurve},
        {kCgmTypeLinearEdge, checkLinearEdge},
        {kCgmTypeCircularEdge, checkCircularEdge},
        {kCgmTypePolynomialCurveEdge, checkPolynomialCurveEdge},
        {kCgmTypeBSplineCurveEdge, checkBSplineCurveEdge},
        {kCgmTypePlane, checkPlane},
        {kCgmTypeCylinder, checkCylinder},
        {kCgmTypeCone, checkCone},
        {kCgmTypeSphere, checkSphere},
        {kCgmTypeTorus, checkTorus},
        {kCgmTypeExtrudeSurface, checkExtrusion},
        {kCgmTypeRevolveSurface, checkRevolution},
        {kCgmTypeBSplineSurface, checkBSplineSurface},
    };
    return checks;
}

// The types of these records; the corpus has no record of the others.
bool isGeometryRecordType(int32_t type)
{
    // A type listed here but missing from recordChecks only has to be decoded; a type in
    // recordChecks but missing here is never reached. A new check therefore needs both.
    static const int32_t types[] = {100, 101, 102, 120, 130, 150, 151, 152, 153, 154, 160, 170,
                                    200, 201, 202, 203, 204, 210, 211, 231};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

int openPart(const fs::path& path)
{
    // Clears what the part before left in the global state, before anything of the new one is
    // read.
    resetContainerState();
    int release = 0, extensionOk = 0;
    // A file that is not a part gives -2, which fails the caller's comparison with 0. The release
    // and extension outputs are not used.
    if (identifyCatiaFile(path.string().c_str(), &release, &extensionOk) != kFileKindPart)
        return -2;
    // Must come before openCatiaFile, which takes no argument and finds the document through these
    // paths.
    setDocumentPaths(path.string().c_str(), nullptr);
    return openCatiaFile();
}

TEST(GeometryRecordsCorpus, EveryCurveAndSurfaceOfRelease14PartsDecodesAndEvaluates)
{
    // The corpus is optional, so a machine without it reports a skipped test and not a failed one.
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    std::map<int32_t, Tally> tallies;
    std::map<int32_t, int> undecoded;
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        ASSERT_EQ(openPart(path), 0) << path;
        Checker check(tallies, fs::relative(path, cv5test::corpusRoot()).string());
        for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
            const int32_t type = getCgmRecordType(i);
            if (!isGeometryRecordType(type))
                continue;
            // Kept apart from the tallies, because the checks use the decoded form directly and
            // cannot run without it.
            if (!getCgmRecord(i)->decoded) {
                ++undecoded[type];
                continue;
            }
            // Comes before the lookup, so that records of a type without a check are counted too.
            check.begin(i);
            const auto found = recordChecks().find(type);
            if (found != recordChecks().end())
                found->second(i, check);
        }
        // Must wait until the checks of this part are done, as they read the decoded forms held in
        // the table.
        releaseGeometryTable();
    }
    resetContainerState();
    // The swap flag is global as well; setting it back keeps later tests in the same program from
    // inheriting the byte order of the last part.
    setByteSwapFlag(0);

    // The message is evaluated only when the expectation fails, so begin() is dereferenced only
    // when the map has an entry.
    EXPECT_TRUE(undecoded.empty()) << "undecoded records of type " << undecoded.begin()->first;
    // Without this an empty folder, or parts without such records, would pass with nothing
    // checked.
    ASSERT_FALSE(tallies.empty());
    std::printf("type  records   points  failures\n");
    for (const auto& [type, tally] : tallies) {
        std::printf("%4d %8d %8d %9d\n", type, tally.records, tally.points, tally.failures);
        // One expectation per type, after its row is printed, so that a failing type does not hide
        // the results of the others.
        EXPECT_EQ(tally.failures, 0) << "type " << type << ", first: " << tally.firstFailure;
    }
}

}  // namespace
