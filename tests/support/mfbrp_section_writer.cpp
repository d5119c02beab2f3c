/*
 * Turns queued test items and records into the bytes of one section. The add and count setters
 * store their data and return the writer for chaining; build then writes the header, the item
 * count and items, the record count and records, and last the trailer. Version and byte order are
 * set at construction: the version decides which fields are written, and the byte order acts
 * through int16 and int32.
 */
#include "tests/support/mfbrp_section_writer.h"

namespace cv5test {

namespace {

// Fields behind a comparison with this appear in versions above 9, so a version 10 section has
// them and a version 9 section does not.
constexpr int8_t kPlainVersion = 9;

// Tags are stored little-endian whatever the section's byte order.
void tag32(std::vector<uint8_t>& out, int32_t value)
{
    // Shifting an unsigned copy keeps negative values well defined: -2 is written as FE FF FF FF.
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

template <typename T>
int16_t countOf(const std::optional<int16_t>& override, const std::vector<T>& values)
{
    // An override is written as given and may disagree with the list, which is still written
    // whole.
    return override ? *override : static_cast<int16_t>(values.size());
}

}  // namespace

MFBrpSectionWriter::MFBrpSectionWriter(int8_t version, bool bigEndian) : version_(version), bigEndian_(bigEndian) {}

MFBrpSectionWriter& MFBrpSectionWriter::addItem(const MFBrpItemFields& item)
{
    items_.push_back(item);
    return *this;
}

MFBrpSectionWriter& MFBrpSectionWriter::addRecord(const MFBrpRecordFields& record)
{
    records_.push_back(record);
    return *this;
}

MFBrpSectionWriter& MFBrpSectionWriter::itemCount(int32_t count)
{
    itemCount_ = count;
    return *this;
}

MFBrpSectionWriter& MFBrpSectionWriter::recordCount(int32_t count)
{
    recordCount_ = count;
    return *this;
}

MFBrpSectionWriter& MFBrpSectionWriter::trailer(int32_t bytes)
{
    trailer_ = bytes;
    return *this;
}

void MFBrpSectionWriter::int16(std::vector<uint8_t>& out, int16_t value) const
{
    const auto v = static_cast<uint16_t>(value);
    const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    if (bigEndian_)
        out.insert(out.end(), {bytes[1], bytes[0]});
    else
        out.insert(out.end(), {bytes[0], bytes[1]});
}

void MFBrpSectionWriter::int32(std::vector<uint8_t>& out, int32_t value) const
{
    // The little-endian bytes are built first and reversed for big-endian, so 1 becomes 01 00 00
    // 00 or 00 00 00 01.
    std::vector<uint8_t> bytes;
    tag32(bytes, value);
    if (bigEndian_)
        out.insert(out.end(), bytes.rbegin(), bytes.rend());
    else
        out.insert(out.end(), bytes.begin(), bytes.end());
}

void MFBrpSectionWriter::writeItem(std::vector<uint8_t>& out, const MFBrpItemFields& item) const
{
    int16(out, 1);  // value A
    int32(out, item.itemId);
    int32(out, 2);  // value B
    out.push_back(3);  // value C
    int32(out, 4);  // value D
    int32(out, 5);  // value E
    int16(out, 6);  // value F
    // Unlike the item id above, this one goes through tag32 and so ignores the section's byte
    // order.
    tag32(out, item.objectId);
    if (version_ > kPlainVersion)
        out.push_back(item.showValue);
    int16(out, countOf(item.recordIdCount, item.recordIds));
    for (int32_t id : item.recordIds)
        int32(out, id);
    if (version_ > kPlainVersion)
        int16(out, 7);  // value G
    int16(out, countOf(item.cellCount, item.cells));
    for (const MFBrpCell& cell : item.cells) {
        int16(out, cell.first);
        // A negative kind still gets its tag here, whereas writeRecord leaves it out.
        if (cell.first != 0)
            tag32(out, cell.second);
    }
}

void MFBrpSectionWriter::writeRecord(std::vector<uint8_t>& out, const MFBrpRecordFields& record) const
{
    // The fields are collected apart because their length has to be written ahead of them. With
    // empty lists and no padding it is 13 in version 9 and 16 in version 10, where the flag and
    // the third count add 3.
    std::vector<uint8_t> fields;
    int32(fields, record.key);
    int16(fields, countOf(record.subRecordCount, record.subRecordIds));
    for (int32_t id : record.subRecordIds)
        int32(fields, id);
    fields.push_back(record.kind);
    int16(fields, countOf(record.locationCodeCount, record.locationCodes));
    fields.insert(fields.end(), record.locationCodes.begin(), record.locationCodes.end());
    int16(fields, countOf(record.secondByteCount, record.secondBytes));
    fields.insert(fields.end(), record.secondBytes.begin(), record.secondBytes.end());
    if (version_ > kPlainVersion) {
        fields.push_back(record.flag);
        int16(fields, countOf(record.thirdListCount, record.thirdList));
        for (int32_t value : record.thirdList)
            int32(fields, value);
    }
    int16(fields, countOf(record.cellCount, record.cells));
    for (const MFBrpCell& cell : record.cells) {
        int16(fields, cell.first);
        if (cell.first >= 1)
            tag32(fields, cell.second);
    }
    // Added before the size is taken, so padding counts towards the length. It must not be
    // negative, as the cast would make a huge count.
    fields.insert(fields.end(), static_cast<size_t>(record.padding), 0xEE);
    int16(out, 1);  // value A
    int32(out, record.recordId);
    int32(out, record.length ? *record.length : static_cast<int32_t>(fields.size()));
    out.insert(out.end(), fields.begin(), fields.end());
}

std::vector<uint8_t> MFBrpSectionWriter::build() const
{
    std::vector<uint8_t> out = {static_cast<uint8_t>(version_), 0, static_cast<uint8_t>(bigEndian_ ? 0 : 1), 0, 0, 0, 0};
    int32(out, itemCount_ ? *itemCount_ : static_cast<int32_t>(items_.size()));
    for (const MFBrpItemFields& item : items_)
        writeItem(out, item);
    int32(out, recordCount_ ? *recordCount_ : static_cast<int32_t>(records_.size()));
    for (const MFBrpRecordFields& record : records_)
        writeRecord(out, record);
    // No count or length covers these bytes; the value must not be negative here either.
    out.insert(out.end(), static_cast<size_t>(trailer_), 0xAB);
    return out;
}

}  // namespace cv5test
