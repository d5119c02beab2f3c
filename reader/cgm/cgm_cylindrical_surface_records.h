#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Cylinders (type 201): P = O + r cos u X + r sin u Y + v (X x Y). The stored u
// is an arc length: the surface's u is stored u times su / r; its v is stored v
// times sv.

constexpr int32_t kCgmTypeCylinder = 201;

struct CC5CgmCylindricalSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> origin{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    double radius = 0;
    double uStart = 0;  // stored limits
    double uEnd = 0;
    double vStart = 0;
    double vEnd = 0;
    double uScale = 0;
    double vScale = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeCylindricalSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getCylindricalSurfaceOrigin(int32_t i, double out[3]);
int32_t getCylindricalSurfaceXAxis(int32_t i, double out[3]);
int32_t getCylindricalSurfaceYAxis(int32_t i, double out[3]);
int32_t getCylindricalSurfaceRadius(int32_t i, double* out);
// The stored limits in the surface's parameters.
int32_t getCylindricalSurfaceUMin(int32_t i, double* out);
int32_t getCylindricalSurfaceUMax(int32_t i, double* out);
int32_t getCylindricalSurfaceVMin(int32_t i, double* out);
int32_t getCylindricalSurfaceVMax(int32_t i, double* out);

// Surface parameter to stored and back; kNullIdValue for a record that is no cylinder.
double cylindricalSurfaceUToRecordU(int32_t i, double u);
double recordUToCylindricalSurfaceU(int32_t i, double u);
double cylindricalSurfaceVToRecordV(int32_t i, double v);
double recordVToCylindricalSurfaceV(int32_t i, double v);
