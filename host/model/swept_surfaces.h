/*
 * Describes surfaces by a shared curve and the vector or axis that moves it. The base class keeps
 * the curve, and each derived class adds its own movement, evaluation and domains. The curve's
 * parameter is u for an extrusion but v for a revolution, so the getter that passes on the curve's
 * domain differs between the two.
 */
#pragma once
// Surfaces swept by a curve c:
//   extrusion   P(u, v) = c(u) + v V, V the extrusion vector with magnitude
//   revolution  P(u, v) = c(v) turned by u degrees about the axis (right hand)

#include "host/model/curve.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "host/model/surface.h"

namespace oxModelDefn {

class swept_surface : public surface {
 public:
  explicit swept_surface(const ox::Reference<curve>& sweptCurve) : swept_curve_(sweptCurve) {}
  const ox::Reference<curve>& getSweptCurve() const { return swept_curve_; }

 private:
  ox::Reference<curve> swept_curve_;
};

class surface_of_linear_extrusion : public swept_surface {
 public:
  surface_of_linear_extrusion(const ox::Reference<curve>& sweptCurve, const ox::Reference<vector>& extrusionAxis)
      : swept_surface(sweptCurve), extrusion_axis_(extrusionAxis) {}
  const ox::Reference<vector>& getExtrusionAxis() const { return extrusion_axis_; }

  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override;
  // The curve sets no limits along the extrusion, so v gets the default domain. v counts multiples
  // of the vector: v = 2 lies two vector lengths from the curve.
  void getVDomain(parametric_domain& domain) const override { domain = parametric_domain(); }

 private:
  ox::Reference<vector> extrusion_axis_;
};

class surface_of_revolution : public swept_surface {
 public:
  surface_of_revolution(const ox::Reference<curve>& sweptCurve, const ox::Reference<axis1_placement>& axisPosition)
      : swept_surface(sweptCurve), axis_position_(axisPosition) {}
  const ox::Reference<axis1_placement>& getAxisPosition() const { return axis_position_; }

  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  // A full turn in degrees. The base's isClosedU reads periodicity from this domain.
  void getUDomain(parametric_domain& domain) const override { domain.set(0.0, 360.0, true); }
  void getVDomain(parametric_domain& domain) const override;
  // evalPoint takes u in degrees; its conversion, the scale of du and the 360 above must stay in
  // step with this.
  bool isUAngular() const override { return true; }

 private:
  ox::Reference<axis1_placement> axis_position_;
};

}  // namespace oxModelDefn
