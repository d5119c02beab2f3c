#pragma once
// A curve of a surface's parameter plane carried into the parameter plane of
// the STEP surface written for it (see parameter_maps.h): new neutral
// entities with the same parameter, their points moved by the map.

#include "host/model/curve.h"
#include "host/step/parameter_maps.h"

namespace cv5step {

// The moved curve. A conic that the map would not leave a conic of the same
// parameter (a non-uniform stretch across its axes, or a mirror) becomes
// the exact rational B-spline of the piece that its bounds use, whose
// parameter agrees with the conic's at those bounds; only an unbounded
// conic that cannot follow throws StepWriteError.
ox::Reference<oxModelDefn::curve> transformParameterCurve(const ox::Reference<oxModelDefn::curve>& c,
                                                          const SurfaceParameterMap& map);

}  // namespace cv5step
