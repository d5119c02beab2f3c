#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Conics in the (u, v) plane of a support surface: circles (151), ellipses (152),
// parabolas (153) and hyperbolas (154). Circles and ellipses give their centre as
// an offset inside the support's spans named by their two span numbers.

constexpr int32_t kCgmTypeCircularEdge = 151;
constexpr int32_t kCgmTypeEllipticalEdge = 152;
constexpr int32_t kCgmTypeParabolicEdge = 153;
constexpr int32_t kCgmTypeHyperbolicEdge = 154;

struct CC5CgmCircularEdgeForm : CC5CgmDecodedForm {
    std::array<double, 2> center{};
    std::array<int32_t, 2> spans{};  // u and v span numbers of the centre
    double radius = 0;
    double start = 0;
    double end = 0;
    double factor = 0;
};

struct CC5CgmEllipticalEdgeForm : CC5CgmDecodedForm {
    std::array<double, 2> center{};
    std::array<int32_t, 2> spans{};
    double majorRadius = 0;
    double minorRadius = 0;
    double axisAngle = 0;
    double start = 0;
    double end = 0;
    double factor = 0;
};

// (u, v)(t) = O + t^2 / (2 p) X + t Y.
struct CC5CgmParabolicEdgeForm : CC5CgmDecodedForm {
    std::array<double, 2> vertex{};
    std::array<double, 2> xAxis{};
    std::array<double, 2> yAxis{};
    double focalParameter = 0;
    double start = 0;
    double end = 0;
};

// (u, v)(s) = O + a cosh s X + b sinh s Y, with the stored t = b sinh s.
struct CC5CgmHyperbolicEdgeForm : CC5CgmDecodedForm {
    std::array<double, 2> center{};
    std::array<double, 2> xAxis{};
    std::array<double, 2> yAxis{};
    double semiAxis = 0;
    double semiImagAxis = 0;
    double start = 0;
    double end = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeCircularEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeEllipticalEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeParabolicEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeHyperbolicEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// The maps between the stored parameter and the conic's own answer kNullIdValue
// for a record of another type.

int32_t getCircularEdgeCenter(int32_t i, double out[2]);
int32_t getCircularEdgeRadius(int32_t i, double* out);
int32_t getCircularEdgePatchIndices(int32_t i, int32_t out[2]);
int32_t getCircularEdgeStartParam(int32_t i, double* out);
int32_t getCircularEdgeEndParam(int32_t i, double* out);
double recordParamToCircularEdgeParam(int32_t i, double t);
double circularEdgeParamToRecordParam(int32_t i, double angle);

int32_t getEllipticalEdgeCenter(int32_t i, double out[2]);
int32_t getEllipticalEdgeMajorRadius(int32_t i, double* out);
int32_t getEllipticalEdgeMinorRadius(int32_t i, double* out);
int32_t getEllipticalEdgeAxisAngle(int32_t i, double* out);
int32_t getEllipticalEdgePatchIndices(int32_t i, int32_t out[2]);
int32_t getEllipticalEdgeStartParam(int32_t i, double* out);
int32_t getEllipticalEdgeEndParam(int32_t i, double* out);
double recordParamToEllipticalEdgeParam(int32_t i, double t);
double ellipticalEdgeParamToRecordParam(int32_t i, double angle);

int32_t getParabolicEdgeVertex(int32_t i, double out[2]);
int32_t getParabolicEdgeXAxis(int32_t i, double out[2]);
int32_t getParabolicEdgeYAxis(int32_t i, double out[2]);
int32_t getParabolicEdgeFocalParameter(int32_t i, double* out);
double recordParamToParabolicEdgeParam(int32_t i, double t);
double parabolicEdgeParamToRecordParam(int32_t i, double sigma);
int32_t getParabolicEdgeStartParam(int32_t i, double* out);
int32_t getParabolicEdgeEndParam(int32_t i, double* out);

int32_t getHyperbolicEdgeCenter(int32_t i, double out[2]);
int32_t getHyperbolicEdgeXAxis(int32_t i, double out[2]);
int32_t getHyperbolicEdgeYAxis(int32_t i, double out[2]);
int32_t getHyperbolicEdgeSemiAxis(int32_t i, double* out);
int32_t getHyperbolicEdgeSemiImagAxis(int32_t i, double* out);
double recordParamToHyperbolicEdgeParam(int32_t i, double t);
double hyperbolicEdgeParamToRecordParam(int32_t i, double s);
int32_t getHyperbolicEdgeStartParam(int32_t i, double* out);
int32_t getHyperbolicEdgeEndParam(int32_t i, double* out);
