#include "reader/cgm/c5_prepare_cgmgeom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_attribute_block.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_release.h"
#include "reader/cgm/compact_int.h"
#include "reader/storage/container_state.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/cgr_exception.h"

namespace {

constexpr uint8_t kRecordMark = 0xE5;
constexpr int64_t kRecordHeaderSize = 13;
constexpr uint8_t kFillerVariant = 0x0F;
constexpr uint8_t kPayloadStartBits = 0x88;

struct RecordHeader {
    uint8_t variant = 0;
    uint8_t kind = 0;
    int16_t type = 0;
    int32_t length = 0;
    int32_t tag = 0;
};

RecordHeader readRecordHeader(CUtByteCursor& cursor, CUtByteOrder order)
{
    RecordHeader header;
    cursor.skip(1);  // the record mark
    header.variant = cursor.readUInt8();
    header.kind = cursor.readUInt8();
    header.type = cursor.readInt16(order);
    header.length = cursor.readInt32(order);
    header.tag = cursor.readInt32(order);
    return header;
}

// Position of the first occurrence of the pattern at or after from, -1 when none.
int64_t findBytes(const CUtByteCursor& cursor, int64_t from, const uint8_t* pattern, int64_t length)
{
    const uint8_t* begin = cursor.data() + from;
    const uint8_t* end = cursor.data() + cursor.size();
    const uint8_t* found = std::search(begin, end, pattern, pattern + length);
    return found == end ? -1 : found - cursor.data();
}

// The attribute block of newer streams starts 29 bytes before the first of its
// well-known names; the search runs while more than 16 bytes remain.
int64_t findNamedAttributeBlock(const CUtByteCursor& cursor, int64_t from)
{
    static const char* const kNames[] = {"CATCGMBODY", "CATDebugBodyName", "CATCldDisplayModesDomain"};
    const uint8_t* data = cursor.data();
    const int64_t size = cursor.size();
    // Every name begins with 'C': only those bytes need a closer look.
    for (int64_t p = from; size - p > 16; ++p) {
        const void* next = std::memchr(data + p, 'C', static_cast<size_t>(size - p - 16));
        if (!next)
            return -1;
        p = static_cast<const uint8_t*>(next) - data;
        for (const char* name : kNames) {
            const int64_t n = static_cast<int64_t>(std::strlen(name));
            if (n <= size - p && std::memcmp(data + p, name, static_cast<size_t>(n)) == 0)
                return p - 29;
        }
    }
    return -1;
}

// Applies the payload-start rule to the payload announced at position p and
// returns where it really starts; -1 when it does not fit the content.
int64_t findPayloadStart(const CUtByteCursor& content, int64_t p, const RecordHeader& header)
{
    const uint8_t* data = content.data();
    const int64_t end = content.size();
    if (header.length < 0 || p >= end)
        return -1;
    const uint8_t first = data[p];
    if (!(first & kPayloadStartBits)) {
        // The start moves on until the payload is followed by the next record's
        // mark, or until it begins with a byte that a reference count can start with.
        while (p + header.length < end && data[p + header.length] != kRecordMark) {
            ++p;
            if (p >= end)
                return -1;
            if (data[p] & kPayloadStartBits)
                break;
        }
    }
    if (data[p] == first && header.variant == kFillerVariant)
        p += 2;
    if (p + header.length > end)
        return -1;
    return p;
}

std::vector<std::unique_ptr<CC5CgmRecord>> readAxisSystems(const CUtByteCursor& content, int64_t blockStart)
{
    std::vector<std::unique_ptr<CC5CgmRecord>> axisSystems;
    if (blockStart < 0 || blockStart >= content.size())
        return axisSystems;
    CC5CgmAttributeBlock block;
    readCgmAttributeBlock(content.data() + blockStart, content.size() - blockStart, block);
    buildAxisSystemRecords(block, axisSystems);
    return axisSystems;
}

void rebuildLists(CC5CgmTableState& table)
{
    table.groupList.clear();
    table.bodyList.clear();
    table.tags.clear();
    table.tags.reserve(table.records.size());
    for (size_t i = 0; i < table.records.size(); ++i) {
        table.tags.push_back(table.records[i]->tag);
        if (table.records[i]->type == kCgmTypeGroup)
            table.groupList.push_back(static_cast<int32_t>(i));
        else if (table.records[i]->type == kCgmTypeMeshBody)
            table.bodyList.push_back(static_cast<int32_t>(i));
    }
}

constexpr const char* kRecordsCutWarning =
    "Warning: the geometric records are damaged: %d of %d records could be read, the rest are left out\n";

void readRecords(const uint8_t* buffer, size_t size)
{
    CUtByteCursor cursor(buffer, size);
    cursor.setContext("CGMGeom header: ");
    const uint8_t platform = cursor.readUInt8();
    setCgmPlatformByte(platform);
    const CUtByteOrder order = documentByteOrder();
    const int32_t declared = cursor.readInt32(order);
    const int32_t tagLength = cursor.readInt32(order);
    const uint8_t* tag = cursor.take(tagLength);
    const int index = findReleaseIndex(reinterpret_cast<const char*>(tag), static_cast<size_t>(tagLength));
    containerState().releaseIndex = index;
    if (index >= 1 && index < kFirstReadReleaseIndex)
        return;

    // Nothing past the declared content is read.
    const int64_t contentEnd = std::clamp<int64_t>(int64_t(declared) + 5, cursor.position(), cursor.size());
    CUtByteCursor content(buffer, static_cast<size_t>(contentEnd));
    content.setContext("CGMGeom records: ");
    content.seek(cursor.position());
    const int32_t count = readCompactInt(content);
    if (index >= kRecordScanReleaseIndex) {
        static const uint8_t kLead[] = {0xE5, 0x0D, 0x06};
        const int64_t lead = findBytes(content, content.position(), kLead, sizeof kLead);
        if (lead < 0)
            return;
        content.seek(lead);
    } else {
        content.skip(2);
    }
    if (count <= 0)
        return;

    const RecordHeader leading = readRecordHeader(content, order);
    const int64_t firstRecord = content.position();
    const int64_t blockStart = index >= kRecordScanReleaseIndex
                                   ? findNamedAttributeBlock(content, firstRecord)
                                   : firstRecord + int64_t(leading.length) + leading.tag;
    std::vector<std::unique_ptr<CC5CgmRecord>> axisSystems = readAxisSystems(content, blockStart);

    CC5CgmTableState& table = cgmTableState();
    // Every record takes at least its header: a count beyond that is not believed.
    table.records.reserve(static_cast<size_t>(
        std::min<int64_t>(count, content.remaining() / kRecordHeaderSize) + int64_t(axisSystems.size())));
    int32_t largestTag = 0;
    bool ordered = true;
    int32_t r = 0;
    for (; r < count && content.hasBytes(kRecordHeaderSize); ++r) {
        const RecordHeader header = readRecordHeader(content, order);
        const int64_t start = findPayloadStart(content, content.position(), header);
        if (start < 0)
            break;
        auto record = std::make_unique<CC5CgmRecord>();
        record->kind = header.kind;
        record->type = header.type;
        record->length = header.length;
        record->tag = header.tag;
        record->data.assign(static_cast<size_t>(header.length) + kCgmPayloadPadding, 0);
        std::copy_n(content.data() + start, header.length, record->data.begin());
        content.seek(start + header.length);
        if (table.records.empty() || header.tag > largestTag)
            largestTag = header.tag;
        else if (header.tag < largestTag)
            ordered = false;
        table.records.push_back(std::move(record));
    }
    // The records after a damaged one cannot be found: what was read stays,
    // but a part that lost geometry must not pass for whole.
    if (r < count)
        std::printf(kRecordsCutWarning, r, count);
    if (!ordered)
        std::sort(table.records.begin(), table.records.end(),
                  [](const auto& a, const auto& b) { return compareCgmRecordTags(a.get(), b.get()) < 0; });
    rebuildLists(table);

    const int32_t streamRecords = static_cast<int32_t>(table.records.size());
    for (auto& axisSystem : axisSystems) {
        // Wrapping, not overflowing, when the stored tags are out of range.
        axisSystem->tag = static_cast<int32_t>(uint32_t(axisSystem->tag) + uint32_t(largestTag));
        table.records.push_back(std::move(axisSystem));
    }
    table.axisSystemCount = static_cast<int32_t>(table.records.size()) - streamRecords;
}

}  // namespace

int readCgmHeader(const uint8_t* buffer, size_t size)
{
    if (getCgmRecordCount() > 0)
        return 0;
    try {
        readRecords(buffer, size);
    } catch (const CC5CgrException&) {
        // A header cut short leaves the table as far as it was read.
    }
    return 0;
}
