#include "host/vx/vx_curve_fit.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "host/vx/vx_curve_sampler.h"
#include "host/vx/vx_degree_choice.h"

namespace oxVX {

namespace {

constexpr int kMaxPoles = 4000;
// The fit meets this share of the tolerance at the points it checks, leaving
// room for the curve between them.
constexpr double kCheckedShare = 0.9;
constexpr double kSeamTurn = 30.0;  // degrees: a sharper seam is not periodic

using Point = std::array<double, 3>;

class SampleSet : public FitPointProvider {
 public:
  SampleSet(const vxCurveSource& source, int dimension, double start, double end)
      : source_(source), dimension_(dimension), start_(start), end_(end) {}

  void insert(double t, const Point& p) {
    samples_[t] = p;
    changed_ = true;
  }
  size_t size() const { return samples_.size(); }
  int& evaluations() { return evaluations_; }

  // Samples each requested parameter (or a point close to it); false when
  // none of them could be evaluated.
  bool add(const std::vector<double>& requests) override {
    bool added = false;
    for (double t : requests) {
      auto next = samples_.upper_bound(t);
      double high = next == samples_.end() ? end_ : next->first;
      double low = next == samples_.begin() ? start_ : std::prev(next)->first;
      CurveSample s;
      if (!sampleNear(source_, t, low, high, s, evaluations_) || samples_.count(s.t)) continue;
      samples_[s.t] = s.point;
      added = changed_ = true;
    }
    return added;
  }

  // The samples as fitting points, and the points halfway between them,
  // evaluated once each.
  void build(FitPoints& samples, FitPoints& checks) override {
    if (changed_) rebuild();
    samples = samples_points_;
    checks = check_points_;
  }

  const std::map<double, Point>& samples() const { return samples_; }

 private:
  void rebuild() {
    changed_ = false;
    FitPoints& samples = samples_points_;
    FitPoints& checks = check_points_;
    samples.params.clear();
    samples.values.clear();
    for (const auto& [t, p] : samples_) {
      samples.params.push_back(t);
      samples.values.insert(samples.values.end(), p.begin(), p.begin() + dimension_);
    }
    for (auto it = samples_.begin(); std::next(it) != samples_.end(); ++it) {
      double t = 0.5 * (it->first + std::next(it)->first);
      if (checks_.count(t)) continue;
      ++evaluations_;
      double point[3] = {0, 0, 0}, tangent[3] = {0, 0, 0};
      if (source_.evaluate(t, point, tangent) && std::isfinite(point[0]) &&
          std::isfinite(point[1]) && std::isfinite(point[2]))
        checks_[t] = Point{point[0], point[1], point[2]};
      else
        checks_[t] = std::nullopt;
    }
    checks.params.clear();
    checks.values.clear();
    for (const auto& [t, p] : checks_) {
      if (!p || samples_.count(t)) continue;
      checks.params.push_back(t);
      checks.values.insert(checks.values.end(), p->begin(), p->begin() + dimension_);
    }
  }

  const vxCurveSource& source_;
  int dimension_;
  double start_, end_;
  std::map<double, Point> samples_;
  std::map<double, std::optional<Point>> checks_;
  bool changed_ = true;
  FitPoints samples_points_, check_points_;
  int evaluations_ = 0;
};

}  // namespace

bool fitCurve(const vxCurveSource& source, double tolerance, vxCompactSpline& out,
              vxCurveFitReport* report) {
  out.clear();
  double start = 0.0, end = 0.0;
  source.domain(start, end);
  const int dimension = source.dimension();
  if (!std::isfinite(start) || !std::isfinite(end) || !(end > start) || dimension < 1 ||
      dimension > 3 || !(tolerance > 0.0) || !std::isfinite(tolerance))
    return false;

  CurveSampling sampling = sampleCurve(source, start, end, tolerance);
  // A curve that never settled has no fit worth its (long) search.
  if (sampling.exhausted || sampling.samples.size() < 2) return false;
  SampleSet set(source, dimension, start, end);
  set.evaluations() = sampling.evaluations;
  for (const CurveSample& s : sampling.samples) set.insert(s.t, s.point);

  // The ends are held where the curve has them; a closed curve gets one end
  // point, and only a seam without a corner is made periodic. A source that
  // reports closure while its ends lie apart is fitted open.
  const CurveSample& first = sampling.samples.front();
  const CurveSample& last = sampling.samples.back();
  bool exactEnds = first.t == start && last.t == end;
  double gap = 0.0;
  for (int c = 0; c < 3; ++c)
    gap += (first.point[c] - last.point[c]) * (first.point[c] - last.point[c]);
  gap = std::sqrt(gap);
  int closure = 0;
  if (source.closure() >= 1 && exactEnds && gap <= tolerance) {
    closure = 1;
    if (source.closure() == 2 && !(first.hasTangent && last.hasTangent &&
                                   turnAngle(first.tangent, last.tangent) > kSeamTurn))
      closure = 2;
  }

  KnotRefinementSetup setup;
  setup.start = start;
  setup.end = end;
  setup.columns = dimension;
  setup.blockSize = dimension;
  setup.tolerance = kCheckedShare * tolerance;
  setup.corners = sampling.corners;
  setup.maxPoles = kMaxPoles;
  auto holdEnds = [&](bool closed) {
    setup.ends.active = true;
    setup.ends.first.assign(first.point.begin(), first.point.begin() + dimension);
    setup.ends.last.assign(last.point.begin(), last.point.begin() + dimension);
    if (closed)
      for (int c = 0; c < dimension; ++c)
        setup.ends.first[c] = setup.ends.last[c] = 0.5 * (first.point[c] + last.point[c]);
  };
  std::optional<DegreeFit> best;
  if (closure == 2) {
    setup.periodic = true;
    best = fitFewestPoles(setup, defaultFitDegrees(), set);
    setup.periodic = false;
    // Without a periodic fit the curve is closed by its end point.
    if (!best) closure = 1;
  }
  if (!best) {
    if (exactEnds) holdEnds(closure == 1);
    best = fitFewestPoles(setup, defaultFitDegrees(), set);
  }
  if (!best) return false;

  const SplineLayout& layout = best->fit.layout;
  if (!out.set(dimension, best->degree, layout.knots, best->fit.poles, layout.periodic))
    return false;
  if (report) {
    report->params.clear();
    report->points.clear();
    for (const auto& [t, p] : set.samples()) {
      report->params.push_back(t);
      report->points.insert(report->points.end(), p.begin(), p.end());
    }
    report->evaluations = set.evaluations();
    report->deviation = best->fit.deviation;
    report->closure = layout.periodic ? 2 : closure;
  }
  return true;
}

}  // namespace oxVX
