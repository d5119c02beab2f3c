#pragma once

#include <cstdint>
#include <vector>

// The preview image of a document: the bytes after the first 4 of its
// "CATPreview" stream (the last one when there are several) and their count;
// -1 when the document has none. A stream shorter than 4 bytes holds no preview.
int extractPreview(const char* path, std::vector<uint8_t>& data);

// The flat API's entry; paths are opened as given.
inline int extractPreviewOfFile(const char* path, std::vector<uint8_t>& data)
{
    return extractPreview(path, data);
}
