/*
 * Checks that the first and second derivatives returned by the curve and surface evaluators match
 * numerical differences of the same evaluators' lower-order results. Each test writes fixture
 * payloads to a stream, loads them as the current record table, then evaluates by table index.
 * First derivatives are compared with differences of points, and second derivatives with
 * differences of the first derivatives just checked. The loaded table is state shared outside the
 * tests, so loading must come before evaluation and the fixture drops it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/numerics/finite_difference.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using cv5test::BSplineCurveFixture;
using cv5test::BSplineSurfaceFixture;
using cv5test::CgmStreamWriter;
using cv5test::PolynomialCurveFixture;

// The step of the five-point differences and how close they must come.
constexpr double kStep = 1e-3;
// Absolute for values up to 1 and relative above: an exact value of 40 allows 4e-6.
constexpr double kTolerance = 1e-7;

// Point and derivatives at one parameter, three doubles each (unused ones 0).
using Evaluator = std::function<int32_t(double, double*, double*, double*)>;

struct DerivativeCase {
    std::string name;
    Evaluator eval;
    // The difference samples reach 2 * kStep = 0.002 to each side, so a parameter must stay
    // farther than that from a knot, or the samples would mix two polynomial pieces.
    std::vector<double> parameters;  // away from breakpoints and knots
};

class CgmRecordDerivatives : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so the next test doesn't start with this
    // table.
    void TearDown() override { cv5test::forgetCgmDocument(); }
};

PolynomialCurveFixture hermiteCurve(int32_t degree, bool seconds)
{
    PolynomialCurveFixture curve;
    curve.degree = degree;
    // The spans have unequal lengths, 1.5 and 1, so a derivative that isn't scaled by its span
    // length shows up as a mismatch.
    curve.breakpoints = {0, 1.5, 2.5};
    curve.values = {{0, 1, 3}, {2, 0, 1}, {0, 1, -1}};
    curve.firstDerivatives = {{1, 2, 0}, {-2, 0.5, 1}, {0, 1, -3}};
    if (seconds)
        curve.secondDerivatives = {{0, 4, -1}, {3, 0, 2}, {-1, 1, 0}};
    curve.end = 2.5;
    return curve;
}

BSplineCurveFixture cubicCurve(bool rational)
{
    BSplineCurveFixture curve;
    // Degree, distinct knots, multiplicities. The multiplicities sum to 9, and 9 - 3 - 1 = 5
    // poles, which is 15 coordinates here.
    curve.knots = {3, {0, 1, 2}, {4, 1, 4}};
    curve.poles = {0, 0, 0, 1, 2, 0, 2, -1, 1, 3, 0, 0, 4, 1, 2};
    if (rational)
        curve.weights = {1, 0.5, 2, 1, 0.75};
    return curve;
}

BSplineCurveFixture cubicEdgeCurve()
{
    BSplineCurveFixture curve;
    curve.knots = {3, {0, 1, 2}, {4, 1, 4}};
    // Five poles again, but as (u, v) pairs, hence 10 numbers.
    curve.poles = {0, 0, 1, 2, 2, -1, 3, 0, 4, 1};
    curve.weights = {1, 2, 1, 0.5, 1};
    return curve;
}

BSplineSurfaceFixture biquadratic(bool rational)
{
    BSplineSurfaceFixture surface;
    // One span in u gives 6 - 2 - 1 = 3 poles; v has an inner knot at 0.5 and gives 7 - 2 - 1 = 4.
    // The loops below must produce this 3 by 4 grid, with v varying fastest.
    surface.u = {2, {0, 1}, {3, 3}};
    surface.v = {2, {0, 0.5, 2}, {3, 1, 3}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            surface.poles.insert(surface.poles.end(), {double(i), double(j), std::sin(i + 2.0 * j)});
    // Weights run from 1 to 2.1 in pole order. They have to differ, since equal weights would
    // cancel and leave the non-rational surface.
    if (rational)
        for (int k = 0; k < 12; ++k)
            surface.weights.push_back(1 + 0.1 * k);
    return surface;
}

// The derivative of f by five-point differences at t.
std::array<double, 3> difference(const std::function<std::array<double, 3>(double)>& f, double t)
{
    const std::array<double, 3> f1 = f(t - 2 * kStep), f2 = f(t - kStep), f3 = f(t + kStep), f4 = f(t + 2 * kStep);
    std::array<double, 3> out{};
    fivePointDerivative(kStep, f1.data(), f2.data(), f3.data(), f4.data(), out.data());
    return out;
}

void expectNear(const std::array<double, 3>& numeric, const double* exact, const std::string& what)
{
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(numeric[k], exact[k], kTolerance * std::max(1.0, std::fabs(exact[k]))) << what << " [" << k << "]";
}

TEST_F(CgmRecordDerivatives, CurveDerivativesAgreeWithFivePointDifferences)
{
    CgmStreamWriter writer;
    writer.addRecord(120, 1, cv5test::polynomialCurvePayload(hermiteCurve(3, false)));
    writer.addRecord(120, 2, cv5test::polynomialCurvePayload(hermiteCurve(5, false)));
    writer.addRecord(120, 3, cv5test::polynomialCurvePayload(hermiteCurve(5, true)));
    writer.addRecord(130, 4, cv5test::bsplineCurvePayload(cubicCurve(false)));
    writer.addRecord(130, 5, cv5test::bsplineCurvePayload(cubicCurve(true)));
    writer.addRecord(170, 6, cv5test::bsplineCurveEdgePayload(cubicEdgeCurve()));
    cv5test::loadCgmRecordTable(writer);

    // Evaluators take the zero-based position in the table, not the number given to addRecord: the
    // record added with number 1 is index 0, and the edge curve with number 6 is index 5.
    // Reordering the addRecord calls means changing these indices.
    auto polynomial = [](int32_t i) {
        return [i](double t, double* P, double* D1, double* D2) { return evalPolynomialCurve(i, t, P, D1, D2); };
    };
    auto bspline = [](int32_t i) {
        return [i](double t, double* P, double* D1, double* D2) { return evalBSplineCurve(i, t, P, D1, D2); };
    };
    const Evaluator edge = [](double t, double* P, double* D1, double* D2) {
        // A (u, v) curve has no third coordinate, yet expectNear compares three. The caller's
        // arrays start uninitialised, so they are zeroed here to make the unused component compare
        // as 0 with 0.
        std::fill(P, P + 3, 0.0);
        std::fill(D1, D1 + 3, 0.0);
        std::fill(D2, D2 + 3, 0.0);
        return evalBSplineCurveEdgeUV(5, t, P, D1, D2);
    };
    // Parameters fall on both sides of the inner breakpoint or knot. The values 2.9 and 3.1 lie
    // past the curve end at 2.5, so the derivatives must also agree with the points there.
    const DerivativeCase cases[] = {
        {"cubic Hermite curve", polynomial(0), {0.4, 1.2, 2.0, 2.9}},
        {"quintic Hermite curve without second derivatives", polynomial(1), {0.4, 1.2, 2.0}},
        {"quintic Hermite curve", polynomial(2), {0.4, 1.2, 2.0, 3.1}},
        {"B-spline curve", bspline(3), {0.3, 0.8, 1.4, 1.9}},
        {"rational B-spline curve", bspline(4), {0.3, 0.8, 1.4, 1.9}},
        {"rational B-spline curve in (u, v)", edge, {0.3, 0.8, 1.4, 1.9}},
    };
    for (const DerivativeCase& c : cases) {
        auto point = [&c](double t) {
            std::array<double, 3> p{}, d1{}, d2{};
            c.eval(t, p.data(), d1.data(), d2.data());
            return p;
        };
        // Differencing first derivatives keeps the division at one power of the step; a second
        // difference of points would divide by its square and magnify rounding error.
        auto first = [&c](double t) {
            std::array<double, 3> p{}, d1{}, d2{};
            c.eval(t, p.data(), d1.data(), d2.data());
            return d1;
        };
        for (double t : c.parameters) {
            double p[3], d1[3], d2[3];
            // A failed evaluation stops the test before the uninitialised arrays are compared.
            ASSERT_EQ(c.eval(t, p, d1, d2), 0) << c.name;
            expectNear(difference(point, t), d1, c.name + " first derivative at " + std::to_string(t));
            expectNear(difference(first, t), d2, c.name + " second derivative at " + std::to_string(t));
        }
    }
}

TEST_F(CgmRecordDerivatives, SurfaceDerivativesAgreeWithFivePointDifferences)
{
    CgmStreamWriter writer;
    writer.addRecord(231, 1, cv5test::bsplineSurfacePayload(biquadratic(false)));
    writer.addRecord(231, 2, cv5test::bsplineSurfacePayload(biquadratic(true)));
    cv5test::loadCgmRecordTable(writer);

    struct Partials {
        std::array<double, 3> p, du, dv, duu, duv, dvv;
    };
    for (int32_t record : {0, 1}) {
        auto at = [record](double u, double v) {
            Partials s{};
            evalBSplineSurfaceDerivs(record, u, v, s.p.data(), s.du.data(), s.dv.data(), s.duu.data(), s.duv.data(),
                                     s.dvv.data());
            return s;
        };
        // The v values cover both knot spans, 0.2 below the knot at 0.5 and the others above it.
        for (double u : {0.2, 0.55, 0.8})
            for (double v : {0.2, 1.1, 1.7}) {
                const Partials s = at(u, v);
                const std::string where = "surface " + std::to_string(record) + " at (" + std::to_string(u) + ", " +
                                          std::to_string(v) + ")";
                expectNear(difference([&](double x) { return at(x, v).p; }, u), s.du.data(), where + " Su");
                expectNear(difference([&](double y) { return at(u, y).p; }, v), s.dv.data(), where + " Sv");
                expectNear(difference([&](double x) { return at(x, v).du; }, u), s.duu.data(), where + " Suu");
                // The mixed partial comes from Su differenced along v, with u held fixed.
                expectNear(difference([&](double y) { return at(u, y).du; }, v), s.duv.data(), where + " Suv");
                expectNear(difference([&](double y) { return at(u, y).dv; }, v), s.dvv.data(), where + " Svv");
            }
    }
}

}  // namespace
