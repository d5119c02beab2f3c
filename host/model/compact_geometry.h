#pragma once
// The parts of the geometry library's compact splines and surfaces in the
// form of the model's B-spline entities: distinct knots with multiplicities,
// and poles as points.

#include <cstdint>
#include <vector>

#include "host/base/ox_containers.h"
#include "host/model/points.h"

namespace oxModelDefn {

struct gathered_knots {
  ox::vector<double> knots;
  ox::vector<int32_t> multiplicities;
};

// Equal neighbours of an expanded knot vector become one knot with its
// multiplicity.
gathered_knots gatherKnots(const std::vector<double>& expanded);

// count poles of dimension coordinates each (1 to 3) as points; dimensions
// below 3 make points of the parameter plane.
ox::vector<ox::Reference<cartesian_point>> polesAsPoints(const std::vector<double>& poles,
                                                         int32_t dimension);

}  // namespace oxModelDefn
