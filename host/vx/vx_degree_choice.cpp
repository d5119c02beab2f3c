#include "host/vx/vx_degree_choice.h"

#include <utility>

namespace oxVX {

namespace {

constexpr size_t kMaxSamples = 50000;

std::optional<DegreeFit> fitDegree(KnotRefinementSetup setup, FitPointProvider& points) {
  std::vector<double> knots;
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
  for (int degree : degrees) {
    setup.degree = degree;
    setup.canAddSamples = canAdd;
    setup.maxPoles = best ? best->fit.layout.poleCount - 1 : maxPoles;
    std::optional<DegreeFit> candidate = fitDegree(setup, points);
    if (candidate) best = std::move(candidate);
  }
  return best;
}

}  // namespace oxVX
