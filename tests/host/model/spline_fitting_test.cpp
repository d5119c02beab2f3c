/*
 * Fits splines to curves and surfaces from a table of cases and measures how far each result
 * strays from the function it was fitted to. Two small evaluator classes present a case through
 * the interface the fitting functions call for domain, closure, dimension and values. The compact
 * spline or surface that comes back is wrapped in a model entity, whose points are then compared
 * with the case at evenly spread parameters. The parameterised suites run whole tables, while the
 * single tests pick one case for seams, end poles, reversed domains, degrees and refusals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/model/b_spline_curve.h"
#include "host/model/b_spline_surface.h"
#include "host/model/parametric_domain.h"
#include "host/model/spline_fitting.h"
#include "tests/support/fit_cases.h"

namespace {

using namespace oxModelDefn;
using cv5test::FitCurveCase;
using cv5test::FitSurfaceCase;

// The same number is given to the fit and used as the bound on the measured deviation, so a fit
// has to keep the tolerance it was asked for.
constexpr double kTolerance = 0.01;

class CaseCurveEvaluator : public curve_evaluator {
 public:
  explicit CaseCurveEvaluator(const FitCurveCase& c, bool reversed = false)
      : case_(c), reversed_(reversed) {}
  bool evaluate(double t, double point[3], double first[3], double second[3]) override {
    // A curve case supplies only the point and the first derivative. The second is set to zero so
    // that the caller never reads unset memory.
    second[0] = second[1] = second[2] = 0.0;
    return case_.evaluate(t, point, first);
  }
  int closure() override { return case_.closure; }
  void domain(parametric_domain& d) override {
    // Swapping the ends hands the domain over from high to low, while evaluate keeps taking the
    // case's own parameters.
    if (reversed_)
      d.set(case_.end, case_.start, false);
    else
      d.set(case_.start, case_.end, false);
  }
  int dimension() override { return 3; }

 private:
  // Held by reference, so the case has to outlive the evaluator.
  const FitCurveCase& case_;
  bool reversed_;
};

class CaseSurfaceEvaluator : public surface_evaluator {
 public:
  // The dimension can be set apart from the case, which lets a test offer a good case with a
  // dimension other than 3.
  explicit CaseSurfaceEvaluator(const FitSurfaceCase& c, int dimension = 3)
      : case_(c), dimension_(dimension) {}
  bool evaluate(const double uv[2], double p[3], double du[3], double dv[3], double duu[3],
                double dvv[3], double duv[3]) override {
    return case_.evaluate(uv[0], uv[1], p, du, dv, duu, dvv, duv);
  }
  bool closedU() override { return case_.closedU; }
  bool closedV() override { return case_.closedV; }
  void uDomain(parametric_domain& d) override { d.set(case_.uStart, case_.uEnd, false); }
  void vDomain(parametric_domain& d) override { d.set(case_.vStart, case_.vEnd, false); }
  int dimension() override { return dimension_; }

 private:
  const FitSurfaceCase& case_;
  int dimension_;
};

double gap(const double p[3], const oxLinear::Point& q) {
  return oxLinear::distance(oxLinear::Point(p), q);
}

// Largest distance between the fitted curve and the case at evenly spread
// parameters, where the case evaluates.
double curveDeviation(const FitCurveCase& c, const b_spline_curve& fit, int count) {
  double worst = 0.0;
  // The loop includes count itself, so both ends are sampled: a domain from 0 to 2 with a count of
  // 4 gives 0, 0.5, 1, 1.5 and 2.
  for (int i = 0; i <= count; ++i) {
    double t = c.start + (c.end - c.start) * i / count;
    double p[3], d[3];
    oxLinear::Point q;
    // Where the case has no value there is nothing to compare with, so the fit is not asked there
    // either.
    if (!c.evaluate(t, p, d)) continue;
    EXPECT_TRUE(fit.evalPoint(t, q));
    worst = std::fmax(worst, gap(p, q));
  }
  return worst;
}

// Test names in GoogleTest may hold only letters, digits and underscores, so "full circle" becomes
// "full_circle". The names must also stay unique, so two cases may not differ in punctuation
// alone.
std::string caseName(const std::string& name) {
  std::string s = name;
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

class CurveFittingTable : public ::testing::TestWithParam<FitCurveCase> {};

TEST_P(CurveFittingTable, FittedCurveFollowsTheEvaluatorOverItsDomain) {
  const FitCurveCase& c = GetParam();
  CaseCurveEvaluator evaluator(c);
  oxVX::vxCompactSpline spline;
  bool ok = sample_and_fit_spline_curve_to_points(evaluator, kTolerance, spline);
  // A case that cannot be fitted must be refused; the spline is not looked at afterwards.
  if (c.alwaysFails) {
    EXPECT_FALSE(ok);
    return;
  }
  ASSERT_TRUE(ok);
  ox::Reference<b_spline_curve> fit = new b_spline_curve(spline, 7, 5, 1);
  ASSERT_TRUE(fit->isValid());
  parametric_domain d;
  fit->getParametricDomain(d);
  // The ends are compared exactly, so the fit has to carry the domain over unchanged and not
  // merely close to it.
  EXPECT_EQ(d.getLow(), c.start);
  EXPECT_EQ(d.getHigh(), c.end);
  EXPECT_LE(curveDeviation(c, *fit, 4000), kTolerance);
  // A straight case must come down to one span of degree 1, even though more spans would also keep
  // the tolerance.
  if (c.straight) {
    EXPECT_EQ(fit->getDegree(), 1);
    EXPECT_EQ(fit->getSpans(), 1);
  }
  EXPECT_EQ(fit->getCurveForm(), b_spline_curve_form::not_given);
  EXPECT_EQ(fit->getKnotSpec(), knot_type::not_given);
  // Closed only where the evaluator says so and its ends do meet.
  double p0[3], p1[3], tangent[3];
  // The order of the conditions matters: p0 and p1 are read only after both evaluations have
  // filled them. An evaluator that claims closure but whose ends lie further apart than the
  // tolerance must give an open curve.
  bool meet = c.closure != 0 && c.evaluate(c.start, p0, tangent) &&
              c.evaluate(c.end, p1, tangent) &&
              oxLinear::distance(oxLinear::Point(p0), oxLinear::Point(p1)) <= kTolerance;
  EXPECT_EQ(fit->getClosedCurve(), meet ? logical::logical_true : logical::logical_false);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveFittingTable, ::testing::ValuesIn(cv5test::fitCurveCases()),
                         [](const ::testing::TestParamInfo<FitCurveCase>& info) {
                           return caseName(info.param.name);
                         });

// Returns a reference into the table, so the table has to outlive the call. An unknown name
// throws, which fails the test with that name in the message.
const FitCurveCase& curveCase(const std::string& name) {
  for (const FitCurveCase& c : cv5test::fitCurveCases())
    if (c.name == name) return c;
  throw std::runtime_error("no fitting case " + name);
}

TEST(CurveFitting, PeriodicCurveIsSmoothAcrossItsSeam) {
  const FitCurveCase& c = curveCase("full circle");
  CaseCurveEvaluator evaluator(c);
  oxVX::vxCompactSpline spline;
  ASSERT_TRUE(sample_and_fit_spline_curve_to_points(evaluator, kTolerance, spline));
  EXPECT_TRUE(spline.isPeriodic());
  double p0[3], p1[3], d0[3], d1[3];
  ASSERT_TRUE(spline.evaluate(c.start, p0, d0));
  ASSERT_TRUE(spline.evaluate(c.end, p1, d1));
  // Position and first derivative must both agree at the two ends of the domain, so the curve
  // passes its seam without a gap or a kink. The derivative gets the wider margin, 1e-6 against
  // 1e-9.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(p0[k], p1[k], 1e-9);
    EXPECT_NEAR(d0[k], d1[k], 1e-6);
  }
}

TEST(CurveFitting, ClosedCurveSharesItsEndPole) {
  const FitCurveCase& c = curveCase("closed loop");
  CaseCurveEvaluator evaluator(c);
  oxVX::vxCompactSpline spline;
  ASSERT_TRUE(sample_and_fit_spline_curve_to_points(evaluator, kTolerance, spline));
  EXPECT_FALSE(spline.isPeriodic());
  const double* first = spline.getPole(0);
  const double* last = spline.getPole(spline.getPoleCount() - 1);
  // The end poles must be equal to the last bit, not just within tolerance, so the loop has no gap
  // at all. Nothing is asked of the tangents, as this curve is closed but not periodic.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(first[k], last[k]);
}

TEST(CurveFitting, DomainGivenHighToLowIsFittedInOrder) {
  const FitCurveCase& c = curveCase("helix");
  CaseCurveEvaluator evaluator(c, true);
  oxVX::vxCompactSpline spline;
  ASSERT_TRUE(sample_and_fit_spline_curve_to_points(evaluator, kTolerance, spline));
  // Although the evaluator named the high end first, the spline must run from the low parameter to
  // the high one.
  EXPECT_EQ(spline.getStartParam(), c.start);
  EXPECT_EQ(spline.getEndParam(), c.end);
  ox::Reference<b_spline_curve> fit = new b_spline_curve(spline, 7, 5, 1);
  EXPECT_LE(curveDeviation(c, *fit, 2000), kTolerance);
}

TEST(CurveFitting, EmptySplineMakesNoValidCurve) {
  // An empty spline is accepted by the constructor and shows up through isValid, so callers have
  // to ask before they use the curve.
  ox::Reference<b_spline_curve> fit = new b_spline_curve(oxVX::vxCompactSpline(), 7, 5, 1);
  EXPECT_FALSE(fit->isValid());
}

double surfaceDeviation(const FitSurfaceCase& c, const b_spline_surface& fit, int count) {
  double worst = 0.0;
  for (int i = 0; i <= count; ++i)
    for (int j = 0; j <= count; ++j) {
      double u = c.uStart + (c.uEnd - c.uStart) * i / count;
      double v = c.vStart + (c.vEnd - c.vStart) * j / count;
      // The case fills five derivatives along with the point; they are collected in d and not
      // compared. A count of 300 means 301 * 301 = 90601 points.
      double p[3], d[5][3];
      oxLinear::Point q;
      if (!c.evaluate(u, v, p, d[0], d[1], d[2], d[3], d[4])) continue;
      EXPECT_TRUE(fit.evalPoint(u, v, q));
      worst = std::fmax(worst, gap(p, q));
    }
  return worst;
}

class SurfaceFittingTable : public ::testing::TestWithParam<FitSurfaceCase> {};

TEST_P(SurfaceFittingTable, FittedSurfaceFollowsTheEvaluatorOverItsDomain) {
  const FitSurfaceCase& c = GetParam();
  for (bool ruled : {false, true}) {
    // Every case takes the general fit, and a ruled case takes the ruled fit too. Cases that must
    // fail go through both, since both have to refuse them.
    if (ruled && !c.ruled && !c.alwaysFails) continue;
    SCOPED_TRACE(ruled ? "ruled" : "general");
    // The evaluator and the result are made anew in each pass, so the ruled fit cannot pass on
    // what the general fit left behind.
    CaseSurfaceEvaluator evaluator(c);
    oxVX::vxCompactSurface compact;
    bool ok = ruled
                  ? fit_ruled_surface(evaluator, kTolerance, compact)
                  : sample_and_fit_spline_surface_to_points(evaluator, kTolerance, compact, -1, -1);
    if (c.alwaysFails) {
      EXPECT_FALSE(ok);
      continue;
    }
    ASSERT_TRUE(ok);
    ox::Reference<b_spline_surface> fit = new b_spline_surface(compact, 12, 5, 1);
    ASSERT_TRUE(fit->isValid());
    parametric_domain u, v;
    fit->getUDomain(u);
    fit->getVDomain(v);
    EXPECT_EQ(u.getLow(), c.uStart);
    EXPECT_EQ(u.getHigh(), c.uEnd);
    EXPECT_EQ(v.getLow(), c.vStart);
    EXPECT_EQ(v.getHigh(), c.vEnd);
    EXPECT_LE(surfaceDeviation(c, *fit, 300), kTolerance);
    if (ruled) {
      // The rulings run along v: degree 1 with a count of 2 is a single straight step from one
      // edge to the other.
      EXPECT_EQ(fit->getV().degree, 1);
      EXPECT_EQ(fit->getV().count, 2);
    }
    EXPECT_EQ(fit->getUClosed(), c.closedU ? logical::logical_true : logical::logical_false);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceFittingTable,
                         ::testing::ValuesIn(cv5test::fitSurfaceCases()),
                         [](const ::testing::TestParamInfo<FitSurfaceCase>& info) {
                           return caseName(info.param.name);
                         });

TEST(SurfaceFitting, RequestedDegreesAreKept) {
  // The case is taken by its place in the table, so a new case put in front would change what is
  // fitted here.
  const FitSurfaceCase& c = cv5test::fitSurfaceCases().front();  // the torus patch
  CaseSurfaceEvaluator evaluator(c);
  oxVX::vxCompactSurface compact;
  ASSERT_TRUE(sample_and_fit_spline_surface_to_points(evaluator, kTolerance, compact, 3, 2));
  // The degrees differ, 3 in u and 2 in v, so a mix-up of the two directions would be noticed.
  EXPECT_EQ(compact.getUDegree(), 3);
  EXPECT_EQ(compact.getVDegree(), 2);
  ox::Reference<b_spline_surface> fit = new b_spline_surface(compact, 12, 5, 1);
  EXPECT_LE(surfaceDeviation(c, *fit, 200), kTolerance);
}

TEST(SurfaceFitting, EvaluatorOutsideSpaceIsRefused) {
  // The case is one that fits in RequestedDegreesAreKept; only the dimension 2 gives a reason to
  // refuse it.
  CaseSurfaceEvaluator evaluator(cv5test::fitSurfaceCases().front(), 2);
  oxVX::vxCompactSurface compact;
  EXPECT_FALSE(sample_and_fit_spline_surface_to_points(evaluator, kTolerance, compact, -1, -1));
  EXPECT_FALSE(fit_ruled_surface(evaluator, kTolerance, compact));
  // Both calls were given the same object, so this shows that neither left a partial result in it.
  EXPECT_TRUE(compact.isEmpty());
}

}  // namespace
