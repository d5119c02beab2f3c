#include "host/vx/vx_degree_choice.h"

#include <algorithm>
#include <utility>

namespace oxVX {

namespace {

constexpr size_t kMaxSamples = 50000;

// Refines from the given knots, which are left where the refinement stopped.
std::optional<DegreeFit> fitDegree(KnotRefinementSetup setup, FitPointProvider& points,
                                   std::vector<double>& knots) {
  FitPoints samples, checks;
  points.build(samples, checks);
  setup.canAddSamples = setup.canAddSamples && samples.params.size() <= kMaxSamples;
  for (;;) {
    KnotRefinementResult r = refineKnots(setup, samples, checks, knots);
    if (r.status == KnotRefinementResult::fitted) return DegreeFit{setup.degree, std::move(r)};
    if (r.status == KnotRefinementResult::failed) return std::nullopt;
    // Spots that cannot be sampled are split by knots instead.
    if (samples.params.size() > kMaxSamples || !points.add(r.requests)) setup.canAddSamples = false;
    points.build(samples, checks);
  }
}

}  // namespace

std::optional<DegreeFit> fitFewestPoles(KnotRefinementSetup setup, const std::vector<int>& degrees,
                                        FitPointProvider& points) {
  std::optional<DegreeFit> best;
  const bool canAdd = setup.canAddSamples;
  const int maxPoles = setup.maxPoles;
  // A single straight span has the fewest poles any fit can have; when that
  // misses, degree 1 later goes on from the knots it reached.
  std::vector<double> lineKnots;
  if (std::find(degrees.begin(), degrees.end(), 1) != degrees.end()) {
    setup.degree = 1;
    setup.maxPoles = 2;
    std::optional<DegreeFit> line = fitDegree(setup, points, lineKnots);
    if (line) return line;
  }
  for (int degree : degrees) {
    setup.degree = degree;
    setup.canAddSamples = canAdd;
    setup.maxPoles = best ? best->fit.layout.poleCount - 1 : maxPoles;
    std::vector<double> knots = degree == 1 ? lineKnots : std::vector<double>{};
    std::optional<DegreeFit> candidate = fitDegree(setup, points, knots);
    if (candidate) best = std::move(candidate);
  }
  return best;
}

}  // namespace oxVX
