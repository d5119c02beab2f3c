/*
 * Finds tags and ids in the stream by testing byte positions one after another. The byte order
 * must be known first, because each tag test and the header's data start depend on it.
 * readV5Header then sets the data range, findFirstTag and findLastTag mark the outermost tags in
 * it, and findRecord uses these limits to locate an id. The colour readers and the class queries
 * start from a given position and look at the nearest tag from there on.
 */
#include "reader/util/c5_byte_stream.h"

#include <algorithm>
#include <cstring>

#include "reader/util/byte_order.h"

// The scanner looks at byte positions, not at a read offset. A tag is a 32-bit
// word in the data's byte order whose three high bytes are fixed and whose low
// byte is its class: the class byte stands before the three fixed bytes in
// little-endian data and after them in big-endian data. Record tags have the
// fixed bytes 4, 4, 255 (stored order of little-endian data), colour tags
// 4, 255, 255.

namespace {

constexpr uint32_t kV5DataEndOffset = 8;
constexpr uint32_t kV5BigEndianDataStart = 64;
constexpr uint32_t kV5LittleEndianDataStart = 73;

bool isAllowedLittleEndianClass(int c)
{
    return c == kTagClassOther || c == kTagClassFace || c == kTagClassFaceAlt || c == kTagClassOtherAlt;
}

bool isSpaceClass(int c)
{
    return c == kTagClassFace || c == kTagClassFaceAlt;
}

// Defined by exclusion, so a class that no constant names counts as other too.
bool isOtherClass(int c)
{
    return !isSpaceClass(c) && c != kTagClassEdge && c != kTagClassPoint;
}

}  // namespace

// Gives -1 outside the data, which no stored byte (0 to 255) can equal. The tag tests can
// therefore look before the start or past the end without bounds checks of their own: a pattern
// that is cut off just fails to match.
int CC5ByteStream::byteAt(int64_t p) const
{
    if (p < 0 || p >= static_cast<int64_t>(data_.size()))
        return -1;
    return data_[static_cast<size_t>(p)];
}

uint32_t CC5ByteStream::peekBigEndianWord() const
{
    // With fewer than four bytes left the answer is 0, the same as for a stored zero word.
    const int64_t p = scanPosition_;
    return p + 4 <= static_cast<int64_t>(data_.size()) ? loadUInt32BigEndian(&data_[size_t(p)]) : 0;
}

bool CC5ByteStream::containsWord(uint32_t word) const
{
    // Tries every byte offset, not just multiples of four, and reads little-endian whatever the
    // stream's byte order is. Adding 4 to p, rather than taking it from the size, keeps data
    // shorter than four bytes from wrapping the unsigned bound.
    for (size_t p = 0; p + 4 <= data_.size(); ++p)
        if (loadUInt32LittleEndian(&data_[p]) == word)
            return true;
    return false;
}

// The data end can come from the header, so it is cut to the bytes really held before a loop uses
// it.
int64_t CC5ByteStream::scanEnd(int64_t bound) const
{
    return std::min<int64_t>(bound, static_cast<int64_t>(data_.size()));
}

// The position p is that of the first fixed byte in both byte orders, not that of the class byte.
bool CC5ByteStream::isRecordTag(int64_t p) const
{
    if (byteOrder_ == kStreamLittleEndian) {
        if (byteAt(p) != 4 || byteAt(p + 1) != 4 || byteAt(p + 2) != 255)
            return false;
        // A little-endian colour tag of class 4 is stored as 4, 4, 255, 255, so the three fixed
        // bytes alone would also match at its class byte. The byte before must therefore be an
        // allowed class; at position 0 there is none to test.
        return p == 0 || isAllowedLittleEndianClass(byteAt(p - 1));
    }
    if (byteOrder_ == kStreamBigEndian)
        return byteAt(p) == 255 && byteAt(p + 1) == 4 && byteAt(p + 2) == 4;
    return false;
}

bool CC5ByteStream::isColorTag(int64_t p) const
{
    if (byteOrder_ == kStreamLittleEndian)
        return byteAt(p) == 4 && byteAt(p + 1) == 255 && byteAt(p + 2) == 255;
    if (byteOrder_ == kStreamBigEndian)
        return byteAt(p) == 255 && byteAt(p + 1) == 255 && byteAt(p + 2) == 4;
    return false;
}

// Expects p as the tag tests use it. The result is -1 when the class byte lies outside the data,
// as for a little-endian tag at position 0.
int CC5ByteStream::tagClass(int64_t p) const
{
    return byteOrder_ == kStreamBigEndian ? byteAt(p + 3) : byteAt(p - 1);
}

// Only the tag's first fixed byte has to lie in [from, to); its other bytes may reach beyond to. A
// negative from starts at 0.
int64_t CC5ByteStream::nextRecordTag(int64_t from, int64_t to) const
{
    for (int64_t p = std::max<int64_t>(from, 0); p < scanEnd(to); ++p)
        if (isRecordTag(p))
            return p;
    return -1;
}

int64_t CC5ByteStream::nextColorTag(int64_t from, int64_t to) const
{
    for (int64_t p = std::max<int64_t>(from, 0); p < scanEnd(to); ++p)
        if (isColorTag(p))
            return p;
    return -1;
}

int CC5ByteStream::readV5Header()
{
    // Data without the two header letters, empty data included, is scanned from 0 to its full
    // size.
    if (byteAt(0) != 'V' || byteAt(1) != '5') {
        dataStart_ = 0;
        dataEnd_ = dataSize_;
        return static_cast<int>(dataSize_);
    }
    // findRecord reads this flag: it changes both the end of a face search and where a second
    // search begins.
    headerPresent_ = 1;
    // The offset counts from scanPosition_, which is reset to 0 only after this read. The word is
    // read big-endian in both byte orders.
    const int64_t word = int64_t(scanPosition_) + kV5DataEndOffset;
    // A header too short to hold its data end leaves nothing to scan.
    dataEnd_ = word + 4 <= static_cast<int64_t>(data_.size()) ? loadUInt32BigEndian(&data_[size_t(word)]) : 0;
    if (byteOrder_ == kStreamBigEndian)
        dataStart_ = kV5BigEndianDataStart;
    else if (byteOrder_ == kStreamLittleEndian)
        dataStart_ = kV5LittleEndianDataStart;
    scanPosition_ = 0;
    // The result depends on the byte order: the data end for big-endian data, otherwise the byte
    // order value itself.
    return byteOrder_ == kStreamBigEndian ? static_cast<int>(dataEnd_) : byteOrder_;
}

void CC5ByteStream::findFirstTag()
{
    for (int64_t p = dataStart_; p < scanEnd(dataEnd_); ++p) {
        if (isRecordTag(p) || isColorTag(p)) {
            firstTag_ = static_cast<uint32_t>(p);
            return;
        }
    }
}

void CC5ByteStream::findLastTag()
{
    // The signed counter lets the loop end when dataStart_ is 0, since p can then fall to -1.
    for (int64_t p = scanEnd(dataEnd_) - 1; p >= int64_t(dataStart_); --p) {
        if (isRecordTag(p) || isColorTag(p)) {
            lastTag_ = static_cast<uint32_t>(p);
            return;
        }
    }
    // Without a tag the data end stands in, so a search limited by lastTag_ still covers the whole
    // range.
    lastTag_ = dataEnd_;
}

bool CC5ByteStream::isTagAt() const
{
    return isRecordTag(scanPosition_);
}

bool CC5ByteStream::isColorTagAt() const
{
    return isColorTag(scanPosition_);
}

// Only the nearest record tag decides; a matching one behind it is not looked for. The edge and
// point queries work alike, but on colour tags.
bool CC5ByteStream::isNextTagOtherClass(uint32_t from, uint32_t to) const
{
    const int64_t p = nextRecordTag(from, to);
    return p >= 0 && isOtherClass(tagClass(p));
}

bool CC5ByteStream::isNextTagSpaceClass(uint32_t from, uint32_t to) const
{
    const int64_t p = nextRecordTag(from, to);
    return p >= 0 && isSpaceClass(tagClass(p));
}

bool CC5ByteStream::isNextTagEdgeClass(uint32_t from, uint32_t to) const
{
    const int64_t p = nextColorTag(from, to);
    return p >= 0 && tagClass(p) == kTagClassEdge;
}

bool CC5ByteStream::isNextTagPointClass(uint32_t from, uint32_t to) const
{
    const int64_t p = nextColorTag(from, to);
    return p >= 0 && tagClass(p) == kTagClassPoint;
}

bool CC5ByteStream::readTagColorWithDefault(uint32_t from, int rgb[3], int kind) const
{
    // The default goes in first, so it is what the caller keeps when false is returned. For a kind
    // other than 0 and 1, rgb is then left as the caller passed it.
    if (kind == 0)
        std::copy(kSolidFaceRgb, kSolidFaceRgb + 3, rgb);
    else if (kind == 1)
        std::copy(kElementRgb, kElementRgb + 3, rgb);
    const int64_t p = nextRecordTag(from, dataEnd_);
    // p + 6 is the last byte read, so this one test covers all three.
    if (p < 0 || byteAt(p + 6) < 0)  // a colour that would lie outside the data is none
        return false;
    const bool bigEndian = byteOrder_ == kStreamBigEndian;
    // Little-endian data holds the components in reverse: bytes 10, 20, 30 from p + 4 on give 30,
    // 20, 10 there, but 10, 20, 30 in big-endian data.
    rgb[0] = byteAt(bigEndian ? p + 4 : p + 6);
    rgb[1] = byteAt(p + 5);
    rgb[2] = byteAt(bigEndian ? p + 6 : p + 4);
    return true;
}

bool CC5ByteStream::readTagColor(uint32_t from, int rgb[3]) const
{
    std::copy(kElementRgb, kElementRgb + 3, rgb);
    const int64_t p = nextColorTag(from, dataEnd_);
    if (p < 0)
        return false;
    // The colour follows the whole four-byte tag: after the class byte in
    // big-endian data, after the three fixed bytes in little-endian data.
    const int64_t first = byteOrder_ == kStreamBigEndian ? p + 4 : p + 3;
    if (byteAt(first) < 0 || byteAt(first + 2) < 0)
        return false;
    if (byteOrder_ == kStreamBigEndian) {
        rgb[0] = byteAt(first);
        rgb[1] = byteAt(first + 1);
        rgb[2] = byteAt(first + 2);
    } else {
        rgb[0] = byteAt(first + 2);
        rgb[1] = byteAt(first + 1);
        rgb[2] = byteAt(first);
    }
    return true;
}

bool CC5ByteStream::occursAt(int64_t p, int32_t id) const
{
    if (p < 0 || p + 4 > static_cast<int64_t>(data_.size()))
        return false;
    const uint8_t* word = &data_[static_cast<size_t>(p)];
    // The id is compared in the stream's byte order; an order other than big-endian is read as
    // little-endian.
    const int32_t value = byteOrder_ == kStreamBigEndian ? loadInt32BigEndian(word) : loadInt32LittleEndian(word);
    return value == id;
}

// Tells a real record from a chance match of the id's four bytes. The bytes next to the id must
// carry the kind's marker, and the next tag from p on must have the right class. That tag is
// sought up to dataEnd_, even if findRecord uses a nearer bound. otherClass matters only for
// FaceOrBody.
bool CC5ByteStream::qualifies(RecordKind kind, int64_t p, bool otherClass) const
{
    switch (kind) {
    case RecordKind::Edge: {
        const bool marked = byteAt(p - 1) == 'R' || (byteAt(p - 2) == 'S' && byteAt(p - 1) == 1);
        if (!marked)
            return false;
        const int64_t tag = nextColorTag(p, dataEnd_);
        return tag >= 0 && tagClass(tag) == kTagClassEdge;
    }
    case RecordKind::Point: {
        if (byteAt(p + 4) != 255 || byteAt(p + 5) != 255 || byteAt(p + 6) != 2)
            return false;
        const int64_t tag = nextColorTag(p, dataEnd_);
        return tag >= 0 && tagClass(tag) == kTagClassPoint;
    }
    case RecordKind::FaceOrBody: {
        if (byteAt(p - 1) != 'P' && byteAt(p - 1) != 'Q')
            return false;
        const int64_t tag = nextRecordTag(p, dataEnd_);
        if (tag < 0)
            return false;
        return otherClass ? isOtherClass(tagClass(tag)) : isSpaceClass(tagClass(tag));
    }
    }
    return false;
}

// An id that first occurs before the first tag is taken at its first
// qualifying occurrence further on; otherwise the last qualifying occurrence wins.
bool CC5ByteStream::findRecord(RecordKind kind, int32_t id, int64_t& position, bool otherClass) const
{
    // Without a header, a face or body search stops at the last tag; the other searches run to the
    // data end. Both tag limits must be set before this call.
    const int64_t bound =
        scanEnd(kind == RecordKind::FaceOrBody && !headerPresent_ ? int64_t(lastTag_) : int64_t(dataEnd_));
    int64_t result = -1;
    for (int64_t p = dataStart_; p < bound; ++p) {
        if (!occursAt(p, id))
            continue;
        if (p < int64_t(firstTag_)) {
            // With a header, the second search may still find a record ahead of the first tag;
            // without one it begins at that tag.
            const int64_t from = headerPresent_ ? p + 1 : int64_t(firstTag_);
            for (int64_t q = from; q < bound; ++q) {
                if (occursAt(q, id) && qualifies(kind, q, otherClass)) {
                    position = q;
                    return true;
                }
            }
        }
        // Overwriting the result makes the last match win. With the first tag at 80 and qualifying
        // ids at 100 and 300, the result is 300. With the first tag at 120, the id at 100 starts
        // the inner search, and a qualifying one at 150 is returned at once.
        if (qualifies(kind, p, otherClass))
            result = p;
    }
    // On failure the position is set to -1, so the caller's earlier value is lost.
    position = result;
    return result >= 0;
}

bool CC5ByteStream::findEdgeRecord(int32_t id, int64_t& position) const
{
    return findRecord(RecordKind::Edge, id, position, false);
}

bool CC5ByteStream::findPointRecord(int32_t id, int64_t& position) const
{
    return findRecord(RecordKind::Point, id, position, false);
}

bool CC5ByteStream::findRecordById(int32_t id, int64_t& position, bool otherClass) const
{
    return findRecord(RecordKind::FaceOrBody, id, position, otherClass);
}
