/*
 * Works out small vector and point measures from the coordinates alone. The line functions find
 * the parameter t of the perpendicular's foot with the file's dot product, and pointLineDistance
 * then measures to that foot with pointDistance. The int32_t results of crossProduct,
 * normalizeComponents and projectPointOnLine are constant 0 and carry no status.
 */
#include "reader/numerics/vector_helpers.h"

#include <cmath>

namespace {

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

int32_t isNullVector(const double v[3]) {
  return std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) < 1e-14 ? 1 : 0;
}

int32_t crossProduct(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
  return 0;
}

int32_t normalizeComponents(double* x, double* y, double* z) {
  const double length = std::sqrt(*x * *x + *y * *y + *z * *z);
  *x /= length;
  *y /= length;
  *z /= length;
  return 0;
}

int32_t isRightHandedTriple(const double a[3], const double b[3], const double c[3]) {
  double n[3];
  crossProduct(a, b, n);
  // Coplanar vectors give 0 and so count as right-handed.
  return dot(n, c) < 0.0 ? 0 : 1;
}

double pointDistance(int32_t n, const double* a, const double* b) {
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double d = b[i] - a[i];
    sum += d * d;
  }
  return std::sqrt(sum);
}

double pointLineDistance(const double p[3], const double a[3], const double b[3]) {
  const double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  // t is not limited to 0..1, so the line is unbounded. For p = (1, 2, 0), a = (0, 0, 0), b = (4,
  // 0, 0), t = 4 / 16 = 0.25, the foot is (1, 0, 0) and the distance 2.
  const double t = dot(ap, ab) / dot(ab, ab);
  const double foot[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return pointDistance(3, foot, p);
}

int32_t projectPointOnLine(const double p[3], const double a[3], const double d[3], double out[3]) {
  const double ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  // Dividing by d . d lets d have any nonzero length.
  const double t = dot(ap, d) / dot(d, d);
  for (int32_t i = 0; i < 3; ++i) out[i] = a[i] + t * d[i];
  return 0;
}
