/*
 * Walks a byte range it does not own and decodes numbers in a given byte order or swap mode. The
 * reads here get their bytes from take(), which checks the range before it advances, so a read
 * past the end throws CC5CgrException and leaves the position where it was. The bytes must stay in
 * place for as long as the cursor is used.
 */
#include "reader/util/byte_cursor.h"

#include "reader/util/cgr_exception.h"

// The flag is global and read at each call, so a result that is kept does not follow a later
// change of document.
CUtByteOrder documentByteOrder()
{
    // The host is little-endian: a document whose numbers must be reversed is big-endian.
    return getByteSwapFlag() ? CUtByteOrder::BigEndian : CUtByteOrder::LittleEndian;
}

CUtByteOrder byteOrderOfSwapMode(int mode)
{
    return swapModeReverses(mode) ? CUtByteOrder::BigEndian : CUtByteOrder::LittleEndian;
}

// A null pointer counts as an empty range whatever size is given, so a read from it throws instead
// of touching memory.
CUtByteCursor::CUtByteCursor(const uint8_t* data, size_t size)
    : data_(data), size_(data ? static_cast<int64_t>(size) : 0)
{
}

// Only the vector's address and size are kept: growing, freeing or replacing its storage
// invalidates the cursor.
CUtByteCursor::CUtByteCursor(const std::vector<uint8_t>& bytes)
    : CUtByteCursor(bytes.data(), bytes.size())
{
}

void CUtByteCursor::fail() const
{
    CC5CgrException failure(context_.c_str());
    failure.appendMessage("Offset Exceeded Length");
    throw failure;
}

void CUtByteCursor::seek(int64_t position)
{
    // The position just after the last byte is allowed; it is where a complete read ends.
    if (position < 0 || position > size_)
        fail();
    position_ = position;
}

void CUtByteCursor::skip(int64_t count)
{
    // Comparing count with the room on either side avoids computing a sum that could overflow. At
    // position 4 of 10, counts from -4 to 6 are accepted.
    if (count < -position_ || count > remaining())
        fail();
    position_ += count;
}

void CUtByteCursor::require(int64_t count) const
{
    if (!hasBytes(count))
        fail();
}

const uint8_t* CUtByteCursor::take(int64_t count)
{
    require(count);
    // The pointer leads into the caller's bytes; readBytes() is the form that copies.
    const uint8_t* start = data_ + position_;
    position_ += count;
    return start;
}

std::vector<uint8_t> CUtByteCursor::readBytes(int64_t count)
{
    const uint8_t* start = take(count);
    return std::vector<uint8_t>(start, start + count);
}

uint8_t CUtByteCursor::readUInt8()
{
    return *take(1);
}

uint16_t CUtByteCursor::readUInt16(CUtByteOrder order)
{
    const uint8_t* p = take(2);
    return order == CUtByteOrder::BigEndian ? loadUInt16BigEndian(p) : loadUInt16LittleEndian(p);
}

uint32_t CUtByteCursor::readUInt32(CUtByteOrder order)
{
    const uint8_t* p = take(4);
    return order == CUtByteOrder::BigEndian ? loadUInt32BigEndian(p) : loadUInt32LittleEndian(p);
}

float CUtByteCursor::readFloat(CUtByteOrder order)
{
    const uint8_t* p = take(4);
    return order == CUtByteOrder::BigEndian ? loadFloatBigEndian(p) : loadFloatLittleEndian(p);
}

double CUtByteCursor::readDouble(CUtByteOrder order)
{
    const uint8_t* p = take(8);
    return order == CUtByteOrder::BigEndian ? loadDoubleBigEndian(p) : loadDoubleLittleEndian(p);
}

void CUtByteCursor::readSwappedInt16s(int n, int16_t* destination, int mode)
{
    // A count below 1 leaves the destination and the position untouched and does not throw.
    // Otherwise the destination needs room for n values.
    if (n < 1)
        return;
    readSwappedInt16Array(take(int64_t(n) * 2), n, destination, mode);
}

void CUtByteCursor::readSwappedInt32s(int n, int32_t* destination, int mode)
{
    if (n < 1)
        return;
    readSwappedInt32Array(take(int64_t(n) * 4), n, destination, mode);
}

void CUtByteCursor::readSwappedDoubles(int n, double* destination, int mode)
{
    if (n < 1)
        return;
    // Widening before the multiplication keeps the byte count right for large n: 300000000 doubles
    // are 2400000000 bytes, more than a 32-bit int can hold.
    readSwappedDoubleArray(take(int64_t(n) * 8), n, destination, mode);
}
