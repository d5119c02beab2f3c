#include "host/model/bounded_curves.h"

#include <cmath>

#include "host/model/conics.h"

namespace oxModelDefn {

namespace {

// The parameter of the point of a line or another curve nearest to p.
bool nearestParameter(const curve& basis, const oxLinear::Point& p, double& t) {
  if (const line* l = dynamic_cast<const line*>(&basis)) {
    oxLinear::Point origin;
    oxLinear::Vector v;
    if (!l->evalPoint(0.0, origin, &v)) return false;
    double vv = oxLinear::dot(v, v);
    if (vv == 0.0) return false;
    t = oxLinear::dot(p - origin, v) / vv;
    return true;
  }
  return projectPointOnCurve(basis, p, t);
}

// Trims this many periods apart, or so large that a period is lost in their
// rounding, cannot be settled by whole periods in reasonable time.
constexpr double kMostPeriodsApart = 1e6;
constexpr double kLargestInPeriods = 1e12;

bool settleableByPeriods(double t1, double t2, double period) {
  return std::isfinite(t1) && std::isfinite(t2) && std::fabs(t2 - t1) <= kMostPeriodsApart * period &&
         std::fmax(std::fabs(t1), std::fabs(t2)) <= kLargestInPeriods * period;
}

}  // namespace

trimmed_curve::trimmed_curve(const ox::Reference<curve>& basis, double t1, double t2, bool sense)
    : basis_(basis), sense_(sense) {
  valid_ = settle(t1, t2) && basis_ && std::isfinite(t1) && std::isfinite(t2);
}

trimmed_curve::trimmed_curve(const ox::Reference<curve>& basis, const ox::Reference<cartesian_point>& p1,
                             const ox::Reference<cartesian_point>& p2, bool sense)
    : basis_(basis), point_1_(p1), point_2_(p2), sense_(sense) {
  double t1 = 0.0, t2 = 0.0;
  valid_ = basis_ && p1 && p2 && nearestParameter(*basis_, p1->getPoint(), t1) &&
           nearestParameter(*basis_, p2->getPoint(), t2);
  valid_ = settle(t1, t2) && valid_;
  if (valid_ && basis_->isPeriodic() && std::fabs(end_ - start_) < 1e-12) {
    // A closed piece trimmed at one point: the whole period.
    parametric_domain d;
    basis_->getParametricDomain(d);
    end_ = start_ + (sense_ ? d.getPeriod() : -d.getPeriod());
  }
}

// On a periodic basis the second trim is moved by whole periods so that the
// piece runs from the first in the direction of sense. Trims that cannot be
// settled so (a damaged record's) give false.
bool trimmed_curve::settle(double t1, double t2) {
  start_ = t1;
  end_ = t2;
  if (!basis_) return true;
  parametric_domain d;
  basis_->getParametricDomain(d);
  if (!d.isPeriodic() || !(d.getPeriod() > 0.0)) return true;
  double period = d.getPeriod();
  if (!settleableByPeriods(t1, t2, period)) return false;
  if (sense_) {
    while (end_ < start_) end_ += period;
    while (end_ - start_ > period) end_ -= period;
  } else {
    while (end_ > start_) end_ -= period;
    while (start_ - end_ > period) end_ += period;
  }
  return true;
}

bool trimmed_curve::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  return valid_ && basis_->evalPoint(t, point, derivative);
}

void trimmed_curve::getParametricDomain(parametric_domain& domain) const {
  domain.set(std::fmin(start_, end_), std::fmax(start_, end_), false);
}

void reparametrised_curve::mapDomain(double d0, double d1, double r0, double r1) {
  d0_ = d0;
  d1_ = d1;
  r0_ = r0;
  r1_ = r1;
  mapped_ = true;
}

double reparametrised_curve::getScale() const {
  if (!mapped_) return 1.0;
  double k = r1_ != r0_ ? (d1_ - d0_) / (r1_ - r0_) : 0.0;
  return reversed_ ? -k : k;
}

double reparametrised_curve::toBasis(double r) const {
  if (!mapped_) return reversed_ ? -r : r;
  double k = r1_ != r0_ ? (d1_ - d0_) / (r1_ - r0_) : 0.0;
  return reversed_ ? d1_ - (r - r0_) * k : d0_ + (r - r0_) * k;
}

bool reparametrised_curve::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  if (!basis_ || (mapped_ && r1_ == r0_)) return false;
  if (!basis_->evalPoint(toBasis(t), point, derivative)) return false;
  if (derivative) *derivative = *derivative * (mapped_ ? getScale() : (reversed_ ? -1.0 : 1.0));
  return true;
}

// A mapped curve runs over [r0, r1]; it stays periodic when it maps a whole
// period of a periodic basis.
void reparametrised_curve::getParametricDomain(parametric_domain& domain) const {
  parametric_domain b;
  if (basis_) basis_->getParametricDomain(b);
  if (!mapped_) {
    if (reversed_) domain.set(-b.getHigh(), -b.getLow(), b.isPeriodic());
    else domain = b;
    return;
  }
  bool periodic = b.isPeriodic() && std::fabs(std::fabs(d1_ - d0_) - b.getPeriod()) <= 1e-12 * b.getPeriod();
  domain.set(std::fmin(r0_, r1_), std::fmax(r0_, r1_), periodic);
}

bool bounded_pcurve::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  if (!basis_ || !curve_) return false;
  oxLinear::Point uv;
  oxLinear::Vector duv;
  if (!curve_->evalPoint(t, uv, &duv)) return false;
  oxLinear::Vector su, sv;
  if (!basis_->evalPoint(uv.x, uv.y, point, &su, &sv)) return false;
  if (derivative) *derivative = su * duv.x + sv * duv.y;
  return true;
}

void bounded_pcurve::getParametricDomain(parametric_domain& domain) const {
  if (curve_) curve_->getParametricDomain(domain);
  else domain.set(0.0, 0.0, false);
}

}  // namespace oxModelDefn
