#pragma once
// B-spline surfaces with knots, polynomial or rational. Control points are
// stored row by row: all v points of the first u row, then the next row.

#include <cstdint>

#include "host/base/ox_containers.h"
#include "host/model/b_spline_basis.h"
#include "host/model/geometry_enums.h"
#include "host/model/points.h"
#include "host/model/surface.h"
#include "host/vx/vx_compact_surface.h"

namespace oxModelDefn {

class b_spline_surface : public surface {
 public:
  struct knots_in_one_direction {
    int32_t degree = 1;
    int32_t count = 0;  // control points in this direction
    ox::vector<int32_t> multiplicities;
    ox::vector<double> knots;
  };

  b_spline_surface(const knots_in_one_direction& u, const knots_in_one_direction& v,
                   const ox::vector<ox::Reference<cartesian_point>>& points, const ox::vector<double>& weights,
                   b_spline_surface_form form, logical uClosed, logical vClosed, logical selfIntersect,
                   knot_type knotSpec);

  // The geometry library's surface (a fit's result), its repeated knots
  // gathered into multiplicities. form and knotSpec are the integer values of
  // b_spline_surface_form and knot_type, selfIntersect as selfIntersectionOf
  // reads it; a direction is closed when its first and last pole rows
  // coincide. Invalid for an empty surface.
  b_spline_surface(const oxVX::vxCompactSurface& compact, int32_t form, int32_t knotSpec, int32_t selfIntersect);

  bool isValid() const { return valid_; }
  const knots_in_one_direction& getU() const { return u_; }
  const knots_in_one_direction& getV() const { return v_; }
  const ox::vector<ox::Reference<cartesian_point>>& getControlPoints() const { return points_; }
  const ox::vector<double>& getWeights() const { return weights_; }
  bool isRational() const { return !weights_.isEmpty(); }
  b_spline_surface_form getSurfaceForm() const { return form_; }
  logical getUClosed() const { return u_closed_; }
  logical getVClosed() const { return v_closed_; }
  logical getSelfIntersect() const { return self_intersect_; }
  knot_type getKnotSpec() const { return knot_spec_; }

  bool evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du = nullptr,
                 oxLinear::Vector* dv = nullptr) const override;
  void getUDomain(parametric_domain& domain) const override;
  void getVDomain(parametric_domain& domain) const override;

 private:
  knots_in_one_direction u_, v_;
  ox::vector<ox::Reference<cartesian_point>> points_;
  ox::vector<double> weights_;
  b_spline_surface_form form_;
  logical u_closed_, v_closed_, self_intersect_;
  knot_type knot_spec_;
  b_spline_basis u_basis_, v_basis_;
  bool valid_ = false;
};

// A polynomial B-spline surface of nu x nv points; null when the counts of
// points, knots and degrees disagree. The u and v closure are logicals (0
// false, 1 true, 2 unknown), the self-intersection as selfIntersectionOf
// reads it.
ox::Reference<b_spline_surface> create_b_spline_surface_with_knots(
    const ox::vector<ox::Reference<cartesian_point>>& points, const ox::vector<int32_t>& uMultiplicities,
    const ox::vector<double>& uKnots, const ox::vector<int32_t>& vMultiplicities, const ox::vector<double>& vKnots,
    int32_t uDegree, int32_t vDegree, int32_t nu, int32_t nv, int32_t uClosed, int32_t vClosed,
    int32_t selfIntersect);
// The rational form: one positive weight per point.
ox::Reference<b_spline_surface> create_b_spline_surface_with_knots(
    const ox::vector<ox::Reference<cartesian_point>>& points, const ox::vector<double>& weights,
    const ox::vector<int32_t>& uMultiplicities, const ox::vector<double>& uKnots,
    const ox::vector<int32_t>& vMultiplicities, const ox::vector<double>& vKnots, int32_t uDegree, int32_t vDegree,
    int32_t nu, int32_t nv, int32_t uClosed, int32_t vClosed, int32_t selfIntersect);

}  // namespace oxModelDefn
