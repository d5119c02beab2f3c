#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writer of tagged object streams for tests: the section header, tagged
// numbers, markers, blocks, doubles, counts and names (interned as the reader
// interns them), in either byte order.
namespace cv5test {

class TagStreamWriter {
public:
    // With a header: four lead bytes, the version byte and the byte-order flag
    // (0x81 big-endian, 0x82 little-endian), so the objects start at offset 6.
    explicit TagStreamWriter(bool bigEndian = false, uint8_t versionByte = 150);
    // No header: the bytes a reader bound by setBuffer sees (little-endian).
    static TagStreamWriter headerless();

    // The shortest tagged form: 129 + v for 0 to 79, the two-byte form up to
    // 5119, otherwise tag 128 and an int32.
    TagStreamWriter& number(int32_t value);
    TagStreamWriter& int32Number(int32_t value);  // always tag 128
    TagStreamWriter& marker(uint8_t marker);
    TagStreamWriter& end() { return marker(254); }
    TagStreamWriter& doubleValue(double value);  // marker 230 and 8 bytes
    TagStreamWriter& block(const std::vector<uint8_t>& payload);  // marker 229, length, bytes
    // A count byte: 1 to 49 for 0 to 48, otherwise 0 and an int32.
    TagStreamWriter& count(int32_t n);
    // A name: inline at its first occurrence (and interned), a back reference
    // to its table index afterwards.
    TagStreamWriter& name(const std::string& text);
    TagStreamWriter& inlineName(const std::string& bytes);  // always inline, interned
    TagStreamWriter& emptyName() { return byte(0x01); }     // an inline name of length 0
    TagStreamWriter& nameIndex(int32_t index);  // a back reference, 0x32 and int32 beyond 201
    // A type definition block: marker 229 and the block with the catalog run,
    // a run of `skipped` bytes and the type index.
    TagStreamWriter& typeDefinition(const uint8_t* identifier, int runLength, uint8_t typeIndex,
                                    int skipped = 7, int trailing = 20);

    TagStreamWriter& byte(uint8_t value);
    TagStreamWriter& bytes(const std::vector<uint8_t>& values);
    TagStreamWriter& text(const std::string& characters);
    TagStreamWriter& int32(int32_t value);  // in the stream's order
    TagStreamWriter& int32LittleEndian(int32_t value);  // object ids
    TagStreamWriter& rawDouble(double value);

    bool bigEndian() const { return bigEndian_; }
    int internedCount() const { return static_cast<int>(names_.size()); }
    const std::vector<uint8_t>& data() const { return data_; }
    int32_t size() const { return static_cast<int32_t>(data_.size()); }

private:
    TagStreamWriter(bool bigEndian, bool header, uint8_t versionByte);

    bool bigEndian_;
    std::vector<uint8_t> data_;
    std::map<std::string, int32_t> names_;  // text -> table index
};

}  // namespace cv5test
