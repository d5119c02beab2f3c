/*
 * Adapts the model's curve and surface evaluators to the source interfaces of the oxVX fitters and
 * runs the fits. Each adapter reads closure and domain once when built and answers the fitter from
 * those copies, while every sample goes through to the caller's evaluator. The adapters live on
 * the stack for one fit and hold the evaluator by reference, so nothing of them may be kept
 * afterwards.
 */
#include "host/model/spline_fitting.h"

#include <utility>

#include "host/model/parametric_domain.h"
#include "host/vx/vx_curve_fit.h"
#include "host/vx/vx_surface_fit.h"

namespace oxModelDefn {

namespace {

// An interval given high to low is the same interval.
void ordered(const parametric_domain& domain, double& start, double& end) {
  // A domain given as 5 to 2 leaves here as start 2, end 5.
  start = domain.getLow();
  end = domain.getHigh();
  if (end < start) std::swap(start, end);
}

class CurveSource : public oxVX::vxCurveSource {
 public:
  explicit CurveSource(curve_evaluator& evaluator)
      : evaluator_(evaluator), closure_(evaluator.closure()), dimension_(evaluator.dimension()) {
    parametric_domain domain;
    evaluator.domain(domain);
    ordered(domain, start_, end_);
  }
  bool evaluate(double t, double* point, double* tangent) const override {
    // Zeroed first, so a coordinate that the evaluator leaves unset, such as z of a plane curve,
    // reaches the fitter as 0. All three coordinates are copied whatever the dimension, and a
    // failed sample leaves the caller's arrays untouched.
    double p[3] = {0.0, 0.0, 0.0}, d1[3] = {0.0, 0.0, 0.0}, d2[3] = {0.0, 0.0, 0.0};
    if (!evaluator_.evaluate(t, p, d1, d2)) return false;
    for (int c = 0; c < 3; ++c) {
      point[c] = p[c];
      tangent[c] = d1[c];
    }
    return true;
  }
  int closure() const override { return closure_; }
  void domain(double& start, double& end) const override {
    start = start_;
    end = end_;
  }
  int dimension() const override { return dimension_; }

 private:
  curve_evaluator& evaluator_;
  int closure_;
  int dimension_;
  double start_ = 0.0, end_ = 0.0;
};

class SurfaceSource : public oxVX::vxSurfaceSource {
 public:
  explicit SurfaceSource(surface_evaluator& evaluator)
      : evaluator_(evaluator), closed_u_(evaluator.closedU()), closed_v_(evaluator.closedV()) {
    parametric_domain u, v;
    evaluator.uDomain(u);
    evaluator.vDomain(v);
    ordered(u, u0_, u1_);
    ordered(v, v0_, v1_);
  }
  bool evaluate(double u, double v, double point[3]) const override {
    const double uv[2] = {u, v};
    // The derivatives are asked for because the evaluator's interface demands the arrays; only the
    // point goes on to the fitter.
    double du[3], dv[3], duu[3], dvv[3], duv[3];
    return evaluator_.evaluate(uv, point, du, dv, duu, dvv, duv);
  }
  bool closedU() const override { return closed_u_; }
  bool closedV() const override { return closed_v_; }
  void uDomain(double& start, double& end) const override {
    start = u0_;
    end = u1_;
  }
  void vDomain(double& start, double& end) const override {
    start = v0_;
    end = v1_;
  }

 private:
  // Being a reference, it lets the const evaluate above call the evaluator's non-const one.
  surface_evaluator& evaluator_;
  bool closed_u_, closed_v_;
  double u0_ = 0.0, u1_ = 0.0, v0_ = 0.0, v1_ = 0.0;
};

}  // namespace

bool sample_and_fit_spline_curve_to_points(curve_evaluator& evaluator, double tolerance,
                                           oxVX::vxCompactSpline& spline) {
  CurveSource source(evaluator);
  return oxVX::fitCurve(source, tolerance, spline);
}

bool sample_and_fit_spline_surface_to_points(surface_evaluator& evaluator, double tolerance,
                                             oxVX::vxCompactSurface& surface, int uDegree,
                                             int vDegree) {
  // Cleared before the dimension check, so that a refused evaluator also leaves no earlier surface
  // in the output.
  surface.clear();
  if (evaluator.dimension() != 3) return false;
  SurfaceSource source(evaluator);
  return oxVX::fitSurface(source, tolerance, surface, nullptr, uDegree, vDegree);
}

bool fit_ruled_surface(surface_evaluator& evaluator, double tolerance,
                       oxVX::vxCompactSurface& surface) {
  surface.clear();
  if (evaluator.dimension() != 3) return false;
  SurfaceSource source(evaluator);
  return oxVX::fitRuledSurface(source, tolerance, surface);
}

}  // namespace oxModelDefn
