#pragma once
// B-spline basis functions over an expanded knot vector (every knot repeated
// by its multiplicity), with their first derivatives.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oxModelDefn {

class b_spline_basis {
 public:
  // knots: the expanded knot vector, non-decreasing, of length at least
  // 2 (degree + 1); degree >= 1.
  b_spline_basis(std::vector<double> knots, int32_t degree);

  int32_t getDegree() const { return degree_; }
  const std::vector<double>& getKnots() const { return knots_; }
  // The number of basis functions (control points).
  int32_t getCount() const { return static_cast<int32_t>(knots_.size()) - degree_ - 1; }
  double getLow() const { return knots_[static_cast<size_t>(degree_)]; }
  double getHigh() const { return knots_[knots_.size() - 1 - static_cast<size_t>(degree_)]; }
  // Knot intervals of positive length inside [low, high].
  int32_t getSpanCount() const;

  // The degree + 1 functions that do not vanish at t (t is clamped into the
  // domain): they belong to control points first .. first + degree.
  // values and derivatives receive degree + 1 entries each.
  void evaluate(double t, int32_t& first, double* values, double* derivatives) const;

 private:
  std::vector<double> knots_;
  int32_t degree_;
};

}  // namespace oxModelDefn
