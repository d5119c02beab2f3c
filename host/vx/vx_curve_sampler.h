#pragma once
// Adaptive sampling of a curve source: intervals are halved where the curve
// leaves its chord by more than the tolerance or turns sharply, and an
// interval that keeps turning down to the finest level marks a corner, where
// the fit may break its tangent. Samples that fail to evaluate are tried
// again a little aside and dropped when that fails too.

#include <array>
#include <vector>

#include "host/vx/vx_fit_sources.h"

namespace oxVX {

struct CurveSample {
  double t = 0.0;
  std::array<double, 3> point{};
  std::array<double, 3> tangent{};
  bool hasTangent = false;
};

struct CurveSampling {
  std::vector<CurveSample> samples;  // parameters increasing
  std::vector<double> corners;       // increasing, strictly inside the domain
  int evaluations = 0;
  // The evaluations ran out before the samples settled: the curve (of a
  // damaged record, say) turns or leaves its chords at every scale.
  bool exhausted = false;
};

CurveSampling sampleCurve(const vxCurveSource& source, double start, double end, double tolerance);

// Evaluates at t, or failing that a little aside within [low, high].
bool sampleNear(const vxCurveSource& source, double t, double low, double high, CurveSample& out,
                int& evaluations);

// Angle in degrees between two tangent directions.
double turnAngle(const std::array<double, 3>& a, const std::array<double, 3>& b);

}  // namespace oxVX
