/*
 * Reverses the bytes of numbers in place, always, when the document's flag is set, or by a swap
 * mode, and narrows UTF-16 text to bytes. The three copying readers go through one helper, which
 * copies first, then asks the mode once for the whole array. The flag is shared by the whole
 * program and read at each call, so it must be set before flagged data is converted; a later
 * change leaves converted values as they are.
 */
#include "reader/util/byte_order.h"

#include <algorithm>
#include <cstdio>

CUtByteOrderState& byteOrderState()
{
    static CUtByteOrderState state;
    return state;
}

int getByteSwapFlag()
{
    return byteOrderState().byteSwapFlag;
}

void setByteSwapFlag(int flag)
{
    byteOrderState().byteSwapFlag = flag;
}

namespace {

// Reverses within each value and keeps the order of the values: width 2 turns 01 02 03 04 into 02
// 01 04 03.
void reverseEach(void* values, int n, size_t width)
{
    if (n < 1)
        return;
    auto* bytes = static_cast<uint8_t*>(values);
    for (int i = 0; i < n; ++i, bytes += width)
        std::reverse(bytes, bytes + width);
}

}  // namespace

void reverseBytes(void* bytes, int n)
{
    if (n > 1)
        std::reverse(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + n);
}

int swapInt16Array(void* values, int n)
{
    reverseEach(values, n, 2);
    return 0;
}

int swapInt32Array(void* values, int n)
{
    reverseEach(values, n, 4);
    return 0;
}

int swapInt64Array(void* values, int n)
{
    reverseEach(values, n, 8);
    return 0;
}

int swapInt16ArrayIfFlagged(void* values, int n)
{
    if (getByteSwapFlag())
        reverseEach(values, n, 2);
    return 0;
}

int swapInt32ArrayIfFlagged(void* values, int n)
{
    if (getByteSwapFlag())
        reverseEach(values, n, 4);
    return 0;
}

int swapInt64ArrayIfFlagged(void* values, int n)
{
    if (getByteSwapFlag())
        reverseEach(values, n, 8);
    return 0;
}

bool swapModeReverses(int mode)
{
    switch (mode) {
    case kSwapAlways:
        return true;
    case kSwapIfFlagged:
        return getByteSwapFlag() != 0;
    default:
        return false;
    }
}

namespace {

int copyAndConvert(const uint8_t* source, int n, void* destination, size_t width, int mode)
{
    // Must come before the cast to size_t below, where a negative n would become a huge copy size.
    if (n < 1)
        return 0;
    std::memcpy(destination, source, width * static_cast<size_t>(n));
    if (swapModeReverses(mode))
        reverseEach(destination, n, width);
    // The result doesn't depend on whether bytes were reversed: three doubles give 24 in every
    // mode.
    return static_cast<int>(width) * n;
}

}  // namespace

int readSwappedInt32Array(const uint8_t* source, int n, int32_t* destination, int mode)
{
    return copyAndConvert(source, n, destination, 4, mode);
}

int readSwappedInt16Array(const uint8_t* source, int n, int16_t* destination, int mode)
{
    return copyAndConvert(source, n, destination, 2, mode);
}

int readSwappedDoubleArray(const uint8_t* source, int n, double* destination, int mode)
{
    return copyAndConvert(source, n, destination, 8, mode);
}

size_t utf16Length(const char16_t* text, size_t maxUnits)
{
    size_t n = 0;
    // The bound is tested before the unit is read, so text without a zero unit is not read past
    // maxUnits. Null counts as empty.
    if (text)
        while (n < maxUnits && text[n] != 0)
            ++n;
    return n;
}

std::string narrowUtf16(const char16_t* text, size_t maxUnits)
{
    const size_t n = utf16Length(text, maxUnits);
    std::string narrow(n, '\0');
    // The high byte is dropped, so units above 0xFF change: 0x0141 becomes 0x41, 'A'.
    for (size_t i = 0; i < n; ++i)
        narrow[i] = static_cast<char>(text[i] & 0xFF);
    return narrow;
}

std::string formatInt(const char* format, int value)
{
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
