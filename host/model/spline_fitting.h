#pragma once
// Fitting of curves and surfaces that the model has no exact form for: the
// caller's evaluator is sampled and a B-spline fitted within a distance
// tolerance (model units), parameterised over exactly the evaluator's domain
// and following its parameter, so that the result can be trimmed by the
// caller's parameters. Each returns true when the output holds the spline.

#include "host/model/curve_evaluator.h"
#include "host/model/surface_evaluator.h"
#include "host/vx/vx_compact_spline.h"
#include "host/vx/vx_compact_surface.h"

namespace oxModelDefn {

// A straight curve comes back as one span of degree 1; closure 1 gives
// coinciding end poles and closure 2 a periodic spline (when the curve's
// ends do meet). Single failing samples are worked around; a curve that
// fails everywhere, or with an empty domain, gives false.
bool sample_and_fit_spline_curve_to_points(curve_evaluator& evaluator, double tolerance,
                                           oxVX::vxCompactSpline& spline);

// uDegree and vDegree fix the degrees of the fit; -1 leaves them to the
// fitter, which takes the fewest poles.
bool sample_and_fit_spline_surface_to_points(surface_evaluator& evaluator, double tolerance,
                                             oxVX::vxCompactSurface& surface, int uDegree,
                                             int vDegree);

// A surface straight in one of its directions comes back with degree 1 and
// one span in it; any other is fitted as by the general fitter.
bool fit_ruled_surface(surface_evaluator& evaluator, double tolerance,
                       oxVX::vxCompactSurface& surface);

}  // namespace oxModelDefn
