#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_law_trees.h"
#include "reader/cgm/cgm_record_decoding.h"

// The law curve in (u, v), type 155: a curve in the parameter plane of its
// support surface (the first reference) given by two laws of its parameter,
// u = law_u(t) and v = law_v(t), over [start, end].

constexpr int32_t kCgmTypeEquationalCurveEdge = 155;

struct CC5CgmEquationalCurveEdgeForm : CC5CgmDecodedForm {
    double start = 0;
    double end = 0;
    std::array<double, 2> values{};  // d2, d3
    CC5CgmLawTree uLaw;
    CC5CgmLawTree vLaw;
};

std::unique_ptr<CC5CgmDecodedForm> decodeEquationalCurveEdgeRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// The stored start and end parameter; not a number when i is no law curve.
double getEquationalCurveEdgeStartParam(int32_t i);
double getEquationalCurveEdgeEndParam(int32_t i);

// (u, v) = (law_u(t), law_v(t)) with first and second derivatives, u first in
// each output; a null output is skipped. law_v is not evaluated when law_u
// fails. 0, or kNullId when i is no law curve or a law fails.
int32_t evalEquationalCurveEdgeDerivs(int32_t i, double t, double P[2], double D1[2], double D2[2]);

// The ranges of law_u and law_v over [t0, t1]; 0, or the failure code of a law.
int32_t evalEquationalCurveEdgeUVBox(int32_t i, double t0, double t1, double* umin, double* umax, double* vmin,
                                     double* vmax);
