#include <gtest/gtest.h>

#include <cmath>

#include "host/base/ox_linear.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/step/pcurve_space_curve.h"
#include "tests/support/neutral_shapes.h"

namespace {

using namespace oxModelDefn;

ox::Reference<curve> planeLine(double u, double v, double du, double dv) {
  return new trimmed_curve(new line(new cartesian_point(u, v), new vector(new direction(du, dv), 1.0)), 0.0, 1.0,
                           true);
}

// The curve in space beside a p-curve has no more spans than the p-curve's
// shape needs (a line of a plane is one span) and then lies within the
// tolerance of it all along, also between the 65 points sampled; a curve
// that needs more keeps the 64 spans of the most.
TEST(PcurveSpaceCurve, FewSpansKeepTheCurveOnThePcurve) {
  const double pi = oxLinear::pi;
  const struct {
    const char* what;
    ox::Reference<surface> support;
    ox::Reference<curve> planeCurve;
    int mostSpans;
  } cases[] = {
      {"line of a plane", cv5test::planeSurface({1, 2, 3}, {1, 0, 0}, {0, 1, 0}), planeLine(0, 0, 3, 4), 1},
      {"quarter turn round a cylinder of radius 0.01",
       cv5test::cylinderSurface({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.01), planeLine(0, 1, pi / 2, 0), 8},
      {"quarter turn round a cylinder of radius 1", cv5test::cylinderSurface({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1),
       planeLine(0, 1, pi / 2, 2), 32},
      {"whole turn round a cylinder of radius 20",
       cv5test::cylinderSurface({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 20), planeLine(0, 1, 2 * pi, 3), 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bounded_pcurve e(c.support, c.planeCurve.dynamicCast<bounded_curve>());
    const double start = e.getStartParam(), end = e.getEndParam();
    ox::Reference<b_spline_curve> space = cv5step::pcurveSpaceCurve(e, start, end);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getDegree(), 3);
    EXPECT_LE(space->getSpans(), c.mostSpans);
    if (space->getSpans() == 64) continue;
    parametric_domain domain;
    space->getParametricDomain(domain);
    for (int i = 0; i <= 1000; ++i) {
      oxLinear::Point exact, written;
      ASSERT_TRUE(e.evalPoint(start + (end - start) * i / 1000, exact));
      ASSERT_TRUE(space->evalPoint(domain.getLow() + (domain.getHigh() - domain.getLow()) * i / 1000, written));
      EXPECT_LE(oxLinear::distance(exact, written), 2 * cv5step::kPcurveSpaceCurveTolerance) << "at " << i;
    }
  }
}

}  // namespace
