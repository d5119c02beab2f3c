#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/storage/container_directory.h"
#include "reader/storage/document_file.h"

// Results of readFileDirectory.
enum CC5DirectoryResult : int {
    kDirectoryRead = 0,
    kDirectoryTessellated = 2,  // read, and a "SceneGraph" stream is present
    kDirectoryUnreadable = -1,  // cannot be opened, or the directory lies outside the file
    kDirectoryTooShort = -2,    // shorter than 100 bytes
};

constexpr int64_t kMinimumContainerFileSize = 100;

// Whether a directory that runs past the end of the file is still read: the
// check applies only to a file name with an extension, and never to products
// and tessellated documents.
bool readsDirectoryPastEnd(const std::string& path);

// Reads the header and the directory of the file at the document path into the
// container state.
int readFileDirectory();
// The same for a document file already read whole from the document path, which
// the container state then keeps.
int readDirectoryOf(std::unique_ptr<CC5DocumentFile> opened);

// Gathers directory stream i from an open file: data holds exactly the stream
// size (the extents taken in order, or last to first when the first extent says
// so; bytes past the size are not copied). Returns the size; 0 and empty data
// for an empty stream, a bad index or a failed read.
int readFileStreamData(const CC5DocumentFile& file, int i, std::vector<uint8_t>& data);
// The same for an entry of a directory read from bytes held in memory; an
// extent outside the bytes gives no data.
int gatherStreamBytes(const CC5DirectoryEntry& entry, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& data);

// The stream size of entry i; when above 0, the file offset and length of each
// of its extents in directory order.
int getStreamExtents(int i, int& count, std::vector<int32_t>& offsets, std::vector<int32_t>& lengths);

int getDirectoryCount();
// Entry i of the directory, null outside it.
const CC5DirectoryEntry* getDirectoryEntry(int i);
