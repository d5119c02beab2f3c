#pragma once
// Points, directions and vectors of the plane or of space. A 2D entity lies
// in the parameter plane of a surface; its third coordinate is 0.

#include <cstdint>

#include "host/base/ox_linear.h"
#include "host/model/entity.h"

namespace oxModelDefn {

class point : public geometric_representation_item {
 public:
  virtual oxLinear::Point getPoint() const = 0;
  virtual int32_t getDimension() const = 0;
};

class cartesian_point : public point {
 public:
  cartesian_point(double x, double y, double z) : xyz_(x, y, z), dimension_(3) {}
  cartesian_point(double u, double v) : xyz_(u, v, 0.0), dimension_(2) {}
  explicit cartesian_point(const oxLinear::Point& p) : xyz_(p), dimension_(3) {}
  explicit cartesian_point(const oxLinear::Point2& p) : xyz_(p.x, p.y, 0.0), dimension_(2) {}
  explicit cartesian_point(const double xyz[3]) : xyz_(xyz), dimension_(3) {}

  oxLinear::Point getPoint() const override { return xyz_; }
  int32_t getDimension() const override { return dimension_; }

 private:
  oxLinear::Point xyz_;
  int32_t dimension_;
};

// A direction keeps the ratios it was given; getVector answers it at unit
// length (a zero direction stays zero).
class direction : public geometric_representation_item {
 public:
  direction(double x, double y, double z) : ratios_(x, y, z), dimension_(3) {}
  direction(double u, double v) : ratios_(u, v, 0.0), dimension_(2) {}
  explicit direction(const oxLinear::Vector& v) : ratios_(v), dimension_(3) {}
  explicit direction(const oxLinear::Vector2& v) : ratios_(v.x, v.y, 0.0), dimension_(2) {}
  explicit direction(const double xyz[3]) : ratios_(xyz), dimension_(3) {}

  const oxLinear::Vector& getRatios() const { return ratios_; }
  oxLinear::Vector getVector() const {
    oxLinear::Vector unit = ratios_;
    unit.normalize();
    return unit;
  }
  int32_t getDimension() const { return dimension_; }

 private:
  oxLinear::Vector ratios_;
  int32_t dimension_;
};

class vector : public geometric_representation_item {
 public:
  vector(const ox::Reference<direction>& orientation, double magnitude)
      : orientation_(orientation), magnitude_(magnitude) {}

  const ox::Reference<direction>& getOrientation() const { return orientation_; }
  double getMagnitude() const { return magnitude_; }
  // The unit direction times the magnitude; zero without a direction.
  oxLinear::Vector getVector() const {
    return orientation_ ? orientation_->getVector() * magnitude_ : oxLinear::Vector();
  }
  int32_t getDimension() const { return orientation_ ? orientation_->getDimension() : 3; }

 private:
  ox::Reference<direction> orientation_;
  double magnitude_;
};

}  // namespace oxModelDefn
