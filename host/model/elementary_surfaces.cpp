/*
 * Evaluates the plane, cylinder, cone, sphere and torus by building a point in the placement's
 * frame, with exact derivatives on request. Angular parameters arrive in degrees, so derivatives
 * along them carry kPerDegree, while those along lengths do not. Each evaluator returns true, even
 * at points where a derivative vanishes.
 */
#include "host/model/elementary_surfaces.h"

#include <cmath>

namespace oxModelDefn {

namespace {

constexpr double kPerDegree = oxLinear::pi / 180.0;

}  // namespace

bool plane::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du, oxLinear::Vector* dv) const {
  frame f = getFrame();
  point = f.at(u, v);
  if (du) *du = f.x;
  if (dv) *dv = f.y;
  return true;
}

bool cylindrical_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                    oxLinear::Vector* dv) const {
  frame f = getFrame();
  // Only u is an angle here; v is a length along z and is used as it is.
  double a = u * kPerDegree;
  point = f.at(radius_ * std::cos(a), radius_ * std::sin(a), v);
  if (du) *du = (f.x * -std::sin(a) + f.y * std::cos(a)) * (radius_ * kPerDegree);
  if (dv) *dv = f.z;
  return true;
}

bool conical_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                oxLinear::Vector* dv) const {
  frame f = getFrame();
  double a = u * kPerDegree;
  double t = std::tan(semi_angle_);
  // With radius 2, a semi-angle of pi/4 and v = 3 the radius is 5. It reaches zero at the apex,
  // where du vanishes, and is negative beyond it.
  double r = radius_ + v * t;
  point = f.at(r * std::cos(a), r * std::sin(a), v);
  if (du) *du = (f.x * -std::sin(a) + f.y * std::cos(a)) * (r * kPerDegree);
  if (dv) *dv = (f.x * std::cos(a) + f.y * std::sin(a)) * t + f.z;
  return true;
}

bool spherical_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                  oxLinear::Vector* dv) const {
  frame f = getFrame();
  double a = u * kPerDegree, b = v * kPerDegree;
  // The horizontal direction at angle u, shared by the point and dv.
  oxLinear::Vector radial = f.x * std::cos(a) + f.y * std::sin(a);
  point = f.origin + radial * (radius_ * std::cos(b)) + f.z * (radius_ * std::sin(b));
  // The cosine shrinks du to practically zero at v = -90 and 90, so du x dv gives no dependable
  // normal at the poles.
  if (du) *du = (f.x * -std::sin(a) + f.y * std::cos(a)) * (radius_ * std::cos(b) * kPerDegree);
  if (dv) *dv = (radial * -std::sin(b) + f.z * std::cos(b)) * (radius_ * kPerDegree);
  return true;
}

bool toroidal_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                 oxLinear::Vector* dv) const {
  frame f = getFrame();
  double a = u * kPerDegree, b = v * kPerDegree;
  oxLinear::Vector radial = f.x * std::cos(a) + f.y * std::sin(a);
  // Distance from the axis: radii 5 and 2 give 7 at v = 0 and 3 at v = 180. It can reach zero or
  // go negative once the minor radius is as large as the major.
  double r = major_radius_ + minor_radius_ * std::cos(b);
  point = f.origin + radial * r + f.z * (minor_radius_ * std::sin(b));
  if (du) *du = (f.x * -std::sin(a) + f.y * std::cos(a)) * (r * kPerDegree);
  if (dv) *dv = (radial * -std::sin(b) + f.z * std::cos(b)) * (minor_radius_ * kPerDegree);
  return true;
}

}  // namespace oxModelDefn
