/*
 * Reads typed values in sequence from an owned copy of tessellated data. The typed reads pass a
 * small lambda to windowRead, which runs it on a temporary bounded cursor and moves the stream's
 * offset only after the lambda has returned. A read made of several steps, such as a count and its
 * text, therefore succeeds whole or leaves the offset at its start. The byte order is looked up at
 * each read, so changing it affects the reads that follow.
 */
#include "reader/util/c5_byte_stream.h"

#include <algorithm>

#include "reader/util/byte_order.h"

namespace {

constexpr int kEscapeByte = 255;

}  // namespace

CC5ByteStream::CC5ByteStream(const uint8_t* bytes, uint32_t size, int byteOrder)
{
    setBuffer(bytes, size, byteOrder);
}

// A null pointer gives an empty stream whatever the size. The scanner's window, the colour tables
// and the message keep their values, so the owner sets those separately.
void CC5ByteStream::setBuffer(const uint8_t* bytes, uint32_t size, int byteOrder)
{
    data_.assign(bytes, bytes + (bytes ? size : 0));
    byteOrder_ = byteOrder;
    length_ = static_cast<uint32_t>(data_.size());
    offset_ = 0;
}

void CC5ByteStream::releaseData()
{
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(data_);
    length_ = 0;
    offset_ = 0;
}

void CC5ByteStream::replaceData(const uint8_t* bytes, uint32_t n)
{
    if (!bytes)
        n = 0;
    if (data_.size() < n)
        data_.resize(n);
    // Bytes past n stay in data_: 40 bytes over 100 leave a length of 40 but a vector of 100.
    // Typed reads stop at the length, while code that goes by data_.size() still sees the rest.
    // The offset isn't reset.
    std::copy(bytes, bytes + n, data_.begin());
    length_ = n;
}

void CC5ByteStream::toHostOrderWord(uint8_t word[4]) const
{
    reverseBytesIfBigEndian(word, 4);
}

void CC5ByteStream::reverseBytesIfBigEndian(uint8_t* bytes, int n) const
{
    if (byteOrder_ == kStreamBigEndian)
        reverseBytes(bytes, n);
}

CUtByteOrder CC5ByteStream::order() const
{
    // An unset order counts as little-endian here and in oppositeOrder.
    return byteOrder_ == kStreamBigEndian ? CUtByteOrder::BigEndian : CUtByteOrder::LittleEndian;
}

CUtByteOrder CC5ByteStream::oppositeOrder() const
{
    return byteOrder_ == kStreamBigEndian ? CUtByteOrder::LittleEndian : CUtByteOrder::BigEndian;
}

template <typename Read>
auto CC5ByteStream::windowRead(Read read)
{
    CUtByteCursor cursor(data_.data(), length_);
    try {
        // An offset set beyond the length is caught here, before the lambda runs.
        cursor.seek(offset_);
        auto value = read(cursor);
        offset_ = static_cast<uint32_t>(cursor.position());
        return value;
    } catch (const CC5CgrException&) {
        // The cursor's own exception is dropped; the caller gets a copy of the stream's, which
        // carries the context set through setMessage.
        exception_.appendMessage("Offset Exceeded Length");
        throw CC5CgrException(exception_);
    }
}

uint32_t CC5ByteStream::skip(int32_t n)
{
    return windowRead([n](CUtByteCursor& c) {
        // The cursor's skip would accept a negative count and move back; this check refuses it
        // first.
        c.require(n);
        c.skip(n);
        return static_cast<uint32_t>(c.position());
    });
}

void CC5ByteStream::require(int64_t n)
{
    windowRead([n](CUtByteCursor& c) {
        c.require(n);
        // windowRead stores the lambda's result in a variable, so the lambda must return
        // something.
        return 0;
    });
}

uint8_t CC5ByteStream::readByte()
{
    return windowRead([](CUtByteCursor& c) { return c.readUInt8(); });
}

int16_t CC5ByteStream::readInt16()
{
    return windowRead([this](CUtByteCursor& c) { return c.readInt16(order()); });
}

uint16_t CC5ByteStream::readRawUInt16()
{
    return windowRead([](CUtByteCursor& c) { return c.readUInt16(CUtByteOrder::LittleEndian); });
}

int16_t CC5ByteStream::readInt16Swapped()
{
    return windowRead([this](CUtByteCursor& c) { return c.readInt16(oppositeOrder()); });
}

int32_t CC5ByteStream::readInt32()
{
    return windowRead([this](CUtByteCursor& c) { return c.readInt32(order()); });
}

uint32_t CC5ByteStream::readRawUInt32()
{
    return windowRead([](CUtByteCursor& c) { return c.readUInt32(CUtByteOrder::LittleEndian); });
}

int32_t CC5ByteStream::readInt32Swapped()
{
    return windowRead([this](CUtByteCursor& c) { return c.readInt32(oppositeOrder()); });
}

float CC5ByteStream::readFloat()
{
    return windowRead([this](CUtByteCursor& c) { return c.readFloat(order()); });
}

std::array<int, 4> CC5ByteStream::readRgba()
{
    return windowRead([this](CUtByteCursor& c) {
        const uint8_t* p = c.take(4);
        if (byteOrder_ == kStreamBigEndian)
            return std::array<int, 4>{p[0], p[1], p[2], p[3]};
        return std::array<int, 4>{p[3], p[2], p[1], p[0]};
    });
}

int32_t CC5ByteStream::readEscapedInt()
{
    return windowRead([this](CUtByteCursor& c) {
        const uint8_t b = c.readUInt8();
        // Byte 7 alone gives 7 and uses one byte; 255 uses five. If the four bytes after 255 are
        // missing, the offset stays on the 255.
        return b < kEscapeByte ? int32_t(b) : c.readInt32(order());
    });
}

void CC5ByteStream::skipFloats(int32_t n)
{
    if (n <= 0)
        return;
    windowRead([n](CUtByteCursor& c) {
        // Widened before multiplying, since n from 2^29 up would overflow 32 bits.
        c.take(int64_t(n) * 4);
        return 0;
    });
}

std::string CC5ByteStream::readCountedString(int unitSize)
{
    return windowRead([unitSize](CUtByteCursor& c) {
        const int count = c.readUInt8();
        std::string text;
        if (unitSize == 1) {
            const uint8_t* p = c.take(count);
            text.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(count));
            return text;
        }
        // Count 5 with unit size 2 gives 5 units, 10 bytes; with unit size 3 it gives 15 / 2 = 7
        // units, 14 bytes. A negative unit size gives an empty text.
        const int64_t units = std::max<int64_t>(0, int64_t(count) * unitSize / 2);
        const uint8_t* p = c.take(units * 2);
        for (int64_t i = 0; i < units; ++i)
            text += static_cast<char>(p[2 * i]);
        return text;
    });
}

std::string CC5ByteStream::readDigitCountedString()
{
    return windowRead([](CUtByteCursor& c) {
        const uint8_t digit = c.readUInt8();
        // '7' takes seven more bytes. A non-digit is still consumed and yields an empty text.
        const int count = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        const uint8_t* p = c.take(count);
        return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(count));
    });
}

CC5ByteStream& mainByteStream()
{
    static CC5ByteStream stream;
    return stream;
}
