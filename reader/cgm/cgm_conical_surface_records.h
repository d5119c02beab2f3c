#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Cones (type 202). With the half-angle a = pi/2 - the stored angle:
// P = O + (R + v sin a)(cos u X + sin u Y) + v cos a Z. The stored v is the
// surface's v times sv plus the v offset.

constexpr int32_t kCgmTypeCone = 202;

struct CC5CgmConicalSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> origin{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    std::array<double, 3> zAxis{};
    double storedAngle = 0;  // pi/2 minus the half-angle
    double radius = 0;       // at the origin
    double uStart = 0;
    double uEnd = 0;
    double vStart = 0;
    double vEnd = 0;
    double uScale = 0;
    double vScale = 0;
    double vOffset = 0;
    std::array<double, 2> trailing{};
};

std::unique_ptr<CC5CgmDecodedForm> decodeConicalSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getConicalSurfaceOrigin(int32_t i, double out[3]);
int32_t getConicalSurfaceXAxis(int32_t i, double out[3]);
int32_t getConicalSurfaceYAxis(int32_t i, double out[3]);
int32_t getConicalSurfaceZAxis(int32_t i, double out[3]);
int32_t getConicalSurfaceRadius(int32_t i, double* out);
int32_t getConicalSurfaceHalfAngle(int32_t i, double* out);
int32_t getConicalSurfaceUScale(int32_t i, double* out);
int32_t getConicalSurfaceUMin(int32_t i, double* out);
int32_t getConicalSurfaceUMax(int32_t i, double* out);
int32_t getConicalSurfaceVMin(int32_t i, double* out);
int32_t getConicalSurfaceVMax(int32_t i, double* out);
// 1 when the v offset is not 0 or the v scale not 1 (beyond 1e-8), else 0.
int32_t isConicalSurfaceParamScaled(int32_t i);

// Surface parameter to stored and back; a non-zero flag leaves the offset out, so
// that differences map too. kNullIdValue for a record that is no cone.
double conicalSurfaceUToRecordU(int32_t i, double u);
double recordUToConicalSurfaceU(int32_t i, double u);
double conicalSurfaceVToRecordV(int32_t i, double v, int32_t withoutOffset);
double recordVToConicalSurfaceV(int32_t i, double v, int32_t withoutOffset);
