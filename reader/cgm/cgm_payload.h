#pragma once

#include <cstdint>
#include <vector>

#include "reader/util/byte_cursor.h"

struct CC5CgmRecord;

// Reads a record's payload from its data offset on, in the stream's byte order.
// Every read is bounded by the record's data; a count is checked against the
// bytes that remain before anything is allocated, and a negative one fails.
// A failed read throws CC5CgrException.
class CC5CgmPayload {
public:
    explicit CC5CgmPayload(const CC5CgmRecord& record);

    uint8_t byte() { return cursor_.readUInt8(); }
    int8_t signedByte() { return cursor_.readInt8(); }
    int16_t int16() { return cursor_.readInt16(order_); }
    int32_t int32() { return cursor_.readInt32(order_); }
    float float32() { return cursor_.readFloat(order_); }
    double float64() { return cursor_.readDouble(order_); }
    int32_t compact();
    // A compact integer that counts something: a negative one fails.
    int32_t compactCount();
    // A count stored as int32 below release index 13 and as a compact integer from it on.
    int32_t versionedCount();

    std::vector<int16_t> int16s(int64_t n);
    std::vector<int32_t> int32s(int64_t n);
    std::vector<float> float32s(int64_t n);
    std::vector<double> float64s(int64_t n);
    void float64s(int n, double* destination);

    // Fails unless n entries of the size can follow (a negative n fails too).
    void requireEntries(int64_t n, int64_t entrySize) const;

    // Bytes consumed from the start of the data (data offset included).
    int64_t consumed() const { return cursor_.position(); }

private:

    CUtByteCursor cursor_;
    CUtByteOrder order_;
    int releaseIndex_;
};
