#pragma once
// The elementary surfaces on a placement's frame (origin C, axes x, y, z).
// Angles run in degrees; with a = u and b = v in radians:
//   plane       P = C + u x + v y
//   cylinder    P = C + R (cos a x + sin a y) + v z
//   cone        P = C + (R + v tan(s)) (cos a x + sin a y) + v z, s the
//               semi-angle in radians, v the height along z
//   sphere      P = C + R cos b (cos a x + sin a y) + R sin b z, b in [-90, 90]
//   torus       P = C + (R + r cos b) (cos a x + sin a y) + r sin b z

#include "host/model/placements.h"
#include "host/model/surface.h"

namespace oxModelDefn {

class elementary_surface : public surface {
 public:
  explicit elementary_surface(const ox::Reference<axis2_placement_3d>& position) : position_(position) {}
  const ox::Reference<axis2_placement_3d>& getPosition() const { return position_; }

 protected:
  frame getFrame() const { return position_ ? position_->getFrame() : frame(); }

 private:
  ox::Reference<axis2_placement_3d> position_;
};

class plane : public elementary_surface {
 public:
  using elementary_surface::elementary_surface;
  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override { domain = parametric_domain(); }
  void getVDomain(parametric_domain& domain) const override { domain = parametric_domain(); }
};

class cylindrical_surface : public elementary_surface {
 public:
  cylindrical_surface(const ox::Reference<axis2_placement_3d>& position, double radius)
      : elementary_surface(position), radius_(radius) {}
  double getRadius() const { return radius_; }
  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }
  void getVDomain(parametric_domain& domain) const override { domain = parametric_domain(); }
  bool isUAngular() const override { return true; }

 private:
  double radius_;
};

class conical_surface : public elementary_surface {
 public:
  conical_surface(const ox::Reference<axis2_placement_3d>& position, double radius, double semiAngle)
      : elementary_surface(position), radius_(radius), semi_angle_(semiAngle) {}
  double getRadius() const { return radius_; }
  double getSemiAngle() const { return semi_angle_; }  // radians
  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }
  void getVDomain(parametric_domain& domain) const override { domain = parametric_domain(); }
  bool isUAngular() const override { return true; }

 private:
  double radius_, semi_angle_;
};

class spherical_surface : public elementary_surface {
 public:
  spherical_surface(const ox::Reference<axis2_placement_3d>& position, double radius)
      : elementary_surface(position), radius_(radius) {}
  double getRadius() const { return radius_; }
  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }
  void getVDomain(parametric_domain& domain) const override { domain.set(-90.0, 90.0, false); }
  bool isUAngular() const override { return true; }
  bool isVAngular() const override { return true; }

 private:
  double radius_;
};

// A torus whose major radius does not exceed its minor radius is degenerate
// (it meets its axis); selectOuter then picks the outer or the inner part.
class toroidal_surface : public elementary_surface {
 public:
  toroidal_surface(const ox::Reference<axis2_placement_3d>& position, double majorRadius, double minorRadius,
                   bool degenerate, bool selectOuter)
      : elementary_surface(position),
        major_radius_(majorRadius),
        minor_radius_(minorRadius),
        degenerate_(degenerate),
        select_outer_(selectOuter) {}
  double getMajorRadius() const { return major_radius_; }
  double getMinorRadius() const { return minor_radius_; }
  bool isDegenerate() const { return degenerate_; }
  bool getSelectOuter() const { return select_outer_; }
  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }
  void getVDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }
  bool isUAngular() const override { return true; }
  bool isVAngular() const override { return true; }

 private:
  double major_radius_, minor_radius_;
  bool degenerate_, select_outer_;
};

}  // namespace oxModelDefn
