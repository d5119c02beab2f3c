#pragma once
// The write function of each neutral entity kind, found by the entity's
// dynamic type: a kind without an entry cannot be written. Adding a kind is
// one write function and one line in the table.

#include <cstdint>

#include "host/model/entity.h"

namespace cv5step {

class StepWriter;

using StepWriteFunction = int64_t (*)(StepWriter& writer, const oxModelDefn::entity& e);

// The write function for the dynamic type of e, or null.
StepWriteFunction findStepWriteFunction(const oxModelDefn::entity& e);

}  // namespace cv5step
