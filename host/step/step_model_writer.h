#pragma once
// Writes a whole neutral model as an ISO 10303-21 file of the AP214
// (automotive design) schema: every product with its shape, the styled
// items in one presentation representation, and the layers.

#include <ostream>
#include <string>
#include <vector>

#include "host/model/model.h"
#include "host/step/step_writer.h"

namespace cv5step {

// Fills writer with the instances of model. An item without STEP form
// costs only itself (see StepWriter::omissions); a model without definition
// throws StepWriteError.
void collectModel(StepWriter& writer, const oxModelDefn::model& model);

// collectModel, then the file text on out; the answer says what was left
// out. When header has no originating system, the translator named by the
// first product's origin is given.
std::vector<std::string> writeModelAsStep(const oxModelDefn::model& model, std::ostream& out, StepHeader header);

}  // namespace cv5step
