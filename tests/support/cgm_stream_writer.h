#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writers of "CGMGeom" streams for tests: records with their reference lists and
// payloads, the stream header, and the attribute block with its axis systems.
// Adding a record type to a fixture takes one addRecord with a payload built by
// CgmPayloadWriter.
namespace cv5test {

// The bytes of one payload in the stream's byte order.
class CgmPayloadWriter {
public:
    explicit CgmPayloadWriter(bool bigEndian = false) : bigEndian_(bigEndian) {}

    // The reference list: a compact count and each tag as a compact integer.
    CgmPayloadWriter& refs(const std::vector<int32_t>& tags);
    CgmPayloadWriter& compact(int32_t value);
    // A count stored as int32 (release index below 13) or as a compact integer.
    CgmPayloadWriter& versionedCount(int32_t value, bool compactCounts = true);
    CgmPayloadWriter& byte(uint8_t value);
    CgmPayloadWriter& int16(int16_t value);
    CgmPayloadWriter& int32(int32_t value);
    CgmPayloadWriter& float32(float value);
    CgmPayloadWriter& float64(double value);
    CgmPayloadWriter& float64s(const std::vector<double>& values);
    CgmPayloadWriter& raw(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void putOrdered(uint64_t value, int size);

    bool bigEndian_;
    std::vector<uint8_t> bytes_;
};

// The shortest compact encoding of a value.
std::vector<uint8_t> encodeCompactInt(int32_t value);

struct CgmRecordFixture {
    int16_t type = 0;
    int32_t tag = 0;
    uint8_t kind = 0;
    std::vector<uint8_t> payload;
    std::optional<int32_t> lengthOverride;  // the header's payload length
    bool withFiller = false;                // variant 0x0F and two filler bytes before the payload
};

struct CgmAxisSystemFixture {
    int32_t tag = 0;  // as stored: the table adds the largest record tag
    int16_t typeCode = 703;
    std::vector<int32_t> ownerTags;   // the first list; its first tag is the owner
    std::vector<int32_t> secondTags;  // the second list
    std::array<double, 3> origin{};
    std::array<double, 3> xAxis{1, 0, 0};
    std::array<double, 3> yAxis{0, 1, 0};
    std::array<double, 3> zAxis{0, 0, 1};
};

class CgmStreamWriter {
public:
    bool bigEndian = false;  // writes platform byte 0 instead of 1
    std::string releaseTag = "  V5R14-HCN:012004";
    // Records after the first E5 0D 06 and the attribute block found by its
    // names (release index 14 and later); otherwise two bytes and a leading block
    // that gives the distance to the block.
    bool newerLayout = true;
    std::optional<int32_t> recordCountOverride;
    std::optional<int32_t> contentLengthOverride;  // the header's L
    bool writeAttributeBlock = true;
    std::optional<int32_t> typeCountOverride;      // of the attribute type table
    std::optional<int32_t> instanceCountOverride;  // of the attribute instance table
    std::optional<size_t> truncateTo;

    CgmRecordFixture& addRecord(int16_t type, int32_t tag, std::vector<uint8_t> payload);
    CgmRecordFixture& addRecord(int16_t type, int32_t tag, const CgmPayloadWriter& payload)
    {
        return addRecord(type, tag, payload.bytes());
    }
    void addAxisSystem(const CgmAxisSystemFixture& axisSystem) { axisSystems_.push_back(axisSystem); }

    CgmPayloadWriter payload() const { return CgmPayloadWriter(bigEndian); }

    std::vector<uint8_t> build() const;

private:
    std::vector<uint8_t> attributeBlock() const;

    std::vector<CgmRecordFixture> records_;
    std::vector<CgmAxisSystemFixture> axisSystems_;
};

}  // namespace cv5test
