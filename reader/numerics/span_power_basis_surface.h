#pragma once
// Evaluation of B-spline and NURBS surfaces through the power-basis form of the pair of
// spans that holds (u, v), in the local parameters u - uknot(spanU) and v - vknot(spanV).
//
// Poles as for surfaceDerivs: row pointers along u, three or (rational) four doubles each.
// Outputs: P three doubles, D1 = Su then Sv (six), D2 = Suu, Suv, Svv (nine); a null output
// is skipped. The list functions take one entry of that size per parameter pair.
//
// Results as for the curve functions of span_power_basis.h.

#include <cstdint>

#include "reader/numerics/knot_span.h"

int32_t evalSurfaceByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                const double* uKnots, int32_t uOrder, int32_t vKnotCount,
                                const double* vKnots, int32_t vOrder, double u, double v, double* P,
                                double* D1, double* D2);

int32_t evalRationalSurfaceByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                        const double* uKnots, int32_t uOrder, int32_t vKnotCount,
                                        const double* vKnots, int32_t vOrder, double u, double v,
                                        double* P, double* D1, double* D2);

// Every pair (u[n], v[n]) of count; each pair of spans is converted once.
int32_t evalSurfaceAtParamsByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                        const double* uKnots, int32_t uOrder, int32_t vKnotCount,
                                        const double* vKnots, int32_t vOrder, int32_t count,
                                        const double* u, const double* v, double* P, double* D1,
                                        double* D2);

int32_t evalRationalSurfaceAtParamsByPowerBasis(const double* const* poles, int32_t uKnotCount,
                                                const double* uKnots, int32_t uOrder,
                                                int32_t vKnotCount, const double* vKnots,
                                                int32_t vOrder, int32_t count, const double* u,
                                                const double* v, double* P, double* D1, double* D2);
