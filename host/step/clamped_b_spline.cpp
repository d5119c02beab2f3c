#include "host/step/clamped_b_spline.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cv5step {

namespace {

using namespace oxModelDefn;

// A pole as (w x, w y, w z, w): knot insertion mixes poles linearly in this form.
using Homogeneous = std::array<double, 4>;

struct Spline {
  std::vector<double> knots;  // expanded
  std::vector<Homogeneous> poles;
  int32_t degree;

  // Inserts the knot u once (Boehm): u must lie inside the domain, with at
  // least one knot above it.
  void insert(double u) {
    const size_t p = static_cast<size_t>(degree);
    // k: the last knot at or below u; s: how often u stands already.
    const size_t k = static_cast<size_t>(std::upper_bound(knots.begin(), knots.end(), u) - knots.begin()) - 1;
    const size_t s = static_cast<size_t>(std::count(knots.begin(), knots.end(), u));
    std::vector<Homogeneous> mixed(poles.size() + 1);
    for (size_t i = 0; i < mixed.size(); ++i) {
      if (i + p <= k) {
        mixed[i] = poles[i];
      } else if (i + s > k) {
        mixed[i] = poles[i - 1];
      } else {
        const double a = (u - knots[i]) / (knots[i + p] - knots[i]);
        for (size_t c = 0; c < 4; ++c) mixed[i][c] = a * poles[i][c] + (1.0 - a) * poles[i - 1][c];
      }
    }
    poles = std::move(mixed);
    knots.insert(knots.begin() + static_cast<std::ptrdiff_t>(k) + 1, u);
  }

  bool clampedAtStart() const { return knots.front() == knots[static_cast<size_t>(degree)]; }

  // Repeats the domain's start degree times, then drops the poles and knots
  // before it that no longer reach into the domain; the first pole is the
  // start point, and the start knot stands degree + 1 times.
  void clampStart() {
    const size_t p = static_cast<size_t>(degree);
    const double a = knots[p];
    while (std::count(knots.begin(), knots.end(), a) < degree) insert(a);
    const size_t j = static_cast<size_t>(std::lower_bound(knots.begin(), knots.end(), a) - knots.begin());
    const size_t s = static_cast<size_t>(std::count(knots.begin(), knots.end(), a));
    // The pole of the only function that is 1 at a, from the right.
    const size_t first = j + s - 1 - p;
    knots.erase(knots.begin(), knots.begin() + static_cast<std::ptrdiff_t>(first));
    poles.erase(poles.begin(), poles.begin() + static_cast<std::ptrdiff_t>(first));
    std::fill(knots.begin(), knots.begin() + static_cast<std::ptrdiff_t>(p) + 1, a);
  }

  // The curve run backwards in its negated parameter: the same knots and
  // poles read from the other end.
  void reverse() {
    std::reverse(knots.begin(), knots.end());
    for (double& k : knots) k = -k;
    std::reverse(poles.begin(), poles.end());
  }
};

}  // namespace

ox::Reference<b_spline_curve> clampedBSplineCurve(const b_spline_curve& c) {
  if (!c.isValid()) return nullptr;
  Spline s{expandKnots(c.getKnots(), c.getMultiplicities()), {}, c.getDegree()};
  const bool rational = c.isRational();
  for (size_t i = 0; i < c.getControlPoints().size(); ++i) {
    const oxLinear::Point q = c.getControlPoints()[i]->getPoint();
    const double w = rational ? c.getWeights()[i] : 1.0;
    s.poles.push_back({w * q.x, w * q.y, w * q.z, w});
  }
  const bool startClamped = s.clampedAtStart();
  s.reverse();
  const bool endClamped = s.clampedAtStart();
  if (startClamped && endClamped) return nullptr;
  if (!endClamped) s.clampStart();
  s.reverse();
  if (!startClamped) s.clampStart();

  const bool plane = c.getDimension() == 2;
  ox::vector<ox::Reference<cartesian_point>> points;
  ox::vector<double> weights;
  for (const Homogeneous& h : s.poles) {
    const double x = h[0] / h[3], y = h[1] / h[3], z = h[2] / h[3];
    points.append(plane ? new cartesian_point(x, y) : new cartesian_point(x, y, z));
    if (rational) weights.append(h[3]);
  }
  ox::vector<double> knots;
  ox::vector<int32_t> multiplicities;
  for (double k : s.knots) {
    knots.append(k);
    multiplicities.append(1);
  }
  ox::Reference<b_spline_curve> clamped =
      new b_spline_curve(c.getDegree(), points, multiplicities, knots, weights, c.getCurveForm(), c.getClosedCurve(),
                         c.getSelfIntersect(), knot_type::unspecified);
  return clamped->isValid() ? clamped : nullptr;
}

}  // namespace cv5step
