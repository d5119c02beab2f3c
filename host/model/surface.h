#pragma once
// The base of every surface: evaluation with the two first derivatives in
// the surface's own parameters, the domain of each parameter, and which
// parameters are angles in degrees (those that a reparametrisation to
// radians maps).

#include "host/base/ox_linear.h"
#include "host/model/entity.h"
#include "host/model/parametric_domain.h"

namespace oxModelDefn {

class surface : public geometric_representation_item {
 public:
  virtual bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                         oxLinear::Vector* dv = nullptr) const = 0;
  virtual void getUDomain(parametric_domain& domain) const = 0;
  virtual void getVDomain(parametric_domain& domain) const = 0;
  virtual bool isUAngular() const { return false; }
  virtual bool isVAngular() const { return false; }

  // Closed in a direction: the surface repeats itself over the domain.
  bool isClosedU() const;
  bool isClosedV() const;
  // The unit normal du x dv at (u, v); false where it is not defined.
  bool evalNormal(double u, double v, oxLinear::Vector& normal) const;
};

}  // namespace oxModelDefn
