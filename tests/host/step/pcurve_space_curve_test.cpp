#include <gtest/gtest.h>

#include <cmath>

#include "host/base/ox_linear.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/step/pcurve_space_curve.h"
#include "tests/support/neutral_shapes.h"

namespace {

using namespace oxModelDefn;

// The segment from (u, v) to (u + du, v + dv) of the parameter plane.
ox::Reference<curve> planeLine(double u, double v, double du, double dv) {
  return new trimmed_curve(new line(new cartesian_point(u, v), new vector(new direction(du, dv), std::hypot(du, dv))),
                           0.0, 1.0, true);
}

// The curve in space beside a p-curve has no more spans than the p-curve's
// shape needs (a line of a plane is one span) and then lies within the
// tolerance of it all along, also between the 65 points sampled; a curve
// that needs more keeps the 64 spans of the most, each the cubic through the
// points and tangents at its ends. On a helix of radius r that turns by the
// angle a in a span, such a cubic stays within r a^4 / 384 of it in each of
// the two coordinates across the axis (the remainder of cubic Hermite
// interpolation).
TEST(PcurveSpaceCurve, FewSpansKeepTheCurveOnThePcurve) {
  const double pi = oxLinear::pi;
  const double within = 2 * cv5step::kPcurveSpaceCurveTolerance;
  const double turnPerSpan = 2 * pi / 64;
  const struct {
    const char* what;
    ox::Reference<surface> support;
    ox::Reference<curve> planeCurve;
    int mostSpans;
    double within;
  } cases[] = {
      {"line of a plane", cv5test::planeSurface({1, 2, 3}, {1, 0, 0}, {0, 1, 0}), planeLine(0, 0, 3, 4), 1, within},
      {"quarter turn round a cylinder of radius 0.01",
       cv5test::cylinderSurface({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.01), planeLine(0, 1, pi / 2, 0), 8, within},
      {"quarter turn round a cylinder of radius 1", cv5test::cylinderSurface({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1),
       planeLine(0, 1, pi / 2, 2), 32, within},
      {"whole turn round a cylinder of radius 20", cv5test::cylinderSurface({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 20),
       planeLine(0, 1, 2 * pi, 3), 64, std::sqrt(2.0) * 20 * std::pow(turnPerSpan, 4) / 384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bounded_pcurve e(c.support, c.planeCurve.dynamicCast<bounded_curve>());
    const double start = e.getStartParam(), end = e.getEndParam();
    ox::Reference<b_spline_curve> space = cv5step::pcurveSpaceCurve(e, start, end);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getDegree(), 3);
    EXPECT_LE(space->getSpans(), c.mostSpans);
    parametric_domain domain;
    space->getParametricDomain(domain);
    for (int i = 0; i <= 1000; ++i) {
      oxLinear::Point exact, written;
      ASSERT_TRUE(e.evalPoint(start + (end - start) * i / 1000, exact));
      ASSERT_TRUE(space->evalPoint(domain.getLow() + (domain.getHigh() - domain.getLow()) * i / 1000, written));
      EXPECT_LE(oxLinear::distance(exact, written), c.within) << "at " << i;
    }
  }
}

}  // namespace
