#pragma once
// Surfaces made from another surface: an offset along the normal, a
// rectangle of the parameter plane, a change of parameters, and a surface
// bounded by curves.

#include <cstdint>

#include "host/base/ox_containers.h"
#include "host/model/composite_curves.h"
#include "host/model/geometry_enums.h"
#include "host/model/surface.h"

namespace oxModelDefn {

// P = B + distance * N, N the unit normal du x dv of the basis; a negative
// distance lies against the normal.
class offset_surface : public surface {
 public:
  offset_surface(const ox::Reference<surface>& basis, double distance, int32_t selfIntersect)
      : basis_(basis), distance_(distance), self_intersect_(selfIntersectionOf(selfIntersect)) {}
  const ox::Reference<surface>& getBasisSurface() const { return basis_; }
  double getDistance() const { return distance_; }
  logical getSelfIntersect() const { return self_intersect_; }

  // The derivatives are central differences of the offset point.
  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override;
  void getVDomain(parametric_domain& domain) const override;
  bool isUAngular() const override { return basis_ && basis_->isUAngular(); }
  bool isVAngular() const override { return basis_ && basis_->isVAngular(); }

 private:
  bool offsetPoint(double u, double v, oxLinear::Point& point) const;

  ox::Reference<surface> basis_;
  double distance_;
  logical self_intersect_;
};

// The part of basis over [u1, u2] x [v1, v2] (limits as given, not sorted);
// a sense flag false means the piece runs from the first limit against the
// basis's direction, as on a periodic basis that passes its seam.
class rectangular_trimmed_surface : public surface {
 public:
  rectangular_trimmed_surface(const ox::Reference<surface>& basis, double u1, double u2, double v1, double v2,
                              bool usense, bool vsense)
      : basis_(basis), u1_(u1), u2_(u2), v1_(v1), v2_(v2), usense_(usense), vsense_(vsense) {}
  const ox::Reference<surface>& getBasisSurface() const { return basis_; }
  double getU1() const { return u1_; }
  double getU2() const { return u2_; }
  double getV1() const { return v1_; }
  double getV2() const { return v2_; }
  bool getUSense() const { return usense_; }
  bool getVSense() const { return vsense_; }

  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override {
    return basis_ && basis_->evalPoint(u, v, point, du, dv);
  }
  void getUDomain(parametric_domain& domain) const override;
  void getVDomain(parametric_domain& domain) const override;
  bool isUAngular() const override { return basis_ && basis_->isUAngular(); }
  bool isVAngular() const override { return basis_ && basis_->isVAngular(); }

 private:
  ox::Reference<surface> basis_;
  double u1_, u2_, v1_, v2_;
  bool usense_, vsense_;
};

// basis with new parameters. transposeSurface swaps the basis's two
// parameters (which turns the normal); mapUDomain(d0, d1, r0, r1) and
// mapVDomain then map each of the (transposed) parameters linearly, the new
// r0 standing for d0 and r1 for d1.
class reparametrised_surface : public surface {
 public:
  explicit reparametrised_surface(const ox::Reference<surface>& basis) : basis_(basis) {}

  void transposeSurface(bool transposed) { transposed_ = transposed; }
  void mapUDomain(double d0, double d1, double r0, double r1) { u_ = {true, d0, d1, r0, r1}; }
  void mapVDomain(double d0, double d1, double r0, double r1) { v_ = {true, d0, d1, r0, r1}; }

  const ox::Reference<surface>& getBasisSurface() const { return basis_; }
  bool isTransposed() const { return transposed_; }

  // A linear map of one parameter: basis value = offset + scale * new value.
  struct linear_map {
    double scale = 1.0, offset = 0.0;
  };
  linear_map getUMap() const { return u_.linear(); }
  linear_map getVMap() const { return v_.linear(); }

  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override;
  void getVDomain(parametric_domain& domain) const override;
  bool isUAngular() const override;
  bool isVAngular() const override;

 private:
  struct mapping {
    bool mapped = false;
    double d0 = 0.0, d1 = 1.0, r0 = 0.0, r1 = 1.0;
    linear_map linear() const;
  };
  void nativeUDomain(parametric_domain& domain) const;
  void nativeVDomain(parametric_domain& domain) const;
  static void mappedDomain(const mapping& m, const parametric_domain& native, parametric_domain& domain);

  ox::Reference<surface> basis_;
  bool transposed_ = false;
  mapping u_, v_;
};

// s with every angular parameter (degrees) mapped onto radians over the same
// interval; s itself when it has no angular parameter, null when s is null.
ox::Reference<surface> reparameteriseToRadians(const ox::Reference<surface>& s);

// The part of basis inside its boundaries (composite curves in the basis's
// parameter plane; an outer_boundary_curve is the outer one).
class curve_bounded_surface : public surface {
 public:
  curve_bounded_surface(const ox::Reference<surface>& basis, const ox::vector<ox::Reference<boundary_curve>>& boundaries)
      : basis_(basis), boundaries_(boundaries) {}
  const ox::Reference<surface>& getBasisSurface() const { return basis_; }
  const ox::vector<ox::Reference<boundary_curve>>& getBoundaries() const { return boundaries_; }
  // True when no boundary is an outer boundary: the basis's own edges bound it.
  bool getImplicitOuter() const;

  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override {
    return basis_ && basis_->evalPoint(u, v, point, du, dv);
  }
  void getUDomain(parametric_domain& domain) const override;
  void getVDomain(parametric_domain& domain) const override;

 private:
  ox::Reference<surface> basis_;
  ox::vector<ox::Reference<boundary_curve>> boundaries_;
};

}  // namespace oxModelDefn
