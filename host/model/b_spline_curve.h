#pragma once
// B-spline curves with knots, polynomial or rational, and the functions that
// create them from knots or by interpolating points with derivatives.

#include <cstdint>

#include "host/base/ox_containers.h"
#include "host/model/b_spline_basis.h"
#include "host/model/curve.h"
#include "host/model/geometry_enums.h"
#include "host/model/points.h"
#include "host/vx/vx_compact_spline.h"

namespace oxModelDefn {

class b_spline_curve : public bounded_curve {
 public:
  // knots and multiplicities as given (equal knots may stand as separate
  // entries); weights empty for a polynomial curve. The counts must agree
  // (isValid tells): the creation functions refuse curves that do not.
  b_spline_curve(int32_t degree, const ox::vector<ox::Reference<cartesian_point>>& points,
                 const ox::vector<int32_t>& multiplicities, const ox::vector<double>& knots,
                 const ox::vector<double>& weights, b_spline_curve_form form, logical closed,
                 logical selfIntersect, knot_type knotSpec);

  // The geometry library's spline (a fit's result), its repeated knots
  // gathered into multiplicities. form and knotSpec are the integer values of
  // b_spline_curve_form and knot_type, selfIntersect as selfIntersectionOf
  // reads it; the curve is closed when its end poles coincide. Invalid for an
  // empty spline.
  b_spline_curve(const oxVX::vxCompactSpline& spline, int32_t form, int32_t knotSpec, int32_t selfIntersect);

  bool isValid() const { return valid_; }
  int32_t getDegree() const { return degree_; }
  // The number of knot intervals of positive length.
  int32_t getSpans() const { return valid_ ? basis_.getSpanCount() : 0; }
  const ox::vector<ox::Reference<cartesian_point>>& getControlPoints() const { return points_; }
  const ox::vector<int32_t>& getMultiplicities() const { return multiplicities_; }
  const ox::vector<double>& getKnots() const { return knots_; }
  const ox::vector<double>& getWeights() const { return weights_; }
  bool isRational() const { return !weights_.isEmpty(); }
  b_spline_curve_form getCurveForm() const { return form_; }
  logical getClosedCurve() const { return closed_; }
  logical getSelfIntersect() const { return self_intersect_; }
  knot_type getKnotSpec() const { return knot_spec_; }

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override;
  int32_t getDimension() const override;

 private:
  int32_t degree_;
  ox::vector<ox::Reference<cartesian_point>> points_;
  ox::vector<int32_t> multiplicities_;
  ox::vector<double> knots_;
  ox::vector<double> weights_;
  b_spline_curve_form form_;
  logical closed_;
  logical self_intersect_;
  knot_type knot_spec_;
  bool valid_ = false;
  b_spline_basis basis_;
};

// The expanded knot vector of knots and multiplicities; empty when the two
// differ in length, a multiplicity is below 1 or the knots decrease.
std::vector<double> expandKnots(const ox::vector<double>& knots, const ox::vector<int32_t>& multiplicities);

// A polynomial B-spline of the given degree; null when the counts disagree.
// selfIntersect as selfIntersectionOf reads it.
ox::Reference<b_spline_curve> create_b_spline_curve_with_knots(const ox::vector<ox::Reference<cartesian_point>>& points,
                                                               const ox::vector<int32_t>& multiplicities,
                                                               const ox::vector<double>& knots, int32_t degree,
                                                               bool closed, int32_t selfIntersect);
// A rational B-spline (one positive weight per point); null as above.
ox::Reference<b_spline_curve> create_b_spline_curve_with_knots(const ox::vector<ox::Reference<cartesian_point>>& points,
                                                               const ox::vector<double>& weights,
                                                               const ox::vector<int32_t>& multiplicities,
                                                               const ox::vector<double>& knots, int32_t degree,
                                                               bool closed, int32_t selfIntersect);

// The piecewise polynomial through points[i] at parameters[i] with the
// given first and second derivatives there (dimension 2 or 3). Degree 5 and
// above interpolate points, first and second derivatives with quintic
// pieces; degrees 3 and 4 points and first derivatives with cubic pieces.
// The pieces meet at knots of full multiplicity, so the curve is exactly the
// Hermite interpolant. Null for a degree below 3, fewer than two points,
// lists of unequal length or parameters that do not increase.
ox::Reference<b_spline_curve> create_b_spline_curve_interpolating_points_derivatives(
    int32_t degree, bool closed, int32_t dimension, const ox::vector<oxLinear::Point>& points,
    const ox::vector<oxLinear::Vector>& firstDerivatives, const ox::vector<oxLinear::Vector>& secondDerivatives,
    const ox::vector<double>& parameters, int32_t selfIntersect);

}  // namespace oxModelDefn
