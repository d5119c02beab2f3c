#include <gtest/gtest.h>

#include <vector>

#include "host/vx/vx_knot_refinement.h"

namespace {

// A span far off the tolerance (here by a sample of a damaged record, 1e100
// away) is split into the most pieces at once; the pole limit ends the
// refinement right after that first split.
TEST(KnotRefinement, ASpanFarOffTheToleranceIsSplitIntoTheMostPieces) {
  oxVX::KnotRefinementSetup setup;
  setup.columns = 1;
  setup.blockSize = 1;
  setup.canAddSamples = false;
  setup.maxPoles = 5;  // a cubic of one span has 4 poles, with seven interior knots 11
  oxVX::FitPoints samples;
  for (int i = 0; i <= 32; ++i) {
    samples.params.push_back(i / 32.0);
    samples.values.push_back(i == 13 ? 1e100 : 0.0);
  }
  std::vector<double> knots;
  const oxVX::KnotRefinementResult result = oxVX::refineKnots(setup, samples, {}, knots);
  EXPECT_NE(result.status, oxVX::KnotRefinementResult::fitted);
  EXPECT_EQ(knots, (std::vector<double>{0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}));
}

}  // namespace
