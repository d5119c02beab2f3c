/*
 * Declares the line, which rests on a point and a vector, and a conic base that keeps the
 * placement for its four subclasses. Handles and sizes are set at construction, unchecked, and
 * have no setters. Evaluation does not compare t with the domain, so staying inside it is up to
 * the caller.
 */
#pragma once
// Unbounded curves: the line and the conics. Circles and ellipses run over
// [0, 360] degrees from the placement's x axis towards its y axis; the
// parabola and the hyperbola use the parameters of ISO 10303-42:
//   parabola   P(t) = C + f (t^2 x + 2 t y)
//   hyperbola  P(t) = C + a cosh(t) x + b sinh(t) y

#include "host/model/curve.h"
#include "host/model/placements.h"
#include "host/model/points.h"

namespace oxModelDefn {

// P(t) = point + t * vector: the vector's magnitude is the speed.
class line : public curve {
 public:
  // Either handle may be null here; evalPoint then returns false.
  line(const ox::Reference<cartesian_point>& pnt, const ox::Reference<vector>& dir) : pnt_(pnt), dir_(dir) {}
  const ox::Reference<cartesian_point>& getPoint() const { return pnt_; }
  const ox::Reference<vector>& getDirection() const { return dir_; }

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  // Assigning a fresh domain drops whatever limits the caller's object held before.
  void getParametricDomain(parametric_domain& domain) const override { domain = parametric_domain(); }
  int32_t getDimension() const override;

 private:
  ox::Reference<cartesian_point> pnt_;
  ox::Reference<vector> dir_;
};

// The placement is private, so subclasses reach it through getFrame, which asks for the frame
// again at each evaluation instead of caching it.
class conic : public curve {
 public:
  explicit conic(const ox::Reference<axis2_placement>& position) : position_(position) {}
  const ox::Reference<axis2_placement>& getPosition() const { return position_; }
  int32_t getDimension() const override { return position_ ? position_->getDimension() : 3; }

 protected:
  // Without a placement a default frame is used, so a conic still evaluates and returns true,
  // unlike a line that lacks a part.
  frame getFrame() const { return position_ ? position_->getFrame() : frame(); }

 private:
  ox::Reference<axis2_placement> position_;
};

class circle : public conic {
 public:
  circle(const ox::Reference<axis2_placement>& position, double radius) : conic(position), radius_(radius) {}
  double getRadius() const { return radius_; }

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  // The last argument marks the domain as periodic. evalPoint takes angles beyond it too: 370
  // gives the same point as 10, up to rounding.
  void getParametricDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }

 private:
  // Not checked: a zero radius puts every point at the centre with a zero derivative.
  double radius_;
};

class ellipse : public conic {
 public:
  ellipse(const ox::Reference<axis2_placement>& position, double semiAxis1, double semiAxis2)
      : conic(position), semi_axis_1_(semiAxis1), semi_axis_2_(semiAxis2) {}
  double getSemiAxis1() const { return semi_axis_1_; }
  double getSemiAxis2() const { return semi_axis_2_; }

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }

 private:
  // The first lies along the frame's x axis and the second along y; nothing requires the first to
  // be the larger.
  double semi_axis_1_, semi_axis_2_;
};

class parabola : public conic {
 public:
  parabola(const ox::Reference<axis2_placement>& position, double focalDistance)
      : conic(position), focal_distance_(focalDistance) {}
  double getFocalDistance() const { return focal_distance_; }

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override { domain = parametric_domain(); }

 private:
  // Distance from the vertex, which is the frame's origin at t = 0, to the focus on the x axis.
  double focal_distance_;
};

class hyperbola : public conic {
 public:
  hyperbola(const ox::Reference<axis2_placement>& position, double semiAxis, double semiImagAxis)
      : conic(position), semi_axis_(semiAxis), semi_imag_axis_(semiImagAxis) {}
  double getSemiAxis() const { return semi_axis_; }
  double getSemiImagAxis() const { return semi_imag_axis_; }

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override { domain = parametric_domain(); }

 private:
  // As cosh(t) is at least 1, a positive semi_axis_ gives only the branch on the positive x side,
  // with its vertex at t = 0.
  double semi_axis_, semi_imag_axis_;
};

}  // namespace oxModelDefn
