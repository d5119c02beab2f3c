#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/util/c5_object.h"

class CUtStreamString;

// One named visualization property of a feature ("VPGlobal", "VPMesh",
// "VPAsm", "VPLine", ...): the tag of its value and the value's raw bytes,
// from which the colour, layer, line kind and show flag are decoded. A decoder
// asked for a byte the value does not hold reads it as 0.
class CC5VisuValue : public CC5Object {
public:
    CC5VisuValue() = default;

    // Reads one property (a name and one tagged value) from the process-wide
    // tagged stream at its cursor.
    void read();
    // Reads only the name.
    void readName();
    // Replaces the bytes by the next n bytes of the stream.
    void readBytes(int32_t n);

    const char* getName() const;  // null when there is none
    int32_t getTag() const { return tag_; }
    int32_t getLength() const { return static_cast<int32_t>(bytes_.size()); }
    const std::vector<uint8_t>& getBytes() const { return bytes_; }

    void getColor(int rgb[3]) const;
    // As getColor, but leaves rgb alone when byte 1 is ':'.
    void getAsmColor(int rgb[3]) const;
    int hasColorTag() const;  // 0 for a colour tag, -1 otherwise
    int hasLayerTag() const;  // 0 for a layer tag, -1 otherwise
    // (byte1 >> 6) * 256 + byte2; layer receives it, or -1 above 1000.
    int getLayer(int& layer) const;
    int getLineKind();
    // For "VPAsm": bit 0 of the last byte (shown when the value has no bytes);
    // 1 for every other property.
    int isShown() const;
    void setIntValue(int32_t value) { intValue_ = value; }
    int32_t getIntValue() const { return intValue_; }

private:
    int byte(size_t i) const { return i < bytes_.size() ? bytes_[i] : 0; }

    int32_t intValue_ = -1;
    CUtStreamString* name_ = nullptr;  // interned
    int32_t tag_ = 0;
    std::vector<uint8_t> bytes_;
    int32_t lineKind_ = 0;
};
