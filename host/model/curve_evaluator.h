#pragma once
// The interface through which the fitting functions sample a curve that the
// model has no exact form for: the caller implements it over its own curve.

namespace oxModelDefn {

class parametric_domain;

class curve_evaluator {
 public:
  virtual ~curve_evaluator() = default;
  // Point and first and second derivatives at t (the fitters use the
  // derivatives' directions only); false where the curve cannot be evaluated.
  virtual bool evaluate(double t, double point[3], double firstDerivative[3],
                        double secondDerivative[3]) = 0;
  // 0 open, 1 the ends coincide, 2 periodic.
  virtual int closure() = 0;
  virtual void domain(parametric_domain& domain) = 0;
  // Number of coordinates of the evaluated points.
  virtual int dimension() = 0;
};

}  // namespace oxModelDefn
