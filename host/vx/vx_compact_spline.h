#pragma once
// The geometry library's compact spline: a non-rational B-spline curve of
// dimension 1 to 3 stored as degree, expanded knot vector (every knot
// repeated by its multiplicity) and poles. The fitters fill it; the neutral
// model copies it into its B-spline curves.
//
// A periodic spline keeps its wrapped form: the knot vector runs degree knots
// beyond both ends of the domain and the last degree poles repeat the first
// ones, so the stored poles evaluate directly like any other B-spline.

#include <cstddef>
#include <vector>

namespace oxVX {

class vxCompactSpline {
 public:
  static constexpr int kMaxDegree = 25;

  vxCompactSpline() = default;

  // Takes the spline over; false (and the spline left empty) when the parts do
  // not make one: dimension outside 1..3, degree outside 1..kMaxDegree, fewer
  // poles than degree+1, a knot count other than poles+degree+1, decreasing
  // knots, an empty domain, or wrapped poles of a periodic spline that differ.
  bool set(int dimension, int degree, std::vector<double> knots, std::vector<double> poles,
           bool periodic = false);
  void clear();

  bool isEmpty() const { return poles_.empty(); }
  int getDimension() const { return dimension_; }
  int getDegree() const { return degree_; }
  int getPoleCount() const { return dimension_ ? static_cast<int>(poles_.size()) / dimension_ : 0; }
  // Number of non-empty knot spans of the domain.
  int getSpans() const;
  bool isPeriodic() const { return periodic_; }
  const std::vector<double>& getKnots() const { return knots_; }
  // Poles one after the other, getDimension() coordinates each.
  const std::vector<double>& getPoles() const { return poles_; }
  const double* getPole(int i) const { return &poles_[static_cast<size_t>(i) * dimension_]; }

  double getStartParam() const { return knots_[degree_]; }
  double getEndParam() const { return knots_[getPoleCount()]; }

  // Point (and first derivative when wanted) at t; parameters outside the
  // domain evaluate the end spans' polynomials. False for an empty spline.
  bool evaluate(double t, double* point, double* derivative = nullptr) const;

  // Box of the poles, which holds the curve; unused coordinates are 0.
  // False for an empty spline.
  bool getBoundingBox(double low[3], double high[3]) const;

 private:
  int dimension_ = 0;
  int degree_ = 0;
  bool periodic_ = false;
  std::vector<double> knots_;
  std::vector<double> poles_;
};

}  // namespace oxVX
