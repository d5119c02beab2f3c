#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// The linear transform surface (type 246): its support surface, the first
// reference, moved by the affine map p -> T + p.x C0 + p.y C1 + p.z C2 over
// limits given as (span number, local parameter) on the support.

constexpr int32_t kCgmTypeLinearTransformSurface = 246;

struct CC5CgmLinearTransformSurfaceForm : CC5CgmDecodedForm {
    double uStart = 0;  // local parameters of the limits
    double vStart = 0;
    double uEnd = 0;
    double vEnd = 0;
    int32_t uStartSpan = 0;
    int32_t vStartSpan = 0;
    int32_t uEndSpan = 0;
    int32_t vEndSpan = 0;
    std::array<double, 12> matrix{};  // C0, C1, C2, T
};

std::unique_ptr<CC5CgmDecodedForm> decodeLinearTransformSurfaceRecord(CC5CgmRecord& record,
                                                                      CC5CgmPayload& payload);

// Each limit as its span number and local parameter; 0, or kNullId when i is no
// linear transform surface.
int32_t getLinearTransformSurfaceUMinLimit(int32_t i, int32_t* span, double* local);
int32_t getLinearTransformSurfaceVMinLimit(int32_t i, int32_t* span, double* local);
int32_t getLinearTransformSurfaceUMaxLimit(int32_t i, int32_t* span, double* local);
int32_t getLinearTransformSurfaceVMaxLimit(int32_t i, int32_t* span, double* local);

// out = T + p.x C0 + p.y C1 + p.z C2 for a point; d.x C0 + d.y C1 + d.z C2 for a
// derivative. 0, or kNullId when i is no linear transform surface.
int32_t transformLinearTransformSurfacePoint(int32_t i, const double p[3], double out[3]);
int32_t transformLinearTransformSurfaceFirstDeriv(int32_t i, const double d[3], double out[3]);
int32_t transformLinearTransformSurfaceSecondDeriv(int32_t i, const double d[3], double out[3]);
// C0, C1, C2 and T, twelve doubles.
int32_t getLinearTransformSurfaceMatrix(int32_t i, double out[12]);

// The support's point and derivatives under the map; null outputs skipped. 0, or
// kNullId when the support cannot be evaluated.
int32_t evalLinearTransformSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                         double Duu[3], double Duv[3], double Dvv[3]);
