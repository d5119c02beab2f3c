/*
 * Samples a curve more densely where it bends. A coarse grid is evaluated first, then each gap is
 * refined recursively from left to right, so the samples come out in increasing parameter without
 * a sort. One evaluation counter runs through all of it and ends the recursion when the budget is
 * spent. Corner candidates are gathered on the way and thinned at the end.
 */
#include "host/vx/vx_curve_sampler.h"

#include <algorithm>
#include <cmath>

namespace oxVX {

namespace {

constexpr int kInitialIntervals = 8;
// Halving depth below the initial intervals: about 1e-10 of the domain.
constexpr int kMaxDepth = 30;
constexpr int kMaxEvaluations = 200000;
constexpr double kRefineTurn = 20.0;  // degrees
constexpr double kCornerTurn = 30.0;  // degrees, at the finest level
// The fit is checked between the samples, so they may leave their chords by
// a few tolerances.
constexpr double kSagittaTolerances = 4.0;
constexpr double kDegrees = 57.29577951308232;

// A non-finite point fails the sample, but a non-finite tangent coordinate only becomes 0, since
// the position is still usable.
bool evaluateAt(const vxCurveSource& source, double t, CurveSample& out) {
  double point[3] = {0.0, 0.0, 0.0}, tangent[3] = {0.0, 0.0, 0.0};
  if (!source.evaluate(t, point, tangent)) return false;
  int dimension = source.dimension();
  double length = 0.0;
  for (int c = 0; c < 3; ++c) {
    double p = c < dimension ? point[c] : 0.0, d = c < dimension ? tangent[c] : 0.0;
    if (!std::isfinite(p)) return false;
    if (!std::isfinite(d)) d = 0.0;
    out.point[c] = p;
    out.tangent[c] = d;
    length += d * d;
  }
  out.t = t;
  // The sum is a squared length, so this asks for a tangent longer than 1e-12.
  out.hasTangent = length > 1e-24;
  return true;
}

struct Sampler {
  const vxCurveSource& source;
  double tolerance;
  CurveSampling result;

  // Measures to the chord's midpoint, so uneven speed counts too: 0, 0.25, 1 along a line gives
  // 0.25.
  double sagitta(const CurveSample& a, const CurveSample& m, const CurveSample& b) const {
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) {
      double d = m.point[c] - 0.5 * (a.point[c] + b.point[c]);
      sum += d * d;
    }
    return std::sqrt(sum);
  }

  // Appends the samples strictly between a and b, in order.
  void refine(const CurveSample& a, const CurveSample& b, int depth) {
    if (result.evaluations >= kMaxEvaluations) {
      result.exhausted = true;
      return;
    }
    CurveSample m;
    // In a tiny interval rounding can put the midpoint on an end, which would repeat a parameter.
    if (!sampleNear(source, 0.5 * (a.t + b.t), a.t, b.t, m, result.evaluations) || m.t <= a.t ||
        m.t >= b.t)
      return;
    double turn = a.hasTangent && b.hasTangent ? turnAngle(a.tangent, b.tangent) : 0.0;
    if (depth >= kMaxDepth) {
      if (turn > kCornerTurn) result.corners.push_back(m.t);
      result.samples.push_back(m);
      return;
    }
    if (sagitta(a, m, b) > kSagittaTolerances * tolerance || turn > kRefineTurn) {
      refine(a, m, depth + 1);
      result.samples.push_back(m);
      refine(m, b, depth + 1);
    } else {
      // Already evaluated, so it is kept even where no split is needed.
      result.samples.push_back(m);
    }
  }
};

}  // namespace

double turnAngle(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (int c = 0; c < 3; ++c) {
    ab += a[c] * b[c];
    aa += a[c] * a[c];
    bb += b[c] * b[c];
  }
  double cosine = ab / std::sqrt(aa * bb);
  // Rounding can push the cosine just past 1, where acos gives no number.
  return std::acos(std::max(-1.0, std::min(1.0, cosine))) * kDegrees;
}

bool sampleNear(const vxCurveSource& source, double t, double low, double high, CurveSample& out,
                int& evaluations) {
  ++evaluations;
  if (evaluateAt(source, t, out)) return true;
  static const double kOffsets[] = {1e-7, 1e-5, 1e-3};
  for (double offset : kOffsets) {
    double step = offset * (high - low);
    // On success out.t holds the shifted parameter, so callers must read it instead of t.
    for (double candidate : {t + step, t - step}) {
      if (candidate < low || candidate > high) continue;
      ++evaluations;
      if (evaluateAt(source, candidate, out)) return true;
    }
  }
  return false;
}

CurveSampling sampleCurve(const vxCurveSource& source, double start, double end, double tolerance) {
  Sampler sampler{source, tolerance, {}};
  std::vector<CurveSample> grid;
  for (int i = 0; i <= kInitialIntervals; ++i) {
    // The last point takes end itself, because fitCurve compares it exactly with the domain's end.
    double t = i == kInitialIntervals ? end : start + (end - start) * i / kInitialIntervals;
    // Half a grid step each way keeps shifted neighbours from passing each other.
    double low = i == 0 ? start : start + (end - start) * (i - 0.5) / kInitialIntervals;
    double high =
        i == kInitialIntervals ? end : start + (end - start) * (i + 0.5) / kInitialIntervals;
    CurveSample s;
    if (sampleNear(source, t, low, high, s, sampler.result.evaluations)) grid.push_back(s);
  }
  for (size_t i = 0; i < grid.size(); ++i) {
    if (i > 0) sampler.refine(grid[i - 1], grid[i], 0);
    sampler.result.samples.push_back(grid[i]);
  }
  // Corners found twice (from both sides of a grid point) or at the very ends
  // of the domain are no corners of the fit.
  std::vector<double>& corners = sampler.result.corners;
  std::sort(corners.begin(), corners.end());
  std::vector<double> kept;
  // Over a domain of 0 to 10 this is 1e-7, far wider than the finest interval, so hits in adjacent
  // intervals merge into one corner.
  double close = 1e-8 * (end - start);
  for (double c : corners) {
    if (c - start <= close || end - c <= close) continue;
    if (!kept.empty() && c - kept.back() <= close) continue;
    kept.push_back(c);
  }
  corners = kept;
  return sampler.result;
}

}  // namespace oxVX
