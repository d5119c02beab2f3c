#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// The procedural (offset) curve, type 110: its basis curve, reached from its first
// reference through parameter maps, moved by the offset distance along a unit
// normal N = T x D of the basis tangent T and the stored reference direction D.
// A record of kind 2 without a direction carries a block whose point Q and axis
// A give the direction A x (P - Q) at a basis point P. Its parameter and range
// are those of the basis curve.

constexpr int32_t kCgmTypeProceduralCurve = 110;

struct CC5CgmProceduralCurveForm : CC5CgmDecodedForm {
    double value0 = 0;
    double value1 = 0;
    int32_t kind = 0;
    double offset = 0;
    std::array<double, 3> direction{};
    std::vector<double> block;  // 12 doubles for kind 2, else empty
};

std::unique_ptr<CC5CgmDecodedForm> decodeProceduralCurveRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// Getters write through their pointer and return 0; kNullId when i is no
// procedural curve.
int32_t getProceduralCurveOffset(int32_t i, double* out);
int32_t getProceduralCurveDirection(int32_t i, double out[3]);
int32_t getProceduralCurveValue0(int32_t i, double* out);
int32_t getProceduralCurveValue1(int32_t i, double* out);

// The unit offset direction at basis point P with tangent T. N stays (0, 0, 0)
// when the record gives no direction or the direction is parallel to T.
// 0, or kNullId when i is no procedural curve.
int32_t evalProceduralCurveOffsetNormal(int32_t i, const double P[3], const double T[3], double N[3]);

// The range of the basis curve.
int32_t getProceduralCurveStartParam(int32_t i, double* out);
int32_t getProceduralCurveEndParam(int32_t i, double* out);

// The offset point C + d N of the basis point C, and its first and second
// derivatives by five-point differences (steps 1e-7 and 1e-4, the parameter
// kept that far inside the range); a null output is skipped. 0, or kNullId when
// the basis curve cannot be evaluated or its tangent is a null vector.
int32_t evalProceduralCurve(int32_t i, double t, double P[3], double D1[3], double D2[3]);

// The same point and differences over any evaluation of the offset point (0 on
// success) on the range [t0, t1], so that the record table and the geometry
// classes share them. A range that is not finite fails the derivatives.
using CC5CgmCurvePointEvaluation = std::function<int32_t(double t, double P[3])>;
int32_t evalOffsetCurveDerivs(const CC5CgmCurvePointEvaluation& point, double t0, double t1, double t, double P[3],
                              double D1[3], double D2[3]);
