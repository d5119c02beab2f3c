/*
 * Parses the attribute block at the end of the geometry stream and turns its axis-system entries
 * into ordinary records. Reading goes straight through: twelve bytes skipped, the type table,
 * twelve more bytes and a compact integer passed over, then the instance table. A failed read or
 * an impossible count raises an exception that the reader catches, so the tables keep what was
 * complete by then. The record builder works on the filled block and matches instances to their
 * type by its 1-based position.
 */
#include "reader/cgm/cgm_attribute_block.h"

#include <cstdio>
#include <cstring>

#include "reader/cgm/compact_int.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/cgr_exception.h"

namespace {

// The smallest entries: a type without names, an instance with a one-byte index.
constexpr int64_t kMinimumTypeEntry = 24;
// Both minimums are sums of the fixed fields: 4 + 2 + 2 + 4 + 4 + 4 + 4 = 24 for a type with two
// empty names, 4 + 2 + 2 + 4 + 1 = 13 for an instance without data.
constexpr int64_t kMinimumInstanceEntry = 13;
constexpr int64_t kAxisSystemDataLead = 4;

std::vector<uint8_t> readCounted(CUtByteCursor& cursor, CUtByteOrder order)
{
    const int32_t length = cursor.readInt32(order);
    return cursor.readBytes(length);
}

CC5CgmAttributeType readType(CUtByteCursor& cursor, CUtByteOrder order)
{
    CC5CgmAttributeType type;
    type.word0 = cursor.readInt32(order);
    type.short0 = cursor.readInt16(order);
    type.short1 = cursor.readInt16(order);
    type.word1 = cursor.readInt32(order);
    type.firstName = readCounted(cursor, order);
    type.attributeName = readCounted(cursor, order);
    type.word2 = cursor.readInt32(order);
    return type;
}

CC5CgmAttributeInstance readInstance(CUtByteCursor& cursor, CUtByteOrder order)
{
    CC5CgmAttributeInstance instance;
    instance.tag = cursor.readInt32(order);
    instance.typeCode = cursor.readInt16(order);
    instance.short0 = cursor.readInt16(order);
    instance.length = cursor.readInt32(order);
    const int64_t indexStart = cursor.position();
    instance.typeIndex = readCompactInt(cursor);
    // The stored length also covers the type index, whose size varies, so the bytes it took are
    // subtracted: length 20 with a one-byte index leaves 19 data bytes.
    instance.data = cursor.readBytes(int64_t(instance.length) - (cursor.position() - indexStart));
    return instance;
}

// Fails unless count entries of at least the given size can follow.
void requireEntries(const CUtByteCursor& cursor, int64_t count, int64_t entrySize)
{
    // Runs ahead of the table loops, so a corrupt count is refused before an entry is read; 100
    // bytes left at 24 per entry allow at most 4.
    if (count < 0 || count > cursor.remaining() / entrySize)
        cursor.fail();
}

// The stored name, compared over its stored length up to a zero byte.
bool nameEquals(const std::vector<uint8_t>& stored, const char* name)
{
    return !stored.empty() &&
           std::strncmp(reinterpret_cast<const char*>(stored.data()), name, stored.size()) == 0;
}

}  // namespace

int64_t readCgmAttributeBlock(const uint8_t* bytes, int64_t length, CC5CgmAttributeBlock& block)
{
    // Entries of an earlier read are dropped first, so a block can be reused.
    block = CC5CgmAttributeBlock();
    CUtByteCursor cursor(bytes, length > 0 ? static_cast<size_t>(length) : 0);
    cursor.setContext("CGMGeom attribute block: ");
    const CUtByteOrder order = documentByteOrder();
    try {
        cursor.skip(12);
        const int32_t typeCount = readCompactInt(cursor);
        requireEntries(cursor, typeCount, kMinimumTypeEntry);
        for (int32_t k = 0; k < typeCount; ++k)
            block.types.push_back(readType(cursor, order));
        cursor.skip(12);
        readCompactInt(cursor);
        const int32_t instanceCount = cursor.readInt32(order);
        requireEntries(cursor, instanceCount, kMinimumInstanceEntry);
        for (int32_t j = 0; j < instanceCount; ++j)
            block.instances.push_back(readInstance(cursor, order));
    } catch (const CC5CgrException&) {
        // The entries read whole are kept; the warning below reports the rest.
    }
    if (cursor.position() != length)
        std::printf("\aWarning: Something is wrong in c5_prepare_cgmgeom\n");
    return cursor.position();
}

int buildAxisSystemRecords(const CC5CgmAttributeBlock& block, std::vector<std::unique_ptr<CC5CgmRecord>>& records)
{
    records.clear();
    int32_t axisType = 0;
    for (size_t k = 0; k < block.types.size(); ++k) {
        if (nameEquals(block.types[k].attributeName, kCoordSystemAttributeName)) {
            // Stored 1-based to compare directly with the instances' type index, which leaves 0
            // free to mean that no such type exists.
            axisType = static_cast<int32_t>(k + 1);
            break;
        }
    }
    if (axisType == 0)
        return 0;
    for (const CC5CgmAttributeInstance& instance : block.instances) {
        if (instance.typeIndex != axisType || instance.data.size() < kAxisSystemDataLead)
            continue;
        auto record = std::make_unique<CC5CgmRecord>();
        record->type = instance.typeCode;
        record->tag = instance.tag;
        record->data.assign(instance.data.begin() + kAxisSystemDataLead, instance.data.end());
        // Taken before the extra zero byte is appended, so data is one byte longer than length
        // says: 10 instance bytes give length 6 and 7 bytes in data.
        record->length = static_cast<int32_t>(record->data.size());
        record->data.push_back(0);
        records.push_back(std::move(record));
    }
    return static_cast<int>(records.size());
}
