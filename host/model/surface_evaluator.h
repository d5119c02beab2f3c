#pragma once
// The interface through which the fitting functions sample a surface that the
// model has no exact form for: the caller implements it over its own surface.

namespace oxModelDefn {

class parametric_domain;

class surface_evaluator {
 public:
  virtual ~surface_evaluator() = default;
  // Point and first and second partial derivatives at (uv[0], uv[1]); false
  // where the surface cannot be evaluated.
  virtual bool evaluate(const double uv[2], double point[3], double du[3], double dv[3],
                        double duu[3], double dvv[3], double duv[3]) = 0;
  virtual bool closedU() = 0;
  virtual bool closedV() = 0;
  virtual void uDomain(parametric_domain& domain) = 0;
  virtual void vDomain(parametric_domain& domain) = 0;
  // Number of coordinates of the evaluated points.
  virtual int dimension() = 0;
};

}  // namespace oxModelDefn
