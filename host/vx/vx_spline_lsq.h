#pragma once
// Least-squares B-spline fitting for fixed knots: the poles that bring the
// spline closest to samples at given parameters. Samples may carry several
// curves side by side (columns), which then share knots and parameters: the
// rows of a surface grid are fitted that way.

#include <vector>

namespace oxVX {

// Knots and pole bookkeeping of a clamped or periodic B-spline over [a, b].
struct SplineLayout {
  int degree = 0;
  bool periodic = false;
  std::vector<double> knots;  // expanded
  int poleCount = 0;          // stored poles
  int unknownCount = 0;       // free poles: a periodic spline repeats degree of them

  int unknownOf(int pole) const { return periodic ? pole % unknownCount : pole; }
  double start() const { return knots[degree]; }
  double end() const { return knots[poleCount]; }
};

// Clamped: end knots of multiplicity degree+1. Periodic: the knots continue
// beyond both ends with the period b - a and the seam is as smooth as the
// degree allows. interior holds the knots strictly inside (a, b), sorted, a
// knot repeated by its multiplicity.
SplineLayout makeClampedLayout(int degree, double a, double b, const std::vector<double>& interior);
SplineLayout makePeriodicLayout(int degree, double a, double b,
                                const std::vector<double>& interior);

// Poles of the ends held fixed (a clamped spline only): first and last carry
// one value per column.
struct FixedEnds {
  bool active = false;
  std::vector<double> first, last;
};

// Fits columns-wide samples (values: one row of columns per parameter) and
// fills poles (poleCount rows of columns). A faint smoothing of the pole
// polygon keeps spans without samples determined. fitted, when given, gets
// the fit's values at the params. False when the system is singular.
bool fitLeastSquares(const SplineLayout& layout, const std::vector<double>& params,
                     const std::vector<double>& values, int columns, const FixedEnds& ends,
                     std::vector<double>& poles, std::vector<double>* fitted = nullptr);

// The fitted spline at t, columns values into out.
void evalSpline(const SplineLayout& layout, const std::vector<double>& poles, int columns, double t,
                double* out);

}  // namespace oxVX
