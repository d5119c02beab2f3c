/*
 * Encodes fields in either byte order and assembles them into a whole stream of records with an
 * optional attribute block behind them. CgmPayloadWriter appends single fields, while
 * CgmStreamWriter collects records and leaves the layout to build(), which makes the inner parts
 * first because the outer ones store their sizes. Nested writers get the same bigEndian value, as
 * their finished bytes are copied in unchanged. Overrides replace stored counts and lengths
 * without changing the data they describe.
 */
#include "tests/support/cgm_stream_writer.h"

#include <cstring>

namespace cv5test {

namespace {

constexpr const char* kAxisAttributeName = "CATCGMCoordSystemBodyAttr";
// The first name that newer readers look for to find the attribute block.
constexpr const char* kBodyTypeName = "CATCGMBODY";

}  // namespace

std::vector<uint8_t> encodeCompactInt(int32_t value)
{
    // The short form has the top bit set, while the first byte of the longer form is at most 0x78,
    // so that bit tells the two apart.
    if (value >= 0 && value < 128)
        return {static_cast<uint8_t>(0x80 | value)};
    const auto v = static_cast<uint32_t>(value);
    std::vector<uint8_t> bytes{0};
    for (int k = 0; k < 4; ++k) {
        const auto b = static_cast<uint8_t>(v >> (8 * k));
        if (b != 0) {
            // Bit 3 + k of the first byte says that byte k is stored; zero bytes are left out. 300
            // is 0x12C and becomes 18 2C 01, 256 becomes 10 01, and -1 becomes 78 FF FF FF FF.
            bytes[0] = static_cast<uint8_t>(bytes[0] | (0x08 << k));
            bytes.push_back(b);
        }
    }
    return bytes;
}

void CgmPayloadWriter::putOrdered(uint64_t value, int size)
{
    for (int k = 0; k < size; ++k) {
        // In two bytes, 0x1234 is written as 12 34 in big-endian order and as 34 12 otherwise.
        const int shift = 8 * (bigEndian_ ? size - 1 - k : k);
        bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
}

CgmPayloadWriter& CgmPayloadWriter::refs(const std::vector<int32_t>& tags)
{
    compact(static_cast<int32_t>(tags.size()));
    for (int32_t tag : tags)
        compact(tag);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::compact(int32_t value)
{
    return raw(encodeCompactInt(value));
}

CgmPayloadWriter& CgmPayloadWriter::versionedCount(int32_t value, bool compactCounts)
{
    return compactCounts ? compact(value) : int32(value);
}

CgmPayloadWriter& CgmPayloadWriter::byte(uint8_t value)
{
    bytes_.push_back(value);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::int16(int16_t value)
{
    putOrdered(static_cast<uint16_t>(value), 2);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::int32(int32_t value)
{
    putOrdered(static_cast<uint32_t>(value), 4);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::float32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putOrdered(bits, 4);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::float64(double value)
{
    // The bit pattern is copied as it is, so putOrdered can treat the double like an integer of
    // eight bytes.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putOrdered(bits, 8);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::float64s(const std::vector<double>& values)
{
    for (double v : values)
        float64(v);
    return *this;
}

CgmPayloadWriter& CgmPayloadWriter::raw(const std::vector<uint8_t>& bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

CgmRecordFixture& CgmStreamWriter::addRecord(int16_t type, int32_t tag, std::vector<uint8_t> payload)
{
    CgmRecordFixture record;
    record.type = type;
    record.tag = tag;
    record.payload = std::move(payload);
    records_.push_back(std::move(record));
    return records_.back();
}

std::vector<uint8_t> CgmStreamWriter::attributeBlock() const
{
    CgmPayloadWriter block(bigEndian);
    const int32_t typeCount = axisSystems_.empty() ? 1 : 2;
    // These 12 bytes and a one-byte count, then 12 bytes of type header and 4 of name length, put
    // the first name at 29. A typeCountOverride outside 0 to 127 takes more bytes and moves it.
    block.int32(0).int16(0).int16(0).int32(0).compact(typeCountOverride.value_or(typeCount));
    // The first type's first name begins 29 bytes into the block.
    const auto addType = [&](const char* firstName, const char* attributeName) {
        block.int32(0).int16(0).int16(0).int32(0);
        block.int32(static_cast<int32_t>(std::strlen(firstName)));
        block.raw(std::vector<uint8_t>(firstName, firstName + std::strlen(firstName)));
        // Unlike the first name, this one is stored and counted with its terminator: 10 for
        // "CATCGMBODY", but 15 for the 14 letters of "CATCGMBodyAttr".
        block.int32(static_cast<int32_t>(std::strlen(attributeName) + 1));
        block.raw(std::vector<uint8_t>(attributeName, attributeName + std::strlen(attributeName) + 1));
        block.int32(0);
    };
    addType(kBodyTypeName, "CATCGMBodyAttr");
    if (!axisSystems_.empty())
        addType(kBodyTypeName, kAxisAttributeName);

    block.int32(0).int16(0).int16(0).int32(0).compact(0);
    block.int32(instanceCountOverride.value_or(static_cast<int32_t>(axisSystems_.size())));
    for (const CgmAxisSystemFixture& axis : axisSystems_) {
        CgmPayloadWriter data(bigEndian);
        data.int32(0);  // not kept
        data.refs(axis.ownerTags).refs(axis.secondTags);
        data.int32(0);
        for (const auto* v : {&axis.origin, &axis.xAxis, &axis.yAxis, &axis.zAxis})
            data.float64s({(*v)[0], (*v)[1], (*v)[2]});
        // Index 2 is the axis type, which exists here because this loop only runs when
        // axisSystems_ is not empty.
        const std::vector<uint8_t> typeIndex = encodeCompactInt(2);
        block.int32(axis.tag).int16(axis.typeCode).int16(0);
        // The length covers the type index too: one owner tag from 0 to 127 and no second tags
        // make 107 bytes of data and a stored 108.
        block.int32(static_cast<int32_t>(typeIndex.size() + data.bytes().size()));
        block.raw(typeIndex).raw(data.bytes());
    }
    return block.bytes();
}

std::vector<uint8_t> CgmStreamWriter::build() const
{
    CgmPayloadWriter records(bigEndian);
    for (const CgmRecordFixture& record : records_) {
        // The second byte equals the header size: 3 bytes here, 2 of type, 4 of length and 4 of
        // tag make 13 (0x0D), and the two filler bytes make it 15 (0x0F). The stored length counts
        // the payload alone.
        records.byte(0xE5).byte(record.withFiller ? 0x0F : 0x0D).byte(record.kind);
        records.int16(record.type);
        records.int32(record.lengthOverride.value_or(static_cast<int32_t>(record.payload.size())));
        records.int32(record.tag);
        if (record.withFiller)
            records.byte(0x80).byte(0x80);
        records.raw(record.payload);
    }
    const std::vector<uint8_t> block = writeAttributeBlock ? attributeBlock() : std::vector<uint8_t>();

    CgmPayloadWriter body(bigEndian);
    body.int32(static_cast<int32_t>(releaseTag.size()));
    body.raw(std::vector<uint8_t>(releaseTag.begin(), releaseTag.end()));
    body.compact(recordCountOverride.value_or(static_cast<int32_t>(records_.size())));
    if (newerLayout)
        body.byte(0x81).byte(0x17).byte(0x00);  // bytes before the first E5 0D 06
    else
        body.byte(0x17).byte(0x00);
    // The leading block: in the older layout its two words add up to the
    // distance from the first record to the attribute block.
    body.byte(0xE5).byte(0x0D).byte(0x06).int16(1);
    // One record without filler and with 20 payload bytes gives 33 and 0 in the older layout; in
    // the newer one both words are constants that do not depend on the records.
    body.int32(newerLayout ? 80 : static_cast<int32_t>(records.bytes().size()));
    body.int32(newerLayout ? 551771 : 0);
    body.raw(records.bytes()).raw(block);

    CgmPayloadWriter stream(bigEndian);
    stream.byte(bigEndian ? 0 : 1);
    // The length leaves out the byte-order byte and itself, five bytes together.
    stream.int32(contentLengthOverride.value_or(static_cast<int32_t>(body.bytes().size())));
    stream.raw(body.bytes());
    std::vector<uint8_t> bytes = stream.bytes();
    // Cutting comes last, so the stored length still describes the full body; a truncateTo at or
    // beyond the end changes nothing.
    if (truncateTo && *truncateTo < bytes.size())
        bytes.resize(*truncateTo);
    return bytes;
}

}  // namespace cv5test
