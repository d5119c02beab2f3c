#pragma once
// A neutral curve turned about an axis, exactly: its points, directions and
// frames turned, its parameters kept.

#include "host/base/ox_linear.h"
#include "host/base/ox_reference.h"
#include "host/model/curve.h"

namespace oxTranslatorCATIA5 {

// A copy of c turned by angle (radians, right-handed about axis) about the
// line through origin along the unit vector axis; null for a curve that is
// none of a B-spline curve, a line, a circle or an ellipse in space, or a
// trimmed or reparametrised piece of one.
ox::Reference<oxModelDefn::curve> turnCurve(const ox::Reference<oxModelDefn::curve>& c, const oxLinear::Point& origin,
                                            const oxLinear::Vector& axis, double angle);

}  // namespace oxTranslatorCATIA5
