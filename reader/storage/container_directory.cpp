#include "reader/storage/container_directory.h"

#include <cstring>

#include "reader/util/cgr_exception.h"

namespace {

constexpr auto kBig = CUtByteOrder::BigEndian;

// Prelude of the directory: a 15-byte text, six 16-bit words, two words and 29
// bytes, all reserved; then a word n and n + 8 bytes to skip.
constexpr int64_t kDirectoryPreludeSize = 64;
// Name record: 72 bytes before the name length, 10 after the name.
constexpr int64_t kNameRecordLead = 72;
constexpr int64_t kNameRecordTail = 10;
// Stream record: the size at 4 of 72 leading bytes; 8 trailing bytes.
constexpr int64_t kStreamRecordLead = 72;
constexpr int64_t kStreamRecordTail = 8;

[[noreturn]] void refuse(const char* why)
{
    throw CC5CgrException(why);
}

CC5DirectoryEntry readEntry(CUtByteCursor& cursor, int64_t fileSize)
{
    CC5DirectoryEntry entry;
    cursor.skip(kNameRecordLead);
    const int32_t nameLength = cursor.readInt32(kBig);
    if (nameLength < 0)
        refuse("Directory name length is negative");
    const uint8_t* name = cursor.take(nameLength);
    // An odd length leaves its last byte out of the units.
    entry.nameUnits.resize(static_cast<size_t>(nameLength / 2));
    for (size_t k = 0; k < entry.nameUnits.size(); ++k)
        entry.nameUnits[k] = static_cast<char16_t>(loadUInt16BigEndian(name + 2 * k));
    entry.name = narrowUtf16(entry.nameUnits.data(), entry.nameUnits.size());
    cursor.skip(kNameRecordTail);

    const int64_t recordStart = cursor.position();
    cursor.require(kStreamRecordLead);
    cursor.skip(4);
    const int32_t size = cursor.readInt32(kBig);
    cursor.seek(recordStart + kStreamRecordLead);
    if (size > fileSize)
        refuse("Directory stream larger than the file");
    entry.streamSize = size > 0 ? size : 0;
    int64_t gathered = 0;
    while (gathered < entry.streamSize) {
        CC5StreamExtent extent;
        extent.reserved0 = cursor.readInt32(kBig);
        extent.offset = cursor.readInt32(kBig);
        extent.length = cursor.readInt32(kBig);
        extent.reserved1 = cursor.readInt32(kBig);
        extent.orderFlag = cursor.readInt32(kBig);
        if (extent.length <= 0)
            refuse("Directory extent without bytes");
        if (extent.offset < 0 || int64_t(extent.offset) + extent.length > fileSize)
            refuse("Directory extent outside the file");
        gathered += extent.length;
        entry.extents.push_back(extent);
    }
    cursor.skip(kStreamRecordTail);
    return entry;
}

}  // namespace

CC5ContainerHeader parseContainerHeader(CUtByteCursor& cursor)
{
    CC5ContainerHeader header;
    std::memcpy(header.magic, cursor.take(8), 8);
    header.directoryOffset = cursor.readInt32(kBig);
    header.directoryLength = cursor.readInt32(kBig);
    cursor.skip(kContainerHeaderSize - 16);
    return header;
}

CC5Directory parseDirectory(CUtByteCursor& cursor, int64_t fileSize)
{
    CC5Directory directory;
    cursor.skip(kDirectoryPreludeSize);
    const int32_t skipped = cursor.readInt32(kBig);
    if (skipped < 0)
        refuse("Directory prelude length is negative");
    cursor.skip(int64_t(skipped) + 8);
    for (;;) {
        const uint8_t* mark = cursor.take(8);
        if (std::memcmp(mark, "CB__END", 7) == 0)
            break;
        cursor.skip(-8);  // the 8 bytes open the entry's name record
        directory.entries.push_back(readEntry(cursor, fileSize));
        if (directory.entries.back().name == "SceneGraph")
            directory.hasSceneGraph = true;
    }
    return directory;
}
