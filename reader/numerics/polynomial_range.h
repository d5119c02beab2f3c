#pragma once
// Ranges and stationary points of power-basis polynomials and of quotients of two
// polynomials of the same degree over an interval [t0, t1]. Interior extrema come from the
// real roots (|im| < 1e-12) of the derivative that lie strictly inside (t0, t1); the ends
// always count. With t0 > t1 no root lies inside and the range is that of the two end values.
// A denominator that vanishes inside the interval is not detected.

#include <cstdint>
#include <vector>

// Minimum and maximum of c (degree n) over [t0, t1]; 0.
int32_t polyRange(const double* c, int32_t n, double t0, double t1, double& outMin, double& outMax);

// Minimum and maximum of num / den over [t0, t1]; 0.
int32_t rationalRange(const double* num, const double* den, int32_t n, double t0, double t1,
                      double& outMin, double& outMax);

// The roots of c' strictly inside (t0, t1), in the root solver's order; returns their number.
int32_t polyStationaryPoints(const double* c, int32_t n, double t0, double t1,
                             std::vector<double>& out);

// The same for the roots of num' den - num den'.
int32_t rationalStationaryPoints(const double* num, const double* den, int32_t n, double t0,
                                 double t1, std::vector<double>& out);
