#include "reader/numerics/real_roots.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "reader/numerics/closed_form_roots.h"
#include "reader/numerics/complex_roots.h"

namespace {

std::vector<CxNumber> complexCoeffs(const std::vector<double>& c) {
  std::vector<CxNumber> a(c.size());
  for (size_t k = 0; k < c.size(); ++k) a[k] = cxMake(c[k], 0.0);
  return a;
}

int32_t rootsByComplexFinder(int32_t n, const std::vector<double>& c, CxNumber* roots) {
  std::vector<CxNumber> a = complexCoeffs(c), work(c.size());
  int32_t degree = n;
  double maxErr = 0.0;
  if (polyComplexRoots(a.data(), work.data(), degree, roots, maxErr, 1) != kRootsOk) return 0;
  return degree;
}

// A closed-form root is kept when it solves c[0..degree] to a backward error of
// kClosedFormResidual: |p(z)| against the sum of |c[k]| |z|^k. A tiny but not negligible
// leading coefficient makes the closed forms cancel catastrophically (the monic
// coefficients and the shift of the depressed form become huge), and their roots then miss
// the polynomial by orders of magnitude.
constexpr double kClosedFormResidual = 1e-9;

bool rootsSatisfyPolynomial(int32_t degree, const std::vector<double>& c,
                            const CxNumber* roots) {
  const std::vector<CxNumber> a = complexCoeffs(c);
  for (int32_t k = 0; k < degree; ++k) {
    CxNumber value;
    complexPolyEval(a.data(), degree, &value, nullptr, roots[k], false);
    const double modulus = cxAbs(roots[k]);
    double bound = 0.0;
    for (int32_t j = degree; j >= 0; --j) bound = bound * modulus + std::fabs(c[j]);
    if (!(cxAbs(value) <= kClosedFormResidual * bound)) return false;
  }
  return true;
}

// roots[0..degree) from a closed form when they solve c[0..degree], else the complex
// finder's roots of c[0..degree].
int32_t keepOrFindRoots(int32_t degree, const std::vector<double>& c, CxNumber* roots) {
  if (rootsSatisfyPolynomial(degree, c, roots)) return degree;
  return rootsByComplexFinder(degree, std::vector<double>(c.begin(), c.begin() + degree + 1),
                              roots);
}

}  // namespace

int32_t polyRoots(int32_t n, const double* c, CxNumber* roots) {
  if (n < 0) return 0;
  std::vector<double> copy(c, c + n + 1);
  if (normalizePolyCoeffs(n, copy.data()) == 0) return 0;
  int32_t count = 0;
  switch (n) {
    case 1:
      return solveLinearScaled(copy.data(), roots);
    case 2:
      count = solveQuadraticScaled(copy.data(), roots);
      break;
    case 3:
      count = solveCubicScaled(copy.data(), roots);
      break;
    case 4:
      count = solveQuarticScaled(copy.data(), roots);
      break;
    default:
      return rootsByComplexFinder(n, copy, roots);
  }
  // A lowered degree repeats a root of the lower polynomial, which still solves this one to
  // within the neglected leading term.
  return count == 0 ? 0 : keepOrFindRoots(n, copy, roots);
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
      return keepOrFindRoots(solveQuadratic(copy.data(), roots), copy, roots);
    case 3:
      return keepOrFindRoots(solveCubic(copy.data(), roots), copy, roots);
    case 4:
      // The count is the degree solved, lower when leading coefficients vanish.
      return keepOrFindRoots(solveQuartic(copy.data(), roots), copy, roots);
    default:
      return rootsByComplexFinder(n, copy, roots);
  }
}
