#pragma once
// The STEP text of the model's enumerated values.

#include "host/model/geometry_enums.h"

namespace cv5step {

// .T., .F. or .U.
const char* logicalName(oxModelDefn::logical value);
// The knot type without dots; the library's "not given" is UNSPECIFIED.
const char* knotTypeName(oxModelDefn::knot_type type);

}  // namespace cv5step
