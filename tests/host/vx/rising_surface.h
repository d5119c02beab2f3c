#pragma once

#include <functional>
#include <utility>

#include "host/vx/vx_surface_grid.h"

namespace cv5test {

// A surface over the unit square that rises in z as a function of u alone;
// it counts its evaluations.
class RisingSurface : public oxVX::vxSurfaceSource {
 public:
  explicit RisingSurface(std::function<double(double)> height) : height_(std::move(height)) {}
  bool evaluate(double u, double v, double point[3]) const override {
    ++calls;
    point[0] = u;
    point[1] = v;
    point[2] = height_(u);
    return true;
  }
  bool closedU() const override { return false; }
  bool closedV() const override { return false; }
  void uDomain(double& start, double& end) const override {
    start = 0.0;
    end = 1.0;
  }
  void vDomain(double& start, double& end) const override {
    start = 0.0;
    end = 1.0;
  }
  mutable int calls = 0;

 private:
  std::function<double(double)> height_;
};

}  // namespace cv5test
