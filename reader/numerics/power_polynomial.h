#pragma once
// Univariate polynomials in the power basis: a polynomial of degree n is n + 1 doubles,
// c[k] multiplying t^k. A rational function is a numerator and a denominator of the same
// degree. The arithmetic returns the new degree and coefficients through its last two
// arguments (a degree below 0 is the empty polynomial) and returns 0.

#include <cstdint>
#include <vector>

// Horner's rule from c[n] down to c[0]; 0 for a negative degree.
double polyEval(const double* c, int32_t n, double t);

// num(t) / den(t); a zero denominator is not tested (NaN for a negative degree).
double rationalEval(const double* num, const double* den, int32_t n, double t);

// Degree max(n, m).
int32_t polyAdd(int32_t n, const double* a, int32_t m, const double* b, int32_t& outDegree,
                std::vector<double>& out);
int32_t polySubtract(int32_t n, const double* a, int32_t m, const double* b, int32_t& outDegree,
                     std::vector<double>& out);

// Degree n + m.
int32_t polyMultiply(int32_t n, const double* a, int32_t m, const double* b, int32_t& outDegree,
                     std::vector<double>& out);

// Degree n - 1 (n coefficients).
int32_t polyDerivative(int32_t n, const double* a, int32_t& outDegree, std::vector<double>& out);
