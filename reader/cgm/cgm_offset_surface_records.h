#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Offset surfaces. The offset surface (type 214) keeps the offset geometry in its
// support surface, its first reference, and evaluates as that support. The
// procedural offset surface (type 215) moves its support by the distance along
// the support's unit normal Du x Dv over its own stored range.

constexpr int32_t kCgmTypeOffsetSurface = 214;
constexpr int32_t kCgmTypeProceduralOffsetSurface = 215;

struct CC5CgmOffsetSurfaceForm : CC5CgmDecodedForm {
    double distance = 0;
    int16_t word = 0;
    std::array<double, 4> values{};  // d2 to d5
};

struct CC5CgmProceduralOffsetSurfaceForm : CC5CgmDecodedForm {
    double distance = 0;
    double uStart = 0;
    double vStart = 0;
    double uEnd = 0;
    double vEnd = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeOffsetSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeProceduralOffsetSurfaceRecord(CC5CgmRecord& record,
                                                                       CC5CgmPayload& payload);

// Getters write through their pointer and return 0; kNullId when i is not of the type.
int32_t getOffsetSurfaceDistance(int32_t i, double* out);
int32_t getOffsetSurfaceValue2(int32_t i, double* out);
int32_t getOffsetSurfaceValue3(int32_t i, double* out);
int32_t getOffsetSurfaceValue4(int32_t i, double* out);
int32_t getOffsetSurfaceValue5(int32_t i, double* out);

int32_t getProceduralOffsetSurfaceDistance(int32_t i, double* out);
int32_t getProceduralOffsetSurfaceUMin(int32_t i, double* out);
int32_t getProceduralOffsetSurfaceUMax(int32_t i, double* out);
int32_t getProceduralOffsetSurfaceVMin(int32_t i, double* out);
int32_t getProceduralOffsetSurfaceVMax(int32_t i, double* out);

// The support's point moved by the distance along its unit normal. Where the
// support's Du (Dv) is a null vector, as at a pole, it is taken from the support
// a little way towards the middle of the v (u) range, in steps growing tenfold
// from 1e-11 to 0.1. Du and Dv are the support's (after any such replacement) and
// so are the second derivatives. 0, or kNullId when the support cannot be
// evaluated or its normal stays a null vector.
int32_t evalProceduralOffsetSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                          double Duu[3], double Duv[3], double Dvv[3]);

// The same offset over any evaluation of the support (0 on success, as the
// record evaluators answer) and the ranges [uStart, uEnd] and [vStart, vEnd] in
// the support's parameters, so that the record table and the geometry classes
// share it.
using CC5CgmSurfaceEvaluation = std::function<int32_t(double u, double v, double P[3], double Du[3], double Dv[3],
                                                      double Duu[3], double Duv[3], double Dvv[3])>;
int32_t evalOffsetOfSupport(const CC5CgmSurfaceEvaluation& support, double distance, double uStart, double uEnd,
                            double vStart, double vEnd, double u, double v, double P[3], double Du[3], double Dv[3],
                            double Duu[3], double Duv[3], double Dvv[3]);
