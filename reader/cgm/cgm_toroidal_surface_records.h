#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Tori (type 204): P = O + (R + r cos v)(cos u X + sin u Y) + r sin v Z; stored
// parameters are the surface's times the u and v scales.

constexpr int32_t kCgmTypeTorus = 204;

struct CC5CgmToroidalSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> origin{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    std::array<double, 3> zAxis{};
    double majorRadius = 0;
    double minorRadius = 0;
    double uStart = 0;
    double uEnd = 0;
    std::array<double, 2> afterULimits{};
    std::array<double, 2> vLimits{};  // in either order
    std::array<double, 2> afterVLimits{};
    double uScale = 0;
    double vScale = 0;
    double vOffset = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeToroidalSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getToroidalSurfaceOrigin(int32_t i, double out[3]);
int32_t getToroidalSurfaceXAxis(int32_t i, double out[3]);
int32_t getToroidalSurfaceYAxis(int32_t i, double out[3]);
int32_t getToroidalSurfaceZAxis(int32_t i, double out[3]);
int32_t getToroidalSurfaceMajorRadius(int32_t i, double* out);
int32_t getToroidalSurfaceMinorRadius(int32_t i, double* out);
int32_t getToroidalSurfaceUScale(int32_t i, double* out);
int32_t getToroidalSurfaceVScale(int32_t i, double* out);
int32_t getToroidalSurfaceUMin(int32_t i, double* out);
int32_t getToroidalSurfaceUMax(int32_t i, double* out);
// The smaller and the larger stored v limit, less the v offset.
int32_t getToroidalSurfaceVMin(int32_t i, double* out);
int32_t getToroidalSurfaceVMax(int32_t i, double* out);

// Surface parameter to stored and back; kNullIdValue for a record that is no torus.
double toroidalSurfaceUToRecordU(int32_t i, double u);
double recordUToToroidalSurfaceU(int32_t i, double u);
double toroidalSurfaceVToRecordV(int32_t i, double v);
double recordVToToroidalSurfaceV(int32_t i, double v);
