/*
 * Evaluates the line and the four conics by putting coordinates into a placement's frame, or along
 * a vector from a point, with an exact derivative on request. Circle and ellipse first turn
 * degrees into radians, so their derivatives are per degree.
 */
#include "host/model/conics.h"

#include <cmath>

namespace oxModelDefn {

namespace {

constexpr double kPerDegree = oxLinear::pi / 180.0;

}  // namespace

bool line::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  // Nothing is written to point or derivative when either part is absent.
  if (!pnt_ || !dir_) return false;
  oxLinear::Vector v = dir_->getVector();
  point = pnt_->getPoint() + v * t;
  if (derivative) *derivative = v;
  return true;
}

int32_t line::getDimension() const { return pnt_ ? pnt_->getDimension() : 3; }

bool circle::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  frame f = getFrame();
  double a = t * kPerDegree;
  point = f.at(radius_ * std::cos(a), radius_ * std::sin(a));
  // The chain rule brings in kPerDegree: with radius 2 at t = 0 the derivative is about 0.0349
  // along y, not 2.
  if (derivative) *derivative = (f.x * (-std::sin(a)) + f.y * std::cos(a)) * (radius_ * kPerDegree);
  return true;
}

bool ellipse::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  frame f = getFrame();
  double a = t * kPerDegree;
  point = f.at(semi_axis_1_ * std::cos(a), semi_axis_2_ * std::sin(a));
  if (derivative) {
    *derivative = (f.x * (-semi_axis_1_ * std::sin(a)) + f.y * (semi_axis_2_ * std::cos(a))) * kPerDegree;
  }
  return true;
}

bool parabola::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  frame f = getFrame();
  // With focal distance 1 and t = 2 this gives (4, 4) in the frame, and the derivative below gives
  // (4, 2).
  point = f.at(focal_distance_ * t * t, 2.0 * focal_distance_ * t);
  if (derivative) *derivative = f.x * (2.0 * focal_distance_ * t) + f.y * (2.0 * focal_distance_);
  return true;
}

bool hyperbola::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  frame f = getFrame();
  point = f.at(semi_axis_ * std::cosh(t), semi_imag_axis_ * std::sinh(t));
  if (derivative) *derivative = f.x * (semi_axis_ * std::sinh(t)) + f.y * (semi_imag_axis_ * std::cosh(t));
  return true;
}

}  // namespace oxModelDefn
