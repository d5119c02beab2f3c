/*
 * Decodes one compact integer, consuming only the bytes its first byte announces.
 */
#include "reader/cgm/compact_int.h"

#include "reader/util/byte_cursor.h"

int32_t readCompactInt(CUtByteCursor& cursor)
{
    const uint8_t first = cursor.readUInt8();
    if (first & 0x87)
        return first & 0x7F;
    uint32_t value = 0;
    // First byte 0x28 followed by 0x02 and 0x01 fills bytes 0 and 2, giving 65538.
    for (int byte = 0; byte < 4; ++byte)
        if (first & (0x08 << byte))
            value |= uint32_t(cursor.readUInt8()) << (8 * byte);
    return static_cast<int32_t>(value);
}
