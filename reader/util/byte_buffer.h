#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/util/byte_cursor.h"
#include "reader/util/c5_object.h"
#include "reader/util/cut_string.h"

enum CUtByteBufferError : int {
    kByteBufferOk = 0,
    kByteBufferCannotOpen = -1,
    kByteBufferEmpty = -2,
    kByteBufferPastEnd = -3,
};

// Small records read from a byte array or a whole file: document links, the
// link table, the version record and the document properties. The owner tests
// getError(): a read, seek or skip that would pass the end stops the cursor at
// the end and sets kByteBufferPastEnd, and a read that stopped gives 0 (an
// empty text); nothing is read outside the data.
class CUtByteBuffer : public CC5Object {
public:
    explicit CUtByteBuffer(std::vector<uint8_t> bytes);
    // Reads the whole file: kByteBufferCannotOpen when it cannot be opened (or
    // is not a regular file), kByteBufferEmpty when it holds nothing.
    explicit CUtByteBuffer(const std::string& path);
    CUtByteBuffer(const CUtByteBuffer&) = delete;
    CUtByteBuffer& operator=(const CUtByteBuffer&) = delete;

    void readByte(uint8_t& out);
    void readRawInt8(int8_t& out);
    void readRawUInt16(uint16_t& out);  // as stored (little-endian)
    void readRawInt16(int16_t& out);
    void readRawInt32(int32_t& out);
    // Reversed when swap is 1.
    void readInt32(int32_t& out);
    void readUInt32(uint32_t& out);
    void readFloat(float& out);
    void readDouble(double& out);
    void peekByte(uint8_t& out);
    // A length byte, then that many bytes as the text.
    void readPascalString(CUtString& out);
    // n bytes as they are stored; "" when fewer remain (or n is negative).
    void readRawString(std::string& out, int64_t n);
    // n bytes with the two-byte UTF-8 sequences of Latin-1 folded to one byte;
    // a lead byte in the last of the n positions is kept as it is.
    void readUtf8String(CUtString& out, int32_t n);

    uint32_t getPosition() const { return static_cast<uint32_t>(cursor_.position()); }
    uint32_t seek(int64_t position);  // returns the size
    void skip(int64_t n);
    uint32_t seekFromEnd(int64_t n);  // returns the cursor
    bool atEnd() const { return cursor_.atEnd(); }
    int getError() const { return error_; }
    bool isOk() const { return error_ == kByteBufferOk; }
    int64_t getRemaining() const { return int64_t(data_.size()) - int64_t(cursor_.position()); }
    void rewind();
    void clear();

    uint32_t getSize() const { return static_cast<uint32_t>(data_.size()); }
    void setSwap(int swap) { swap_ = swap; }
    int getSwap() const { return swap_; }
    // The stored path of the document the bytes describe, as the link reader
    // found it in the document's own link record.
    void setPath(const CUtString& path) { path_ = path; }
    const CUtString& getPath() const { return path_; }
    // 1 for a buffer made by the product reader, 0 for a part's properties.
    void setDocumentKind(int kind) { documentKind_ = kind; }
    int getDocumentKind() const { return documentKind_; }

private:
    // True when n bytes remain; otherwise stops at the end with the error set.
    bool canRead(int64_t n);
    void stopAtEnd();
    CUtByteOrder order() const { return swap_ == 1 ? CUtByteOrder::BigEndian : CUtByteOrder::LittleEndian; }

    std::vector<uint8_t> data_;
    CUtByteCursor cursor_;
    int error_ = kByteBufferOk;
    int swap_ = 0;
    CUtString path_;
    int documentKind_ = 0;
};
