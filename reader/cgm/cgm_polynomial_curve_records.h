#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// Polynomial curves in space (type 120) and in the (u, v) plane of a support
// surface (type 160): piecewise cubic or quintic Hermite curves given by their
// values and derivatives at N breakpoints; span k (1-based) runs from breakpoint
// k - 1 to breakpoint k. A record of another degree, with fewer than two
// breakpoints or with a value count other than N is not decoded.

constexpr int32_t kCgmTypePolynomialCurve = 120;
constexpr int32_t kCgmTypePolynomialCurveEdge = 160;

// Power-basis coefficients of one coordinate on one span, in powers of the offset
// from the span's start; a cubic leaves the last two zero.
constexpr int kCgmPolynomialSpanCoeffs = 6;

template <int Dim>
struct CC5CgmHermiteCurveForm : CC5CgmDecodedForm {
    int32_t degree = 0;  // 3 or 5
    std::array<int32_t, 2> words{};
    int32_t breakpointCount = 0;
    int32_t spanNumberOffset = 0;
    std::vector<double> breakpoints;
    std::vector<int32_t> breakpointWords;
    int16_t valueCount = 0;
    std::array<std::vector<double>, Dim> values;
    std::array<std::vector<double>, Dim> firstDerivatives;
    int16_t secondDerivativeFlag = 0;
    std::array<std::vector<double>, Dim> secondDerivatives;  // empty unless the flag is above 0
    double start = 0;
    double end = 0;
};

struct CC5CgmPolynomialCurveForm : CC5CgmHermiteCurveForm<3> {
};

struct CC5CgmPolynomialCurveEdgeForm : CC5CgmHermiteCurveForm<2> {
    int16_t valueWord = 0;  // stored after the value count
};

std::unique_ptr<CC5CgmDecodedForm> decodePolynomialCurveRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodePolynomialCurveEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// Type 120. Counts and spans answer kNullId for a record that is no such curve;
// the parameter answers kNullIdValue.
int32_t getPolynomialCurveDegree(int32_t i);
int32_t getPolynomialCurveSpanCount(int32_t i);
int32_t getPolynomialCurveStartParam(int32_t i, double* out);
int32_t getPolynomialCurveEndParam(int32_t i, double* out);
// Span of t and its offset; beyond the last breakpoint the last span extrapolates.
int32_t findPolynomialCurveSpan(int32_t i, double t, double* offset);
double spanToPolynomialCurveParam(int32_t i, double offset, int32_t span);
int32_t mapPolynomialCurveSpanIndex(int32_t i, int32_t span);
// Six coefficients of x, y or z on span k (1 to N - 1); kNullId for another span.
int32_t getPolynomialCurveXSpanCoeffs(int32_t i, int32_t span, double out[6]);
int32_t getPolynomialCurveYSpanCoeffs(int32_t i, int32_t span, double out[6]);
int32_t getPolynomialCurveZSpanCoeffs(int32_t i, int32_t span, double out[6]);
// Point, first and second derivative at t (three doubles each; null skipped).
int32_t evalPolynomialCurve(int32_t i, double t, double P[3], double D1[3], double D2[3]);

// Type 160, with the same rules, except that a parameter at or beyond the last
// breakpoint gives the end of the last span.
int32_t getPolynomialCurveEdgeDegree(int32_t i);
int32_t getPolynomialCurveEdgeSpanCount(int32_t i);
int32_t getPolynomialCurveEdgeStartParam(int32_t i, double* out);
int32_t getPolynomialCurveEdgeEndParam(int32_t i, double* out);
int32_t findPolynomialCurveEdgeSpan(int32_t i, double t, double* offset);
double spanToPolynomialCurveEdgeParam(int32_t i, double offset, int32_t span);
int32_t mapPolynomialCurveEdgeSpanIndex(int32_t i, int32_t span);
int32_t getPolynomialCurveEdgeUSpanCoeffs(int32_t i, int32_t span, double out[6]);
int32_t getPolynomialCurveEdgeVSpanCoeffs(int32_t i, int32_t span, double out[6]);
// The (u, v) box of the curve over [t0, t1], span by span.
int32_t evalPolynomialCurveEdgeUVBox(int32_t i, double t0, double t1, double* uMin, double* uMax, double* vMin,
                                     double* vMax);
