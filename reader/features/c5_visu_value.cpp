/*
 * Reads a named visualization property from the shared tagged stream and decodes its raw bytes on
 * demand. The tag stored by read() selects how many bytes are kept and later which of them hold
 * the colour, so the decoders are meaningful only after a read.
 */
#include "reader/features/c5_visu_value.h"

#include <cstring>

#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr int kNoLayerAbove = 1000;
constexpr uint8_t kAsmColorUnset = ':';

}  // namespace

void CC5VisuValue::readName()
{
    name_ = tagStream().readObjectReference();
}

void CC5VisuValue::readBytes(int32_t n)
{
    const std::string bytes = tagStream().readBytes(n);
    bytes_.assign(bytes.begin(), bytes.end());
}

void CC5VisuValue::read()
{
    CUtTagStream& stream = tagStream();
    readName();
    bool present;
    tag_ = stream.readTaggedValue(present);
    if (tag_ == 0 || tag_ == 14)
        return;
    // The raw byte replaces the tagged value in tag_; the branches below and the tag queries work
    // on this byte.
    const uint8_t b = stream.readByte();
    tag_ = b;
    int32_t length = 0;
    if (b == kTagInt32) {
        length = 4;
    } else if (b == kMarkerDouble) {
        length = 8;
    } else if (b == kMarkerOne || b == kMarkerZero) {
        const uint8_t* next = stream.current();
        const uint8_t* after = stream.at(stream.tell() + 1);
        // Two bytes follow only if the next is 128 or more and the one after is 0; they are peeked
        // at without moving the cursor.
        length = next && after && *next >= 128 && *after == 0 ? 2 : 0;
    } else if (b >= kMarkerMinusOne && b <= kMarkerEnd) {
        length = b - kMarkerDouble;
    } else if (b >= kTagTwoByteFirst && b <= kMarkerBlock) {
        // The byte belongs to the tagged value, so the cursor steps back before the value is read
        // whole and discarded.
        stream.skip(-1);
        stream.readTaggedValue();
    } else if (b >= kTagSmallIntFirst && b <= kTagSmallIntLast) {
        // the byte is itself the value
    } else if (b == kMarkerNamedObject) {
        stream.readObjectReference();
    } else if (b >= 1 && b < kTagInt32) {
        stream.skip(-1);
        stream.readObjectReference();
    } else {  // 0
        stream.readObjectReference();
        stream.readTaggedValue();
    }
    if (length != 0)
        readBytes(length);
}

const char* CC5VisuValue::getName() const
{
    return name_ ? name_->getText() : nullptr;
}

void CC5VisuValue::getColor(int rgb[3]) const
{
    // This tag holds the three components in reverse order, from byte 3 down to byte 1.
    if (tag_ == kTagInt32) {
        rgb[0] = byte(3);
        rgb[1] = byte(2);
        rgb[2] = byte(1);
    } else {
        rgb[0] = byte(2);
        rgb[1] = byte(3);
        rgb[2] = byte(4);
    }
}

void CC5VisuValue::getAsmColor(int rgb[3]) const
{
    if (byte(1) != kAsmColorUnset)
        getColor(rgb);
}

int CC5VisuValue::hasColorTag() const
{
    return tag_ == kTagInt32 || (tag_ >= 235 && tag_ <= 239) ? 0 : -1;
}

int CC5VisuValue::hasLayerTag() const
{
    return tag_ == 233 || tag_ == 234 ? 0 : -1;
}

int CC5VisuValue::getLayer(int& layer) const
{
    // The top two bits of byte 1 extend byte 2 to ten bits: 0x40 and 5 give 261. The largest
    // number is 1023, for which layer becomes -1 while the return value stays 1023.
    const int number = (byte(1) >> 6) * 256 + byte(2);
    layer = number > kNoLayerAbove ? -1 : number;
    return number;
}

int CC5VisuValue::getLineKind()
{
    if (bytes_.empty()) {
        lineKind_ = 0;
        return lineKind_;
    }
    switch (byte(1)) {
    case 3:
    case 199:
        lineKind_ = 1;
        break;
    case 9:
    case 43:
    case 239:
        lineKind_ = 2;
        break;
    case 11:
    case 207:
        lineKind_ = 3;
        break;
    default:
        lineKind_ = 0;
        break;
    }
    return lineKind_;
}

int CC5VisuValue::isShown() const
{
    const char* name = getName();
    if (!name || std::strcmp(name, "VPAsm") != 0 || bytes_.empty())
        return 1;
    // A last byte of 3 gives 1, a last byte of 2 gives 0.
    return bytes_.back() & 1;
}
