#pragma once
// How the parameters of a neutral curve or surface become those of the STEP
// entity written for it. A reparametrised curve or surface is written as its
// basis, and angles that the neutral model keeps in degrees are radians in
// the file, so parameters (trims, parameter-space curves, rectangle limits)
// pass through a linear map on their way out.

#include "host/model/curve.h"
#include "host/model/surface.h"

namespace cv5step {

// STEP parameter = scale * neutral parameter + offset, on the curve written.
struct CurveParameterMap {
  const oxModelDefn::curve* written = nullptr;
  double scale = 1.0;
  double offset = 0.0;

  double apply(double t) const { return scale * t + offset; }
  // The curve written runs against the neutral curve.
  bool reverses() const { return scale < 0.0; }
};

CurveParameterMap stepCurveMap(const oxModelDefn::curve& c);

// (s, t) in the file = M (u, v) + c, M diagonal or, when the map transposes,
// anti-diagonal.
struct SurfaceParameterMap {
  const oxModelDefn::surface* written = nullptr;
  double m[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
  double c[2] = {0.0, 0.0};

  void apply(double u, double v, double& s, double& t) const {
    s = m[0][0] * u + m[0][1] * v + c[0];
    t = m[1][0] * u + m[1][1] * v + c[1];
  }
  bool transposes() const { return m[0][1] != 0.0 || m[1][0] != 0.0; }
  // The normal of the surface written is opposite to the neutral one.
  bool reversesNormal() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0.0; }
  // Identity up to the rounding of a degree-radian round trip.
  bool isIdentity() const;
};

SurfaceParameterMap stepSurfaceMap(const oxModelDefn::surface& s);

}  // namespace cv5step
