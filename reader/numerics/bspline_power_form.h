#pragma once
// Power-basis (polynomial) form of B-spline and NURBS spans: the basis functions of one
// span as polynomials, one span of a curve or surface as polynomial coefficients, and whole
// curves and surfaces converted span by span.
//
// Control points are three doubles (x, y, z) or, for rational conversions, four doubles
// (x, y, z, w) with Cartesian coordinates and a separate weight. Rational conversions give
// homogeneous coefficients: of w x, w y, w z and w.
//
// The conversions use the knots as passed: coefficients are polynomials in the knots' own
// parameter. A copy of the knots reduced by knot[span] (localSpanKnots) gives coefficients
// in the local parameter t - knot[span].
//
// Results: 0, or kNullId when the order is below 1 or the span is no span start of
// the knot vector (0 <= span <= nk - 2).

#include <cstdint>
#include <vector>

#include "reader/numerics/knot_span.h"

// Coefficients of one span. Curve: k vectors, vector j multiplying t^j, at [j * dim].
// Surface: ku x kv vectors, vector (a, b) multiplying u^a v^b, at [(a * kv + b) * dim].
// dim is 3, or 4 for homogeneous coefficients.
using SpanCoeffs = std::vector<double>;

// The basis functions first .. first + count - 1 that are non-zero on one span, each as
// order polynomial coefficients (constant term first) at coeffs[(index - first) * order].
struct BasisPolynomials {
  int32_t first = 0;
  int32_t count = 0;
  int32_t order = 0;
  std::vector<double> coeffs;

  const double* row(int32_t index) const { return coeffs.data() + (index - first) * order; }
};

// Whether a curve of order k on these nk knots can be evaluated span by span: k >= 1,
// at least one pole (nk >= k + 1) and at least one non-empty span.
bool powerFormApplies(int32_t nk, const double* knots, int32_t k);

// Copy of the knots in which the entries that the span's conversion reads are reduced by
// knot[span], so that the conversion yields coefficients in t - knot[span].
std::vector<double> localSpanKnots(int32_t nk, const double* knots, int32_t k, int32_t span);

int32_t bsplineBasisPolynomials(int32_t nk, const double* knots, int32_t k, int32_t span,
                                BasisPolynomials& table);

// Span coefficients of a curve with three-double control points.
int32_t bsplineSpanToPower(const double* points, int32_t nk, const double* knots, int32_t k,
                           int32_t span, SpanCoeffs& coeffs);

// Homogeneous span coefficients of a curve with four-double control points.
int32_t rationalSpanToPower(const double* points, int32_t nk, const double* knots, int32_t k,
                            int32_t span, SpanCoeffs& coeffs);

// Every non-empty span of a curve in its local parameter. breakpoints gets spanCount + 1
// values: the start of every span, then the end of the last one. A knot vector without a
// non-empty span gives a count of 0 and no coefficients.
int32_t bsplineCurveToPower(const double* points, int32_t nk, const double* knots, int32_t k,
                            int32_t& spanCount, std::vector<double>& breakpoints,
                            std::vector<SpanCoeffs>& coeffList);

// Span coefficients of a surface: rows[iu] holds the control points along v of u index iu.
int32_t bsplineSurfacePatchToPower(const double* const* rows, int32_t nku, const double* uKnots,
                                   int32_t ku, int32_t uSpan, int32_t nkv, const double* vKnots,
                                   int32_t kv, int32_t vSpan, SpanCoeffs& grid);

int32_t rationalSurfacePatchToPower(const double* const* rows, int32_t nku, const double* uKnots,
                                    int32_t ku, int32_t uSpan, int32_t nkv, const double* vKnots,
                                    int32_t kv, int32_t vSpan, SpanCoeffs& grid);

// Every pair of non-empty spans of a surface, each in its local parameters; table[iu][iv].
int32_t bsplineSurfaceToPower(const double* const* rows, int32_t nku, const double* uKnots,
                              int32_t ku, int32_t nkv, const double* vKnots, int32_t kv,
                              int32_t& uSpanCount, std::vector<double>& uBreakpoints,
                              int32_t& vSpanCount, std::vector<double>& vBreakpoints,
                              std::vector<std::vector<SpanCoeffs>>& table);

// As bsplineSurfaceToPower, converting only the u spans firstU..lastU and the v spans
// firstV..lastV (numbered from 1, inclusive); table[iu - firstU][iv - firstV]. The span
// counts and breakpoints are those of the whole surface. A window that is empty or reaches
// past the spans of the surface gives kNullId and no table.
int32_t bsplineSurfaceWindowToPower(const double* const* rows, int32_t nku, const double* uKnots,
                                    int32_t ku, int32_t nkv, const double* vKnots, int32_t kv,
                                    int32_t& uSpanCount, std::vector<double>& uBreakpoints,
                                    int32_t& vSpanCount, std::vector<double>& vBreakpoints,
                                    int32_t firstU, int32_t lastU, int32_t firstV, int32_t lastV,
                                    std::vector<std::vector<SpanCoeffs>>& table);
