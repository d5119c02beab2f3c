#pragma once
// Evaluation of B-spline and NURBS curves through the power-basis form of the span that
// holds the parameter: the span is found, converted into a polynomial in the local
// parameter s = t - knot(span), and that polynomial is evaluated.
//
// Poles as for curveDerivs: three doubles, or four (x, y, z, w) with Cartesian x, y, z for
// the rational functions. Outputs are three doubles per vector; a null output is skipped.
//
// Results: 0; -2 from the rational functions when no output is asked for; kNullId
// when the order is below 1, the knots hold no pole (knot count < order + 1) or no
// non-empty span, and from the list functions when a parameter has no span (NaN); nothing
// is written then.

#include <cstdint>

#include "reader/numerics/bspline_power_form.h"

// Coefficients (order vectors of three doubles) of the span containing t, in powers of
// t - knot(span).
int32_t curveSpanPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                            int32_t order, double t, SpanCoeffs& coeffs);

// Homogeneous coefficients (order vectors of four doubles) of the span containing t.
int32_t rationalCurveSpanPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                                    int32_t order, double t, SpanCoeffs& coeffs);

int32_t evalCurveByPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                              int32_t order, double t, double* P, double* D1, double* D2);

int32_t evalRationalCurveByPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                                      int32_t order, double t, double* P, double* D1, double* D2);

// Every parameter t[n] of count: results in entry n of each array (three doubles an entry).
// Each span is converted once, when a parameter first falls into it.
int32_t evalCurveAtParamsByPowerBasis(const double* poles, int32_t knotCount, const double* knots,
                                      int32_t order, int32_t count, const double* t, double* P,
                                      double* D1, double* D2);

int32_t evalRationalCurveAtParamsByPowerBasis(const double* poles, int32_t knotCount,
                                              const double* knots, int32_t order, int32_t count,
                                              const double* t, double* P, double* D1, double* D2);
