/*
 * Decodes the three-byte section header and keeps a bounded cursor over the borrowed bytes.
 * Version and byte order are read by offset through byteAt, which leaves the cursor alone; the
 * numeric reads then follow native_, so the byte order has to be settled before them.
 */
#include "reader/util/swap_stream.h"

#include <algorithm>

namespace {

constexpr int kVersionByte = 0;
constexpr int kByteOrderByte = 2;
constexpr int kHeaderSize = 3;
constexpr int kLittleEndianMark = 1;

}  // namespace

CUtSwapStream::CUtSwapStream(const uint8_t* data, uint32_t size, int native)
    : cursor_(data, size), native_(native != 0)
{
}

uint8_t CUtSwapStream::byteAt(int64_t offset) const
{
    CUtByteCursor probe(cursor_.data(), static_cast<size_t>(cursor_.size()));
    probe.seek(offset);
    return probe.readUInt8();
}

void CUtSwapStream::attach(const uint8_t* data, uint32_t size, int)
{
    // The cursor is replaced first because byteAt reads through it.
    cursor_ = CUtByteCursor(data, size);
    version_ = static_cast<int8_t>(byteAt(kVersionByte));
    native_ = byteAt(kByteOrderByte) == kLittleEndianMark;
}

uint32_t CUtSwapStream::setData(const uint8_t* data, const uint32_t& size)
{
    const int64_t position = cursor_.position();
    cursor_ = CUtByteCursor(data, size);
    // A position of 50 carried over to 20 new bytes becomes 20, the end.
    cursor_.seek(std::min<int64_t>(position, cursor_.size()));
    return size;
}

int CUtSwapStream::readHeader()
{
    const uint8_t mark = byteAt(kByteOrderByte);
    native_ = mark == kLittleEndianMark;
    cursor_.seek(kHeaderSize);
    return mark;
}

void CUtSwapStream::readVersion()
{
    version_ = static_cast<int8_t>(byteAt(kVersionByte));
}

const uint8_t* CUtSwapStream::current() const
{
    return cursor_.atEnd() ? nullptr : cursor_.data() + cursor_.position();
}
