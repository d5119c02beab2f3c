#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Lines in space (type 100), P(t) = O + t s D, and lines in the (u, v) plane of a
// support surface (type 150), (u, v)(t) = origin + t s direction.

constexpr int32_t kCgmTypeLine = 100;
constexpr int32_t kCgmTypeLinearEdge = 150;

struct CC5CgmLineForm : CC5CgmDecodedForm {
    std::array<double, 3> origin{};
    std::array<double, 3> direction{};
    double scale = 0;
    double start = 0;
    double end = 0;
};

struct CC5CgmLinearEdgeForm : CC5CgmDecodedForm {
    std::array<double, 2> origin{};
    std::array<int32_t, 2> words{};
    std::array<double, 2> direction{};
    double start = 0;
    double end = 0;
    double scale = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeLineRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeLinearEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getLineOrigin(int32_t i, double out[3]);
// The direction times the scale.
int32_t getLineDirection(int32_t i, double out[3]);
int32_t getLineStartParam(int32_t i, double* out);
int32_t getLineEndParam(int32_t i, double* out);

int32_t getLinearEdgeOrigin(int32_t i, double out[2]);
int32_t getLinearEdgeDirection(int32_t i, double out[2]);
int32_t getLinearEdgeStartParam(int32_t i, double* out);
int32_t getLinearEdgeEndParam(int32_t i, double* out);
