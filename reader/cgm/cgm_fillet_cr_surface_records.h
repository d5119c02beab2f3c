#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_swept_section_spans.h"

// The constant-radius fillet (type 216): circular sections of radius R swept
// along u. At each u the section is stored as its two end points A and B, its
// centre C and a scalar law a, together one piecewise quintic of ten coordinates
// (Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz, a). The section starts at A and turns
// towards B by the angle a v / R.

constexpr int32_t kCgmTypeFilletCRSurface = 216;

struct CC5CgmFilletCRSurfaceForm : CC5CgmDecodedForm {
    CC5CgmSweptSections sections;
    // d19, d20; then v start, v end and the radius R.
    std::array<double, 5> values{};
    int32_t word = 0;
    std::array<double, 2> pair{};
    int16_t shortWord = 0;
    uint8_t flag = 0;
    std::vector<double> points;  // n x 3 doubles when the flag is 1, else empty
};

std::unique_ptr<CC5CgmDecodedForm> decodeFilletCRSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// u runs over the breakpoints, v over the stored range. Getters write through
// their pointer and return 0; kNullId when i is no constant-radius fillet.
int32_t getFilletCRSurfaceUMin(int32_t i, double* out);
int32_t getFilletCRSurfaceUMax(int32_t i, double* out);
int32_t getFilletCRSurfaceVMin(int32_t i, double* out);
int32_t getFilletCRSurfaceVMax(int32_t i, double* out);
int32_t getFilletCRSurfaceRadius(int32_t i, double* out);

// As for the ruled surface.
int32_t findFilletCRSurfaceSpanU(int32_t i, double u, double* offset);
int32_t mapFilletCRSurfaceSpanIndex(int32_t i, int32_t k);

// Point and derivatives; null outputs skipped. The section plane's normal N is
// held fixed in the derivatives. 0, or kNullId when i is no fillet with a span,
// its radius is 0 or its section has no plane (A, B and C in a line and C' null).
int32_t evalFilletCRSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                  double Duu[3], double Duv[3], double Dvv[3]);
