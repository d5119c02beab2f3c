#pragma once
// A piece of a conic as the B-spline of degree 2 that is exactly the same
// curve: rational for circles, ellipses and hyperbolas (one arc per quarter
// turn, or per unit of the hyperbola's parameter, so that weights stay
// moderate), polynomial for the parabola. Rational B-splines keep their
// weights under an affine map, so the piece carried by a map of its plane is
// the spline with its poles carried by the map: the exact form of a conic
// that the map stretches or mirrors out of conic form.

#include "host/model/b_spline_curve.h"
#include "host/model/conics.h"
#include "host/step/parameter_maps.h"

namespace cv5step {

// The piece of c from its parameter low to high (low < high), its poles
// carried by map. The spline meets c at the joints of its arcs, where its
// knots are c's parameters there (low and high among them); between them
// its parameter runs differently. Null for an empty piece, and for one of
// more than 4096 arcs.
ox::Reference<oxModelDefn::b_spline_curve> conicPieceAsBSpline(const oxModelDefn::conic& c, double low, double high,
                                                               const SurfaceParameterMap& map);

}  // namespace cv5step
