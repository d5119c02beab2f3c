#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The container file stores its directory big-endian and the data inside its
// streams in the byte order of the machine that wrote the document. This host is
// little-endian: reversing turns big-endian data into host order.

// Loads of one value from bytes in a stated order. The caller has checked that
// the bytes are there (the bounded cursor does this for every read).
inline uint16_t loadUInt16BigEndian(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
inline uint16_t loadUInt16LittleEndian(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t loadUInt32BigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint32_t loadUInt32LittleEndian(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t loadUInt64BigEndian(const uint8_t* p)
{
    return (uint64_t(loadUInt32BigEndian(p)) << 32) | loadUInt32BigEndian(p + 4);
}
inline uint64_t loadUInt64LittleEndian(const uint8_t* p)
{
    return (uint64_t(loadUInt32LittleEndian(p + 4)) << 32) | loadUInt32LittleEndian(p);
}
inline int16_t loadInt16BigEndian(const uint8_t* p) { return static_cast<int16_t>(loadUInt16BigEndian(p)); }
inline int16_t loadInt16LittleEndian(const uint8_t* p) { return static_cast<int16_t>(loadUInt16LittleEndian(p)); }
inline int32_t loadInt32BigEndian(const uint8_t* p) { return static_cast<int32_t>(loadUInt32BigEndian(p)); }
inline int32_t loadInt32LittleEndian(const uint8_t* p) { return static_cast<int32_t>(loadUInt32LittleEndian(p)); }
inline double loadDoubleBigEndian(const uint8_t* p)
{
    const uint64_t bits = loadUInt64BigEndian(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline double loadDoubleLittleEndian(const uint8_t* p)
{
    const uint64_t bits = loadUInt64LittleEndian(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline float loadFloatBigEndian(const uint8_t* p)
{
    const uint32_t bits = loadUInt32BigEndian(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline float loadFloatLittleEndian(const uint8_t* p)
{
    const uint32_t bits = loadUInt32LittleEndian(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The byte-swap flag says whether the numbers of the current document are stored
// in the other byte order. "GesToler" and the "CGMGeom" header write it; the last
// writer wins.
struct CUtByteOrderState {
    int byteSwapFlag = 0;
};
CUtByteOrderState& byteOrderState();
int getByteSwapFlag();
void setByteSwapFlag(int flag);

// Reverses n bytes in place (n below 2 does nothing): one value of any width.
void reverseBytes(void* bytes, int n);

// In-place reversal of n values (n below 1 does nothing); each returns 0.
int swapInt16Array(void* values, int n);
int swapInt32Array(void* values, int n);
int swapInt64Array(void* values, int n);
int swapInt16ArrayIfFlagged(void* values, int n);
int swapInt32ArrayIfFlagged(void* values, int n);
int swapInt64ArrayIfFlagged(void* values, int n);

// Swap modes of the copy-and-convert readers.
enum CUtSwapMode : int {
    kSwapAlways = 0,     // the data is big-endian
    kSwapNever = 1,      // the data is little-endian, host order
    kSwapIfFlagged = 2,  // the data is in the current document's order
};
// Whether a value read in this mode must be reversed (any unknown mode: never).
bool swapModeReverses(int mode);

// Copy n values from source into destination, then convert them there by the
// swap mode. Each returns the number of bytes consumed, so a decoder advances its
// source by the result. The caller guarantees that the source holds those bytes;
// the bounded cursor offers the same reads with the check built in.
int readSwappedInt32Array(const uint8_t* source, int n, int32_t* destination, int mode);
int readSwappedInt16Array(const uint8_t* source, int n, int16_t* destination, int mode);
int readSwappedDoubleArray(const uint8_t* source, int n, double* destination, int mode);

// Texts longer than this are cut when read up to their zero unit.
constexpr size_t kMaxUtf16Units = 40000;

// Number of units before the first zero unit, at most maxUnits.
size_t utf16Length(const char16_t* text, size_t maxUnits = kMaxUtf16Units);

// The low byte of every unit up to the first zero unit (at most maxUnits units).
// A counted name without a zero unit passes its own length as the bound.
std::string narrowUtf16(const char16_t* text, size_t maxUnits = kMaxUtf16Units);

// One int formatted printf-style; a result longer than 255 characters is cut.
std::string formatInt(const char* format, int value);
