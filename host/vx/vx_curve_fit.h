#pragma once
// Fits a compact spline to a curve source within a distance tolerance, over
// exactly the source's domain and with the source's parameter (the spline at t
// lies within the tolerance of the curve at t, so callers may trim the fit by
// curve parameters). Several degrees are tried and the fit with the fewest
// poles is kept; a straight piece comes out as one span of degree 1.

#include <vector>

#include "host/vx/vx_compact_spline.h"
#include "host/vx/vx_fit_sources.h"

namespace oxVX {

// What a fit used, for those who compare or check it.
struct vxCurveFitReport {
  std::vector<double> params;  // the samples fitted, increasing
  std::vector<double> points;  // three coordinates per sample
  int evaluations = 0;
  double deviation = 0.0;  // largest at the samples and at the points between them
  int closure = 0;         // the closure the fit honours: 0 open, 1 closed, 2 periodic
};

// False, with out emptied, when the source has an empty or unbounded domain,
// evaluates at fewer than two samples, or no fit meets the tolerance.
bool fitCurve(const vxCurveSource& source, double tolerance, vxCompactSpline& out,
              vxCurveFitReport* report = nullptr);

}  // namespace oxVX
