#pragma once

#include <cstddef>
#include <cstdint>

// Release index of a geometric stream: the position of its release tag in the
// table "V2R0" (1) ... "V5R16" (18); 0 when no tag is known. The CATIA release
// of a part is the index minus 2 from index 8 ("CXR6") on.
constexpr int kCgmReleaseIndexCount = 19;
constexpr int kFirstReadReleaseIndex = 8;        // below it a stream holds no records
constexpr int kCompactCountReleaseIndex = 13;    // counts in payloads become compact integers
constexpr int kRecordScanReleaseIndex = 14;      // records follow the first E5 0D 06

// The release index of a tag text of the given length (at most 99 bytes of it
// are looked at): the latest release whose tag occurs anywhere in the text.
int findReleaseIndex(const char* text, size_t length);

// Reads the platform byte and the release tag at the start of a "CGMGeom"
// stream, stores the platform byte, the byte-swap flag and the release index in
// the container state, and returns the index (0 for a tag that names no known
// release). A stream too short for its tag gives -1 and stores nothing.
int readCgmRelease(const uint8_t* buffer, size_t size);

// Stores the platform byte (1 little-endian "PC", 0 big-endian "Unix") and the
// byte-swap flag that follows from it.
void setCgmPlatformByte(int platformByte);

// Texts of the current release index and platform byte.
const char* releaseName();
const char* platformName();
