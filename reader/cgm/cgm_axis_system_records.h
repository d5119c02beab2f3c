#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_record_decoding.h"

// Axis systems (type 703), built from the attribute block and appended at the
// end of the record table. The first reference names the record the axis
// system belongs to; that record is then never listed as seen.

struct CC5CgmAxisSystemForm : CC5CgmDecodedForm {
    std::array<uint8_t, 4> lead{};
    std::array<double, 3> origin{};
    std::array<double, 3> xAxis{};
    std::array<double, 3> yAxis{};
    std::array<double, 3> zAxis{};
};

std::unique_ptr<CC5CgmDecodedForm> decodeAxisSystemRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

int32_t getCgmAxisSystemCount();
// Record index of axis system k: record count - count + k; kNullId outside.
int32_t getCgmAxisSystemRecord(int32_t k);
int32_t getAxisSystemOrigin(int32_t i, double out[3]);
int32_t getAxisSystemXAxis(int32_t i, double out[3]);
int32_t getAxisSystemYAxis(int32_t i, double out[3]);
int32_t getAxisSystemZAxis(int32_t i, double out[3]);
