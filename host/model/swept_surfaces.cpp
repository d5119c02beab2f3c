/*
 * Evaluates swept surfaces by evaluating the swept curve at one parameter and moving the result by
 * the other. Extrusion adds a multiple of its vector; revolution turns the offset from the axis
 * origin. A missing curve or axis, or a failing curve, makes the evaluation false.
 */
#include "host/model/swept_surfaces.h"

#include <cmath>

namespace oxModelDefn {

bool surface_of_linear_extrusion::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                            oxLinear::Vector* dv) const {
  if (!getSweptCurve() || !extrusion_axis_) return false;
  oxLinear::Point c;
  // The shift along the axis does not depend on u, so the curve's tangent is du as it stands.
  if (!getSweptCurve()->evalPoint(u, c, du)) return false;
  oxLinear::Vector axis = extrusion_axis_->getVector();
  point = c + axis * v;
  if (dv) *dv = axis;
  return true;
}

void surface_of_linear_extrusion::getUDomain(parametric_domain& domain) const {
  if (getSweptCurve()) getSweptCurve()->getParametricDomain(domain);
  else domain = parametric_domain();
}

// Rodrigues' rotation of w about the unit axis k by angle a:
//   w cos a + (k x w) sin a + k (k . w)(1 - cos a)
bool surface_of_revolution::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                      oxLinear::Vector* dv) const {
  if (!getSweptCurve() || !axis_position_) return false;
  oxLinear::Point c;
  oxLinear::Vector dc;
  if (!getSweptCurve()->evalPoint(v, c, &dc)) return false;
  const oxLinear::Point origin = axis_position_->getOrigin();
  const oxLinear::Vector k = axis_position_->getAxisVector();
  const double a = oxLinear::toRadians(u);
  auto rotate = [&](const oxLinear::Vector& w) {
    return w * std::cos(a) + oxLinear::cross(k, w) * std::sin(a) + k * (oxLinear::dot(k, w) * (1.0 - std::cos(a)));
  };
  oxLinear::Vector turned = rotate(c - origin);
  point = origin + turned;
  // k x turned is the change per radian; the factor makes it per degree. At radius 10 its length
  // is 10 * pi / 180, about 0.1745.
  if (du) *du = oxLinear::cross(k, turned) * (oxLinear::pi / 180.0);
  // Rotation is linear, so the tangent turns like the offset, without the origin.
  if (dv) *dv = rotate(dc);
  return true;
}

void surface_of_revolution::getVDomain(parametric_domain& domain) const {
  if (getSweptCurve()) getSweptCurve()->getParametricDomain(domain);
  else domain = parametric_domain();
}

}  // namespace oxModelDefn
