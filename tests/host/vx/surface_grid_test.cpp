#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "host/vx/vx_surface_grid.h"
#include "tests/host/vx/rising_surface.h"

namespace {

using cv5test::RisingSurface;

// The grid settles when its midpoints come within four tolerances (0.04) of
// their chords, whether or not the lines or the passes are all used by then:
// a parabola z = k u^2 / 2 leaves its chords by k h^2 / 8 on every interval of
// length h, and z = c sqrt(u) by 0.207 c sqrt(h) on the first one, which the
// passes halve one at a time from the first grid's 1/8.
TEST(SurfaceGrid, SettlesWhereTheMidpointsComeNearTheirChords) {
  const struct {
    const char* what;
    std::function<double(double)> height;
    bool settled;
  } cases[] = {
      {"parabola settled at 512 intervals, the 513 lines of the most",
       [](double u) { return 40000 * u * u / 2; }, true},
      {"parabola that needs 1024 intervals", [](double u) { return 120000 * u * u / 2; }, false},
      {"root settled by the 16th pass, the last", [](double u) { return 120 * std::sqrt(u); }, true},
      {"root that needs a 17th pass", [](double u) { return 200 * std::sqrt(u); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RisingSurface surface(c.height);
    oxVX::SurfaceProbe probe(surface, 0.0, 1.0, 0.0, 1.0);
    const oxVX::SurfaceGrid grid = oxVX::sampleSurfaceGrid(probe, 0.0, 1.0, 0.0, 1.0, 0.01);
    EXPECT_EQ(grid.settled, c.settled) << grid.uCount() << " u lines, the first interval " << grid.us[1];
    EXPECT_EQ(grid.vCount(), 9u) << "flat across v";
  }
}

}  // namespace
