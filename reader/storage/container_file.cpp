/*
 * Reads a container file's directory into containerState() and joins a stream's scattered extents
 * into one buffer. readFileDirectory opens the path held in that state and passes the file to
 * readDirectoryOf, which on success stores both the directory and the file there. The stream
 * functions look up entries by index in the stored directory, so it must be read first.
 */
#include "reader/storage/container_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "reader/storage/container_state.h"
#include "reader/util/cgr_exception.h"

namespace {

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t k = 0; k < n; ++k)
        if (std::tolower(static_cast<unsigned char>(text[k])) != std::tolower(static_cast<unsigned char>(prefix[k])))
            return false;
    return true;
}

}  // namespace

// Tells whether a directory whose stated length runs past the end of the file is still accepted.
bool readsDirectoryPastEnd(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string lastComponent = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = lastComponent.find_last_of('.');
    // Only the last component is searched, so a dot in a folder name is no extension. A name
    // without one is accepted.
    if (dot == std::string::npos)
        return true;
    const std::string extension = lastComponent.substr(dot);
    // The first 8 characters of ".CATProduct" and the first 3 of ".cgr".
    return startsWithIgnoringCase(extension, ".CATProd") || startsWithIgnoringCase(extension, ".cg");
}

int readFileDirectory()
{
    auto opened = std::make_unique<CC5DocumentFile>();
    if (!opened->open(containerState().documentPath))
        return kDirectoryUnreadable;
    return readDirectoryOf(std::move(opened));
}

int readDirectoryOf(std::unique_ptr<CC5DocumentFile> opened)
{
    CC5ContainerState& state = containerState();
    if (!opened || !opened->isOpen())
        return kDirectoryUnreadable;
    const CC5DocumentFile& file = *opened;
    const int64_t fileSize = file.size();
    // Tested before the header is parsed, so a small file is reported as too short and not as
    // unreadable.
    if (fileSize < kMinimumContainerFileSize)
        return kDirectoryTooShort;

    CUtByteCursor cursor(file.bytes());
    const CC5ContainerHeader header = parseContainerHeader(cursor);
    // Widened to 64 bits so that adding the 32-bit length can't overflow.
    const int64_t offset = header.directoryOffset;
    if (offset + header.directoryLength > fileSize && !readsDirectoryPastEnd(state.documentPath))
        return kDirectoryUnreadable;
    try {
        // Whatever the length says, the directory is read only from bytes of the file.
        cursor.seek(offset);
        // If parseDirectory throws, the assignment doesn't happen and the state keeps its former
        // directory and file.
        state.directory = parseDirectory(cursor, fileSize);
    } catch (const CC5CgrException&) {
        return kDirectoryUnreadable;
    }
    // Moving the pointer leaves the file object where it is. On the earlier returns opened still
    // owns the file and releases it.
    state.file = std::move(opened);
    if (!state.directory.hasSceneGraph)
        return kDirectoryRead;
    state.fileKind = kFileKindTessellated;
    return kDirectoryTessellated;
}

int gatherStreamBytes(const CC5DirectoryEntry& entry, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& data)
{
    data.clear();
    if (entry.streamSize <= 0)
        return 0;
    data.reserve(static_cast<size_t>(entry.streamSize));
    const int64_t available = static_cast<int64_t>(bytes.size());
    const auto gather = [&](const CC5StreamExtent& extent, int64_t& filled) {
        // The last extent may hold more than the stream needs: a size of 100 with extents of 60
        // and 60 takes 60, then 40.
        const int64_t length = std::min<int64_t>(extent.length, entry.streamSize - filled);
        if (length <= 0)
            return true;
        if (extent.offset < 0 || extent.offset + length > available)
            return false;
        data.insert(data.end(), bytes.begin() + extent.offset, bytes.begin() + extent.offset + length);
        filled += length;
        return true;
    };
    int64_t filled = 0;
    bool read = true;
    // In reverse the last stored extent supplies the first bytes, so any clipping falls on the
    // extents stored first.
    if (entry.takesExtentsInReverse()) {
        for (auto e = entry.extents.rbegin(); read && e != entry.extents.rend(); ++e)
            read = gather(*e, filled);
    } else {
        for (auto e = entry.extents.begin(); read && e != entry.extents.end(); ++e)
            read = gather(*e, filled);
    }
    // Partly gathered bytes are dropped, so a result of 0 comes with empty data.
    if (!read) {
        data.clear();
        return 0;
    }
    // Equals data.size() for entries from parseDirectory, which reads extents until they cover the
    // stream size.
    return entry.streamSize;
}

// The file must be the one the stored directory was read from, since the extents are offsets into
// its bytes.
int readFileStreamData(const CC5DocumentFile& file, int i, std::vector<uint8_t>& data)
{
    data.clear();
    const CC5DirectoryEntry* entry = getDirectoryEntry(i);
    if (!entry)
        return 0;
    return gatherStreamBytes(*entry, file.bytes(), data);
}

int getStreamExtents(int i, int& count, std::vector<int32_t>& offsets, std::vector<int32_t>& lengths)
{
    const CC5DirectoryEntry* entry = getDirectoryEntry(i);
    if (!entry)
        return 0;
    // For an empty stream, as for a bad index, count and both lists keep the caller's values.
    // Extents are given in stored order, even when the stream takes them in reverse.
    if (entry->streamSize > 0) {
        count = static_cast<int>(entry->extents.size());
        offsets.clear();
        lengths.clear();
        for (const CC5StreamExtent& extent : entry->extents) {
            offsets.push_back(extent.offset);
            lengths.push_back(extent.length);
        }
    }
    return entry->streamSize;
}

int getDirectoryCount()
{
    return static_cast<int>(containerState().directory.entries.size());
}

// The pointer leads into the stored directory, so it must not be kept across another directory
// read.
const CC5DirectoryEntry* getDirectoryEntry(int i)
{
    const auto& entries = containerState().directory.entries;
    if (i < 0 || static_cast<size_t>(i) >= entries.size())
        return nullptr;
    return &entries[static_cast<size_t>(i)];
}
