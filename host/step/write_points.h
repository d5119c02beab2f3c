#pragma once
// STEP instances of points, directions, vectors and placements.

#include <cstdint>
#include <string>

#include "host/model/placements.h"
#include "host/model/points.h"
#include "host/step/step_writer.h"

namespace cv5step {

int64_t writeCartesianPoint(StepWriter& w, const oxModelDefn::cartesian_point& e);
int64_t writeDirection(StepWriter& w, const oxModelDefn::direction& e);
int64_t writeVector(StepWriter& w, const oxModelDefn::vector& e);
int64_t writeAxis1Placement(StepWriter& w, const oxModelDefn::axis1_placement& e);
int64_t writeAxis2Placement2d(StepWriter& w, const oxModelDefn::axis2_placement_2d& e);
int64_t writeAxis2Placement3d(StepWriter& w, const oxModelDefn::axis2_placement_3d& e);

// A point or direction made by a write function itself (not held by the model).
int64_t addCartesianPoint(StepWriter& w, const oxLinear::Point& p, int32_t dimension);
int64_t addDirection(StepWriter& w, const oxLinear::Vector& v, int32_t dimension);

// The name of an entity that may carry one, for its first attribute.
std::string nameOf(const oxModelDefn::representation_item& e);

}  // namespace cv5step
