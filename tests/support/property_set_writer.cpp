/*
 * Turns a list of property entries into the bytes of one property set stream. Entries are only
 * queued by text and add; build does all the writing, running a local byte buffer through the
 * fixed fields, the entries in the order added and the trailer. The public settings therefore
 * count as they stand when build is called, and build can be repeated because it changes nothing
 * in the writer.
 */
#include "tests/support/property_set_writer.h"

#include <utility>

namespace cv5test {

namespace {

class Bytes {
public:
    explicit Bytes(bool bigEndian) : bigEndian_(bigEndian) {}

    void byte(uint8_t b) { data.push_back(b); }
    // In big-endian form 258 becomes 00 00 01 02, otherwise 02 01 00 00.
    void int32(int32_t value)
    {
        const uint32_t v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            byte(static_cast<uint8_t>(bigEndian_ ? v >> (24 - 8 * i) : v >> (8 * i)));
    }
    void uint16(uint16_t value)  // kept as stored: little-endian
    {
        byte(static_cast<uint8_t>(value));
        byte(static_cast<uint8_t>(value >> 8));
    }
    void text(const std::string& characters) { data.insert(data.end(), characters.begin(), characters.end()); }
    void shortCounted(const std::string& characters)
    {
        // The length field has two bytes, so it matches the text only up to 65535 bytes.
        uint16(static_cast<uint16_t>(characters.size()));
        text(characters);
    }

    std::vector<uint8_t> data;

private:
    bool bigEndian_;
};

}  // namespace

PropertySetWriter& PropertySetWriter::text(const std::string& key, const std::string& value)
{
    PropertyEntryFixture entry;
    entry.key = key;
    entry.text = value;
    return add(entry);
}

PropertySetWriter& PropertySetWriter::add(PropertyEntryFixture entry)
{
    entries_.push_back(std::move(entry));
    return *this;
}

std::vector<uint8_t> PropertySetWriter::build() const
{
    Bytes w(bigEndian);
    w.byte(bigEndian ? 0 : 1);
    w.uint16(1);
    w.int32(kind);
    w.shortCounted(setName_);
    // An override changes just the stated count; the queued entries are still all written.
    w.int32(countOverride ? *countOverride : static_cast<int32_t>(entries_.size()));
    for (const PropertyEntryFixture& entry : entries_) {
        w.shortCounted(entry.key);
        w.int32(entry.type);
        if (entry.type == 2) {
            // Only the low 16 bits of number are kept, and they stay little-endian even in a
            // big-endian set.
            w.uint16(static_cast<uint16_t>(entry.number));
        } else if (entry.type == 14) {
            w.int32(entry.textLengthOverride ? *entry.textLengthOverride : static_cast<int32_t>(entry.text.size()));
            w.text(entry.text);
        } else {
            // Type 3 and every type not handled above take this four-byte form.
            w.int32(entry.number);
        }
    }
    w.shortCounted(trailer);
    std::vector<uint8_t> bytes = std::move(w.data);
    // The cut comes last, so counts and lengths still describe the whole stream. A limit at or
    // past the end leaves it as it is.
    if (truncateTo && *truncateTo < bytes.size())
        bytes.resize(*truncateTo);
    return bytes;
}

PropertySetWriter summaryInformation(const std::string& minimalVersion, const std::string& buildLevel)
{
    PropertySetWriter set;
    set.text("LastSaveVersion", "<Version>5/<Version><Release>14/<Release>");
    set.text("MinimalVersionToRead", minimalVersion);
    set.text("CATBuildLevel", buildLevel);
    set.text("CATPDMPersistence", "File");
    PropertyEntryFixture stamp;
    stamp.key = "OMBDocument_0001";
    stamp.type = 3;
    stamp.number = 0x59772e50;
    set.add(stamp);
    return set;
}

}  // namespace cv5test
