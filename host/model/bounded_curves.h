#pragma once
// Curves made from other curves: a trimmed piece of a curve, a curve with a
// new parameter, and a curve in the parameter plane of a surface seen in
// space.

#include "host/model/curve.h"
#include "host/model/points.h"
#include "host/model/surface.h"

namespace oxModelDefn {

// The piece of basis from trim 1 to trim 2, in the basis's parameter. With
// sense true the piece runs in the basis's direction, else against it; on a
// periodic basis the piece may pass the seam. On a basis that is not
// periodic the piece simply runs from trim 1 to trim 2.
class trimmed_curve : public bounded_curve {
 public:
  trimmed_curve(const ox::Reference<curve>& basis, double t1, double t2, bool sense);
  // Trimmed at the basis's points nearest to p1 and p2.
  trimmed_curve(const ox::Reference<curve>& basis, const ox::Reference<cartesian_point>& p1,
                const ox::Reference<cartesian_point>& p2, bool sense);

  bool isValid() const { return valid_; }
  const ox::Reference<curve>& getBasisCurve() const { return basis_; }
  bool getSense() const { return sense_; }
  // Trims by points keep their points (null for trims by parameter).
  const ox::Reference<cartesian_point>& getTrimPoint1() const { return point_1_; }
  const ox::Reference<cartesian_point>& getTrimPoint2() const { return point_2_; }

  double getStartParam() const override { return start_; }
  double getEndParam() const override { return end_; }
  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override;
  int32_t getDimension() const override { return basis_ ? basis_->getDimension() : 3; }

 private:
  bool settle(double t1, double t2);

  ox::Reference<curve> basis_;
  ox::Reference<cartesian_point> point_1_, point_2_;
  bool sense_;
  bool valid_ = false;
  double start_ = 0.0, end_ = 0.0;
};

// basis with a linear change of parameter: mapDomain(d0, d1, r0, r1) makes
// the new parameter r0 stand for the basis's d0 and r1 for d1. Without a
// mapping the parameter is the basis's. reverse turns the direction of
// travel: r0 then stands for d1 and r1 for d0.
class reparametrised_curve : public bounded_curve {
 public:
  explicit reparametrised_curve(const ox::Reference<curve>& basis) : basis_(basis) {}

  void mapDomain(double d0, double d1, double r0, double r1);
  void reverse(bool reversed) { reversed_ = reversed; }

  const ox::Reference<curve>& getBasisCurve() const { return basis_; }
  bool isMapped() const { return mapped_; }
  void getMapping(double& d0, double& d1, double& r0, double& r1) const {
    d0 = d0_;
    d1 = d1_;
    r0 = r0_;
    r1 = r1_;
  }
  bool isReversed() const { return reversed_; }
  // The basis's parameter at the new parameter r, and d(basis)/dr.
  double toBasis(double r) const;
  double getScale() const;

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override;
  int32_t getDimension() const override { return basis_ ? basis_->getDimension() : 3; }

 private:
  ox::Reference<curve> basis_;
  bool mapped_ = false;
  bool reversed_ = false;
  double d0_ = 0.0, d1_ = 1.0, r0_ = 0.0, r1_ = 1.0;
};

// A bounded curve in the parameter plane of a surface, as a curve in space.
class bounded_pcurve : public bounded_curve {
 public:
  bounded_pcurve(const ox::Reference<surface>& basis, const ox::Reference<bounded_curve>& parameterCurve)
      : basis_(basis), curve_(parameterCurve) {}

  const ox::Reference<surface>& getBasisSurface() const { return basis_; }
  const ox::Reference<bounded_curve>& getParameterCurve() const { return curve_; }

  double getStartParam() const override { return curve_ ? curve_->getStartParam() : 0.0; }
  double getEndParam() const override { return curve_ ? curve_->getEndParam() : 0.0; }
  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override;
  int32_t getDimension() const override { return 3; }

 private:
  ox::Reference<surface> basis_;
  ox::Reference<bounded_curve> curve_;
};

}  // namespace oxModelDefn
