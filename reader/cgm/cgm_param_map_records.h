#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// Parameter maps (types 191 to 193) carry a parameter from a point's curve to the
// curve it refers to. Forms: 1 identity on (a0, a1); 2 linear map of [a0, a1]
// onto [b0, b1]; 3 affine t -> (t - c) / k on (b0, b1); 5 piecewise linear
// through the points (A[i], B[i]).

struct CC5CgmParamMapForm : CC5CgmDecodedForm {
    int32_t firstValue = 0;
    int16_t form = 0;
    std::vector<double> formData;  // 3, 5, 7 or 5 doubles by form; empty for others
    std::vector<double> a;         // form 5: the points' parameters
    std::vector<double> b;         // form 5: their images
    std::array<double, 3> trailing{};  // the third is the point's tolerance
    int32_t lastWord = 0;
};

constexpr double kDefaultPointTolerance = 0.001;

std::unique_ptr<CC5CgmDecodedForm> decodeParamMapRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// The form, -1 for a form-5 map through exactly two points.
int32_t getParamMapForm(int32_t i, int32_t* form);
int32_t evalParamMap(int32_t i, double t, double* out);
int32_t getParamMapInterval(int32_t i, double t, double* low, double* high);

// The same on a point's first reference.
int32_t getPointOnCurveParamMapForm(int32_t i, int32_t* form);
int32_t evalPointOnCurveParamMap(int32_t i, double t, double* out);
int32_t getPointOnCurveParamMapInterval(int32_t i, double t, double* low, double* high);
// The tolerance of the point's map; 0.001 and kNullId when it has none.
int32_t getPointOnCurveTolerance(int32_t i, double* out);
