/*
 * Finds the roots of a complex polynomial one after another and reports an error bound.
 * polyComplexRoots trims and scales the coefficients, then repeats three steps on what is left: a
 * Muller search on the deflated copy, Newton polishing on the scaled polynomial, and deflation by
 * the polished root. Polishing against the undeflated coefficients keeps deflation errors from
 * building up in later roots. Once degree 2 or 1 is reached, the closed form supplies the
 * remaining roots, which are polished too. Roots fill the array from the top index down.
 */
#include "reader/numerics/complex_roots.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;  // DBL_EPSILON
constexpr double kMaxDouble = 1.7976931348623157e308;

// Iterates of one Muller search: the last three points and the polynomial's values at them,
// the last step and the ratio of the last two steps.
struct MullerState {
  CxNumber x0, x1, x2;
  CxNumber f0, f1, f2;
  CxNumber h2;
  CxNumber q2;
  int32_t iter = 0;
};

CxNumber valueAt(const CxNumber* p, int32_t m, CxNumber x) {
  CxNumber f;
  complexPolyEval(p, m, &f, nullptr, x, false);
  return f;
}

// A unit number at an angle of iter radians, so the direction changes with the iteration count. It
// replaces a step ratio that the parabola cannot supply.
CxNumber unitRotation(int32_t iter) { return cxMake(std::cos(iter), std::sin(iter)); }

// Roots of a[0..m] for m = 1 or 2 into roots[0..m - 1].
void solveLowDegree(const CxNumber* a, int32_t m, CxNumber* roots) {
  if (m == 1) {
    roots[0] = cxDiv(cxScale(-1.0, a[0]), a[1]);
    return;
  }
  const CxNumber s = cxSqrt(cxSub(cxMul(a[1], a[1]), cxScale(4.0, cxMul(a[0], a[2]))));
  const CxNumber twoA2 = cxScale(2.0, a[2]);
  const CxNumber minusA1 = cxScale(-1.0, a[1]);
  roots[0] = cxDiv(cxAdd(minusA1, s), twoA2);
  roots[1] = cxDiv(cxSub(minusA1, s), twoA2);
}

// One step of the parabola through the three iterates: new ratio, new point, and its value
// (with the guards against overflow and divergence). Returns the squared residual F2.
double mullerStep(const CxNumber* p, int32_t m, MullerState& s, double F1) {
  // A, B and C are the coefficients of the parabola through the three points, written in terms of
  // the step ratio q2, so the points themselves are not needed here.
  const CxNumber onePlusQ = cxAddReal(s.q2, 1.0);
  const CxNumber df21 = cxSub(s.f2, s.f1);
  const CxNumber A = cxMul(s.q2, cxAdd(cxSub(s.f2, cxMul(onePlusQ, s.f1)), cxMul(s.q2, s.f0)));
  const CxNumber B =
      cxAdd(df21, cxMul(s.q2, cxAdd(cxScale(2.0, df21), cxMul(s.q2, cxSub(s.f0, s.f1)))));
  const CxNumber C = cxMul(onePlusQ, s.f2);
  const CxNumber root = cxSqrt(cxSub(cxMul(B, B), cxScale(4.0, cxMul(A, C))));
  const CxNumber minus = cxSub(B, root);
  const CxNumber plus = cxAdd(B, root);
  // The denominator of larger modulus gives the shorter step, to the nearer zero of the parabola,
  // and avoids cancellation. If even that one is negligible, a unit turn is used in place of the
  // division.
  const CxNumber N = cxAbs(minus) > cxAbs(plus) ? minus : plus;
  s.q2 = cxAbs(N) <= kEpsilon ? unitRotation(s.iter) : cxDiv(cxScale(-2.0, C), N);

  s.x0 = s.x1;
  s.x1 = s.x2;
  const double lastStep = cxAbs(s.h2);
  s.h2 = cxMul(s.h2, s.q2);
  if (cxAbs(s.h2) > 1000.0 * lastStep) {
    const double limit = 1000.0 / cxAbs(s.h2);
    s.h2 = cxScale(limit, s.h2);
    s.q2 = cxScale(limit, s.q2);
  }
  s.x2 = cxAdd(s.x1, s.h2);
  s.f0 = s.f1;
  s.f1 = s.f2;

  const double large = std::sqrt(kMaxDouble) / 10000.0;
  // About 146, so for degree 10 a point may reach a modulus of roughly 10^14.6 before it is pulled
  // back.
  const double logLimit = std::log10(large) - 4.0;
  const double eps = 2.220446049250313e-11;
  double F2;
  for (;;) {
    // Pull back points whose powers would overflow.
    for (int32_t k = 0;
         k < 999 && cxAbs(s.x2) > 1.0 && std::fabs(m * std::log10(cxAbs(s.x2))) > logLimit; ++k) {
      // Subtracting the halved step keeps x2 = x1 + h2, and q2 is halved along with it so that the
      // next parabola sees a matching ratio.
      s.h2 = cxScale(0.5, s.h2);
      s.q2 = cxScale(0.5, s.q2);
      s.x2 = cxSub(s.x2, s.h2);
    }
    s.f2 = valueAt(p, m, s.x2);
    const double sum = std::fabs(s.f2.re) + std::fabs(s.f2.im);
    // Large values are measured by the plain sum, because their squares could overflow.
    F2 = sum > large ? sum : s.f2.re * s.f2.re + s.f2.im * s.f2.im;
    ++s.iter;
    // Halve a step that made the residual much worse.
    if (F2 > 100.0 * F1 && cxAbs(s.q2) > eps && s.iter < 150) {
      // iter grows with each evaluation, so repeated halving ends by iteration 150 at the latest.
      s.q2 = cxScale(0.5, s.q2);
      s.h2 = cxScale(0.5, s.h2);
      s.x2 = cxSub(s.x2, s.h2);
      continue;
    }
    return F2;
  }
}

}  // namespace

void complexPolyEval(const CxNumber* a, int32_t n, CxNumber* f, CxNumber* df, CxNumber z,
                     bool withDerivative) {
  CxNumber value = a[n];
  CxNumber slope{0.0, 0.0};
  for (int32_t k = n - 1; k >= 0; --k) {
    if (withDerivative) slope = cxAdd(cxMul(slope, z), value);
    value = cxAdd(cxMul(value, z), a[k]);
  }
  *f = value;
  if (withDerivative) *df = slope;
}

CxNumber mullerFindRoot(const CxNumber* p, int32_t m) {
  const double eps = 2.220446049250313e-11;
  const double r = 1.0 / std::sqrt(2.0);
  MullerState s;
  s.x0 = cxMake(0.0, 0.0);
  s.x1 = cxMake(-r, -r);
  s.x2 = cxMake(r, r);
  const CxNumber h1 = cxSub(s.x1, s.x0);
  s.h2 = cxSub(s.x2, s.x1);
  s.q2 = cxDiv(s.h2, h1);
  s.iter = 0;
  s.f0 = valueAt(p, m, s.x0);
  s.f1 = valueAt(p, m, s.x1);
  s.f2 = valueAt(p, m, s.x2);

  CxNumber best = s.x2;
  double F2 = 1e36;
  double bestF = 1e36;
  int32_t noise = 0;
  int32_t pass = 0;
  bool found = false;
  for (;;) {
    while (s.iter <= 150 && !found && noise <= 20) {
      const double F1 = F2;
      F2 = mullerStep(p, m, s, F1);
      if (0.99 * F1 <= F2 && F2 <= 1.01 * F1) {
        // Stagnation: lengthen a short step, turn a long one.
        if (cxAbs(s.h2) < 0.01) {
          // x2 stays where it is; the changed step and ratio take effect through the next call of
          // mullerStep. A stagnating iterate is not recorded as best.
          s.q2 = cxScale(2.0, s.q2);
          s.h2 = cxScale(2.0, s.h2);
        } else {
          s.q2 = unitRotation(s.iter);
          s.h2 = cxMul(s.h2, s.q2);
        }
      } else if (F2 < bestF) {
        bestF = F2;
        best = s.x2;
        noise = 0;
        if (std::sqrt(F2) < eps && cxAbs(cxDiv(cxSub(s.x2, s.x1), s.x2)) < eps) found = true;
      }
      // Counts iterates whose modulus has settled on that of the best point. More than 20 of them
      // end the pass even if the convergence test is never met.
      if (std::fabs((cxAbs(best) - cxAbs(s.x2)) / cxAbs(best)) < 2.220446049250313e-14) ++noise;
    }
    ++pass;
    if (pass != 1 || !(bestF > 0.0)) break;
    CxNumber f, df;
    complexPolyEval(p, m, &f, &df, best, true);
    // The quotient is the length of a Newton step relative to the root, so a second pass runs only
    // if that step exceeds 1e-5.
    if (!(cxAbs(f) / (cxAbs(df) * cxAbs(best)) > 1e-5)) break;
    // A poor first result: one more pass from other starting points, keeping the best so far.
    s.x0 = cxMake(1.0, 0.0);
    s.x1 = cxMake(-1.0, 0.0);
    s.x2 = cxMake(0.0, 0.0);
    s.f0 = valueAt(p, m, s.x0);
    s.f1 = valueAt(p, m, s.x1);
    s.f2 = valueAt(p, m, s.x2);
    s.iter = 0;
    found = false;
    noise = 0;
    // The next increment makes this 3, which ends the search after the second pass.
    pass = 2;
  }
  return best;
}

CxNumber polishRootNewton(const CxNumber* a, int32_t n, CxNumber z, double& err, uint8_t flag) {
  CxNumber best = z;
  double bestResidual = 1e36;
  int32_t stall = 0;
  CxNumber step = cxMake(1.0, 0.0);
  // With this start value, the first Newton step is accepted only if shorter than 5.
  err = 1.0;
  for (int32_t it = 0; it < 50; ++it) {
    CxNumber f, df;
    complexPolyEval(a, n, &f, &df, z, true);
    if (cxAbs(f) < bestResidual) {
      best = z;
      bestResidual = cxAbs(f);
      stall = 0;
    }
    // At a zero derivative the previous step is repeated, initially 1, which moves z off the
    // critical point.
    if (cxAbs(df) != 0.0) {
      const CxNumber d = cxDiv(f, df);
      // A step much longer than the last accepted one is not taken; the last one repeats.
      if (5.0 * err > cxAbs(d)) {
        step = d;
        err = cxAbs(d);
      }
    }
    // stall counts iterations since the last improvement. z may wander meanwhile, but best keeps
    // the point of smallest residual.
    if (cxAbs(best) != 0.0 && (err / cxAbs(best) < kEpsilon || stall == 20)) break;
    z = cxSub(z, step);
    ++stall;
  }
  // deflateByRoot tests for an imaginary part of exactly 0, so rounding noise has to be removed
  // here or a real root would be deflated as a pair.
  if (flag == 0 && std::fabs(best.im) < std::sqrt(kEpsilon)) best.im = 0.0;
  if (cxAbs(best) != 0.0) err /= cxAbs(best);
  return best;
}

int32_t deflateByRoot(CxNumber* w, int32_t m, CxNumber* roots, uint8_t flag) {
  const CxNumber r = roots[m - 1];
  if (flag == 0 && r.im != 0.0) {
    roots[m - 2] = cxConj(r);
    // Division by the real quadratic z^2 - a z - b of the conjugate pair.
    const double a = 2.0 * r.re;
    // For the pair -0.5 ± 0.866i of z^3 - 1, a and b are both -1, and w[2..3] becomes {-1, 1}, the
    // quotient z - 1.
    const double b = -(r.re * r.re + r.im * r.im);
    w[m - 1].re += a * w[m].re;
    for (int32_t k = m - 2; k >= 2; --k) w[k].re += a * w[k + 1].re + b * w[k + 2].re;
    return 2;
  }
  // Synthetic division from the top down; each step needs the already updated w[k + 1]. The
  // remainder is not computed.
  for (int32_t k = m - 1; k >= 1; --k) {
    if (flag == 0) {
      w[k].re += r.re * w[k + 1].re;
    } else {
      w[k] = cxAdd(w[k], cxMul(r, w[k + 1]));
    }
  }
  return 1;
}

uint8_t polyComplexRoots(CxNumber* a, CxNumber* work, int32_t& n, CxNumber* roots, double& maxErr,
                         uint8_t flag) {
  maxErr = 0.0;
  if (n < 0) return kRootsNegativeDegree;
  if (n == 0) return kRootsOk;
  int32_t d = n;
  while (d >= 0 && cxAbs(a[d]) == 0.0) --d;
  if (d < 0) return kRootsAllZero;
  if (d == 0) return kRootsConstantOnly;

  // With a = {0, -6, 3, 0}, d is 2 and zeros is 1: roots[1] becomes 0, and the remaining -6 + 3 z
  // gives roots[0] = 2.
  int32_t zeros = 0;
  while (zeros < d && a[zeros].re == 0.0 && a[zeros].im == 0.0) ++zeros;
  for (int32_t k = d - 1; k >= d - zeros; --k) roots[k] = cxMake(0.0, 0.0);
  CxNumber* p = a + zeros;
  const int32_t degree = d - zeros;
  if (degree == 0) {
    n = d;
    return kRootsOk;
  }
  if (degree <= 2) {
    solveLowDegree(p, degree, roots);
    n = d;
    maxErr = kEpsilon;
    return kRootsOk;
  }

  const double scale = 1.0 / cxAbs(p[degree]);
  if (scale != 1.0) {
    for (int32_t k = 0; k <= degree; ++k) p[k] = cxScale(scale, p[k]);
  }
  std::copy(p, p + degree + 1, work);

  CxNumber* w = work;
  int32_t m = degree;
  double e = 0.0;
  while (m > 2) {
    const CxNumber x = polishRootNewton(p, degree, mullerFindRoot(w, m), e, flag);
    roots[m - 1] = x;
    maxErr = std::max(maxErr, e);
    const int32_t removed = deflateByRoot(w, m, roots, flag);
    // The quotient sits at the upper end of the array, so the start moves up by the number of
    // roots removed.
    w += removed;
    m -= removed;
  }
  solveLowDegree(w, m, roots);
  if (m == 2) {
    roots[1] = polishRootNewton(p, degree, roots[1], e, flag);
    maxErr = std::max(maxErr, e);
  }
  roots[0] = polishRootNewton(p, degree, roots[0], e, flag);
  maxErr = std::max(maxErr, e);
  n = d;
  return kRootsOk;
}
