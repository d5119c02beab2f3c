/*
 * Turns a record's bytes into typed numbers by moving one cursor forward, so callers have to read
 * the fields in the order in which they are stored. Single values, arrays and counts all share
 * that cursor, and the byte order and release index are taken once, at construction. Array reads
 * check their size against the bytes left before they allocate.
 */
#include "reader/cgm/cgm_payload.h"

#include "reader/cgm/cgm_record.h"
#include "reader/cgm/cgm_release.h"
#include "reader/cgm/compact_int.h"
#include "reader/storage/container_state.h"

CC5CgmPayload::CC5CgmPayload(const CC5CgmRecord& record)
    : cursor_(record.data), order_(documentByteOrder()), releaseIndex_(containerState().releaseIndex)
{
    cursor_.seek(record.dataOffset);
}

int32_t CC5CgmPayload::compact()
{
    return readCompactInt(cursor_);
}

int32_t CC5CgmPayload::compactCount()
{
    const int32_t count = compact();
    if (count < 0)
        cursor_.fail();
    return count;
}

int32_t CC5CgmPayload::versionedCount()
{
    // The release alone picks the form; reading the other one would shift the fields that follow.
    return releaseIndex_ < kCompactCountReleaseIndex ? int32() : compact();
}

void CC5CgmPayload::requireEntries(int64_t n, int64_t entrySize) const
{
    // Dividing avoids the overflow that n * entrySize could have: with 30 bytes left and entries
    // of 12, 30 / 12 = 2, so n = 3 fails.
    if (n < 0 || n > cursor_.remaining() / entrySize)
        cursor_.fail();
}

std::vector<int16_t> CC5CgmPayload::int16s(int64_t n)
{
    requireEntries(n, 2);
    std::vector<int16_t> values(static_cast<size_t>(n));
    for (int16_t& v : values)
        v = int16();
    return values;
}

std::vector<int32_t> CC5CgmPayload::int32s(int64_t n)
{
    requireEntries(n, 4);
    std::vector<int32_t> values(static_cast<size_t>(n));
    for (int32_t& v : values)
        v = int32();
    return values;
}

std::vector<float> CC5CgmPayload::float32s(int64_t n)
{
    requireEntries(n, 4);
    std::vector<float> values(static_cast<size_t>(n));
    for (float& v : values)
        v = float32();
    return values;
}

std::vector<double> CC5CgmPayload::float64s(int64_t n)
{
    requireEntries(n, 8);
    std::vector<double> values(static_cast<size_t>(n));
    for (double& v : values)
        v = float64();
    return values;
}

void CC5CgmPayload::float64s(int n, double* destination)
{
    requireEntries(n, 8);
    for (int k = 0; k < n; ++k)
        destination[k] = float64();
}
