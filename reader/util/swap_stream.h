#pragma once

#include <cstdint>

#include "reader/util/byte_cursor.h"
#include "reader/util/c5_object.h"

// Reader of the B-rep naming section, whose first bytes give its version
// (byte 0, signed) and its byte order (byte 2: 1 little-endian, anything else
// big-endian). It borrows the section's bytes; every read is bounded by them
// and a read past the end throws CC5CgrException.
class CUtSwapStream : public CC5Object {
public:
    CUtSwapStream() = default;
    explicit CUtSwapStream(int) {}
    CUtSwapStream(const uint8_t* data, uint32_t size, int native);

    // Takes the section: version = byte 0, native = (byte 2 is 1), position 0.
    // A section shorter than its three header bytes is a format error.
    void attach(const uint8_t* data, uint32_t size, int ignored = 0);
    // Takes data and size only; the position stays where it was, at most the size.
    uint32_t setData(const uint8_t* data, const uint32_t& size);
    // native = (byte 2 is 1), position 3; returns byte 2.
    int readHeader();
    void readVersion();

    int8_t getVersion() const { return version_; }
    int isNative() const { return native_; }
    uint32_t getSize() const { return static_cast<uint32_t>(cursor_.size()); }
    uint32_t tell() const { return static_cast<uint32_t>(cursor_.position()); }
    const uint8_t* current() const;  // null at the end
    int64_t remaining() const { return cursor_.remaining(); }
    // Fails unless count bytes remain (a negative count fails too).
    void require(int64_t count) const { cursor_.require(count); }

    void skip(int64_t n) { cursor_.skip(n); }
    void seek(int64_t position) { cursor_.seek(position); }
    uint8_t readByte() { return cursor_.readUInt8(); }
    int16_t readInt16() { return cursor_.readInt16(order()); }
    int32_t readInt32() { return cursor_.readInt32(order()); }
    double readDouble() { return cursor_.readDouble(order()); }
    int32_t readRawInt32() { return cursor_.readInt32(CUtByteOrder::LittleEndian); }

private:
    uint8_t byteAt(int64_t offset) const;  // bounded
    CUtByteOrder order() const { return native_ ? CUtByteOrder::LittleEndian : CUtByteOrder::BigEndian; }

    CUtByteCursor cursor_;
    int8_t version_ = 0;
    int native_ = 1;
};
