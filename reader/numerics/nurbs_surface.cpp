/*
 * Evaluates points and partial derivatives of tensor-product B-spline surfaces. Requests by output
 * pointers go through surfacePoint, which allocates a table and calls the plain or rational table
 * function. Both of these run fillTable, which first obtains a factor for each pole and derivative
 * entry and then sums factor times pole. The two paths differ only in the function that makes the
 * factors and in the number of doubles per pole, since the rational factors already contain the
 * weights and the quotient rule.
 */
#include "reader/numerics/nurbs_surface.h"

#include <algorithm>
#include <cstddef>

#include "reader/numerics/knot_span.h"
#include "reader/numerics/nurbs_basis.h"

namespace {

// Tells whether entry (k, l) is computed. In triangle mode the total order is limited to d: for d
// = 2, entries (1, 1) and (2, 0) count, but (2, 1) does not.
bool inMode(bool triangleMode, int32_t d, int32_t k, int32_t l) {
  return !triangleMode || k + l <= d;
}

// Basis functions of both directions at (u, v), with the spans; false when refused.
struct SurfaceBasis {
  int32_t p = 0;
  int32_t q = 0;
  int32_t spanU = 0;
  int32_t spanV = 0;
  // Only rows 0..d of nu and 0..e of nv are filled by computeBasis; the rows above them stay
  // uninitialised and must not be read.
  NurbsBasisDerivs nu;
  NurbsBasisDerivs nv;
};

bool computeBasis(const NurbsSurfaceDef& s, double u, double v, int32_t d, int32_t e,
                  SurfaceBasis& basis) {
  // The derivative orders become row indexes of the fixed basis arrays, so they are checked before
  // those are filled.
  if (!nurbsDerivOrderFits(d) || !nurbsDerivOrderFits(e)) return false;
  basis.spanU = nurbsEvalSpan(s.uKnotCount, s.uKnots, s.uOrder, u);
  basis.spanV = nurbsEvalSpan(s.vKnotCount, s.vKnots, s.vOrder, v);
  if (basis.spanU == kNullId || basis.spanV == kNullId) return false;
  basis.p = s.uOrder - 1;
  basis.q = s.vOrder - 1;
  nurbsBasisDerivs(s.uKnots, basis.spanU, u, basis.p, d, basis.nu);
  nurbsBasisDerivs(s.vKnots, basis.spanV, v, basis.q, e, basis.nv);
  return true;
}

void resetProducts(const SurfaceBasis& basis, int32_t d, int32_t e, BasisProductTable& products) {
  // at() computes its index from these sizes, so they must agree with the array allocated below.
  // For d = e = 1 and p = q = 3 that is 2 * 2 * 4 * 4 = 64 values. The assign also clears the
  // results of an earlier use, so entries outside the triangle read as zero.
  products.d = d;
  products.e = e;
  products.p = basis.p;
  products.q = basis.q;
  products.values.assign(static_cast<std::size_t>(d + 1) * (e + 1) * (basis.p + 1) * (basis.q + 1),
                         0.0);
}

using ProductsFn = int32_t (*)(const NurbsSurfaceDef&, double, double, bool, int32_t, int32_t,
                               BasisProductTable&, int32_t&, int32_t&);

int32_t fillTable(ProductsFn productsFn, int32_t dim, const NurbsSurfaceDef& s, double u, double v,
                  bool triangle, int32_t d, int32_t e, SurfaceDerivTable& table) {
  // The table may be larger than the request, since entry() strides by the table's own order;
  // entries beyond d and e then keep their contents.
  if (d > table.uDerivOrder() || e > table.vDerivOrder()) return kNullId;
  BasisProductTable products;
  int32_t spanU = 0;
  int32_t spanV = 0;
  const int32_t rc = productsFn(s, u, v, triangle, d, e, products, spanU, spanV);
  if (rc != 0) return rc;
  // Must stay the same condition as in the products functions: an entry they skip has zero
  // factors, and summing those here would replace the entry with zeros.
  const bool triangleMode = triangle && d == e;
  const int32_t p = products.p;
  const int32_t q = products.q;
  for (int32_t k = 0; k <= d; ++k) {
    for (int32_t l = 0; l <= e; ++l) {
      if (!inMode(triangleMode, d, k, l)) continue;
      double* out = table.entry(k, l);
      for (int32_t c = 0; c < 3; ++c) out[c] = 0.0;
      for (int32_t i = 0; i <= p; ++i) {
        // Selects the row by its u index and skips to the first pole that acts along v: with spanV
        // = 4, q = 2 and dim = 4 the row starts at double 8.
        const double* row = s.poles[spanU - p + i] + (spanV - q) * dim;
        for (int32_t j = 0; j <= q; ++j) {
          const double b = products.at(k, l, i, j);
          // Only x, y and z are summed; in a rational surface the weight at index 3 is already
          // part of b.
          for (int32_t c = 0; c < 3; ++c) out[c] += b * row[j * dim + c];
        }
      }
    }
  }
  return 0;
}

using TableFn = int32_t (*)(const NurbsSurfaceDef&, double, double, bool, int32_t, int32_t,
                            SurfaceDerivTable&);

int32_t surfacePoint(TableFn tableFn, const NurbsSurfaceDef& s, double u, double v, double* P,
                     double* D1, double* D2) {
  const int32_t d = D2 ? 2 : (D1 ? 1 : 0);
  SurfaceDerivTable table = allocDerivTable(d, d);
  // Triangle mode is enough, because the outputs use no entry of total order above d. A refusal
  // returns before any copying, so P, D1 and D2 then keep their contents.
  const int32_t rc = tableFn(s, u, v, true, d, d, table);
  if (rc != 0) return rc;
  auto copy = [&](double* out, int32_t k, int32_t l) {
    const double* in = table.entry(k, l);
    for (int32_t c = 0; c < 3; ++c) out[c] = in[c];
  };
  if (P) copy(P, 0, 0);
  if (D1) {
    copy(D1, 1, 0);
    copy(D1 + 3, 0, 1);
  }
  if (D2) {
    copy(D2, 2, 0);
    copy(D2 + 3, 1, 1);
    copy(D2 + 6, 0, 2);
  }
  return 0;
}

}  // namespace

// d_ and e_ are declared before values_, so the size is computed from the limited orders. Orders d
// = e = 2 give 3 * 3 * 3 = 27 doubles; an order of -1 or less gives none, instead of a negative
// factor turning into a huge size.
SurfaceDerivTable::SurfaceDerivTable(int32_t d, int32_t e)
    : d_(std::max(d, -1)),
      e_(std::max(e, -1)),
      values_(static_cast<std::size_t>(d_ + 1) * (e_ + 1) * 3, 0.0) {}

SurfaceDerivTable allocDerivTable(int32_t d, int32_t e) { return SurfaceDerivTable(d, e); }

int32_t surfaceDerivs(const double* const* poles, int32_t uKnotCount, const double* uKnots,
                      int32_t uOrder, int32_t vKnotCount, const double* vKnots, int32_t vOrder,
                      double u, double v, double* P, double* D1, double* D2) {
  // The initialisers follow the member order of NurbsSurfaceDef, where vKnotCount comes before
  // uOrder; both are int32_t, so swapping them would still compile.
  const NurbsSurfaceDef s{poles, uKnotCount, uKnots, vKnotCount, uOrder, vKnots, vOrder};
  return surfacePoint(surfaceDerivTable, s, u, v, P, D1, D2);
}

int32_t rationalSurfaceDerivs(const double* const* poles, int32_t uKnotCount, const double* uKnots,
                              int32_t uOrder, int32_t vKnotCount, const double* vKnots,
                              int32_t vOrder, double u, double v, double* P, double* D1,
                              double* D2) {
  const NurbsSurfaceDef s{poles, uKnotCount, uKnots, vKnotCount, uOrder, vKnots, vOrder};
  return surfacePoint(rationalSurfaceDerivTable, s, u, v, P, D1, D2);
}

int32_t surfaceDerivTable(const NurbsSurfaceDef& surface, double u, double v, bool triangle,
                          int32_t d, int32_t e, SurfaceDerivTable& table) {
  return fillTable(surfaceBasisProducts, 3, surface, u, v, triangle, d, e, table);
}

int32_t rationalSurfaceDerivTable(const NurbsSurfaceDef& surface, double u, double v, bool triangle,
                                  int32_t d, int32_t e, SurfaceDerivTable& table) {
  return fillTable(rationalSurfaceBasisProducts, 4, surface, u, v, triangle, d, e, table);
}

int32_t surfaceBasisProducts(const NurbsSurfaceDef& surface, double u, double v, bool triangle,
                             int32_t d, int32_t e, BasisProductTable& products, int32_t& spanU,
                             int32_t& spanV) {
  SurfaceBasis basis;
  if (!computeBasis(surface, u, v, d, e, basis)) return kNullId;
  spanU = basis.spanU;
  spanV = basis.spanV;
  resetProducts(basis, d, e, products);
  const bool triangleMode = triangle && d == e;
  for (int32_t k = 0; k <= d; ++k) {
    for (int32_t l = 0; l <= e; ++l) {
      if (!inMode(triangleMode, d, k, l)) continue;
      for (int32_t i = 0; i <= basis.p; ++i) {
        for (int32_t j = 0; j <= basis.q; ++j) {
          // The u derivative acts only on the u function and the v derivative only on the v
          // function, so each mixed derivative is a plain product.
          products.at(k, l, i, j) = basis.nu[k][i] * basis.nv[l][j];
        }
      }
    }
  }
  return 0;
}

int32_t rationalSurfaceBasisProducts(const NurbsSurfaceDef& surface, double u, double v,
                                     bool triangle, int32_t d, int32_t e,
                                     BasisProductTable& products, int32_t& spanU, int32_t& spanV) {
  SurfaceBasis basis;
  if (!computeBasis(surface, u, v, d, e, basis)) return kNullId;
  spanU = basis.spanU;
  spanV = basis.spanV;
  resetProducts(basis, d, e, products);
  const int32_t p = basis.p;
  const int32_t q = basis.q;
  // Reads spanU and spanV by reference, so it may be called only after they are set above.
  auto weight = [&](int32_t i, int32_t j) {
    return surface.poles[spanU - p + i][(spanV - q + j) * 4 + 3];
  };
  // Derivatives of the weight function.
  double w[kNurbsMaxDerivOrder + 1][kNurbsMaxDerivOrder + 1];
  for (int32_t k = 0; k <= d; ++k) {
    for (int32_t l = 0; l <= e; ++l) {
      double sum = 0.0;
      for (int32_t i = 0; i <= p; ++i) {
        double inner = 0.0;
        for (int32_t j = 0; j <= q; ++j) inner += basis.nv[l][j] * weight(i, j);
        sum += basis.nu[k][i] * inner;
      }
      w[k][l] = sum;
    }
  }
  NurbsBinomials binom;
  // k and l both index this table, so it must reach the larger of the two orders.
  nurbsBinomials(std::max(d, e), binom);
  const bool triangleMode = triangle && d == e;
  // Quotient rule on each rational basis function; the poles being Cartesian, the sums of
  // these products times the poles are the derivatives of the rational surface.
  double r[kNurbsMaxDerivOrder + 1][kNurbsMaxDerivOrder + 1];
  for (int32_t i = 0; i <= p; ++i) {
    for (int32_t j = 0; j <= q; ++j) {
      const double wij = weight(i, j);
      // k and l must rise, because each entry uses the r values of lower or equal orders for the
      // same pole. In triangle mode those have a smaller total order, so none of them was skipped.
      for (int32_t k = 0; k <= d; ++k) {
        for (int32_t l = 0; l <= e; ++l) {
          if (!inMode(triangleMode, d, k, l)) continue;
          double value = wij * basis.nu[k][i] * basis.nv[l][j];
          // For entry (1, 1) this loop removes Wv Ru and the next one Wu Rv + Wuv R, leaving W Ruv
          // to be divided by W.
          for (int32_t b = 1; b <= l; ++b) value -= binom[l][b] * w[0][b] * r[k][l - b];
          for (int32_t a = 1; a <= k; ++a) {
            double mixed = w[a][0] * r[k - a][l];
            for (int32_t b = 1; b <= l; ++b) mixed += binom[l][b] * w[a][b] * r[k - a][l - b];
            value -= binom[k][a] * mixed;
          }
          r[k][l] = value / w[0][0];
          products.at(k, l, i, j) = r[k][l];
        }
      }
    }
  }
  return 0;
}
