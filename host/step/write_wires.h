#pragma once
// Wire curves: a curve that stands in a shape representation on its own (a
// wire edge, a composite curve) is written inside a GEOMETRIC_CURVE_SET of
// its own, the form OCCT's own writer gives free edges and wires; OCCT makes
// edges of the curves of a curve set, and none of curves written directly
// as items of a shape representation. Styles and layers of the curve are
// given to its set, as OCCT's writer does.

#include <cstdint>

#include "host/model/curve.h"
#include "host/step/step_writer.h"

namespace cv5step {

// The set that holds c, written on first use and named as c is.
int64_t writeWireCurve(StepWriter& w, const oxModelDefn::curve& c);
// The instance that a style or a layer of e names: the set of e when e was
// written as a wire curve, else 0.
int64_t wireSetOf(StepWriter& w, const oxModelDefn::entity& e);

}  // namespace cv5step
