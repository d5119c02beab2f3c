/*
 * Decodes a section's bytes into numbers, markers and interned names through one bounded cursor.
 * Binding comes first, and it also settles the byte order that later int32 and double reads
 * follow. Several readers peek at the leading byte, so that one belonging to another construct
 * stays for the next call. Names go to the owner's table or the stream's own, and back references
 * find them by index, so names have to be read in stream order.
 */
#include "reader/util/tag_stream.h"

#include <cstring>

#include "reader/features/c5_feature_container.h"
#include "reader/util/stream_string.h"

namespace {

constexpr int kVersionOffset = 4;
constexpr int kByteOrderOffset = 5;
// A block at least this long carries its id at kBlockIdOffset.
constexpr int32_t kBlockWithIdLength = 30;
constexpr int32_t kBlockIdOffset = 25;

}  // namespace

CUtTagStream::CUtTagStream(const uint8_t* data, int32_t size)
{
    bind(data, size);
    const uint8_t* flag = at(kByteOrderOffset);
    // A section too short to hold the flag counts as little-endian, as at() gives null for it.
    native_ = !(flag && *flag == kBigEndianFlag);
}

CUtTagStream::~CUtTagStream()
{
    ownNames_.clear();
}

void CUtTagStream::bind(const uint8_t* data, int32_t size)
{
    // A negative size would turn into a huge size_t, so it binds an empty section instead.
    cursor_ = CUtByteCursor(data, size > 0 ? static_cast<size_t>(size) : 0);
    // Back references count from the table's first entry, so names left from earlier bytes would
    // shift the indexes of the new ones.
    ownNames_.clear();
}

void CUtTagStream::attach(const uint8_t* data, CC5FeatureContainer* owner, int32_t size)
{
    bind(data, size);
    owner_ = owner;
    const uint8_t* flag = at(kByteOrderOffset);
    native_ = !(flag && *flag == kBigEndianFlag);
}

void CUtTagStream::setBuffer(const uint8_t* data, int32_t size)
{
    bind(data, size);
    native_ = 1;
}

int CUtTagStream::getVersion() const
{
    const uint8_t* version = at(kVersionOffset);
    return version ? *version : 0;
}

int32_t CUtTagStream::skip(int32_t n)
{
    cursor_.skip(n);
    return n;
}

const uint8_t* CUtTagStream::at(int32_t offset) const
{
    if (offset < 0 || offset >= cursor_.size())
        return nullptr;
    return cursor_.data() + offset;
}

uint8_t CUtTagStream::peekByte() const
{
    cursor_.require(1);
    return cursor_.data()[cursor_.position()];
}

int32_t CUtTagStream::readInt32(int asStored)
{
    const bool littleEndian = asStored == 1 || native_;
    return cursor_.readInt32(littleEndian ? CUtByteOrder::LittleEndian : CUtByteOrder::BigEndian);
}

int32_t CUtTagStream::readRawInt32()
{
    return cursor_.readInt32(CUtByteOrder::LittleEndian);
}

double CUtTagStream::readDouble()
{
    return cursor_.readDouble(native_ ? CUtByteOrder::LittleEndian : CUtByteOrder::BigEndian);
}

int32_t CUtTagStream::readCount(bool& present)
{
    const uint8_t b = peekByte();
    if (b > kLastCountByte) {
        present = false;
        return -1;
    }
    readByte();
    present = true;
    // Byte 1 means 0 and byte 0x31 means 48; a larger count needs a zero byte and an int32.
    return b == 0 ? readInt32() : b - 1;
}

int32_t CUtTagStream::readTaggedValue(bool& present, uint8_t* rawBytes)
{
    const uint8_t tag = peekByte();
    present = false;
    if (tag < kTagInt32)
        return kMarkerNamedObject;
    readByte();
    if (tag == kTagInt32) {
        cursor_.require(4);
        if (rawBytes)
            std::memcpy(rawBytes, cursor_.data() + cursor_.position(), 4);
        present = true;
        return readInt32();
    }
    if (tag <= kTagSmallIntLast) {
        present = true;
        return tag - kTagSmallIntFirst;
    }
    if (tag <= kTagTwoByteLast) {
        const int low = readByte();
        present = true;
        // Tag 210 with low byte 5 gives 1 * 256 + 5 = 261; the largest value is 19 * 256 + 255 =
        // 5119.
        return (tag - kTagTwoByteFirst) * 256 + low;
    }
    return tag;
}

double CUtTagStream::readTaggedDouble(bool& present)
{
    // Unlike readTaggedValue, this consumes whatever byte it finds, even one below 128, and
    // returns it as the result when it is no double tag.
    const uint8_t tag = readByte();
    present = true;
    switch (tag) {
    case kMarkerDouble:
        return readDouble();
    case kMarkerOne:
        return 1.0;
    case kMarkerZero:
        return 0.0;
    case kMarkerMinusOne:
        return -1.0;
    default:
        present = false;
        return tag;
    }
}

void CUtTagStream::skipBlock()
{
    const int32_t length = readInt32();
    cursor_.require(length);  // a negative length is a format error too
    cursor_.skip(length);
}

int32_t CUtTagStream::readValueOrSkipBlock(bool& present)
{
    const int32_t value = readTaggedValue(present);
    if (present)
        return value;
    if (value == kMarkerBlock) {
        skipBlock();
    } else if (value == kMarkerPrefix) {
        readTaggedValue(present);
    }
    return value;
}

std::string CUtTagStream::readCountedString()
{
    return readBytes(readByte());
}

std::string CUtTagStream::readBytes(int32_t n)
{
    const uint8_t* bytes = cursor_.take(n);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

int32_t CUtTagStream::readObjectIndex(bool& present)
{
    const uint8_t b = peekByte();
    if (b == kMarkerEnd) {
        present = false;
        return kMarkerEnd;
    }
    readByte();
    present = true;
    if (b == kNameIndexInt32)  // wraps like the 32-bit original for the lowest int32
        return static_cast<int32_t>(static_cast<uint32_t>(readInt32()) - 1u);
    // Byte 52 is index 0. Byte 51 gives -1, which getNameAt turns into null for the stream's own
    // table.
    return b - kNameIdBase;
}

int CUtTagStream::getNameCount() const
{
    return owner_ ? owner_->getNameCount() : static_cast<int>(ownNames_.count());
}

CUtStreamString* CUtTagStream::getNameAt(int index) const
{
    if (owner_)
        return owner_->getNameAt(index);
    return index >= 0 && index < getNameCount() ? ownNames_[static_cast<size_t>(index)] : nullptr;
}

void CUtTagStream::registerName(CUtStreamString* name)
{
    if (owner_)
        owner_->registerName(name);
    else
        ownNames_.append(name);
}

CUtStreamString* CUtTagStream::readObjectReference(bool& present, int32_t& id)
{
    const uint8_t b = peekByte();
    if (b <= kLastCountByte) {
        const int32_t length = readCount(present);
        if (length == 0)
            return nullptr;
        auto* interned = new CUtStreamString(*this, length);
        registerName(interned);
        // The new name is already counted here, so the first one in the stream's own table gets 1
        // + 52 - 1 = 52.
        id = getNameCount() + kNameIdBase - 1;
        return interned;
    }
    const int64_t start = cursor_.position();
    const int32_t index = readObjectIndex(present);
    if (!present) {
        id = kMarkerEnd;
        return nullptr;
    }
    id = static_cast<int32_t>(static_cast<uint32_t>(index) + kNameIdBase);
    CUtStreamString* name = getNameAt(index);
    // An index without a name puts the cursor back on the reference's first byte; present stays
    // true and id is still set.
    if (!name)
        cursor_.seek(start);
    return name;
}

CUtStreamString* CUtTagStream::readObjectReference()
{
    bool present;
    int32_t id;
    return readObjectReference(present, id);
}

// Drops blocks, fixed-size items and prefixed values until a number or a marker it does not skip
// turns up. kind is written for blocks, short texts and prefixes; otherwise it keeps the caller's
// value.
int32_t CUtTagStream::skipToNumber(bool& present, int32_t& kind)
{
    for (;;) {
        const int32_t value = readTaggedValue(present);
        if (present)
            return value;
        switch (value) {
        case kMarkerBlock:
            skipBlock();
            kind = kMarkerBlock;
            break;
        case kMarkerShortText:
            cursor_.skip(8);
            kind = kMarkerShortText;
            break;
        case kMarkerSixteenBytes:
            cursor_.skip(16);
            break;
        case kMarkerPrefix:
            kind = kMarkerPrefix;
            readTaggedValue();
            break;
        case kMarkerNamedObject:
            // A byte below 128 was left unread by readTaggedValue, so the name reference starts on
            // that same byte.
            readObjectReference();
            readTaggedValue();
            readTaggedValue();
            present = false;
            return value;
        default:  // the end marker and every other marker
            present = false;
            return value;
        }
    }
}

int32_t CUtTagStream::skipValue(bool& present, int32_t& kind, CUtStreamString*& name, int32_t& blockId)
{
    // Each prefix marker wraps one further value and is closed by one name
    // reference after it. Prefixes are counted rather than followed by
    // recursion, so that a long run of them cannot exhaust the stack.
    blockId = -1;
    int64_t prefixes = 0;
    int32_t value = 0;
    for (bool done = false; !done;) {
        value = readTaggedValue(present);
        if (present)
            break;
        switch (value) {
        case kMarkerBlock: {
            kind = kMarkerBlock;
            const int32_t length = readInt32();
            cursor_.require(length);
            if (length < kBlockWithIdLength) {
                cursor_.skip(length);
            } else {
                // The id fills bytes 25 to 28, inside the 30-byte minimum. The seek from
                // blockStart then lands after the block however much of it was read.
                const int64_t blockStart = cursor_.position();
                cursor_.skip(kBlockIdOffset);
                blockId = readInt32();
                cursor_.seek(blockStart + length);
            }
            value = skipToNumber(present, kind);
            done = true;
            break;
        }
        case kMarkerNext:
            kind = kMarkerNext;
            blockId = -1;
            break;
        case kMarkerPair: {
            kind = kMarkerPair;
            // The first value of the pair is the result, and present speaks for it; the second
            // gets its own flag so that it cannot overwrite that.
            value = readTaggedValue(present);
            bool secondPresent;
            if (readTaggedValue(secondPresent) == kMarkerBlock && !secondPresent)
                skipBlock();
            done = true;
            break;
        }
        case kMarkerPrefix:
            kind = kMarkerPrefix;
            blockId = -1;
            ++prefixes;
            break;
        default:  // the end marker and every other marker
            done = true;
            break;
        }
    }
    for (; prefixes > 0; --prefixes) {
        // Two prefixes before tag 131 give the value 2, and then two references are read here.
        // name takes the first non-null one, and a name already set by the caller stays.
        CUtStreamString* reference = readObjectReference();
        if (!name)
            name = reference;
    }
    return value;
}

CUtTagStream& tagStream()
{
    // Built on first use and shared by its callers, so the position and byte order one reader
    // leaves are where the next one starts.
    static CUtTagStream stream;
    return stream;
}

int32_t readValue()
{
    return tagStream().readTaggedValue();
}

std::unique_ptr<CUtStreamString> readNameObject()
{
    CUtTagStream& stream = tagStream();
    const int32_t length = stream.readInt32();
    if (length == 0)
        return nullptr;
    // The bytes are taken unfolded, and since nothing registers the name, later back references do
    // not count it.
    return std::make_unique<CUtStreamString>(stream.readBytes(length));
}
