#include "reader/numerics/real_roots.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "reader/numerics/closed_form_roots.h"
#include "reader/numerics/complex_roots.h"

namespace {

int32_t rootsByComplexFinder(int32_t n, const std::vector<double>& c, CxNumber* roots) {
  std::vector<CxNumber> a(c.size()), work(c.size());
  for (size_t k = 0; k < c.size(); ++k) a[k] = cxMake(c[k], 0.0);
  int32_t degree = n;
  double maxErr = 0.0;
  if (polyComplexRoots(a.data(), work.data(), degree, roots, maxErr, 1) != kRootsOk) return 0;
  return degree;
}

}  // namespace

int32_t polyRoots(int32_t n, const double* c, CxNumber* roots) {
  if (n < 0) return 0;
  std::vector<double> copy(c, c + n + 1);
  if (normalizePolyCoeffs(n, copy.data()) == 0) return 0;
  switch (n) {
    case 1:
      return solveLinearScaled(copy.data(), roots);
    case 2:
      return solveQuadraticScaled(copy.data(), roots);
    case 3:
      return solveCubicScaled(copy.data(), roots);
    case 4:
      return solveQuarticScaled(copy.data(), roots);
    default:
      return rootsByComplexFinder(n, copy, roots);
  }
}

int32_t polyRealRoots(int32_t n, const double* c, CxNumber* roots) {
  if (n < 0) return 0;
  std::vector<double> copy(c, c + n + 1);
  // A constant gives no root whether or not it vanishes.
  if (normalizePolyCoeffs(n, copy.data()) == 0) return 0;
  switch (n) {
    case 1:
      if (std::fabs(copy[1]) < 1e-14) return 0;
      roots[0] = cxMake(-copy[0] / copy[1], 0.0);
      return 1;
    case 2:
      return solveQuadratic(copy.data(), roots);
    case 3:
      return solveCubic(copy.data(), roots);
    case 4:
      return solveQuartic(copy.data(), roots);
    default:
      return rootsByComplexFinder(n, copy, roots);
  }
}
