#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Fillet (type 241), draft (242), chamfer (244) and spec (251) surfaces: their
// geometry is their support surface, the first reference, and their records keep
// only a few values of the construction.

constexpr int32_t kCgmTypeFilletSurface = 241;
constexpr int32_t kCgmTypeDraftSurface = 242;
constexpr int32_t kCgmTypeChamferSurface = 244;
constexpr int32_t kCgmTypeSpecSurface = 251;

struct CC5CgmFilletSurfaceForm : CC5CgmDecodedForm {
    std::array<int16_t, 2> words0{};
    double value0 = 0;
    std::array<int16_t, 2> words1{};
    double value1 = 0;
    std::array<int16_t, 2> words2{};
};

// When the second word is 0 the record also holds eight doubles, which are not kept.
struct CC5CgmDraftSurfaceForm : CC5CgmDecodedForm {
    std::array<int16_t, 2> words{};
};

struct CC5CgmChamferSurfaceForm : CC5CgmDecodedForm {
    std::array<int16_t, 2> words{};
    uint8_t byte = 0;
    int16_t word = 0;
};

struct CC5CgmSpecSurfaceForm : CC5CgmDecodedForm {
    int16_t word = 0;
    std::array<double, 4> values{};
};

std::unique_ptr<CC5CgmDecodedForm> decodeFilletSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeDraftSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeChamferSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeSpecSurfaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// The first double of a fillet record; 0, or kNullId when i is no fillet.
int32_t getFilletSurfaceFirstDouble(int32_t i, double* out);
