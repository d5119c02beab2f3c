#pragma once
// STEP instances of colours, the surface style chain, styled items (with
// their invisibility) and layer assignments.

#include <cstdint>

#include "host/model/presentation.h"
#include "host/step/step_writer.h"

namespace cv5step {

int64_t writeColourRgb(StepWriter& w, const oxModelDefn::colour_rgb& e);
int64_t writeFillAreaStyleColour(StepWriter& w, const oxModelDefn::fill_area_style_colour& e);
int64_t writeFillAreaStyle(StepWriter& w, const oxModelDefn::fill_area_style& e);
int64_t writeSurfaceSideStyle(StepWriter& w, const oxModelDefn::surface_side_style& e);
int64_t writeSurfaceStyleUsage(StepWriter& w, const oxModelDefn::surface_style_usage& e);
int64_t writePresentationStyleAssignment(StepWriter& w, const oxModelDefn::presentation_style_assignment& e);
int64_t writeStyledItem(StepWriter& w, const oxModelDefn::styled_item& e);
int64_t writePresentationLayerAssignment(StepWriter& w, const oxModelDefn::presentation_layer_assignment& e);

}  // namespace cv5step
