#pragma once
// A curve of a surface's parameter plane carried into the parameter plane of
// the STEP surface written for it (see parameter_maps.h): new neutral
// entities with the same parameter, their points moved by the map.

#include "host/model/curve.h"
#include "host/step/parameter_maps.h"

namespace cv5step {

// The moved curve; throws StepWriteError for a conic that the map would not
// leave a conic of the same parameter (a non-uniform stretch across its
// axes, or a mirror).
ox::Reference<oxModelDefn::curve> transformParameterCurve(const ox::Reference<oxModelDefn::curve>& c,
                                                          const SurfaceParameterMap& map);

}  // namespace cv5step
