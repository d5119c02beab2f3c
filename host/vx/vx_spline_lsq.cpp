#include "host/vx/vx_spline_lsq.h"

#include <algorithm>
#include <cstdlib>

#include "host/vx/vx_band_cholesky.h"
#include "host/vx/vx_bspline_basis.h"

namespace oxVX {

namespace {

constexpr int kMaxOrder = 32;
// Weight of the smoothing against the data, relative to the mean diagonal.
constexpr double kSmoothing = 1.0e-9;

// Interleaves the unknowns of a periodic spline (0, n-1, 1, n-2, ...) so
// that its cyclic band becomes an ordinary band of twice the width.
int position(const SplineLayout& layout, int unknown) {
  if (!layout.periodic) return unknown;
  int n = layout.unknownCount;
  int half = (n + 1) / 2;
  return unknown < half ? 2 * unknown : 2 * (n - 1 - unknown) + 1;
}

}  // namespace

SplineLayout makeClampedLayout(int degree, double a, double b, const std::vector<double>& interior) {
  SplineLayout layout;
  layout.degree = degree;
  layout.knots.assign(static_cast<size_t>(degree) + 1, a);
  layout.knots.insert(layout.knots.end(), interior.begin(), interior.end());
  layout.knots.insert(layout.knots.end(), static_cast<size_t>(degree) + 1, b);
  layout.poleCount = static_cast<int>(layout.knots.size()) - degree - 1;
  layout.unknownCount = layout.poleCount;
  return layout;
}

SplineLayout makePeriodicLayout(int degree, double a, double b,
                                const std::vector<double>& interior) {
  SplineLayout layout;
  layout.degree = degree;
  layout.periodic = true;
  std::vector<double> period;  // the knots of one period, from a
  period.push_back(a);
  period.insert(period.end(), interior.begin(), interior.end());
  int m = static_cast<int>(period.size());
  double length = b - a;
  auto knot = [&](int i) {
    int q = i >= 0 ? i / m : -((-i + m - 1) / m);
    return period[static_cast<size_t>(i - q * m)] + q * length;
  };
  for (int i = -degree; i <= m + degree; ++i) layout.knots.push_back(knot(i));
  layout.unknownCount = m;
  layout.poleCount = m + degree;
  return layout;
}

bool fitLeastSquares(const SplineLayout& layout, const std::vector<double>& params,
                     const std::vector<double>& values, int columns, const FixedEnds& ends,
                     std::vector<double>& poles) {
  const int p = layout.degree;
  const int n = layout.poleCount;
  const int m = static_cast<int>(params.size());
  const bool fixed = ends.active && !layout.periodic;
  // Unknown index (or -1 for a fixed end pole) of each stored pole.
  std::vector<int> unknown(static_cast<size_t>(n));
  int count = 0;
  for (int j = 0; j < n; ++j) {
    if (fixed && (j == 0 || j == n - 1))
      unknown[j] = -1;
    else
      unknown[j] = layout.periodic ? layout.unknownOf(j) : count++;
  }
  if (layout.periodic) count = layout.unknownCount;
  auto fixedValue = [&](int j) { return j == 0 ? ends.first.data() : ends.last.data(); };

  std::vector<int> spans(static_cast<size_t>(m));
  std::vector<double> basis(static_cast<size_t>(m) * (p + 1));
  int width = 0;
  auto widen = [&](int a, int b) {
    if (a >= 0 && b >= 0) width = std::max(width, std::abs(position(layout, a) - position(layout, b)));
  };
  for (int i = 0; i < m; ++i) {
    spans[i] = findKnotSpan(layout.knots, p, n, params[i]);
    evalBasis(layout.knots, p, spans[i], params[i], &basis[static_cast<size_t>(i) * (p + 1)]);
    for (int r = 0; r <= p; ++r)
      for (int c = 0; c <= p; ++c) widen(unknown[spans[i] - p + r], unknown[spans[i] - p + c]);
  }
  // Second differences of the pole polygon, cyclic for a periodic spline.
  std::vector<int> triples;
  if (layout.periodic) {
    if (count >= 3)
      for (int j = 0; j < count; ++j) {
        triples.push_back((j + count - 1) % count);
        triples.push_back(j);
        triples.push_back((j + 1) % count);
      }
  } else {
    for (int j = 1; j + 1 < n; ++j) {
      triples.push_back(j - 1);
      triples.push_back(j);
      triples.push_back(j + 1);
    }
  }
  for (size_t k = 0; k < triples.size(); k += 3)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        int a = layout.periodic ? triples[k + r] : unknown[triples[k + r]];
        int b = layout.periodic ? triples[k + c] : unknown[triples[k + c]];
        widen(a, b);
      }

  poles.assign(static_cast<size_t>(n) * columns, 0.0);
  if (count == 0) {
    for (int c = 0; c < columns; ++c) {
      poles[c] = ends.first[c];
      poles[static_cast<size_t>(n - 1) * columns + c] = ends.last[c];
    }
    return true;
  }
  BandMatrix normal(count, width);
  std::vector<double> rhs(static_cast<size_t>(count) * columns, 0.0);
  // Adds weight * x_a * x_b to the quadratic form, moving fixed poles to the
  // right-hand side.
  auto accumulate = [&](int poleB, int ua, int ub, double weight) {
    if (ua < 0) return;
    if (ub >= 0) {
      // Each unordered pair is met twice; the symmetric store takes it once.
      int pa = position(layout, ua), pb = position(layout, ub);
      if (pa >= pb) normal.add(pa, pb, weight);
    } else {
      const double* f = fixedValue(poleB);
      double* row = &rhs[static_cast<size_t>(position(layout, ua)) * columns];
      for (int c = 0; c < columns; ++c) row[c] -= weight * f[c];
    }
  };
  for (int i = 0; i < m; ++i) {
    const double* N = &basis[static_cast<size_t>(i) * (p + 1)];
    const double* value = &values[static_cast<size_t>(i) * columns];
    for (int r = 0; r <= p; ++r) {
      int poleR = spans[i] - p + r;
      int ur = unknown[poleR];
      if (ur < 0) continue;
      double* row = &rhs[static_cast<size_t>(position(layout, ur)) * columns];
      for (int c = 0; c < columns; ++c) row[c] += N[r] * value[c];
      for (int c = 0; c <= p; ++c) {
        int poleC = spans[i] - p + c;
        accumulate(poleC, ur, unknown[poleC], N[r] * N[c]);
      }
    }
  }
  double trace = 0.0;
  for (int i = 0; i < count; ++i) trace += normal.get(i, i);
  double lambda = kSmoothing * (trace > 0.0 ? trace / count : 1.0);
  static const double kSecondDifference[3] = {1.0, -2.0, 1.0};
  for (size_t k = 0; k < triples.size(); k += 3)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        int poleR = triples[k + r], poleC = triples[k + c];
        int ur = layout.periodic ? poleR : unknown[poleR];
        int uc = layout.periodic ? poleC : unknown[poleC];
        accumulate(poleC, ur, uc, lambda * kSecondDifference[r] * kSecondDifference[c]);
      }
  if (!normal.factorize()) return false;
  normal.solve(rhs, columns);
  for (int j = 0; j < n; ++j) {
    double* pole = &poles[static_cast<size_t>(j) * columns];
    if (unknown[j] < 0) {
      const double* f = fixedValue(j);
      for (int c = 0; c < columns; ++c) pole[c] = f[c];
    } else {
      const double* solved = &rhs[static_cast<size_t>(position(layout, unknown[j])) * columns];
      for (int c = 0; c < columns; ++c) pole[c] = solved[c];
    }
  }
  return true;
}

void evalSpline(const SplineLayout& layout, const std::vector<double>& poles, int columns, double t,
                double* out) {
  const int p = layout.degree;
  int span = findKnotSpan(layout.knots, p, layout.poleCount, t);
  double N[kMaxOrder];
  evalBasis(layout.knots, p, span, t, N);
  for (int c = 0; c < columns; ++c) out[c] = 0.0;
  for (int r = 0; r <= p; ++r) {
    const double* pole = &poles[static_cast<size_t>(span - p + r) * columns];
    for (int c = 0; c < columns; ++c) out[c] += N[r] * pole[c];
  }
}

}  // namespace oxVX
