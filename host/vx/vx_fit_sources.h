#pragma once
// What the fitters sample: a curve or a surface known only by evaluation,
// with its parameter domain and closure. The neutral model's evaluators are
// presented to the fitters through these.

namespace oxVX {

class vxCurveSource {
 public:
  virtual ~vxCurveSource() = default;
  // Point (dimension() coordinates) and tangent direction at t (any length;
  // zero when unknown). False when the curve cannot be evaluated there.
  virtual bool evaluate(double t, double* point, double* tangent) const = 0;
  // 0 open, 1 the ends coincide, 2 periodic.
  virtual int closure() const = 0;
  virtual void domain(double& start, double& end) const = 0;
  virtual int dimension() const = 0;
};

class vxSurfaceSource {
 public:
  virtual ~vxSurfaceSource() = default;
  // Point in space at (u, v); false when the surface cannot be evaluated there.
  virtual bool evaluate(double u, double v, double point[3]) const = 0;
  virtual bool closedU() const = 0;
  virtual bool closedV() const = 0;
  virtual void uDomain(double& start, double& end) const = 0;
  virtual void vDomain(double& start, double& end) const = 0;
};

}  // namespace oxVX
