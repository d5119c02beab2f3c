#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// The small value records that procedural curves refer to: a value pair (300)
// and a value triple (301). A spiral reads its radii and its angles from the
// first two of a triple's last three values, its start and end values.

constexpr int32_t kCgmTypeValuePair = 300;
constexpr int32_t kCgmTypeValueTriple = 301;

struct CC5CgmValuePairForm : CC5CgmDecodedForm {
    int32_t first = 0;
    std::array<double, 2> leading{};
    int32_t second = 0;
    std::array<double, 2> values{};
};

struct CC5CgmValueTripleForm : CC5CgmDecodedForm {
    int32_t first = 0;
    std::array<double, 2> leading{};
    int32_t second = 0;
    std::array<double, 3> values{};  // start value, end value, a third value
};

std::unique_ptr<CC5CgmDecodedForm> decodeValuePairRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeValueTripleRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// The start and end value of a value triple; kNullId when i is none.
int32_t getValueTripleStartEnd(int32_t i, double* start, double* end);
