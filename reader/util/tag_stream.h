#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "reader/util/byte_cursor.h"
#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

class CC5FeatureContainer;
class CUtStreamString;

// Tag bytes of the tagged object stream.
enum CUtStreamTag : int {
    kTagInt32 = 128,           // an int32 follows
    kTagSmallIntFirst = 129,   // tag - 129 is the value (0 to 79)
    kTagSmallIntLast = 208,
    kTagTwoByteFirst = 209,    // (tag - 209) * 256 + next byte
    kTagTwoByteLast = 228,
    kMarkerBlock = 229,        // int32 length, then that many bytes
    kMarkerDouble = 230,       // an 8-byte double follows
    kMarkerOne = 231,
    kMarkerZero = 232,
    kMarkerMinusOne = 233,     // also the tabular attribute marker
    kMarkerShortText = 238,    // 8 bytes follow
    kMarkerSixteenBytes = 246, // 16 bytes follow
    kMarkerNext = 251,
    kMarkerPair = 252,
    kMarkerPrefix = 253,
    kMarkerEnd = 254,
    kMarkerNamedObject = 255,  // also what a structure byte reads as
};

// Name references: the first byte of a back reference by an int32 index, and
// the offset between a name's table index and its id.
constexpr int kNameIndexInt32 = 0x32;
constexpr int kNameIdBase = 52;
// The largest byte that starts a count (or an inline name).
constexpr int kLastCountByte = 0x31;
// The byte-order flag at offset 5 that marks big-endian numbers.
constexpr int kBigEndianFlag = 0x81;

// Kinds of section a stream is bound to.
enum CUtContainerKind : int {
    kPartSection = 0,
    kProductSection = 1,
    kProductSectionOfPart = 2,
    kDrawingSection = 3,
    kTolerancingSection = 4,
};

// Decoder of the tagged object stream in which part, product, drawing and
// tolerancing sections store their objects. It knows nothing of objects: the
// feature model drives it field by field. "present" out-flags say whether a
// number (or a name) was read rather than a marker or a missing value.
//
// The decoder does not know where an object ends, so every read is bounded by
// the section's bytes: a read, seek or skip outside them throws CC5CgrException
// ("Offset Exceeded Length"), which ends the section's load.
class CUtTagStream : public CC5Object {
public:
    CUtTagStream() = default;
    CUtTagStream(const uint8_t* data, int32_t size);  // native from byte 5, no owner
    ~CUtTagStream() override;

    // Binds the stream to a section's bytes (not owned) and the container whose
    // name table receives the interned names.
    void attach(const uint8_t* data, CC5FeatureContainer* owner, int32_t size);
    // Binds bytes without changing owner or kind; little-endian.
    void setBuffer(const uint8_t* data, int32_t size);
    void setContainerKind(int kind) { containerKind_ = kind; }
    int getContainerKind() const { return containerKind_; }
    CC5FeatureContainer* getOwner() const { return owner_; }
    bool isNative() const { return native_ != 0; }

    // The stream version byte at offset 4 (0 when the section is shorter).
    int getVersion() const;

    int32_t tell() const { return static_cast<int32_t>(cursor_.position()); }
    void seek(int32_t offset) { cursor_.seek(offset); }
    int32_t skip(int32_t n);  // n may be negative
    int32_t getSize() const { return static_cast<int32_t>(cursor_.size()); }
    int32_t remaining() const { return static_cast<int32_t>(cursor_.remaining()); }
    bool atEnd() const { return cursor_.atEnd(); }
    // Fails unless n bytes remain (a negative n fails too).
    void require(int64_t n) const { cursor_.require(n); }
    // Fails unless a list of n elements, each at least one byte, fits in what
    // remains; a count of 0 or less is an empty list and asks for nothing.
    void requireElements(int64_t n) const
    {
        if (n > 0)
            cursor_.require(n);
    }
    // A format error found by a reader of the stream: throws as a failed read does.
    [[noreturn]] void fail() const { cursor_.fail(); }
    // The byte at the cursor or at an offset; null outside the section.
    const uint8_t* current() const { return at(tell()); }
    const uint8_t* at(int32_t offset) const;

    uint8_t readByte() { return cursor_.readUInt8(); }
    uint8_t peekByte() const;
    // Reversed from the stream's order unless asStored is 1 or the stream is native.
    int32_t readInt32(int asStored = 0);
    int32_t readRawInt32();  // little-endian whatever the flag says (object ids)
    double readDouble();

    int32_t readCount(bool& present);
    // One tagged number. For an int32, rawBytes (when given) receives its four
    // stored bytes. A structure byte gives 255 and is not consumed; a marker is
    // consumed and returned.
    int32_t readTaggedValue(bool& present, uint8_t* rawBytes = nullptr);
    int32_t readTaggedValue()
    {
        bool present;
        return readTaggedValue(present);
    }
    double readTaggedDouble(bool& present);
    int32_t readValueOrSkipBlock(bool& present);
    std::string readCountedString();
    std::string readBytes(int32_t n);

    int32_t readObjectIndex(bool& present);
    // One name reference: an inline name (interned in the owner's table) or a
    // back reference to the table; null for an empty or unknown name. id
    // receives the name's id (table index + 52), 254 for no name.
    CUtStreamString* readObjectReference(bool& present, int32_t& id);
    CUtStreamString* readObjectReference();

    int32_t skipToNumber(bool& present, int32_t& kind);
    int32_t skipValue(bool& present, int32_t& kind, CUtStreamString*& name, int32_t& blockId);

    // The interned names: the owner's table, or the stream's own while it has no owner.
    int getNameCount() const;
    CUtStreamString* getNameAt(int index) const;

private:
    void bind(const uint8_t* data, int32_t size);
    void registerName(CUtStreamString* name);
    void skipBlock();

    CC5FeatureContainer* owner_ = nullptr;
    CUtByteCursor cursor_;
    int native_ = 1;
    int containerKind_ = kPartSection;
    // Names read while no container owns the stream; released at the next binding.
    CUtTPtrVector<CUtStreamString*> ownNames_;
};

// The one decoder every reader of the feature model reads through.
CUtTagStream& tagStream();

// One tagged value of the process-wide stream.
int32_t readValue();
// An int32 length (stream order) and that many bytes as a name that no table
// keeps; null for length 0.
std::unique_ptr<CUtStreamString> readNameObject();
