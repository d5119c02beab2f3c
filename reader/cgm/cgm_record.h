#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Base of the type-specific decoded forms that a record owns.
struct CC5CgmDecodedForm {
    virtual ~CC5CgmDecodedForm() = default;
};

// One record of the geometric record table: a type code, a persistent tag, the
// records it refers to and those that refer to it, and its payload.
struct CC5CgmRecord {
    uint8_t kind = 0;  // kind byte of the header, as stored
    int32_t type = 0;
    int32_t length = 0;  // payload length in bytes
    int32_t tag = 0;
    std::vector<int32_t> refs;       // record indices, in stored order
    std::vector<int32_t> referrers;  // indices of the records that refer to this one
    // The payload followed by 10 zero bytes, so that a short payload reads as zeros.
    std::vector<uint8_t> data;
    int32_t dataOffset = 0;  // start of the still unread part of data
    std::unique_ptr<CC5CgmDecodedForm> decoded;
    int32_t flag = 0;  // 1 when an axis system names this record as its first reference

    int32_t refCount() const { return static_cast<int32_t>(refs.size()); }
    int32_t referrerCount() const { return static_cast<int32_t>(referrers.size()); }
};

// Zero bytes that follow every payload in its data buffer.
constexpr int kCgmPayloadPadding = 10;
