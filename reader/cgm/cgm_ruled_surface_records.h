#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_swept_section_spans.h"

// The ruled surface (type 243) between two curves C1 and C2 that are stored
// together as one piecewise quintic of six coordinates (x1, y1, z1, x2, y2, z2)
// in u. Along v the surface runs straight from C1 at v = v1 to C2 at v = v2.

constexpr int32_t kCgmTypeRuledSurface = 243;

struct CC5CgmRuledSurfaceForm : CC5CgmDecodedForm {
    CC5CgmSweptSections sections;
    // d13, d14; then v start, v end, v1 and v2.
    std::array<double, 6> tail{};
};

std::unique_ptr<CC5CgmDecodedForm> decodeRuledSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// u runs over the breakpoints, v over the stored range. Getters write through
// their pointer and return 0; kNullId when i is no ruled surface.
int32_t getRuledSurfaceUMin(int32_t i, double* out);
int32_t getRuledSurfaceUMax(int32_t i, double* out);
int32_t getRuledSurfaceVMin(int32_t i, double* out);
int32_t getRuledSurfaceVMax(int32_t i, double* out);

// The span of u and the offset in it (the rule of the swept sections); kNullId
// when i is no ruled surface with a span.
int32_t findRuledSurfaceSpanU(int32_t i, double u, double* offset);
// The span-number offset + k; kNullId when i is no ruled surface.
int32_t mapRuledSurfaceSpanIndex(int32_t i, int32_t k);

// Point and derivatives; null outputs skipped. 0, or kNullId when i is no ruled
// surface with a span or its boundary curves share one v.
int32_t evalRuledSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                               double Duv[3], double Dvv[3]);
