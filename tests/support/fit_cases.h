#pragma once
// Curves and surfaces known by evaluation only, as the translator hands them
// to the fitters: the table that the fitting tests and the fitting benchmark
// share.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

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

}  // namespace cv5test
