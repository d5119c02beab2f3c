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

SplineLayout makeClampedLayout(int degree, double a, double b,
                               const std::vector<double>& interior) {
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
                     std::vector<double>& poles, std::vector<double>* fitted) {
  const int p = layout.degree;
  const int n = layout.poleCount;
  const int m = static_cast<int>(params.size());
  const bool fixed = ends.active && !layout.periodic;
  // Row of each stored pole in the normal equations, or -1 for a fixed end.
  std::vector<int> row(static_cast<size_t>(n));
  int count = layout.periodic ? layout.unknownCount : 0;
  for (int j = 0; j < n; ++j) {
    if (fixed && (j == 0 || j == n - 1))
      row[j] = -1;
    else
      row[j] = position(layout, layout.periodic ? layout.unknownOf(j) : count++);
  }
  auto fixedValue = [&](int j) { return j == 0 ? ends.first.data() : ends.last.data(); };

  std::vector<int> spans(static_cast<size_t>(m));
  std::vector<double> basis(static_cast<size_t>(m) * (p + 1));
  // A sample couples degree+1 neighbouring poles and the smoothing three:
  // rows at most that far apart, or twice as far once a periodic spline's
  // rows are interleaved.
  const int reach = std::max(p, 2);
  const int width = layout.periodic ? 2 * reach + 1 : reach;
  for (int i = 0; i < m; ++i) {
    spans[i] = findKnotSpan(layout.knots, p, n, params[i]);
    evalBasis(layout.knots, p, spans[i], params[i], &basis[static_cast<size_t>(i) * (p + 1)]);
  }
  // Second differences of the pole polygon, cyclic for a periodic spline
  // (given as stored poles whose rows repeat).
  std::vector<int> triples;
  const int cycle = layout.periodic ? layout.unknownCount : n;
  if (!layout.periodic || cycle >= 3) {
    for (int j = layout.periodic ? 0 : 1; j < (layout.periodic ? cycle : n - 1); ++j) {
      triples.push_back((j + cycle - 1) % cycle);
      triples.push_back(j);
      triples.push_back((j + 1) % cycle);
    }
  }

  poles.assign(static_cast<size_t>(n) * columns, 0.0);
  BandMatrix normal(count, width);
  std::vector<double> rhs(static_cast<size_t>(count) * columns, 0.0);
  // Adds weight * x_a * x_b to the quadratic form, moving fixed poles to the
  // right-hand side; each unordered pair is met twice and stored once.
  auto accumulate = [&](int ra, int poleB, double weight) {
    int rb = row[poleB];
    if (rb >= 0) {
      if (ra >= rb) normal.add(ra, rb, weight);
    } else {
      const double* f = fixedValue(poleB);
      double* r = &rhs[static_cast<size_t>(ra) * columns];
      for (int c = 0; c < columns; ++c) r[c] -= weight * f[c];
    }
  };
  double trace = 0.0;
  for (int i = 0; i < m; ++i) {
    const double* N = &basis[static_cast<size_t>(i) * (p + 1)];
    const double* value = &values[static_cast<size_t>(i) * columns];
    const int first = spans[i] - p;
    for (int r = 0; r <= p; ++r) {
      int ra = row[first + r];
      if (ra < 0) continue;
      double* target = &rhs[static_cast<size_t>(ra) * columns];
      for (int c = 0; c < columns; ++c) target[c] += N[r] * value[c];
      for (int c = 0; c <= p; ++c) accumulate(ra, first + c, N[r] * N[c]);
      trace += N[r] * N[r];
    }
  }
  if (count > 0) {
    double lambda = kSmoothing * (trace > 0.0 ? trace / count : 1.0);
    static const double kSecondDifference[3] = {1.0, -2.0, 1.0};
    for (size_t k = 0; k < triples.size(); k += 3)
      for (int r = 0; r < 3; ++r) {
        int ra = row[triples[k + r]];
        if (ra < 0) continue;
        for (int c = 0; c < 3; ++c)
          accumulate(ra, triples[k + c], lambda * kSecondDifference[r] * kSecondDifference[c]);
      }
    if (!normal.factorize()) return false;
    normal.solve(rhs, columns);
  }
  for (int j = 0; j < n; ++j) {
    const double* from = row[j] < 0 ? fixedValue(j) : &rhs[static_cast<size_t>(row[j]) * columns];
    std::copy(from, from + columns, &poles[static_cast<size_t>(j) * columns]);
  }
  if (fitted) {
    fitted->assign(static_cast<size_t>(m) * columns, 0.0);
    for (int i = 0; i < m; ++i) {
      const double* N = &basis[static_cast<size_t>(i) * (p + 1)];
      double* out = &(*fitted)[static_cast<size_t>(i) * columns];
      for (int r = 0; r <= p; ++r) {
        const double* pole = &poles[static_cast<size_t>(spans[i] - p + r) * columns];
        for (int c = 0; c < columns; ++c) out[c] += N[r] * pole[c];
      }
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
