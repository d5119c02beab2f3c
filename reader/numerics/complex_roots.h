#pragma once
// Roots of polynomials with complex coefficients. Vanishing leading coefficients and roots at
// zero are removed first; degrees 1 and 2 are solved in closed form; higher degrees give one
// root at a time to Muller's method (parabolic interpolation through the last three iterates)
// on the deflated polynomial, each root then polished by Newton's method on the undeflated
// polynomial before the polynomial is deflated by it.
//
// A polynomial of degree n is n + 1 coefficients, a[k] multiplying z^k. Every call keeps its
// iteration state to itself, so calls are independent of each other.

#include <cstdint>

#include "reader/numerics/complex_number.h"

// Statuses of polyComplexRoots.
constexpr uint8_t kRootsOk = 0;
constexpr uint8_t kRootsNegativeDegree = 1;
constexpr uint8_t kRootsAllZero = 2;
constexpr uint8_t kRootsConstantOnly = 3;

// Finds the n roots of a[0..n]. a is scaled in place (leading modulus 1); work (n + 1
// numbers) receives the deflated polynomial; roots (n numbers) the roots. On success n is the
// true degree (the number of roots written, roots at zero included) and maxErr a bound of the
// roots' relative error. On failure nothing is written, n keeps its value and maxErr is 0.
//
// flag 1 treats the coefficients as complex. flag 0 takes them as real: a complex root is
// deflated together with its conjugate (stored as the next lower root), real roots are
// deflated in real arithmetic, and polished roots with |im| < sqrt(DBL_EPSILON) become real.
uint8_t polyComplexRoots(CxNumber* a, CxNumber* work, int32_t& n, CxNumber* roots, double& maxErr,
                         uint8_t flag);

// Horner's rule: f = a(z) and, when asked, df = a'(z).
void complexPolyEval(const CxNumber* a, int32_t n, CxNumber* f, CxNumber* df, CxNumber z,
                     bool withDerivative);

// One root of p (degree m >= 1) by Muller's method: the best iterate found.
CxNumber mullerFindRoot(const CxNumber* p, int32_t m);

// z polished by Newton's method on a (degree n); err = the last accepted step size relative
// to the root's modulus.
CxNumber polishRootNewton(const CxNumber* a, int32_t n, CxNumber z, double& err, uint8_t flag);

// Divides w (degree m) by the root roots[m - 1] (and, with flag 0 and a complex root, by its
// conjugate, which is stored in roots[m - 2]). Returns the number of roots removed, 1 or 2;
// the quotient occupies w[1..m] or w[2..m].
int32_t deflateByRoot(CxNumber* w, int32_t m, CxNumber* roots, uint8_t flag);
