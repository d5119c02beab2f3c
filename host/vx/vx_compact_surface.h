#pragma once
// The geometry library's compact surface: a non-rational tensor-product
// B-spline surface in space, stored as the two degrees, the two expanded knot
// vectors and the poles as u rows of v poles (pole (i, j) at i * vCount + j).
// The surface fitters fill it; the neutral model copies it into its B-spline
// surfaces.

#include <cstddef>
#include <vector>

namespace oxVX {

class vxCompactSurface {
 public:
  static constexpr int kMaxDegree = 25;

  vxCompactSurface() = default;

  // Takes the surface over; false (and the surface left empty) when the parts
  // do not make one: a degree outside 1..kMaxDegree, fewer than degree+1 poles
  // in a direction, knot counts other than poles+degree+1, decreasing knots,
  // an empty domain or a pole array of another size than uCount * vCount * 3.
  bool set(int uDegree, int vDegree, std::vector<double> uKnots, std::vector<double> vKnots,
           int uCount, int vCount, std::vector<double> poles);
  void clear();

  bool isEmpty() const { return poles_.empty(); }
  int getUDegree() const { return u_degree_; }
  int getVDegree() const { return v_degree_; }
  int getUCount() const { return u_count_; }
  int getVCount() const { return v_count_; }
  int getUSpans() const;
  int getVSpans() const;
  const std::vector<double>& getUKnots() const { return u_knots_; }
  const std::vector<double>& getVKnots() const { return v_knots_; }
  const std::vector<double>& getPoles() const { return poles_; }
  const double* getPole(int i, int j) const {
    return &poles_[(static_cast<size_t>(i) * v_count_ + j) * 3];
  }

  double getUMin() const { return u_knots_[u_degree_]; }
  double getUMax() const { return u_knots_[u_count_]; }
  double getVMin() const { return v_knots_[v_degree_]; }
  double getVMax() const { return v_knots_[v_count_]; }

  // Point, and the first partial derivatives when du and dv are given, at
  // (u, v); parameters outside the domain evaluate the border patches.
  bool evaluate(double u, double v, double point[3], double du[3] = nullptr,
                double dv[3] = nullptr) const;

 private:
  int u_degree_ = 0, v_degree_ = 0;
  int u_count_ = 0, v_count_ = 0;
  std::vector<double> u_knots_, v_knots_;
  std::vector<double> poles_;
};

}  // namespace oxVX
