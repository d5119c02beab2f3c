#pragma once
// STEP instances of surfaces. Angular parameters are written in radians; a
// reparametrised surface is written as its basis, with its parameters mapped
// (parameter_maps.h) wherever they appear (rectangle limits, parameter-space
// curves).

#include <cstdint>

#include "host/model/b_spline_surface.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/swept_surfaces.h"
#include "host/step/step_writer.h"

namespace cv5step {

int64_t writePlane(StepWriter& w, const oxModelDefn::plane& e);
int64_t writeCylindricalSurface(StepWriter& w, const oxModelDefn::cylindrical_surface& e);
int64_t writeConicalSurface(StepWriter& w, const oxModelDefn::conical_surface& e);
int64_t writeSphericalSurface(StepWriter& w, const oxModelDefn::spherical_surface& e);
int64_t writeToroidalSurface(StepWriter& w, const oxModelDefn::toroidal_surface& e);
int64_t writeSurfaceOfLinearExtrusion(StepWriter& w, const oxModelDefn::surface_of_linear_extrusion& e);
int64_t writeSurfaceOfRevolution(StepWriter& w, const oxModelDefn::surface_of_revolution& e);
int64_t writeOffsetSurface(StepWriter& w, const oxModelDefn::offset_surface& e);
int64_t writeRectangularTrimmedSurface(StepWriter& w, const oxModelDefn::rectangular_trimmed_surface& e);
int64_t writeReparametrisedSurface(StepWriter& w, const oxModelDefn::reparametrised_surface& e);
int64_t writeBSplineSurface(StepWriter& w, const oxModelDefn::b_spline_surface& e);
int64_t writeCurveBoundedSurface(StepWriter& w, const oxModelDefn::curve_bounded_surface& e);

}  // namespace cv5step
