#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Circular (type 101) and elliptical (type 102) arcs in space:
// P(a) = C + r cos a X + r sin a Y, and C + A cos a X + B sin a Y. The stored
// parameter t is an arc length: a = t f / r, or t f / sqrt(A^2 + B^2).

constexpr int32_t kCgmTypeCircularArc = 101;
constexpr int32_t kCgmTypeEllipticalArc = 102;

struct CC5CgmCircularArcForm : CC5CgmDecodedForm {
    std::array<double, 3> center{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    double radius = 0;
    double start = 0;
    double end = 0;
    double factor = 0;
};

struct CC5CgmEllipticalArcForm : CC5CgmDecodedForm {
    std::array<double, 3> center{};
    std::array<double, 3> xAxis{};  // along the major radius
    std::array<double, 3> yAxis{};
    double majorRadius = 0;
    double minorRadius = 0;
    double start = 0;
    double end = 0;
    double factor = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeCircularArcRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeEllipticalArcRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getCircularArcCenter(int32_t i, double out[3]);
int32_t getCircularArcXAxis(int32_t i, double out[3]);
int32_t getCircularArcYAxis(int32_t i, double out[3]);
int32_t getCircularArcRadius(int32_t i, double* out);
// The stored ends as angles.
int32_t getCircularArcStartParam(int32_t i, double* out);
int32_t getCircularArcEndParam(int32_t i, double* out);
// Stored parameter to angle and back; kNullIdValue for a record that is no arc.
double recordParamToCircularArcParam(int32_t i, double t);
double circularArcParamToRecordParam(int32_t i, double angle);

int32_t getEllipticalArcCenter(int32_t i, double out[3]);
int32_t getEllipticalArcXAxis(int32_t i, double out[3]);
int32_t getEllipticalArcYAxis(int32_t i, double out[3]);
int32_t getEllipticalArcMajorRadius(int32_t i, double* out);
int32_t getEllipticalArcMinorRadius(int32_t i, double* out);
int32_t getEllipticalArcStartParam(int32_t i, double* out);
int32_t getEllipticalArcEndParam(int32_t i, double* out);
double recordParamToEllipticalArcParam(int32_t i, double t);
double ellipticalArcParamToRecordParam(int32_t i, double angle);
