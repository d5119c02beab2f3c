/*
 * Decodes small records from memory or a file, recording errors instead of throwing. Each read
 * that advances asks canRead() first, because the cursor underneath throws when it is asked for
 * too much. After a failure the cursor stands at the end and further values come out as zero or
 * empty, so an owner can read a whole record and test getError() once. A later valid seek moves
 * the cursor but keeps the error; only rewind() and clear() reset it.
 */
#include "reader/util/byte_buffer.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "reader/util/cut_string.h"
#include "reader/util/stream_string.h"

namespace {

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    struct stat status;
    // Directories and devices are refused before opening, since their reported size does not tell
    // how many bytes can be read.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes.resize(static_cast<size_t>(status.st_size));
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // After a short read the vector shrinks to what arrived, so zero filling is not taken for file
    // data.
    bytes.resize(got);
    return true;
}

}  // namespace

// data_ is declared before cursor_ and so is initialised first; the cursor points into its storage
// and must be rebuilt whenever that storage changes.
CUtByteBuffer::CUtByteBuffer(std::vector<uint8_t> bytes) : data_(std::move(bytes)), cursor_(data_)
{
}

CUtByteBuffer::CUtByteBuffer(const std::string& path)
{
    if (!readWholeFile(path, data_))
        error_ = kByteBufferCannotOpen;
    else if (data_.empty())
        error_ = kByteBufferEmpty;
    // Bound only now, because reading the file has given data_ new storage.
    cursor_ = CUtByteCursor(data_);
}

void CUtByteBuffer::stopAtEnd()
{
    cursor_.seek(cursor_.size());
    error_ = kByteBufferPastEnd;
}

bool CUtByteBuffer::canRead(int64_t n)
{
    if (cursor_.hasBytes(n))
        return true;
    stopAtEnd();
    return false;
}

void CUtByteBuffer::readByte(uint8_t& out)
{
    out = canRead(1) ? cursor_.readUInt8() : 0;
}

void CUtByteBuffer::readRawInt8(int8_t& out)
{
    out = canRead(1) ? cursor_.readInt8() : 0;
}

void CUtByteBuffer::readRawUInt16(uint16_t& out)
{
    out = canRead(2) ? cursor_.readUInt16(CUtByteOrder::LittleEndian) : 0;
}

void CUtByteBuffer::readRawInt16(int16_t& out)
{
    out = canRead(2) ? cursor_.readInt16(CUtByteOrder::LittleEndian) : 0;
}

void CUtByteBuffer::readRawInt32(int32_t& out)
{
    out = canRead(4) ? cursor_.readInt32(CUtByteOrder::LittleEndian) : 0;
}

void CUtByteBuffer::readInt32(int32_t& out)
{
    out = canRead(4) ? cursor_.readInt32(order()) : 0;
}

void CUtByteBuffer::readUInt32(uint32_t& out)
{
    out = canRead(4) ? cursor_.readUInt32(order()) : 0;
}

void CUtByteBuffer::readFloat(float& out)
{
    out = canRead(4) ? cursor_.readFloat(order()) : 0.0f;
}

void CUtByteBuffer::readDouble(double& out)
{
    out = canRead(8) ? cursor_.readDouble(order()) : 0.0;
}

void CUtByteBuffer::peekByte(uint8_t& out)
{
    // Neither moves the cursor nor sets the error, so a 0 at the end looks the same as a stored 0;
    // atEnd() tells them apart.
    out = cursor_.hasBytes(1) ? cursor_.data()[cursor_.position()] : 0;
}

void CUtByteBuffer::readPascalString(CUtString& out)
{
    uint8_t length = 0;
    readByte(length);
    // Bytes 03 41 42 43 give "ABC"; 05 41 42 gives an empty text and stops at the end. If the
    // length byte itself is missing, length is 0 and the text is empty.
    if (!canRead(length)) {
        out.assign("");
        return;
    }
    const uint8_t* text = cursor_.take(length);
    // Going through c_str() cuts the text at an embedded zero byte, though the cursor has passed
    // the full length.
    out.assign(std::string(reinterpret_cast<const char*>(text), length).c_str());
}

void CUtByteBuffer::readRawString(std::string& out, int64_t n)
{
    out.clear();
    if (!canRead(n))
        return;
    const uint8_t* bytes = cursor_.take(n);
    out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

void CUtByteBuffer::readUtf8String(CUtString& out, int32_t n)
{
    if (!canRead(n)) {
        out.assign("");
        return;
    }
    const uint8_t* bytes = cursor_.take(n);
    std::string text;
    for (int32_t i = 0; i < n; ++i) {
        // n counts stored bytes, not characters: 41 C3 A9 with n = 3 gives 'A' and the single byte
        // E9. The bound on i + 1 keeps the pair inside the n bytes taken.
        if (isFoldedUtf8Lead(bytes[i]) && i + 1 < n) {
            text += foldUtf8Pair(bytes[i], bytes[i + 1]);
            ++i;
        } else {
            text += static_cast<char>(bytes[i]);
        }
    }
    out.assign(text.c_str());
}

uint32_t CUtByteBuffer::seek(int64_t position)
{
    // A position equal to the size is valid and means the end. The return value is the size on
    // failure too, so only getError() shows a bad position.
    if (position >= 0 && position <= cursor_.size())
        cursor_.seek(position);
    else
        stopAtEnd();
    return getSize();
}

void CUtByteBuffer::skip(int64_t n)
{
    // A negative n moves back: from position 6, -2 leads to 4, but -7 would lead to -1 and
    // therefore stops at the end with the error set.
    seek(cursor_.position() + n);
}

uint32_t CUtByteBuffer::seekFromEnd(int64_t n)
{
    seek(cursor_.size() - n);
    return getPosition();
}

void CUtByteBuffer::rewind()
{
    cursor_.seek(0);
    error_ = kByteBufferOk;
}

void CUtByteBuffer::clear()
{
    std::vector<uint8_t>().swap(data_);
    // The old cursor still points at the freed storage. The swap setting, path and document kind
    // are kept.
    cursor_ = CUtByteCursor(data_);
    error_ = kByteBufferOk;
}
