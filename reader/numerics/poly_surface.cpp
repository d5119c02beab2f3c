/*
 * Evaluates a polynomial surface from power-basis coefficients, one array per coordinate, with its
 * first and second partial derivatives. The powers of u and v are tabulated once, and each
 * coordinate then takes one pass over its coefficients. The biquintic form is the same evaluation
 * with six coefficients per direction.
 */
#include "reader/numerics/poly_surface.h"

#include <algorithm>
#include <vector>

namespace {

// u^0 .. u^(count-1) by repeated multiplication; at least u^0 and u^1 so that the derivative
// sums can always read index 1.
std::vector<double> powers(double u, int32_t count) {
  std::vector<double> p(static_cast<size_t>(std::max(count, 2)));
  p[0] = 1.0;
  for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * u;
  return p;
}

}  // namespace

int32_t evalPolySurface(int32_t m, int32_t n, const double* X, const double* Y, const double* Z,
                        double u, double v, double P[3], double Su[3], double Sv[3], double Suu[3],
                        double Suv[3], double Svv[3]) {
  const std::vector<double> pu = powers(u, m);
  const std::vector<double> pv = powers(v, n);
  const double* coords[3] = {X, Y, Z};
  for (int32_t k = 0; k < 3; ++k) {
    const double* c = coords[k];
    double p = 0, su = 0, sv = 0, suu = 0, suv = 0, svv = 0;
    for (int32_t b = 0; b < n; ++b) {
      for (int32_t a = 0; a < m; ++a) {
        // Coefficients run fastest along u: with m = 6, index 15 is a = 3, b = 2, the coefficient
        // of u^3 v^2.
        const double ab = c[b * m + a];
        p += ab * pu[a] * pv[b];
        // The tests on a and b leave out terms whose derivative vanishes and keep the power
        // indexes from going negative.
        if (a >= 1) su += a * pu[a - 1] * pv[b] * ab;
        if (b >= 1) sv += b * pu[a] * pv[b - 1] * ab;
        if (a >= 2) suu += a * (a - 1) * pu[a - 2] * pv[b] * ab;
        if (a >= 1 && b >= 1) suv += a * b * pu[a - 1] * pv[b - 1] * ab;
        if (b >= 2) svv += b * (b - 1) * pu[a] * pv[b - 2] * ab;
      }
    }
    if (P) P[k] = p;
    if (Su) Su[k] = su;
    if (Sv) Sv[k] = sv;
    if (Suu) Suu[k] = suu;
    if (Suv) Suv[k] = suv;
    if (Svv) Svv[k] = svv;
  }
  return 0;
}

int32_t evalBiquinticSurface(const double X[36], const double Y[36], const double Z[36], double u,
                             double v, double P[3], double Su[3], double Sv[3], double Suu[3],
                             double Suv[3], double Svv[3]) {
  return evalPolySurface(6, 6, X, Y, Z, u, v, P, Su, Sv, Suu, Suv, Svv);
}
