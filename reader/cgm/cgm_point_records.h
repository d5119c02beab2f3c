#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// Point records: a point in space (10), a point on a surface (12) and a point on
// one or more curves (14), with one entry per reference: reference j, possibly
// through parameter maps, is the curve on which entry j lies.

constexpr int32_t kCgmTypePoint = 10;
constexpr int32_t kCgmTypePointOnSurface = 12;
constexpr int32_t kCgmTypePointOnCurve = 14;

struct CC5CgmPointForm : CC5CgmDecodedForm {
    std::array<double, 3> xyz{};
};

struct CC5CgmPointOnSurfaceForm : CC5CgmDecodedForm {
    double u = 0;
    double v = 0;
};

struct CC5CgmPointOnCurveForm : CC5CgmDecodedForm {
    int32_t count = 0;
    std::vector<double> parameters;
    std::vector<int32_t> spans;
};

std::unique_ptr<CC5CgmDecodedForm> decodePointRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodePointOnSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodePointOnCurveRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getPointCoordinates(int32_t i, double out[3]);
int32_t getPointOnSurfaceUV(int32_t i, double* u, double* v);
// Writes the parameter of the first entry and returns its span number.
int32_t getPointOnCurveParam(int32_t i, double* parameter);
