#include <gtest/gtest.h>

#include <cmath>

#include "host/vx/vx_curve_fit.h"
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
  EXPECT_GT(checked, 100);
  EXPECT_LE(worst, tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveFitTable, ::testing::ValuesIn(cv5test::fitCurveCases()),
                         [](const ::testing::TestParamInfo<FitCurveCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
