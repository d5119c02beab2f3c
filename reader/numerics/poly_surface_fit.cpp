/*
 * Fits polynomials by collocation: a row of the matrix holds the basis monomials at one sample
 * parameter, and the right-hand side holds the sampled components, one per column. The solver
 * leaves the solution in the right-hand matrix, from where it is copied, transposed, into an
 * output grouped by component. The offset routine evaluates a surface and its normals on the grid
 * that the surface fit assumes, then passes the moved points to that fit.
 */
#include "reader/numerics/poly_surface_fit.h"

#include <cmath>
#include <vector>

#include "reader/numerics/linear_solver.h"
#include "reader/numerics/poly_surface.h"
#include "reader/numerics/vector_helpers.h"

namespace {

// A dense matrix of rows x cols doubles with the row pointers the solver takes.
struct RowMatrix {
  std::vector<double> values;
  // These pointers lead into values, so a copied RowMatrix would still address the storage of the
  // original.
  std::vector<double*> rows;

  RowMatrix(int32_t rowCount, int32_t colCount)
      : values(static_cast<size_t>(rowCount) * colCount, 0.0), rows(rowCount) {
    for (int32_t r = 0; r < rowCount; ++r)
      rows[r] = values.data() + static_cast<size_t>(r) * colCount;
  }
  double& at(int32_t r, int32_t c) { return rows[r][c]; }
};

// Su (or Sv) once more at a point moved by growing steps along the other parameter, until it
// no longer vanishes or the step has reached 0.01.
void retryVanishingTangent(int32_t m, int32_t n, const double* X, const double* Y, const double* Z,
                           double u, double v, bool alongV, double tangent[3]) {
  // The sign moves the parameter towards the middle of [0, 1]: up from 0, down from 1. The loop
  // multiplies before it evaluates, so this starting value itself is not tried.
  double delta = (alongV ? v : u) <= 0.5 ? 1e-12 : -1e-12;
  do {
    delta *= 10.0;
    if (alongV) {
      evalPolySurface(m, n, X, Y, Z, u, v + delta, nullptr, tangent, nullptr, nullptr, nullptr,
                      nullptr);
    } else {
      evalPolySurface(m, n, X, Y, Z, u + delta, v, nullptr, nullptr, tangent, nullptr, nullptr,
                      nullptr);
    }
  } while (isNullVector(tangent) && std::fabs(delta) < 0.01);
}

}  // namespace

int32_t interpolateQuintic(const double* samples, double* out, int32_t count) {
  RowMatrix a(6, 6);
  RowMatrix b(6, count);
  for (int32_t i = 0; i < 6; ++i) {
    double power = 1.0;
    a.at(i, 0) = power;
    // Row i holds the powers of i / 5; for i = 2 they are 1, 0.4, 0.16, 0.064, 0.0256 and 0.01024.
    for (int32_t k = 1; k < 6; ++k) {
      power = i * power / 5.0;
      a.at(i, k) = power;
    }
    for (int32_t c = 0; c < count; ++c) b.at(i, c) = samples[i * count + c];
  }
  gaussJordanSolve(a.rows.data(), 6, b.rows.data(), count);
  for (int32_t c = 0; c < count; ++c) {
    for (int32_t k = 0; k < 6; ++k) out[6 * c + k] = b.at(k, c);
  }
  return 0;
}

int32_t interpolatePolySurfaceGrid(int32_t m, int32_t n, const double* points, double* out) {
  const int32_t size = m * n;
  RowMatrix a(size, size);
  RowMatrix b(size, 3);
  for (int32_t i = 0; i < m; ++i) {
    const double u = static_cast<double>(i) / (m - 1);
    for (int32_t j = 0; j < n; ++j) {
      const double v = static_cast<double>(j) / (n - 1);
      // Rows follow the points, with v fastest, while columns follow the coefficients, with the
      // power of u fastest. For m = 3, n = 2 and i = j = 1, row 3 is taken at (0.5, 1) and reads
      // 1, 0.5, 0.25, 1, 0.5, 0.25.
      const int32_t k = i * n + j;
      double vb = 1.0;
      for (int32_t bi = 0; bi < n; ++bi) {
        double ua = 1.0;
        for (int32_t ai = 0; ai < m; ++ai) {
          a.at(k, bi * m + ai) = ua * vb;
          ua *= u;
        }
        vb *= v;
      }
      for (int32_t c = 0; c < 3; ++c) b.at(k, c) = points[3 * k + c];
    }
  }
  gaussJordanSolve(a.rows.data(), size, b.rows.data(), 3);
  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t k = 0; k < size; ++k) out[c * size + k] = b.at(k, c);
  }
  return 0;
}

int32_t offsetPolySurface(double d, int32_t m, int32_t n, const double* coeffs, double* out) {
  const int32_t size = m * n;
  const double* X = coeffs;
  const double* Y = coeffs + size;
  const double* Z = coeffs + 2 * size;
  const double du = 1.0 / (m - 1);
  const double dv = 1.0 / (n - 1);
  std::vector<double> points(3 * static_cast<size_t>(size));
  double u = 0.0;
  for (int32_t i = 0; i < m; ++i, u += du) {
    double v = 0.0;
    for (int32_t j = 0; j < n; ++j, v += dv) {
      double P[3], Su[3], Sv[3], N[3];
      evalPolySurface(m, n, X, Y, Z, u, v, P, Su, Sv, nullptr, nullptr, nullptr);
      // Where an edge of constant v collapses to a point, Su is zero all along it, so only a move
      // in v can give it a direction. Sv is the mirrored case. Both must be settled before the
      // cross product, which a null tangent would make zero.
      if (isNullVector(Su)) retryVanishingTangent(m, n, X, Y, Z, u, v, true, Su);
      if (isNullVector(Sv)) retryVanishingTangent(m, n, X, Y, Z, u, v, false, Sv);
      crossProduct(Su, Sv, N);
      normalizeComponents(&N[0], &N[1], &N[2]);
      // The index has to match the row order of interpolatePolySurfaceGrid, which receives these
      // points.
      double* point = &points[3 * static_cast<size_t>(i * n + j)];
      for (int32_t c = 0; c < 3; ++c) point[c] = P[c] + d * N[c];
    }
  }
  return interpolatePolySurfaceGrid(m, n, points.data(), out);
}
