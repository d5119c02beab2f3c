#include "host/vx/vx_knot_refinement.h"

#include <algorithm>
#include <cmath>

namespace oxVX {

namespace {

constexpr int kMaxRounds = 200;
// A span shorter than this part of the domain is not split again.
constexpr double kSmallestSpan = 1.0e-9;
// Most pieces one span is split into in one round.
constexpr int kMaxPieces = 8;

std::vector<double> mergedInterior(const KnotRefinementSetup& setup,
                                   const std::vector<double>& knots) {
  std::vector<double> interior = knots;
  for (double corner : setup.corners)
    interior.insert(interior.end(), static_cast<size_t>(setup.degree), corner);
  std::sort(interior.begin(), interior.end());
  return interior;
}

// Distinct knot values from start to end.
std::vector<double> breakpoints(const KnotRefinementSetup& setup,
                                const std::vector<double>& interior) {
  std::vector<double> breaks{setup.start};
  for (double k : interior)
    if (k > breaks.back()) breaks.push_back(k);
  if (setup.end > breaks.back()) breaks.push_back(setup.end);
  return breaks;
}

int spanOf(const std::vector<double>& breaks, double t) {
  int s = static_cast<int>(std::upper_bound(breaks.begin(), breaks.end(), t) - breaks.begin()) - 1;
  return std::max(0, std::min(s, static_cast<int>(breaks.size()) - 2));
}

// Splits every span that misses the tolerance into pieces, as many as a fit
// of this degree needs to bring the deviation down by its ratio to the
// tolerance (deviation falls with the span length to the power degree+1);
// false when such a span is too short to split.
bool splitSpans(const std::vector<double>& breaks, const std::vector<double>& spanDeviation,
                double tolerance, double smallest, int degree, std::vector<double>& knots) {
  for (size_t s = 0; s + 1 < breaks.size(); ++s) {
    if (spanDeviation[s] <= tolerance) continue;
    double length = breaks[s + 1] - breaks[s];
    if (length <= smallest) return false;
    double ratio = std::pow(spanDeviation[s] / tolerance, 1.0 / (degree + 1));
    // A ratio past the most pieces (or not a number, from a damaged record's
    // deviation) takes the most.
    int pieces = ratio < kMaxPieces ? (ratio > 2 ? static_cast<int>(ratio) : 2) : kMaxPieces;
    for (int k = 1; k < pieces; ++k) knots.push_back(breaks[s] + length * k / pieces);
  }
  std::sort(knots.begin(), knots.end());
  return true;
}

}  // namespace

double blockDeviation(const double* a, const double* b, int columns, int blockSize) {
  double worst = 0.0;
  for (int c = 0; c < columns; c += blockSize) {
    double sum = 0.0;
    for (int k = 0; k < blockSize; ++k) {
      double d = a[c + k] - b[c + k];
      sum += d * d;
    }
    worst = std::max(worst, sum);
  }
  return std::sqrt(worst);
}

KnotRefinementResult refineKnots(const KnotRefinementSetup& setup, const FitPoints& samples,
                                 const FitPoints& checks, std::vector<double>& knots) {
  KnotRefinementResult result;
  const int columns = setup.columns;
  std::vector<double> fitted(static_cast<size_t>(columns));
  const double smallest = kSmallestSpan * (setup.end - setup.start);
  for (int round = 0; round < kMaxRounds; ++round) {
    std::vector<double> interior = mergedInterior(setup, knots);
    result.layout = setup.periodic
                        ? makePeriodicLayout(setup.degree, setup.start, setup.end, interior)
                        : makeClampedLayout(setup.degree, setup.start, setup.end, interior);
    if (result.layout.poleCount > setup.maxPoles) return result;
    std::vector<double> breaks = breakpoints(setup, interior);
    const int spanCount = static_cast<int>(breaks.size()) - 1;

    // Every span needs samples of its own, or its poles are guesses.
    std::vector<int> population(static_cast<size_t>(spanCount), 0);
    for (double t : samples.params) ++population[spanOf(breaks, t)];
    if (setup.canAddSamples) {
      for (int s = 0; s < spanCount; ++s) {
        if (population[s] >= 2) continue;
        double length = breaks[s + 1] - breaks[s];
        result.requests.push_back(breaks[s] + length / 3.0);
        result.requests.push_back(breaks[s] + 2.0 * length / 3.0);
      }
      if (!result.requests.empty()) {
        result.status = KnotRefinementResult::needSamples;
        return result;
      }
    }

    std::vector<double> fittedSamples;
    if (!fitLeastSquares(result.layout, samples.params, samples.values, columns, setup.ends,
                         result.poles, &fittedSamples))
      return result;

    std::vector<double> spanDeviation(static_cast<size_t>(spanCount), 0.0);
    double deviation = 0.0;
    for (size_t i = 0; i < samples.params.size(); ++i) {
      double d = blockDeviation(&fittedSamples[i * columns], &samples.values[i * columns], columns,
                                setup.blockSize);
      int s = spanOf(breaks, samples.params[i]);
      spanDeviation[s] = std::max(spanDeviation[s], d);
      deviation = std::max(deviation, d);
    }
    // The checks matter once the samples fit.
    if (deviation > setup.tolerance) {
      if (!splitSpans(breaks, spanDeviation, setup.tolerance, smallest, setup.degree, knots))
        return result;
      continue;
    }
    std::vector<double> sparse;  // checks that miss while the samples fit
    for (size_t i = 0; i < checks.params.size(); ++i) {
      evalSpline(result.layout, result.poles, columns, checks.params[i], fitted.data());
      double d =
          blockDeviation(fitted.data(), &checks.values[i * columns], columns, setup.blockSize);
      deviation = std::max(deviation, d);
      if (d > setup.tolerance) sparse.push_back(checks.params[i]);
    }
    if (deviation <= setup.tolerance) {
      result.status = KnotRefinementResult::fitted;
      result.deviation = deviation;
      return result;
    }
    if (!sparse.empty() && setup.canAddSamples) {
      result.requests = sparse;
      result.status = KnotRefinementResult::needSamples;
      return result;
    }
    for (double t : sparse) {
      int s = spanOf(breaks, t);
      spanDeviation[s] = std::max(spanDeviation[s], 2.0 * setup.tolerance);
    }
    if (!splitSpans(breaks, spanDeviation, setup.tolerance, smallest, setup.degree, knots))
      return result;
  }
  return result;
}

}  // namespace oxVX
