#pragma once
// Placements: a location with an axis (axis1), or a location with a right-
// handed orthonormal frame derived from an axis and a reference direction
// (axis2, in the plane or in space).

#include "host/base/ox_linear.h"
#include "host/model/points.h"

namespace oxModelDefn {

// An orthonormal right-handed frame at an origin.
struct frame {
  oxLinear::Point origin;
  oxLinear::Vector x{1.0, 0.0, 0.0};
  oxLinear::Vector y{0.0, 1.0, 0.0};
  oxLinear::Vector z{0.0, 0.0, 1.0};

  // origin + a x + b y + c z
  oxLinear::Point at(double a, double b, double c = 0.0) const { return origin + x * a + y * b + z * c; }
};

class placement : public geometric_representation_item {
 public:
  explicit placement(const ox::Reference<cartesian_point>& location) : location_(location) {}
  const ox::Reference<cartesian_point>& getLocation() const { return location_; }
  oxLinear::Point getOrigin() const { return location_ ? location_->getPoint() : oxLinear::Point(); }

 private:
  ox::Reference<cartesian_point> location_;
};

class axis1_placement : public placement {
 public:
  axis1_placement(const ox::Reference<cartesian_point>& location, const ox::Reference<direction>& axis)
      : placement(location), axis_(axis) {}
  const ox::Reference<direction>& getAxis() const { return axis_; }
  // The unit axis; z when none was given.
  oxLinear::Vector getAxisVector() const;

 private:
  ox::Reference<direction> axis_;
};

// The frame of a placement of a conic or an elementary surface.
class axis2_placement : public placement {
 public:
  using placement::placement;
  virtual frame getFrame() const = 0;
  virtual int32_t getDimension() const = 0;
};

class axis2_placement_2d : public axis2_placement {
 public:
  // refDirection may be null: the x axis of the plane.
  axis2_placement_2d(const ox::Reference<cartesian_point>& location, const ox::Reference<direction>& refDirection)
      : axis2_placement(location), ref_direction_(refDirection) {}
  const ox::Reference<direction>& getRefDirection() const { return ref_direction_; }
  frame getFrame() const override;
  int32_t getDimension() const override { return 2; }

 private:
  ox::Reference<direction> ref_direction_;
};

class axis2_placement_3d : public axis2_placement {
 public:
  // axis and refDirection may be null (z and x); a reference direction along
  // the axis is replaced by one across it.
  axis2_placement_3d(const ox::Reference<cartesian_point>& location, const ox::Reference<direction>& axis,
                     const ox::Reference<direction>& refDirection)
      : axis2_placement(location), axis_(axis), ref_direction_(refDirection) {}
  const ox::Reference<direction>& getAxis() const { return axis_; }
  const ox::Reference<direction>& getRefDirection() const { return ref_direction_; }
  frame getFrame() const override;
  int32_t getDimension() const override { return 3; }

 private:
  ox::Reference<direction> axis_;
  ox::Reference<direction> ref_direction_;
};

// A placement from a location, an axis and a reference direction, each
// taken as given (not necessarily unit).
ox::Reference<axis2_placement_3d> create_axis2_placement_3d(const double location[3], const double axis[3],
                                                            const double refDirection[3]);
ox::Reference<axis2_placement_3d> create_axis2_placement_3d(const oxLinear::Point& location,
                                                            const oxLinear::Vector& axis,
                                                            const oxLinear::Vector& refDirection);
// The placement at the origin with the axes of the model.
ox::Reference<axis2_placement_3d> create_axis2_placement_3d_at_origin();
// A placement in the plane at location; refDirection may be null (x axis).
ox::Reference<axis2_placement_2d> create_axis2_placement_2d(const double location[2], const double* refDirection);

}  // namespace oxModelDefn
