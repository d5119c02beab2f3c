#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/util/byte_cursor.h"

// The container file: a fixed header, a directory of named streams, and the
// bytes of each stream in extents anywhere in the file. Every number of the
// header, the directory and the extents is big-endian.

constexpr int64_t kContainerHeaderSize = 72;

struct CC5ContainerHeader {
    char magic[8] = {};
    int32_t directoryOffset = 0;
    int32_t directoryLength = 0;
};

struct CC5StreamExtent {
    int32_t reserved0 = 0;
    int32_t offset = 0;  // in the file
    int32_t length = 0;
    int32_t reserved1 = 0;
    int32_t orderFlag = 0;  // of the first extent: the extents are stored last to first
};

struct CC5DirectoryEntry {
    std::u16string nameUnits;  // host order, as stored (the zero unit included)
    std::string name;          // the low byte of each unit up to the first zero unit
    int32_t streamSize = 0;    // never negative: a negative size is an empty stream
    std::vector<CC5StreamExtent> extents;

    bool takesExtentsInReverse() const { return !extents.empty() && extents.front().orderFlag != 0; }
};

struct CC5Directory {
    std::vector<CC5DirectoryEntry> entries;
    bool hasSceneGraph = false;  // a stream named exactly "SceneGraph": a tessellated document
};

// Both throw CC5CgrException when the bytes end early.
CC5ContainerHeader parseContainerHeader(CUtByteCursor& cursor);

// Reads the directory that starts at the cursor. A stream can hold no more bytes
// than the file and its extents must lie inside it: a directory that says
// otherwise, a negative name length, or an extent of no length before the stream
// is complete is refused with CC5CgrException.
CC5Directory parseDirectory(CUtByteCursor& cursor, int64_t fileSize);
