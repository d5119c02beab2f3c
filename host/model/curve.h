#pragma once
// The base of every curve: evaluation in the curve's own parameter, its
// parametric domain and whether it lies in space (3) or in the parameter
// plane of a surface (2). A bounded curve also knows where it starts and ends.

#include <cstdint>

#include "host/base/ox_linear.h"
#include "host/model/entity.h"
#include "host/model/parametric_domain.h"

namespace oxModelDefn {

class curve : public geometric_representation_item {
 public:
  // The point at t and, when derivative is not null, dP/dt. False when the
  // curve cannot be evaluated there (a missing part, a degenerate basis).
  virtual bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const = 0;
  virtual void getParametricDomain(parametric_domain& domain) const = 0;
  virtual int32_t getDimension() const = 0;

  bool isPeriodic() const {
    parametric_domain d;
    getParametricDomain(d);
    return d.isPeriodic();
  }
};

class bounded_curve : public curve {
 public:
  // Where the curve starts and ends, in its own parameter; the curve runs
  // from the first to the second, which may be the smaller of the two.
  virtual double getStartParam() const;
  virtual double getEndParam() const;

  bool evalStartPoint(oxLinear::Point& point) const { return evalPoint(getStartParam(), point); }
  bool evalEndPoint(oxLinear::Point& point) const { return evalPoint(getEndParam(), point); }
};

// The parameter of the point of c nearest to p, searched over c's domain
// (which must be bounded); false when c cannot be evaluated.
bool projectPointOnCurve(const curve& c, const oxLinear::Point& p, double& t);

}  // namespace oxModelDefn
