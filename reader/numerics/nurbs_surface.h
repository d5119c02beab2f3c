#pragma once
// Point and partial derivatives of a tensor-product B-spline or rational B-spline (NURBS)
// surface.
//
// Poles are reached through row pointers: row i (along u) holds the poles along v one after
// the other, three doubles (x, y, z) or four (x, y, z, w) for a rational surface, x, y, z
// Cartesian (not multiplied by the weight).
//
// Results: 0, or kNullId when the surface or request exceeds what the evaluator
// holds: an order outside 1..29, a derivative order outside 0..5 or beyond the table
// given, fewer than order poles in a direction, or an empty span to evaluate on.

#include <cstdint>
#include <vector>

#include "reader/numerics/knot_span.h"

struct NurbsSurfaceDef {
  const double* const* poles;
  int32_t uKnotCount;
  const double* uKnots;
  int32_t vKnotCount;
  int32_t uOrder;  // u degree p + 1
  const double* vKnots;
  int32_t vOrder;  // v degree q + 1
};

// Partial derivatives up to d times in u and e times in v: entry (k, l), three doubles, is
// the derivative taken k times in u and l times in v; entry (0, 0) is the point. Starts
// zeroed.
class SurfaceDerivTable {
 public:
  SurfaceDerivTable(int32_t d, int32_t e);

  int32_t uDerivOrder() const { return d_; }
  int32_t vDerivOrder() const { return e_; }
  double* entry(int32_t k, int32_t l) { return &values_[(k * (e_ + 1) + l) * 3]; }

 private:
  int32_t d_;
  int32_t e_;
  std::vector<double> values_;
};

// A table for d and e (a negative order holds no entry in that direction).
SurfaceDerivTable allocDerivTable(int32_t d, int32_t e);

// Factor B(k, l, i, j) of pole (spanU - p + i, spanV - q + j) in the derivative entry (k, l).
struct BasisProductTable {
  int32_t d = 0;
  int32_t e = 0;
  int32_t p = 0;
  int32_t q = 0;
  std::vector<double> values;

  double& at(int32_t k, int32_t l, int32_t i, int32_t j) {
    return values[((k * (e + 1) + l) * (p + 1) + i) * (q + 1) + j];
  }
};

// P = S(u, v) (three doubles); D1 = Su then Sv (six); D2 = Suu, Suv, Svv (nine); a null
// output is skipped.
int32_t surfaceDerivs(const double* const* poles, int32_t uKnotCount, const double* uKnots,
                      int32_t uOrder, int32_t vKnotCount, const double* vKnots, int32_t vOrder,
                      double u, double v, double* P, double* D1, double* D2);

// The same for four-double poles.
int32_t rationalSurfaceDerivs(const double* const* poles, int32_t uKnotCount, const double* uKnots,
                              int32_t uOrder, int32_t vKnotCount, const double* vKnots,
                              int32_t vOrder, double u, double v, double* P, double* D1,
                              double* D2);

// Fills the entries k <= d, l <= e of the table; with the triangle flag set and d = e only
// the entries with k + l <= d, leaving the others as they were.
int32_t surfaceDerivTable(const NurbsSurfaceDef& surface, double u, double v, bool triangle,
                          int32_t d, int32_t e, SurfaceDerivTable& table);

int32_t rationalSurfaceDerivTable(const NurbsSurfaceDef& surface, double u, double v, bool triangle,
                                  int32_t d, int32_t e, SurfaceDerivTable& table);

// Basis products for the entries of the chosen mode (the others zero), and the spans the
// surface is evaluated on.
int32_t surfaceBasisProducts(const NurbsSurfaceDef& surface, double u, double v, bool triangle,
                             int32_t d, int32_t e, BasisProductTable& products, int32_t& spanU,
                             int32_t& spanV);

// Products of the rational basis functions R(i, j) = Nu(i) Nv(j) w(i, j) / W.
int32_t rationalSurfaceBasisProducts(const NurbsSurfaceDef& surface, double u, double v,
                                     bool triangle, int32_t d, int32_t e,
                                     BasisProductTable& products, int32_t& spanU, int32_t& spanV);
