#pragma once
// Knot insertion until a least-squares spline meets a tolerance: a span whose
// samples lie farther than the tolerance from the fit is split, and points
// checked between the samples show where the samples are too sparse.

#include <vector>

#include "host/vx/vx_spline_lsq.h"

namespace oxVX {

// Parameters and values (columns per parameter) of points on the fitted
// object, parameters increasing.
struct FitPoints {
  std::vector<double> params;
  std::vector<double> values;
};

struct KnotRefinementSetup {
  int degree = 3;
  bool periodic = false;
  double start = 0.0, end = 1.0;
  int columns = 3;
  int blockSize = 3;  // the deviation is the largest distance over blocks of columns
  double tolerance = 0.01;
  std::vector<double> corners;  // where the spline may break its tangent
  FixedEnds ends;
  int maxPoles = 10000;
  bool canAddSamples = true;  // else sparse spots are split like bad spans
};

struct KnotRefinementResult {
  enum Status { fitted, needSamples, failed };
  Status status = failed;
  SplineLayout layout;
  std::vector<double> poles;
  std::vector<double> requests;  // parameters to sample for needSamples
  double deviation = 0.0;        // largest at samples and checks, when fitted
};

// Refines the simple interior knots in knots (kept between calls, so that a
// caller that adds the requested samples goes on where it stopped).
KnotRefinementResult refineKnots(const KnotRefinementSetup& setup, const FitPoints& samples,
                                 const FitPoints& checks, std::vector<double>& knots);

// Largest distance between two rows of columns values, taken block by block;
// blocks with unknown values (NaN) do not count.
double blockDeviation(const double* a, const double* b, int columns, int blockSize);

}  // namespace oxVX
