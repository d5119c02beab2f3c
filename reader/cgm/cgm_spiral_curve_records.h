#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// The linear spiral (type 105): a planar curve about the origin O in the plane of
// the axes X and Y = Z x X whose radius runs linearly with the angle. Its first
// reference, a value triple, holds the radii r0 and r1 at the start and end
// angles, and its third reference, another value triple, the angles a0 and a1.
// The record's own parameter runs over [t0, t1] and maps linearly onto the
// angles; the evaluator takes the angle.

constexpr int32_t kCgmTypeSpiralCurve = 105;

struct CC5CgmSpiralCurveForm : CC5CgmDecodedForm {
    int32_t first = 0;
    std::array<double, 3> origin{};
    std::array<double, 3> zAxis{};
    std::array<double, 3> xAxis{};
    std::array<double, 4> values{};
    int32_t second = 0;
    double start = 0;  // t0
    double end = 0;    // t1
};

std::unique_ptr<CC5CgmDecodedForm> decodeSpiralCurveRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// 1 when the spiral has at least three references and the first and the third
// are value triples, else 0.
int32_t isSpiralCurveValid(int32_t i);

// Getters write through their pointer and return 0; kNullId when i is no valid
// spiral (the radii and angles also need their value triples).
int32_t getSpiralCurveOrigin(int32_t i, double out[3]);
int32_t getSpiralCurveXAxis(int32_t i, double out[3]);
int32_t getSpiralCurveZAxis(int32_t i, double out[3]);
int32_t getSpiralCurveStartParam(int32_t i, double* out);  // a0
int32_t getSpiralCurveEndParam(int32_t i, double* out);    // a1
int32_t getSpiralCurveStartRadius(int32_t i, double* out);  // r0
int32_t getSpiralCurveEndRadius(int32_t i, double* out);    // r1

// The stored parameter t as an angle: a0 + (a1 - a0)(t - t0) / (t1 - t0); with
// the flag set, a length in t as a length in angle: (a1 - a0) t / (t1 - t0).
// Not a number when i is no valid spiral.
double recordParamToSpiralCurveParam(int32_t i, double t, int32_t flag);
// The inverse map, from an angle (or a length in angle) to the stored parameter.
double spiralCurveParamToRecordParam(int32_t i, double angle, int32_t flag);

// Point and first and second derivatives with respect to the angle; a null
// output is skipped. 0, or kNullId when i is no valid spiral or its angles
// coincide (the radius then has no slope).
int32_t evalLinearSpiral(int32_t i, double angle, double P[3], double D1[3], double D2[3]);
