#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/util/byte_cursor.h"
#include "reader/util/c5_color_tables.h"
#include "reader/util/c5_object.h"
#include "reader/util/cgr_exception.h"

// Byte orders of tessellated data.
enum CC5ByteStreamOrder : int {
    kStreamBigEndian = 0,
    kStreamLittleEndian = 1,
    kStreamOrderUnset = -1,
};

// Tag classes that the readers of tessellated data tell apart.
enum CC5TagClass : int {
    kTagClassPoint = 5,
    kTagClassEdge = 20,
    kTagClassFace = ' ',
    kTagClassFaceAlt = 0xA0,
    kTagClassOther = '0',
    kTagClassOtherAlt = 0xB0,
};

// Default colours of faces of solids (kind 0) and of every other element (kind 1).
constexpr int kSolidFaceRgb[3] = {210, 210, 255};
constexpr int kElementRgb[3] = {243, 254, 177};

// Binary record reader of tessellated data and of the colour records of a
// part: typed reads in the data's byte order, and a tag scanner that finds
// tagged records anywhere in the data. It owns a copy of the data.
//
// Typed reads go through a bounded cursor over the read window [0, length):
// one that would pass the end appends "Offset Exceeded Length" to the context
// text, throws a copy of the stream's exception and leaves the offset as it
// was. The scanner never throws; it never looks outside the data, whatever
// data start, data end and data size the owner set.
class CC5ByteStream : public CC5Object {
public:
    CC5ByteStream() = default;
    CC5ByteStream(const uint8_t* bytes, uint32_t size, int byteOrder);

    void setBuffer(const uint8_t* bytes, uint32_t size, int byteOrder);
    // Copies n bytes over the start of the data (growing it when needed) and
    // makes n the length.
    void replaceData(const uint8_t* bytes, uint32_t n);
    const std::vector<uint8_t>& getData() const { return data_; }
    // Frees the data once nothing will read it again: reads and scans then
    // find an empty stream. The tables, the settings and the message stay.
    void releaseData();

    uint32_t getLength() const { return length_; }
    uint32_t getOffset() const { return offset_; }
    void setOffset(uint32_t offset) { offset_ = offset; }  // checked by the next read
    void setMode(int mode) { readMode_ = mode; }
    int getReadMode() const { return readMode_; }
    int getByteOrder() const { return byteOrder_; }
    void setByteOrder(int byteOrder) { byteOrder_ = byteOrder; }
    int getVersionCode() const { return versionCode_; }
    void setVersionCode(int code) { versionCode_ = code; }
    int getColorFlag() const { return colorFlag_; }
    void setColorFlag(int flag) { colorFlag_ = flag; }

    // The context text of the exception a failed read throws (cut at 99 characters).
    void setMessage(const char* text) { exception_.setMessage(text); }
    void appendMessage(const char* text) { exception_.appendMessage(text); }
    const char* getMessage() const { return exception_.getMessage(); }
    void makeException(CC5CgrException& out) const { out = exception_; }

    // Byte order of caller bytes: reversed when the data is big-endian (the
    // plain reversal is reverseBytes of the byte order helpers).
    void toHostOrderWord(uint8_t word[4]) const;
    void reverseBytesIfBigEndian(uint8_t* bytes, int n) const;

    // Typed reads.
    uint32_t skip(int32_t n);  // a negative n is a format error; returns the new offset
    // Fails as a read would unless n bytes remain after the offset; callers check
    // a count from the data before they loop over it.
    void require(int64_t n);
    uint8_t readByte();
    int16_t readInt16();
    uint16_t readRawUInt16();
    int16_t readInt16Swapped();
    int32_t readInt32();
    uint32_t readRawUInt32();
    int32_t readInt32Swapped();
    float readFloat();
    // The four bytes in stored order for big-endian data, reversed otherwise.
    std::array<int, 4> readRgba();
    // A byte below 255 is the value; 255 is followed by the int32 value.
    int32_t readEscapedInt();
    void skipFloats(int32_t n);
    // A count byte c, then c bytes (unit size 1) or (c * unitSize) / 2 two-byte
    // units of which the first byte is kept.
    std::string readCountedString(int unitSize);
    // An ASCII digit d (a non-digit counts as 0), then d bytes.
    std::string readDigitCountedString();

    // Scanner window and state, set by the owner before scanning.
    void setDataSize(uint32_t size) { dataSize_ = size; }
    uint32_t getDataSize() const { return dataSize_; }
    void setDataStart(uint32_t start) { dataStart_ = start; }
    uint32_t getDataStart() const { return dataStart_; }
    void setDataEnd(uint32_t end) { dataEnd_ = end; }
    uint32_t getDataEnd() const { return dataEnd_; }
    void setScanPosition(uint32_t position) { scanPosition_ = position; }
    uint32_t getScanPosition() const { return scanPosition_; }
    void advanceScan(uint32_t n) { scanPosition_ += n; }
    // The big-endian word at the scan position; 0 when fewer than four bytes
    // are left there.
    uint32_t peekBigEndianWord() const;
    // Whether the word occurs, stored little-endian as on this host, at any
    // byte position of the data.
    bool containsWord(uint32_t word) const;
    int hasV5Header() const { return headerPresent_; }
    uint32_t getFirstTag() const { return firstTag_; }
    uint32_t getLastTag() const { return lastTag_; }

    // Tag scanner.
    int readV5Header();
    void findFirstTag();
    void findLastTag();
    bool isTagAt() const;
    bool isColorTagAt() const;
    bool isNextTagOtherClass(uint32_t from, uint32_t to) const;
    bool isNextTagSpaceClass(uint32_t from, uint32_t to) const;
    bool isNextTagEdgeClass(uint32_t from, uint32_t to) const;
    bool isNextTagPointClass(uint32_t from, uint32_t to) const;
    bool readTagColorWithDefault(uint32_t from, int rgb[3], int kind) const;
    bool readTagColor(uint32_t from, int rgb[3]) const;
    bool findEdgeRecord(int32_t id, int64_t& position) const;
    bool findPointRecord(int32_t id, int64_t& position) const;
    bool findRecordById(int32_t id, int64_t& position, bool otherClass) const;

    // Colour records of a part (release codes 14 to 16): runs of tagged colour
    // records of one form, scanned once when the records are loaded.
    CC5ColorTables& colorTables() { return colorTables_; }
    const CC5ColorTables& colorTables() const { return colorTables_; }
    void scanColorRuns(uint32_t start);
    void readColorRun();
    // The colour stored for the tag: kind 1 takes the second entry of the
    // tag when there are two (release codes 14 to 16); false leaves rgb as is.
    bool findColorById(int32_t tag, int rgb[3], int kind) const;
    // Release codes up to 13: the colour of every collected face tag, from the
    // record tag that follows its occurrence in the data.
    void buildColorRecordLists();

private:
    enum class RecordKind { Edge, Point, FaceOrBody };

    // Runs read on a cursor over the window at the offset; commits the offset
    // when it succeeds, and throws the stream's exception when it does not.
    template <typename Read>
    auto windowRead(Read read);
    CUtByteOrder order() const;
    CUtByteOrder oppositeOrder() const;

    int byteAt(int64_t p) const;  // -1 outside the data
    int64_t scanEnd(int64_t bound) const;
    bool isRecordTag(int64_t p) const;
    bool isColorTag(int64_t p) const;
    int tagClass(int64_t p) const;
    int64_t nextRecordTag(int64_t from, int64_t to) const;  // -1 when none
    int64_t nextColorTag(int64_t from, int64_t to) const;
    bool occursAt(int64_t p, int32_t id) const;
    bool qualifies(RecordKind kind, int64_t p, bool otherClass) const;
    bool findRecord(RecordKind kind, int32_t id, int64_t& position, bool otherClass) const;
    bool applyOrderRule(int32_t tag, int64_t q, bool firstTestOnly);

    std::vector<uint8_t> data_;
    uint32_t dataSize_ = 0;
    uint32_t scanPosition_ = 0;
    int headerPresent_ = 0;
    uint32_t dataStart_ = 0;
    uint32_t dataEnd_ = 0;
    uint32_t firstTag_ = 0;
    uint32_t lastTag_ = 0;
    int byteOrder_ = kStreamOrderUnset;
    int versionCode_ = 0;
    int colorFlag_ = 0;
    uint32_t length_ = 0;
    uint32_t offset_ = 0;
    CC5CgrException exception_;
    int readMode_ = 0;
    CC5ColorTables colorTables_;
};

// The stream that the main-data readers of tessellated documents read through.
CC5ByteStream& mainByteStream();
