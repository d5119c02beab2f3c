#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/util/byte_order.h"

enum class CUtByteOrder { BigEndian, LittleEndian };

// The order of data in the current document's byte order (the byte-swap flag).
CUtByteOrder documentByteOrder();
// The order of data read in a swap mode.
CUtByteOrder byteOrderOfSwapMode(int mode);

// A read position over bytes that it does not own. Every read, skip and seek is
// checked against the bytes: one that would leave them throws CC5CgrException with
// the context text followed by "Offset Exceeded Length", and the position stays
// where it was. Positions are signed 64-bit so that no arithmetic on a length from
// a file can wrap.
class CUtByteCursor {
public:
    CUtByteCursor() = default;
    CUtByteCursor(const uint8_t* data, size_t size);
    explicit CUtByteCursor(const std::vector<uint8_t>& bytes);

    const uint8_t* data() const { return data_; }
    int64_t size() const { return size_; }
    int64_t position() const { return position_; }
    int64_t remaining() const { return size_ - position_; }
    bool atEnd() const { return position_ >= size_; }
    bool hasBytes(int64_t count) const { return count >= 0 && count <= remaining(); }

    // Names the section being read in the message of a failed read.
    void setContext(const char* context) { context_ = context ? context : ""; }

    void seek(int64_t position);
    void skip(int64_t count);  // a negative count moves back
    // Fails unless count bytes remain (a negative count fails too).
    void require(int64_t count) const;
    // The next count bytes, which the cursor then steps over.
    const uint8_t* take(int64_t count);
    std::vector<uint8_t> readBytes(int64_t count);

    uint8_t readUInt8();
    int8_t readInt8() { return static_cast<int8_t>(readUInt8()); }
    uint16_t readUInt16(CUtByteOrder order);
    int16_t readInt16(CUtByteOrder order) { return static_cast<int16_t>(readUInt16(order)); }
    uint32_t readUInt32(CUtByteOrder order);
    int32_t readInt32(CUtByteOrder order) { return static_cast<int32_t>(readUInt32(order)); }
    float readFloat(CUtByteOrder order);
    double readDouble(CUtByteOrder order);

    // Bounded forms of the copy-and-convert readers: n values in a swap mode.
    void readSwappedInt16s(int n, int16_t* destination, int mode);
    void readSwappedInt32s(int n, int32_t* destination, int mode);
    void readSwappedDoubles(int n, double* destination, int mode);

    [[noreturn]] void fail() const;

private:
    const uint8_t* data_ = nullptr;
    int64_t size_ = 0;
    int64_t position_ = 0;
    std::string context_;
};
