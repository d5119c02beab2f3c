/*
 * Encodes values into a tagged byte stream in which the first byte tells the form, and small
 * values take the shortest one. Multi-byte values follow the byte order chosen at construction,
 * apart from int32LittleEndian. The writer also remembers the names it has written, so name can
 * replace a repeat by an index; those indexes depend on the order in which names first appear.
 */
#include "tests/support/tag_stream_writer.h"

#include <cstring>

namespace cv5test {

namespace {

// First bytes of number: 128 for the int32 form, 129 to 208 for 0 to 79, and 209 to 228 for
// two-byte values. The limit 5119 is 19 * 256 + 255, which keeps the last form below 229 and 230,
// the tags of block and doubleValue.
constexpr int kSmallIntBase = 129;
constexpr int kTwoByteBase = 209;
constexpr int32_t kLargestTwoByte = 5119;
constexpr int32_t kLargestByteIndex = 0xFD - 52;

}  // namespace

TagStreamWriter::TagStreamWriter(bool bigEndian, uint8_t versionByte) : TagStreamWriter(bigEndian, true, versionByte)
{
}

TagStreamWriter::TagStreamWriter(bool bigEndian, bool header, uint8_t versionByte) : bigEndian_(bigEndian)
{
    if (header) {
        text("SPEC");
        byte(versionByte);
        byte(bigEndian ? 0x81 : 0x82);
    }
}

TagStreamWriter TagStreamWriter::headerless()
{
    // The version byte is not written without a header, so its 0 has no effect; values are
    // little-endian.
    return TagStreamWriter(false, false, 0);
}

TagStreamWriter& TagStreamWriter::byte(uint8_t value)
{
    data_.push_back(value);
    return *this;
}

TagStreamWriter& TagStreamWriter::bytes(const std::vector<uint8_t>& values)
{
    data_.insert(data_.end(), values.begin(), values.end());
    return *this;
}

TagStreamWriter& TagStreamWriter::text(const std::string& characters)
{
    data_.insert(data_.end(), characters.begin(), characters.end());
    return *this;
}

TagStreamWriter& TagStreamWriter::int32(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        byte(static_cast<uint8_t>(v >> (bigEndian_ ? 24 - 8 * i : 8 * i)));
    return *this;
}

TagStreamWriter& TagStreamWriter::int32LittleEndian(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        byte(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}

TagStreamWriter& TagStreamWriter::rawDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        byte(static_cast<uint8_t>(bits >> (bigEndian_ ? 56 - 8 * i : 8 * i)));
    return *this;
}

TagStreamWriter& TagStreamWriter::number(int32_t value)
{
    if (value >= 0 && value <= 79)
        return byte(static_cast<uint8_t>(kSmallIntBase + value));
    // 300 becomes 210 and 44, as 209 + 1 and the remainder. Negative values fail both tests and
    // take the int32 form.
    if (value >= 0 && value <= kLargestTwoByte)
        return byte(static_cast<uint8_t>(kTwoByteBase + value / 256)).byte(static_cast<uint8_t>(value % 256));
    return int32Number(value);
}

TagStreamWriter& TagStreamWriter::int32Number(int32_t value)
{
    return byte(128).int32(value);
}

TagStreamWriter& TagStreamWriter::marker(uint8_t value)
{
    return byte(value);
}

TagStreamWriter& TagStreamWriter::doubleValue(double value)
{
    return byte(230).rawDouble(value);
}

TagStreamWriter& TagStreamWriter::block(const std::vector<uint8_t>& payload)
{
    return byte(229).int32(static_cast<int32_t>(payload.size())).bytes(payload);
}

TagStreamWriter& TagStreamWriter::count(int32_t n)
{
    // Counts 0 to 48 use the bytes 1 to 49, leaving 0 to announce the int32 form.
    if (n >= 0 && n <= 48)
        return byte(static_cast<uint8_t>(n + 1));
    return byte(0).int32(n);
}

TagStreamWriter& TagStreamWriter::inlineName(const std::string& characters)
{
    count(static_cast<int32_t>(characters.size())).text(characters);
    // An empty name takes no index, and a name written inline again keeps its first one. The size
    // is read before the subscript inserts the key, an order C++17 guarantees, so indexes start at
    // 0.
    if (!characters.empty() && !names_.count(characters))
        names_[characters] = static_cast<int32_t>(names_.size());
    return *this;
}

TagStreamWriter& TagStreamWriter::name(const std::string& characters)
{
    const auto known = names_.find(characters);
    if (known == names_.end())
        return inlineName(characters);
    return nameIndex(known->second);
}

TagStreamWriter& TagStreamWriter::nameIndex(int32_t index)
{
    // Index bytes run from 52 to 253, clear of the length bytes 0 to 49 that start an inline name.
    // Index 202 is the first to need the long form: 0x32, then 203.
    if (index >= 0 && index <= kLargestByteIndex)
        return byte(static_cast<uint8_t>(index + 52));
    return byte(0x32).int32(index + 1);
}

TagStreamWriter& TagStreamWriter::typeDefinition(const uint8_t* identifier, int runLength, uint8_t typeIndex,
                                                 int skipped, int trailing)
{
    std::vector<uint8_t> payload;
    payload.push_back(static_cast<uint8_t>(runLength));
    // At most 17 bytes come from the identifier, which must hold that many or runLength if
    // smaller; the rest of the run is zero, as is all of it for a null identifier.
    for (int i = 0; i < runLength; ++i)
        payload.push_back(i < 17 && identifier ? identifier[i] : 0);
    payload.push_back(static_cast<uint8_t>(skipped));
    // The skipped byte counts itself: with 3, two zeros follow and the type index lies three bytes
    // after it. With 0 or 1 the type index comes next.
    payload.insert(payload.end(), static_cast<size_t>(skipped > 0 ? skipped - 1 : 0), 0);
    payload.push_back(typeIndex);
    payload.insert(payload.end(), static_cast<size_t>(trailing), 0);
    return block(payload);
}

}  // namespace cv5test
