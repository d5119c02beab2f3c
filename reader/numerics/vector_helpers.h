#pragma once
// Tests, products and distances of plain 3-D vectors and n-D points, shared by the curve and
// surface evaluators. Vectors are three doubles (x, y, z); none of these functions allocates,
// keeps state or checks its input: a zero length or coincident points give infinities or NaN,
// so callers test with isNullVector where it matters.

#include <cstdint>

// 1 when |x| + |y| + |z| < 1e-14, else 0 (also 0 for a NaN sum).
int32_t isNullVector(const double v[3]);

// out = a x b; 0. out may alias neither a nor b.
int32_t crossProduct(const double a[3], const double b[3], double out[3]);

// Divides the three values by their length; 0.
int32_t normalizeComponents(double* x, double* y, double* z);

// 0 when (a x b) . c < 0, else 1 (also 1 for a NaN product).
int32_t isRightHandedTriple(const double a[3], const double b[3], const double c[3]);

// Euclidean distance of two points of n coordinates.
double pointDistance(int32_t n, const double* a, const double* b);

// Distance from p to the line through a and b.
double pointLineDistance(const double p[3], const double a[3], const double b[3]);

// out = the foot of the perpendicular from p on the line through a with direction d; 0.
int32_t projectPointOnLine(const double p[3], const double a[3], const double d[3], double out[3]);
