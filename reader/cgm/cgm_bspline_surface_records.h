#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_bspline_knots.h"
#include "reader/cgm/cgm_record_decoding.h"

// B-spline surfaces (type 231), polynomial or rational, with their poles u-major
// (pole (i, j) at i Mv + j). A stored rational flag whose weights all lie within
// 1e-8 of 1 becomes 100: such a surface keeps its weights but is evaluated as
// polynomial. The decoder builds the expanded knots and one row of poles per u
// index, (x, y, z) or, when rational, (x, y, z, w).

constexpr int32_t kCgmTypeBSplineSurface = 231;
constexpr int16_t kCgmUnitWeightsFlag = 100;

struct CC5CgmBSplineSurfaceTail {
    int32_t word = 0;
    std::array<double, 8> values{};
    // Only in a tail of kind 1.
    int16_t firstWord = 0;
    uint8_t firstByte = 0;
    int16_t secondWord = 0;
    uint8_t secondByte = 0;
};

struct CC5CgmBSplineSurfaceForm : CC5CgmDecodedForm {
    CC5CgmKnotSequence uKnots;
    CC5CgmKnotSequence vKnots;
    int16_t rationalFlag = 0;
    std::vector<double> poles;    // three values each
    std::vector<double> weights;  // empty when the stored flag is 0
    std::array<int16_t, 4> words{};
    std::array<double, 8> values{};
    int16_t tailKind = 0;
    std::unique_ptr<CC5CgmBSplineSurfaceTail> tail;  // kinds 0 and 1
    std::vector<std::vector<double>> poleRows;
    std::vector<const double*> rowPointers;

    bool evaluatedRational() const { return rationalFlag != 0 && rationalFlag != kCgmUnitWeightsFlag; }
};

std::unique_ptr<CC5CgmDecodedForm> decodeBSplineSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// A record that is no B-spline surface gives kNullId (parameters kNullIdValue)
// and empty arrays.
int32_t getBSplineSurfaceUSpanCount(int32_t i);
int32_t getBSplineSurfaceVSpanCount(int32_t i);
int32_t getBSplineSurfaceUMin(int32_t i, double* out);
int32_t getBSplineSurfaceUMax(int32_t i, double* out);
int32_t getBSplineSurfaceVMin(int32_t i, double* out);
int32_t getBSplineSurfaceVMax(int32_t i, double* out);
int32_t getBSplineSurfaceUDegree(int32_t i);
int32_t getBSplineSurfaceVDegree(int32_t i);
int32_t getBSplineSurfaceUFlatKnotCount(int32_t i);
int32_t getBSplineSurfaceVFlatKnotCount(int32_t i);
// The record's own expanded knots (not a copy); returns their count.
int32_t getBSplineSurfaceUFlatKnots(int32_t i, const double** out);
int32_t getBSplineSurfaceVFlatKnots(int32_t i, const double** out);
int32_t copyBSplineSurfaceUFlatKnots(int32_t i, std::vector<double>& out);
int32_t copyBSplineSurfaceVFlatKnots(int32_t i, std::vector<double>& out);
// The stored poles (x, y, z), u-major; returns Mu Mv.
int32_t copyBSplineSurfacePoles(int32_t i, std::vector<double>& out);
// 0, 100 or another non-zero flag.
int32_t isBSplineSurfaceRational(int32_t i);
// The weights and their number; none (and 0) when the flag is 0.
int32_t copyBSplineSurfaceWeights(int32_t i, std::vector<double>& out);
int32_t findBSplineSurfaceSpanU(int32_t i, double u, double* offset);
int32_t findBSplineSurfaceSpanV(int32_t i, double v, double* offset);
double spanToBSplineSurfaceParamU(int32_t i, double offset, int32_t span);
double spanToBSplineSurfaceParamV(int32_t i, double offset, int32_t span);
int32_t mapBSplineSurfaceSpanIndexU(int32_t i, int32_t span);
int32_t mapBSplineSurfaceSpanIndexV(int32_t i, int32_t span);
// Point and partial derivatives at (u, v) clamped to the knot ranges, three
// doubles each; null outputs skipped.
int32_t evalBSplineSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                 double Duu[3], double Duv[3], double Dvv[3]);
