/*
 * Fits surfaces, general and ruled, and measures them against the exact surface on a net ten times
 * finer than the grid of the fit. The grid lines and node points come back in the fit report,
 * which denseDeviation and the check for unknown nodes both read after a successful fit. The last
 * test samples a grid without fitting and takes its evaluation count as the exact number that both
 * kinds of fit may use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/vx/vx_surface_fit.h"
#include "host/vx/vx_surface_grid.h"
#include "tests/host/vx/rising_surface.h"
#include "tests/support/fit_cases.h"

namespace {

using cv5test::FitSurfaceCase;
using cv5test::FitSurfaceSource;

// Largest distance between the fit and the surface at ten by ten points in
// every cell of the grid the fit was made on.
double denseDeviation(const FitSurfaceCase& c, const oxVX::vxCompactSurface& fit,
                      const oxVX::vxSurfaceFitReport& report, int& checked) {
  // Both results start at zero, so a report with fewer than two lines in either direction gives 0
  // checked points and a deviation of 0. The caller must look at the count before it trusts the
  // deviation.
  double worst = 0.0;
  checked = 0;
  for (size_t i = 0; i + 1 < report.us.size(); ++i)
    for (size_t j = 0; j + 1 < report.vs.size(); ++j)
      for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
          // Dividing by 10.0 keeps the fraction from 0 to 0.9: a cell from 0 to 0.5 is checked at
          // 0, 0.05 and on to 0.45. The last grid line in each direction is therefore not checked.
          double u = report.us[i] + (report.us[i + 1] - report.us[i]) * a / 10.0;
          double v = report.vs[j] + (report.vs[j + 1] - report.vs[j]) * b / 10.0;
          double p[3], d[5][3], q[3];
          // Where the surface has no value, as in a hole, there is nothing to compare with. The
          // five vectors behind the point are filled by the call but not used here.
          if (!c.evaluate(u, v, p, d[0], d[1], d[2], d[3], d[4])) continue;
          fit.evaluate(u, v, q);
          worst = std::fmax(
              worst, std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                               (p[2] - q[2]) * (p[2] - q[2])));
          ++checked;
        }
  return worst;
}

class SurfaceFitTable : public ::testing::TestWithParam<FitSurfaceCase> {};

TEST_P(SurfaceFitTable, FitsWithinToleranceOverTheDomain) {
  const FitSurfaceCase& c = GetParam();
  const double tolerance = 0.01;
  FitSurfaceSource source(c);
  for (bool ruled : {false, true}) {
    // The general fit runs for every case, the ruled one just for cases marked as ruled. Each
    // round has its own surface and report, so the second cannot pass on results of the first.
    if (ruled && !c.ruled) continue;
    oxVX::vxCompactSurface fit;
    oxVX::vxSurfaceFitReport report;
    bool ok = ruled ? oxVX::fitRuledSurface(source, tolerance, fit, &report)
                    : oxVX::fitSurface(source, tolerance, fit, &report);
    if (c.alwaysFails) {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(fit.isEmpty());
      continue;
    }
    ASSERT_TRUE(ok) << (ruled ? "ruled" : "general");
    EXPECT_EQ(fit.getUMin(), c.uStart);
    EXPECT_EQ(fit.getUMax(), c.uEnd);
    EXPECT_EQ(fit.getVMin(), c.vStart);
    EXPECT_EQ(fit.getVMax(), c.vEnd);
    if (ruled) {
      EXPECT_EQ(fit.getVDegree(), 1);
      EXPECT_EQ(fit.getVSpans(), 1);
    }
    size_t unknown = 0;
    // An unknown node is stored as NaN coordinates, three to a node, which is why the message
    // divides by 3.
    for (double x : report.points) unknown += std::isnan(x) ? 1 : 0;
    EXPECT_EQ(unknown > 0, c.holed) << "unknown grid nodes: " << unknown / 3;
    int checked = 0;
    double worst = denseDeviation(c, fit, report, checked);
    // A full cell adds 100 points, so at least eleven cells are needed to get past 1000.
    EXPECT_GT(checked, 1000);
    EXPECT_LE(worst, tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceFitTable, ::testing::ValuesIn(cv5test::fitSurfaceCases()),
                         [](const ::testing::TestParamInfo<FitSurfaceCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A surface of a damaged record that swings across u at every scale (far
// faster than the finest grid): its grid runs out of u lines before it
// settles, and the fits are refused without evaluating it any further.
cv5test::RisingSurface everSwinging() {
  return cv5test::RisingSurface([](double u) { return std::sin(1e12 * u); });
}

TEST(SurfaceFit, ASurfaceThatNeverSettlesIsRefusedOnceItsSamplingRunsOut) {
  // The count left in this surface after sampling is the reference for both rounds below. Each
  // round makes a new surface, whose count starts again at 0.
  cv5test::RisingSurface sampled = everSwinging();
  oxVX::SurfaceProbe probe(sampled, 0.0, 1.0, 0.0, 1.0);
  EXPECT_FALSE(oxVX::sampleSurfaceGrid(probe, 0.0, 1.0, 0.0, 1.0, 0.01).settled);
  for (bool ruled : {false, true}) {
    cv5test::RisingSurface fitted = everSwinging();
    oxVX::vxCompactSurface fit;
    EXPECT_FALSE(ruled ? oxVX::fitRuledSurface(fitted, 0.01, fit, nullptr)
                       : oxVX::fitSurface(fitted, 0.01, fit, nullptr));
    EXPECT_TRUE(fit.isEmpty());
    EXPECT_EQ(fitted.calls, sampled.calls) << (ruled ? "ruled: " : "") << "nothing evaluated past the sampling";
  }
}

}  // namespace
