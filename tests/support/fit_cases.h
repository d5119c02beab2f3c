#pragma once
// Curves and surfaces known by evaluation only, as the translator hands them
// to the fitters: the table that the fitting tests and the fitting benchmark
// share.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/vx/vx_fit_sources.h"

namespace cv5test {

struct FitCurveCase {
  std::string name;
  double start = 0.0, end = 1.0;
  int closure = 0;  // 0 open, 1 ends coincide, 2 periodic
  // Point and unit tangent at t; false where the curve cannot be evaluated.
  std::function<bool(double t, double point[3], double tangent[3])> evaluate;
  bool straight = false;     // must come back as one span of degree 1
  bool alwaysFails = false;  // the fit must be refused
};

struct FitSurfaceCase {
  std::string name;
  double uStart = 0.0, uEnd = 1.0, vStart = 0.0, vEnd = 1.0;
  bool closedU = false, closedV = false;
  // Point and first and second partial derivatives at (u, v).
  std::function<bool(double u, double v, double p[3], double du[3], double dv[3], double duu[3],
                     double dvv[3], double duv[3])>
      evaluate;
  bool ruled = false;  // straight in v: the ruled-surface fitter applies
  bool holed = false;  // fails around a grid node too widely to sample beside it
  bool alwaysFails = false;
};

const std::vector<FitCurveCase>& fitCurveCases();
inline void PrintTo(const FitCurveCase& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const FitSurfaceCase& c, std::ostream* os) { *os << c.name; }
const std::vector<FitSurfaceCase>& fitSurfaceCases();

// A case as the fitters take it.
class FitCurveSource : public oxVX::vxCurveSource {
 public:
  explicit FitCurveSource(const FitCurveCase& c) : case_(c) {}
  bool evaluate(double t, double* point, double* tangent) const override {
    return case_.evaluate(t, point, tangent);
  }
  int closure() const override { return case_.closure; }
  void domain(double& start, double& end) const override {
    start = case_.start;
    end = case_.end;
  }
  int dimension() const override { return 3; }

 private:
  const FitCurveCase& case_;
};

// A case as the surface fitters take it: points only, the derivatives dropped.
class FitSurfaceSource : public oxVX::vxSurfaceSource {
 public:
  explicit FitSurfaceSource(const FitSurfaceCase& c) : case_(c) {}
  bool evaluate(double u, double v, double point[3]) const override {
    double du[3], dv[3], duu[3], dvv[3], duv[3];
    return case_.evaluate(u, v, point, du, dv, duu, dvv, duv);
  }
  bool closedU() const override { return case_.closedU; }
  bool closedV() const override { return case_.closedV; }
  void uDomain(double& start, double& end) const override {
    start = case_.uStart;
    end = case_.uEnd;
  }
  void vDomain(double& start, double& end) const override {
    start = case_.vStart;
    end = case_.vEnd;
  }

 private:
  const FitSurfaceCase& case_;
};

}  // namespace cv5test
