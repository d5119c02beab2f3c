#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Revolutions (type 211) of a profile curve, a reference of the record, about
// the axis (O, Z): u runs along the profile, v is the angle. A u limit is a
// position on the profile: a span number and a local parameter in that span.
// The stored v is the angle times the length factor over the parameter scale.

constexpr int32_t kCgmTypeRevolveSurface = 211;

struct CC5CgmRevolveSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> origin{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    std::array<double, 3> zAxis{};
    double startAngle = 0;  // stored
    double endAngle = 0;
    std::array<double, 2> limitLocals{};  // of the first and the second u limit
    std::array<int32_t, 2> limitSpans{};
    double lengthFactor = 0;
    double paramScale = 0;
    double uScale = 0;
    double uOffset = 0;
    int32_t word = 0;
    double last = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeRevolveSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getRevolveSurfaceOrigin(int32_t i, double out[3]);
int32_t getRevolveSurfaceXAxis(int32_t i, double out[3]);
int32_t getRevolveSurfaceYAxis(int32_t i, double out[3]);
int32_t getRevolveSurfaceZAxis(int32_t i, double out[3]);
// The length factor; kNullIdValue for a record that is no revolution.
double getRevolveSurfaceLengthFactor(int32_t i);
// 1 when the u scale is negative, else 0.
int32_t isRevolveSurfaceUReversed(int32_t i);
// The stored start and end angles in the surface's v; kNullIdValue as above.
double getRevolveSurfaceVMin(int32_t i);
double getRevolveSurfaceVMax(int32_t i);
// The lower and the upper u limit: the span number returned, the local parameter
// written. A negative u scale exchanges the stored limits.
int32_t getRevolveSurfaceUMinLimit(int32_t i, double* local);
int32_t getRevolveSurfaceUMaxLimit(int32_t i, double* local);

// Surface parameters to stored ones and back; a non-zero flag leaves the u offset
// out. kNullIdValue for a record that is no revolution.
double revolveSurfaceUToRecordU(int32_t i, double u, int32_t withoutOffset);
double recordUToRevolveSurfaceU(int32_t i, double u, int32_t withoutOffset);
double revolveSurfaceVToRecordV(int32_t i, double v);
double recordVToRevolveSurfaceV(int32_t i, double v);
