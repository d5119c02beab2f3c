#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_values.h"

// The algorithms of the curve base (projection, discretisation, refinement and
// closure) on curves given by a formula, and the bounds that keep them finite.
namespace {

using Evaluator = std::function<int(double t, double P[3], double D1[3])>;

// A curve of the base protocol whose evaluation is a formula.
class FormulaCurve : public CC5GeomCurve {
public:
    FormulaCurve(Evaluator eval, double t0, double t1) : eval_(std::move(eval)), t0_(t0), t1_(t1) {}
    int getType() const override { return 100; }
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override
    {
        double p[3], d[3];
        const int status = eval_(t, p, d);
        for (int k = 0; k < 3; ++k) {
            if (P)
                P[k] = p[k];
            if (D1)
                D1[k] = d[k];
            if (D2)
                D2[k] = 0;
        }
        return status;
    }
    double getStartParam() override { return t0_; }
    double getEndParam() override { return t1_; }

private:
    Evaluator eval_;
    double t0_, t1_;
};

void set(double v[3], double x, double y, double z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

Evaluator line()
{
    return [](double t, double P[3], double D[3]) {
        set(P, t, 2 * t, 0);
        set(D, 1, 2, 0);
        return 1;
    };
}

Evaluator circle(double r)
{
    return [r](double t, double P[3], double D[3]) {
        set(P, r * std::cos(t), r * std::sin(t), 0);
        set(D, -r * std::sin(t), r * std::cos(t), 0);
        return 1;
    };
}

TEST(GeomCurveBase, DiscretisesStraightAndClosedCurvesToTheirEnds)
{
    std::vector<double> points, params;
    FormulaCurve straight(line(), -3, 5);
    ASSERT_EQ(straight.discretize(-3, 5, points, params, 1e6, 0.001), 0);
    EXPECT_EQ(params, (std::vector<double>{-3, 5}));
    EXPECT_EQ(points, (std::vector<double>{-3, -6, 0, 5, 10, 0}));

    // The half circle from the start is acceptable whole at this deviation;
    // then the start and the end coincide and the whole circle is accepted.
    FormulaCurve loose(circle(0.001), 0, 2 * kGeomPi);
    ASSERT_EQ(loose.discretize(0, 2 * kGeomPi, points, params, 1e6, 0.01), 0);
    EXPECT_EQ(params.size(), 2u);

    FormulaCurve round(circle(10), 0, 2 * kGeomPi);
    ASSERT_EQ(round.discretize(0, 2 * kGeomPi, points, params, 1e6, 0.01), 0);
    EXPECT_GT(params.size(), 2u);
    for (size_t k = 1; k < params.size(); ++k)
        EXPECT_GT(params[k], params[k - 1]);
    EXPECT_EQ(params.back(), 2 * kGeomPi);
}

TEST(GeomCurveBase, ProjectsPointsOntoTheCurve)
{
    FormulaCurve round(circle(10), 0, kGeomPi);
    const struct {
        double Q[3];
        int status;
        double t;
    } cases[] = {
        {{10 * std::cos(1.0), 10 * std::sin(1.0), 0}, 1, 1.0},  // on the curve
        {{10, 0, 0}, 1, 0.0},                                   // at the start
        {{0, 10.05, 0}, 1, kGeomPi / 2},                        // between tol and 0.1 away
        {{0, 13, 0}, 0, 0},                                     // far off
        {{0, -10, 0}, 0, 0},                                    // on the circle outside the range
    };
    for (const auto& c : cases) {
        double t = -1;
        EXPECT_EQ(round.projectPoint(c.Q, &t, 1e-6), c.status) << c.Q[0] << " " << c.Q[1];
        if (c.status == 1) {
            EXPECT_NEAR(t, c.t, 1e-6) << c.Q[0] << " " << c.Q[1];
        }
    }
}

TEST(GeomCurveBase, ClosureNeedsBothEndsEvaluated)
{
    EXPECT_EQ(FormulaCurve(circle(2), 0, 2 * kGeomPi).isClosed(), 1);
    EXPECT_EQ(FormulaCurve(circle(2), 0, 2 * kGeomPi).isPeriodic(), 1);
    EXPECT_EQ(FormulaCurve(circle(2), 0, kGeomPi).isClosed(), 0);
    const Evaluator failing = [](double, double P[3], double D[3]) {
        set(P, 0, 0, 0);
        set(D, 0, 0, 0);
        return 0;
    };
    EXPECT_EQ(FormulaCurve(failing, 0, 1).isClosed(), 0);
    EXPECT_EQ(FormulaCurve(circle(2), kGeomMissingValue, 1).isClosed(), 0);
}

// A curve of points (t, y(t), 0) that reports the derivative (0.5, 0, 0):
// Newton's step from t toward a point Q lands at 2 Q.x - t, and from there back
// at t, for ever.
Evaluator twoCycle(std::function<double(double)> y)
{
    return [y](double t, double P[3], double D[3]) {
        set(P, t, y(t), 0);
        set(D, 0.5, 0, 0);
        return 1;
    };
}

TEST(GeomCurveBase, NewtonCyclesAndStallsEndWithoutAFalseSuccess)
{
    double t = 0;
    // The distance changes at every step, so no stall is counted: the
    // iteration bound ends it, and the best point, near enough, is taken.
    const double near[3] = {0.3, 0.05, 0};
    FormulaCurve cycling(twoCycle([](double x) { return x < 0 ? 0.04 : 0.0; }), -1, 1);
    EXPECT_EQ(cycling.projectPoint(near, &t, 1e-6), 1);
    EXPECT_LT(std::fabs(t), 1.0);

    // Symmetric about Q.x, the distances repeat and the iteration stalls 0.4
    // or more away from Q: not found.
    const double off[3] = {0.3, 0.5, 0};
    FormulaCurve stalling(twoCycle([](double x) { return 0.1 * (x - 0.3) * (x - 0.3); }), -1, 1);
    EXPECT_EQ(stalling.projectPoint(off, &t, 1e-6), 0);
}

TEST(GeomCurveBase, RefusesRangesAndEvaluationsItCannotWalk)
{
    std::vector<double> points = {1}, params = {1};
    FormulaCurve straight(line(), 0, 1);
    const double Q[3] = {0, 0, 0};
    double t = 0;
    const struct {
        double t0, t1;
    } ranges[] = {{kGeomMissingValue, 1}, {0, kGeomMissingValue}, {0, NAN}, {-INFINITY, 0},
                  // Far longer than a model's unbounded curves: a damaged record's end
                  // (2e243 was met), whose every chord would be halved from there down.
                  {-1e10, 1}};
    for (const auto& r : ranges) {
        EXPECT_EQ(straight.discretize(r.t0, r.t1, points, params, 1e6, 0.1), kNullId) << r.t0 << " " << r.t1;
        EXPECT_TRUE(points.empty() && params.empty());
        EXPECT_EQ(straight.projectPointInRange(Q, r.t0, r.t1, &t, 1e-6), 0);
    }

    // The evaluation fails around 0.25, where the first refinement looks.
    const Evaluator gap = [](double t, double P[3], double D[3]) {
        set(P, t, t * t, 0);
        set(D, 1, 2 * t, 0);
        return t > 0.2 && t < 0.3 ? 0 : 1;
    };
    FormulaCurve broken(gap, 0, 1);
    EXPECT_EQ(broken.discretize(0, 1, points, params, 1e6, 1e-6), kNullId);
    EXPECT_TRUE(points.empty() && params.empty());

    // Ten million units of a parabola take a hundred million chords.
    FormulaCurve parabola(gap, 1, 1e7);
    EXPECT_EQ(parabola.discretize(1, 1e7, points, params, 1e6, 1e-3), kNullId);
    EXPECT_TRUE(points.empty() && params.empty());

    // A curve of a damaged record so fast that every chord is too long until
    // it is halved, from all the rest of the range, down to a tenth of the
    // parameter: seventy thousand chords of some thirty evaluations each.
    // The evaluations run out before the points do.
    int64_t evaluations = 0;
    const Evaluator fast = [&evaluations](double t, double P[3], double D[3]) {
        ++evaluations;
        set(P, 1e12 * t, 0, 0);
        set(D, 1, 0, 0);
        return 1;
    };
    FormulaCurve racing(fast, 0, 5000);
    EXPECT_EQ(racing.discretize(0, 5000, points, params, 1e6, 0.1), kNullId);
    EXPECT_TRUE(points.empty() && params.empty());
    EXPECT_LE(evaluations, kGeomMaxPolylineEvaluations + 100) << "the walk stops at its budget";
}

TEST(GeomCurveBase, RefinementPullsTheEndBackUntilTheDeviationFits)
{
    FormulaCurve round(circle(10), 0, kGeomPi);
    double P0[3], P1[3], t1 = kGeomPi;
    round.evalPoint(0, P0, nullptr, nullptr);
    round.evalPoint(t1, P1, nullptr, nullptr);
    ASSERT_EQ(round.refineByChordDeviation(0, P0, &t1, P1, 1e6, 0.5), 0);
    EXPECT_LT(t1, kGeomPi);
    double M[3], expected[3];
    round.evalPoint(t1, expected, nullptr, nullptr);
    EXPECT_EQ(P1[0], expected[0]);
    round.evalPoint(t1 / 2, M, nullptr, nullptr);
    // Between 0.8 and 1.0 of the deviation, or ended by the 0.1 step.
    EXPECT_LE(10 - 10 * std::cos(t1 / 2), 0.5);

    // A chord longer than maxLength is shortened too.
    t1 = kGeomPi;
    round.evalPoint(t1, P1, nullptr, nullptr);
    ASSERT_EQ(round.refineByChordDeviation(0, P0, &t1, P1, 5, 100), 0);
    EXPECT_LE(std::hypot(P1[0] - P0[0], P1[1] - P0[1]), 5.0);
    // An acceptable chord is kept whole.
    t1 = 0.01;
    round.evalPoint(t1, P1, nullptr, nullptr);
    EXPECT_EQ(round.refineByChordDeviation(0, P0, &t1, P1, 1e6, 0.5), 1);
    EXPECT_EQ(t1, 0.01);
}

}  // namespace
