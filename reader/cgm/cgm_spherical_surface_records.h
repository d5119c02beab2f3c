#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Spheres (type 203) about a centre in their frame (X, Y, Z), with one parameter
// scale for u and v: stored = surface parameter times the scale.

constexpr int32_t kCgmTypeSphere = 203;

struct CC5CgmSphericalSurfaceForm : CC5CgmDecodedForm {
    std::array<double, 3> center{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    std::array<double, 3> zAxis{};
    double radius = 0;
    double uStart = 0;
    double uEnd = 0;
    double vStart = 0;
    double vEnd = 0;
    double scale = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeSphericalSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getSphericalSurfaceCenter(int32_t i, double out[3]);
// The frame's axes, each scaled to unit length.
int32_t getSphericalSurfaceXAxis(int32_t i, double out[3]);
int32_t getSphericalSurfaceYAxis(int32_t i, double out[3]);
int32_t getSphericalSurfaceZAxis(int32_t i, double out[3]);
int32_t getSphericalSurfaceRadius(int32_t i, double* out);
int32_t getSphericalSurfaceParamScale(int32_t i, double* out);
int32_t getSphericalSurfaceUMin(int32_t i, double* out);
int32_t getSphericalSurfaceUMax(int32_t i, double* out);
int32_t getSphericalSurfaceVMin(int32_t i, double* out);
int32_t getSphericalSurfaceVMax(int32_t i, double* out);

// Surface parameter to stored and back; kNullIdValue for a record that is no sphere.
double sphericalSurfaceUToRecordU(int32_t i, double u);
double recordUToSphericalSurfaceU(int32_t i, double u);
double sphericalSurfaceVToRecordV(int32_t i, double v);
double recordVToSphericalSurfaceV(int32_t i, double v);
