#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_bspline_knots.h"
#include "reader/cgm/cgm_record_decoding.h"

// B-spline curves in space (type 130) and in the (u, v) plane of a support
// surface (type 170), polynomial or rational. Span i (1-based) runs between the
// distinct knots i - 1 and i. The decoder keeps the poles as stored and builds
// the expanded knots and the homogeneous poles that the evaluators take:
// (x, y, z) or (x, y, z, w) for type 130, (u, v, 0) or (u, v, 0, w) for type 170.

constexpr int32_t kCgmTypeBSplineCurve = 130;
constexpr int32_t kCgmTypeBSplineCurveEdge = 170;

template <int Dim>
struct CC5CgmBSplineCurveFormOf : CC5CgmDecodedForm {
    int16_t rationalFlag = 0;
    CC5CgmKnotSequence knots;
    std::vector<double> poles;    // Dim values a pole
    std::vector<double> weights;  // empty when the flag is 0
    std::array<int16_t, 2> words{};
    std::array<double, 4> trailing{};
    std::vector<double> homogeneousPoles;

    bool rational() const { return rationalFlag != 0; }
    int32_t poleStride() const { return rational() ? 4 : 3; }
};

struct CC5CgmBSplineCurveForm : CC5CgmBSplineCurveFormOf<3> {
    uint8_t lastByte = 0;
};

struct CC5CgmBSplineCurveEdgeForm : CC5CgmBSplineCurveFormOf<2> {
};

std::unique_ptr<CC5CgmDecodedForm> decodeBSplineCurveRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeBSplineCurveEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// Type 130. A record that is no such curve gives kNullId (parameters
// kNullIdValue) and empty arrays.
int32_t getBSplineCurveSpanCount(int32_t i);
int32_t getBSplineCurveStartParam(int32_t i, double* out);
int32_t getBSplineCurveEndParam(int32_t i, double* out);
int32_t getBSplineCurveDegree(int32_t i);
int32_t getBSplineCurveKnotCount(int32_t i);
// The record's own expanded knots (not a copy); returns their count.
int32_t getBSplineCurveKnotBuffer(int32_t i, const double** out);
int32_t getBSplineCurveKnots(int32_t i, std::vector<double>& out);
// The stored poles, three values each; returns their number.
int32_t getBSplineCurveControlPoints(int32_t i, std::vector<double>& out);
int32_t isBSplineCurveRational(int32_t i);
// The weights and their number; none (and 0) for a polynomial curve.
int32_t getBSplineCurveWeights(int32_t i, std::vector<double>& out);
int32_t findBSplineCurveSpan(int32_t i, double t, double* offset);
double spanToBSplineCurveParam(int32_t i, double offset, int32_t span);
int32_t mapBSplineCurveSpanIndex(int32_t i, int32_t span);
// Point, first and second derivative at t, which is not clamped; null outputs skipped.
int32_t evalBSplineCurve(int32_t i, double t, double P[3], double D1[3], double D2[3]);

// Type 170, with the same rules; poles and outputs are (u, v) pairs.
int32_t getBSplineCurveEdgeSpanCount(int32_t i);
int32_t getBSplineCurveEdgeStartParam(int32_t i, double* out);
int32_t getBSplineCurveEdgeEndParam(int32_t i, double* out);
int32_t getBSplineCurveEdgeDegree(int32_t i);
int32_t getBSplineCurveEdgeKnotCount(int32_t i);
int32_t getBSplineCurveEdgeKnotBuffer(int32_t i, const double** out);
int32_t getBSplineCurveEdgeKnots(int32_t i, std::vector<double>& out);
int32_t getBSplineCurveEdgeControlPoints(int32_t i, std::vector<double>& out);
int32_t isBSplineCurveEdgeRational(int32_t i);
int32_t getBSplineCurveEdgeWeights(int32_t i, std::vector<double>& out);
int32_t findBSplineCurveEdgeSpan(int32_t i, double t, double* offset);
double spanToBSplineCurveEdgeParam(int32_t i, double offset, int32_t span);
int32_t mapBSplineCurveEdgeSpanIndex(int32_t i, int32_t span);
// t is clamped to the knot range.
int32_t evalBSplineCurveEdgeUV(int32_t i, double t, double P[2], double D1[2], double D2[2]);
// Power-basis coefficients of span i in powers of the offset from its start: p + 1
// for u and for v and, for a rational curve, for the weight (u and v then hold the
// weighted coordinates; w stays empty otherwise). Returns p + 1.
int32_t getBSplineCurveEdgeSpanCoeffs(int32_t i, int32_t span, std::vector<double>& u, std::vector<double>& v,
                                      std::vector<double>& w);
// The (u, v) box of the curve over [t0, t1], span by span.
int32_t evalBSplineCurveEdgeUVBox(int32_t i, double t0, double t1, double* uMin, double* uMax, double* vMin,
                                  double* vMax);
