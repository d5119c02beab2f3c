#pragma once
// Writes a whole neutral model as an ISO 10303-21 file of the AP214
// (automotive design) schema: every product with its shape, the styled
// items in one presentation representation, and the layers.

#include <ostream>

#include "host/model/model.h"
#include "host/step/step_writer.h"

namespace cv5step {

// Fills writer with the instances of model; throws StepWriteError when a
// part of the model has no STEP form.
void collectModel(StepWriter& writer, const oxModelDefn::model& model);

// collectModel, then the file text on out. When header has no originating
// system, the translator named by the first product's origin is given.
void writeModelAsStep(const oxModelDefn::model& model, std::ostream& out, StepHeader header);

}  // namespace cv5step
