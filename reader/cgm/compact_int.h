#pragma once

#include <cstdint>

class CUtByteCursor;

// The geometric streams store counts and tags as compact integers, whatever
// their byte order: a first byte with any bit of 0x87 set holds the value in its
// low 7 bits; otherwise its bits 0x08, 0x10, 0x20 and 0x40 say which bytes of a
// 32-bit little-endian value follow, lowest first (the others are 0).

// Reads one compact integer at the cursor (1 to 5 bytes); a value cut short by
// the end of the bytes throws CC5CgrException.
int32_t readCompactInt(CUtByteCursor& cursor);
