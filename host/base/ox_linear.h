#pragma once
// Points, vectors, ranges and affine frames of the base library.

#include <cmath>

namespace oxLinear {

// The host's global tolerance for "the same" point, parameter or range.
inline constexpr double epsilonTol = 1.0e-9;
inline constexpr double pi = 3.14159265358979323846;

inline double toRadians(double degrees) { return degrees * (pi / 180.0); }
inline double toDegrees(double radians) { return radians * (180.0 / pi); }

struct Vector {
  double x = 0.0, y = 0.0, z = 0.0;

  Vector() = default;
  Vector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit Vector(const double v[3]) : x(v[0]), y(v[1]), z(v[2]) {}

  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  // Scales to unit length; a zero vector stays zero. Returns the old length.
  double normalize() {
    double l = length();
    if (l > 0.0) {
      x /= l;
      y /= l;
      z /= l;
    }
    return l;
  }
  Vector operator-() const { return {-x, -y, -z}; }
};

struct Point {
  double x = 0.0, y = 0.0, z = 0.0;

  Point() = default;
  Point(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit Point(const double p[3]) : x(p[0]), y(p[1]), z(p[2]) {}

  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

struct Vector2 {
  double x = 0.0, y = 0.0;

  Vector2() = default;
  Vector2(double x_, double y_) : x(x_), y(y_) {}
  double length() const { return std::sqrt(x * x + y * y); }
  double normalize() {
    double l = length();
    if (l > 0.0) {
      x /= l;
      y /= l;
    }
    return l;
  }
};

struct Point2 {
  double x = 0.0, y = 0.0;

  Point2() = default;
  Point2(double x_, double y_) : x(x_), y(y_) {}
};

// A closed interval [low, high] of a parameter.
struct Range1d {
  double low = 0.0, high = 0.0;

  Range1d() = default;
  Range1d(double low_, double high_) : low(low_), high(high_) {}
  double length() const { return high - low; }
  bool contains(double t, double tolerance = 0.0) const {
    return t >= low - tolerance && t <= high + tolerance;
  }
};

inline Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator*(const Vector& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector operator*(double s, const Vector& a) { return a * s; }
inline Vector operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator+(const Point& p, const Vector& v) { return {p.x + v.x, p.y + v.y, p.z + v.z}; }
inline Point operator-(const Point& p, const Vector& v) { return {p.x - v.x, p.y - v.y, p.z - v.z}; }
inline Vector2 operator-(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }

inline double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double distance(const Point& a, const Point& b) { return (a - b).length(); }
inline double distance(const Point2& a, const Point2& b) { return (a - b).length(); }

inline bool equivalent(const Point& a, const Point& b, double tolerance) { return distance(a, b) <= tolerance; }
inline bool equivalent(const Point2& a, const Point2& b, double tolerance) {
  return distance(a, b) <= tolerance;
}
inline bool equivalent(const Range1d& a, const Range1d& b, double tolerance) {
  return std::fabs(a.low - b.low) <= tolerance && std::fabs(a.high - b.high) <= tolerance;
}

// A 3x4 affine transformation: the linear part in m[0..2][0..2] (columns are
// the images of the unit axes) and the translation in m[0..2][3].
class AffineMatrix {
 public:
  AffineMatrix();  // identity

  // Frame with axis images x, y, z (taken as given, not normalised) at origin.
  void setFrame(const Point& origin, const Vector& x, const Vector& y, const Vector& z);
  double det3x3() const;

  Point apply(const Point& p) const;
  Vector apply(const Vector& v) const;
  double get(int row, int column) const { return m_[row][column]; }

 private:
  double m_[3][4];
};

}  // namespace oxLinear
