#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Extrusions (type 210) of a profile curve, a reference of the record, along a
// direction: u runs along the profile, v along the direction. A u limit is a
// position on the profile: a span number and a local parameter in that span.

constexpr int32_t kCgmTypeExtrudeSurface = 210;

struct CC5CgmExtrudeSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> direction{};
    double vStart = 0;
    double vEnd = 0;
    double uScale = 0;
    double uOffset = 0;
    std::array<double, 2> limitLocals{};  // of the first and the second u limit
    std::array<int32_t, 2> limitSpans{};
};

std::unique_ptr<CC5CgmDecodedForm> decodeExtrudeSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getExtrudeSurfaceDirection(int32_t i, double out[3]);
int32_t getExtrudeSurfaceVMin(int32_t i, double* out);
int32_t getExtrudeSurfaceVMax(int32_t i, double* out);
// 1 when the u scale is negative, else 0.
int32_t isExtrudeSurfaceUReversed(int32_t i);
// The lower and the upper u limit: the span number returned, the local parameter
// written. A negative u scale exchanges the stored limits.
int32_t getExtrudeSurfaceUMinLimit(int32_t i, double* local);
int32_t getExtrudeSurfaceUMaxLimit(int32_t i, double* local);

// Surface u to the profile's stored parameter and back; a non-zero flag leaves
// the offset out. kNullIdValue for a record that is no extrusion.
double extrudeSurfaceUToRecordU(int32_t i, double u, int32_t withoutOffset);
double recordUToExtrudeSurfaceU(int32_t i, double u, int32_t withoutOffset);
