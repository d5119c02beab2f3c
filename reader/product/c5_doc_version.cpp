/*
 * Walks the property entries of a buffer once, in the constructor, and keeps the two version
 * texts. Each value is read even when unwanted, because only its type tells where the next entry
 * starts. A failed check returns early and leaves what was set so far.
 */
#include "reader/product/c5_doc_version.h"

#include <string>

#include "reader/util/byte_buffer.h"

namespace {

constexpr int32_t kEntriesKind = 2;
constexpr int32_t kShortValue = 2;
constexpr int32_t kIntegerValue = 3;
constexpr int32_t kTextValue = 14;
// The smallest entry: an empty key and its type.
constexpr int64_t kSmallestEntry = 6;

std::string readShortCounted(CUtByteBuffer& buffer)
{
    uint16_t n = 0;
    buffer.readRawUInt16(n);
    std::string text;
    buffer.readRawString(text, n);
    return text;
}

}  // namespace

CC5DocVersion::CC5DocVersion(CUtByteBuffer& buffer)
{
    uint8_t order = 0;
    buffer.readByte(order);
    // The order must be known before the first number is read. The isOk test keeps a failed read,
    // with order still 0, from counting as an order byte.
    if (buffer.isOk() && order == 0)
        buffer.setSwap(1);
    uint16_t unused = 0;
    buffer.readRawUInt16(unused);
    int32_t kind = 0;
    buffer.readInt32(kind);
    if (!buffer.isOk() || kind != kEntriesKind)
        return;
    readShortCounted(buffer);  // the set's name
    int32_t count = 0;
    buffer.readInt32(count);
    // With 60 bytes left, a count above 10 is refused before an entry is read.
    if (!buffer.isOk() || count < 0 || count > buffer.getRemaining() / kSmallestEntry)
        return;
    for (int32_t i = 0; i < count; ++i) {
        const std::string key = readShortCounted(buffer);
        int32_t type = 0;
        buffer.readInt32(type);
        std::string text;
        if (type == kShortValue) {
            uint16_t value = 0;
            buffer.readRawUInt16(value);
        } else if (type == kIntegerValue) {
            int32_t value = 0;
            buffer.readInt32(value);
        } else if (type == kTextValue) {
            int32_t length = 0;
            buffer.readInt32(length);
            buffer.readRawString(text, length);
        } else {
            return;
        }
        if (!buffer.isOk())
            return;
        if (type != kTextValue)
            continue;
        // Passing c_str() ends the text at its first zero byte.
        if (key == "CATBuildLevel")
            buildLevel_.assign(text.c_str());
        else if (key == "MinimalVersionToRead")
            minimalVersion_.assign(text.c_str());
    }
    readShortCounted(buffer);
}
