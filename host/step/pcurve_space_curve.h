#pragma once
// The curve in space that the writer gives an edge along a p-curve beside
// its exact p-curve: a cubic through points of the p-curve with its tangents
// there, with as few spans as keep it on the p-curve.

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"

namespace cv5step {

// How near the curve in space keeps to the p-curve where 64 spans are enough:
// OCCT's confusion distance, far below the fits' 0.01.
constexpr double kPcurveSpaceCurveTolerance = 1e-7;

// The p-curve e in space from its parameter start to end as the cubic through
// its points and tangents at the ends of equal spans, the fewest of 1, 2, 4,
// ... 64 spans that come within kPcurveSpaceCurveTolerance of 65 points spread
// evenly over it; 64 spans where fewer do not. Throws StepWriteError where e
// cannot be evaluated.
ox::Reference<oxModelDefn::b_spline_curve> pcurveSpaceCurve(const oxModelDefn::bounded_pcurve& e, double start,
                                                            double end);

}  // namespace cv5step
