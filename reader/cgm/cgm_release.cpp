/*
 * Reads the header of a geometric stream and keeps what it says in the container state, from which
 * the name functions later take their texts. The platform byte comes first because it fixes the
 * byte order of the tag length that follows.
 */
#include "reader/cgm/cgm_release.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "reader/storage/container_state.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/byte_order.h"
#include "reader/util/cgr_exception.h"

namespace {

struct ReleaseEntry {
    const char* tag;
    const char* name;
};

// The position in this array is the release index, so entries must stay in release order and their
// number must match kCgmReleaseIndexCount.
const ReleaseEntry kReleases[kCgmReleaseIndexCount] = {
    {nullptr, "Unknown version"},
    {"V2R0", "Version 5 Release 0"},
    {"V2R1", "Version 5 Release 1"},
    {"V2R2", "Version 5 Release 2"},
    {"V2R3", "Version 5 Release 2 SP1"},
    {"V2R4", "Version 5 Release 3"},
    {"CXR4", "Version 5 Release 4"},
    {"CXR5", "Version 5 Release 5"},
    {"CXR6", "Version 5 Release 6"},
    {"CXR7", "Version 5 Release 7"},
    {"V5R8", "Version 5 Release 8"},
    {"V5R9", "Version 5 Release 9"},
    {"V5R10", "Version 5 Release 10"},
    {"V5R11", "Version 5 Release 11"},
    {"V5R12", "Version 5 Release 12"},
    {"V5R13", "Version 5 Release 13"},
    {"V5R14", "Version 5 Release 14"},
    {"V5R15", "Version 5 Release 15"},
    {"V5R16", "Version 5 Release 16"},
};

constexpr size_t kMaxTagText = 99;

}  // namespace

int findReleaseIndex(const char* text, size_t length)
{
    if (!text)
        return 0;
    // The tag text is not terminated; it is looked at up to its first zero byte.
    std::string tag(text, length < kMaxTagText ? length : kMaxTagText);
    tag.erase(std::find(tag.begin(), tag.end(), '\0'), tag.end());
    // Searching from the newest entry down makes the latest release win: a text holding both
    // "V5R9" and "V5R12" gives 14, not 11. The loop stops at 1 because entry 0 has no tag to
    // search for.
    for (int index = kCgmReleaseIndexCount - 1; index >= 1; --index)
        if (tag.find(kReleases[index].tag) != std::string::npos)
            return index;
    return 0;
}

void setCgmPlatformByte(int platformByte)
{
    containerState().platformByte = platformByte;
    // Only platform byte 0 sets the flag; every other value counts as little-endian, as in
    // readCgmRelease.
    setByteSwapFlag(platformByte == 0 ? 1 : 0);
}

int readCgmRelease(const uint8_t* buffer, size_t size)
{
    CUtByteCursor cursor(buffer, size);
    try {
        const uint8_t platform = cursor.readUInt8();
        const CUtByteOrder order = platform == 0 ? CUtByteOrder::BigEndian : CUtByteOrder::LittleEndian;
        // The length follows at offset 5 and the tag at offset 9, so a stream with a four-byte tag
        // needs at least 13 bytes.
        cursor.skip(4);
        const int32_t tagLength = cursor.readInt32(order);
        const uint8_t* tag = cursor.take(tagLength);
        // Stored only once the whole tag has been taken, so that a stream cut short leaves the
        // previous state untouched.
        setCgmPlatformByte(platform);
        const int index = findReleaseIndex(reinterpret_cast<const char*>(tag), static_cast<size_t>(tagLength));
        containerState().releaseIndex = index;
        return index;
    } catch (const CC5CgrException&) {
        return -1;
    }
}

const char* releaseName()
{
    const int index = containerState().releaseIndex;
    // An index outside the table falls back to entry 0, "Unknown version", instead of reading past
    // the array.
    return kReleases[index >= 0 && index < kCgmReleaseIndexCount ? index : 0].name;
}

const char* platformName()
{
    switch (containerState().platformByte) {
    case 1:
        return "PC";
    case 0:
        return "Unix";
    default:
        return "Unknown";
    }
}
