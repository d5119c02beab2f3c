#pragma once
// A B-spline curve whose end knots are not repeated degree + 1 times begins
// and ends between its poles, and its domain lies inside its knots. Written
// so, a closed one is taken by OCCT for a periodic curve of its distinct
// poles, which fails in OCCT's projections when the degree is not below their
// number (a periodic fit of degree 7 over 6 poles). The same curve with
// clamped ends is read as written by every reader.

#include "host/model/b_spline_curve.h"

namespace cv5step {

// c over its domain with each end knot repeated degree + 1 times, by knot
// insertion: the same points at the same parameters, its first and last
// poles at its ends; form, closure and self-intersection as c's. Null when c
// is clamped at both ends already, or is not valid.
ox::Reference<oxModelDefn::b_spline_curve> clampedBSplineCurve(const oxModelDefn::b_spline_curve& c);

}  // namespace cv5step
