/*
 * Turns two model enumerations into STEP text: logicals carry their dots, ready for StepArgs::raw,
 * while knot types come bare because StepArgs::enumeration adds the dots.
 */
#include "host/step/step_enumerations.h"

namespace cv5step {

const char* logicalName(oxModelDefn::logical value) {
  switch (value) {
    case oxModelDefn::logical::logical_false: return ".F.";
    case oxModelDefn::logical::logical_true: return ".T.";
    case oxModelDefn::logical::logical_unknown: return ".U.";
  }
  // Reached only by a value that is none of the three enumerators.
  return ".U.";
}

const char* knotTypeName(oxModelDefn::knot_type type) {
  switch (type) {
    case oxModelDefn::knot_type::uniform_knots: return "UNIFORM_KNOTS";
    case oxModelDefn::knot_type::quasi_uniform_knots: return "QUASI_UNIFORM_KNOTS";
    case oxModelDefn::knot_type::piecewise_bezier_knots: return "PIECEWISE_BEZIER_KNOTS";
    default: return "UNSPECIFIED";
  }
}

}  // namespace cv5step
