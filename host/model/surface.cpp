/*
 * Derives closure and the unit normal from the domains and first derivatives that each concrete
 * surface supplies.
 */
#include "host/model/surface.h"

namespace oxModelDefn {

bool surface::isClosedU() const {
  parametric_domain d;
  getUDomain(d);
  return d.isPeriodic();
}

bool surface::isClosedV() const {
  parametric_domain d;
  getVDomain(d);
  return d.isPeriodic();
}

bool surface::evalNormal(double u, double v, oxLinear::Vector& normal) const {
  oxLinear::Point p;
  oxLinear::Vector du, dv;
  if (!evalPoint(u, v, p, &du, &dv)) return false;
  normal = oxLinear::cross(du, dv);
  // Zero or parallel derivatives, as at a pole, give length 0 and so false.
  return normal.normalize() > 0.0;
}

}  // namespace oxModelDefn
