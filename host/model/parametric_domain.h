#pragma once
// The parameter interval of a curve, or of one direction of a surface, and
// whether the geometry repeats itself with the interval's length as period.

#include <cmath>
#include <limits>

#include "host/base/ox_linear.h"

namespace oxModelDefn {

class parametric_domain {
 public:
  parametric_domain() = default;
  parametric_domain(double low, double high, bool periodic) { set(low, high, periodic); }

  void set(double low, double high, bool periodic) {
    low_ = low;
    high_ = high;
    periodic_ = periodic;
  }
  double getLow() const { return low_; }
  double getHigh() const { return high_; }
  bool isPeriodic() const { return periodic_; }
  bool isBounded() const { return std::isfinite(low_) && std::isfinite(high_); }
  double getPeriod() const { return high_ - low_; }
  oxLinear::Range1d getRange() const { return {low_, high_}; }

  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

 private:
  double low_ = -kUnbounded;
  double high_ = kUnbounded;
  bool periodic_ = false;
};

}  // namespace oxModelDefn
