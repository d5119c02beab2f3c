/*
 * Fits curves and measures the result against the exact curve, away from the points the fit itself
 * sampled. The table test hands each case to fitCurve as a source, then walks the sample
 * parameters that the report gives back, so the fit has to run first. The last test needs two
 * equal sources, since it compares how often the sampler alone and the whole fit evaluate them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/vx/vx_curve_fit.h"
#include "host/vx/vx_curve_sampler.h"
#include "tests/support/fit_cases.h"

namespace {

using cv5test::FitCurveCase;
using cv5test::FitCurveSource;

double distance3(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

class CurveFitTable : public ::testing::TestWithParam<FitCurveCase> {};

TEST_P(CurveFitTable, FitsWithinToleranceOverTheDomain) {
  const FitCurveCase& c = GetParam();
  const double tolerance = 0.01;
  FitCurveSource source(c);
  oxVX::vxCompactSpline spline;
  oxVX::vxCurveFitReport report;
  bool ok = oxVX::fitCurve(source, tolerance, spline, &report);
  if (c.alwaysFails) {
    EXPECT_FALSE(ok);
    EXPECT_TRUE(spline.isEmpty());
    return;
  }
  ASSERT_TRUE(ok);
  EXPECT_EQ(spline.getStartParam(), c.start);
  EXPECT_EQ(spline.getEndParam(), c.end);
  if (c.straight) {
    EXPECT_EQ(spline.getDegree(), 1);
    EXPECT_EQ(spline.getSpans(), 1);
  }
  // Ten check points in every gap between the samples the fit used.
  double worst = 0.0;
  int checked = 0;
  // A gap from 0.2 to 0.3 is checked at 0.2, 0.21 and so on to 0.29; its end is the start of the
  // next gap. Writing i + 1 on the left keeps the unsigned bound from wrapping when there are no
  // samples.
  for (size_t i = 0; i + 1 < report.params.size(); ++i) {
    for (int k = 0; k < 10; ++k) {
      double t = report.params[i] + (report.params[i + 1] - report.params[i]) * k / 10.0;
      double p[3], d[3], q[3];
      if (!c.evaluate(t, p, d)) continue;
      ASSERT_TRUE(spline.evaluate(t, q));
      worst = std::fmax(worst, distance3(p, q));
      ++checked;
    }
  }
  // Points without a curve value are skipped, so a deviation of 0 could mean nothing was compared.
  // Ten full gaps give exactly 100 points, hence at least eleven are needed.
  EXPECT_GT(checked, 100);
  EXPECT_LE(worst, tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveFitTable, ::testing::ValuesIn(cv5test::fitCurveCases()),
                         [](const ::testing::TestParamInfo<FitCurveCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must stay distinct after the replacement.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A curve of a damaged record that swings across its chord at every scale
// (here far faster than the finest sampling): its sampling runs out of
// evaluations, and the fit is refused without evaluating it any further.
class EverSwinging : public oxVX::vxCurveSource {
 public:
  bool evaluate(double t, double* point, double* tangent) const override {
    ++calls;
    point[0] = t;
    point[1] = std::sin(1e12 * t);
    point[2] = 0.0;
    tangent[0] = 1.0;
    tangent[1] = 1e12 * std::cos(1e12 * t);
    tangent[2] = 0.0;
    return true;
  }
  int closure() const override { return 0; }
  void domain(double& start, double& end) const override {
    start = 0.0;
    end = 1.0;
  }
  int dimension() const override { return 3; }
  mutable int calls = 0;
};

TEST(CurveFit, ACurveThatNeverSettlesIsRefusedOnceItsSamplingRunsOut) {
  EverSwinging sampled;
  const oxVX::CurveSampling sampling = oxVX::sampleCurve(sampled, 0.0, 1.0, 0.01);
  EXPECT_TRUE(sampling.exhausted);
  // A fresh source starts counting at 0, which keeps the evaluations of the sampler run out of
  // this count.
  EverSwinging fitted;
  oxVX::vxCompactSpline spline;
  EXPECT_FALSE(oxVX::fitCurve(fitted, 0.01, spline, nullptr));
  EXPECT_TRUE(spline.isEmpty());
  EXPECT_EQ(fitted.calls, sampled.calls) << "nothing evaluated past the sampling";
}

}  // namespace
