#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Planes (type 200): P = O + u U + v V in the stored parameters; the plane's own
// parameters are the stored ones times the u and v scales.

constexpr int32_t kCgmTypePlane = 200;

struct CC5CgmPlanarSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> origin{};
    std::array<double, 3> uAxis{};
    std::array<double, 3> vAxis{};
    double uScale = 0;
    double vScale = 0;
    std::array<double, 4> trailing{};
};

std::unique_ptr<CC5CgmDecodedForm> decodePlanarSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getPlanarSurfaceOrigin(int32_t i, double out[3]);
int32_t getPlanarSurfaceUAxis(int32_t i, double out[3]);
int32_t getPlanarSurfaceVAxis(int32_t i, double out[3]);
// out = du U + dv V for d = (du, dv).
int32_t evalPlanarSurfaceDirection(int32_t i, const double d[2], double out[3]);
// 1 when either scale differs from 1 by more than 1e-8, else 0.
int32_t isPlanarSurfaceParamScaled(int32_t i);

// Surface parameter to stored and back; kNullIdValue for a record that is no plane.
double planarSurfaceUToRecordU(int32_t i, double u);
double recordUToPlanarSurfaceU(int32_t i, double u);
double planarSurfaceVToRecordV(int32_t i, double v);
double recordVToPlanarSurfaceV(int32_t i, double v);
