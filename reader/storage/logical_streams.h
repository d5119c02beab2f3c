#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/storage/document_file.h"

// Every directory stream and every container held inline, by index, name, size
// and bytes. Directory streams come first, in directory order; a directory
// stream that holds a container's bytes is offered under the container's name.

// Reads the directory and builds the container and logical stream tables for the
// file at path: 0; 2 for a tessellated document (nothing more is built); -1 when
// the directory cannot be read. A caller that has already read the file passes
// it, so that it is not read again.
int openContainerStreams(const char* path, std::unique_ptr<CC5DocumentFile> opened = nullptr);
// Frees the logical stream table and the document's tables.
int closeContainerStreams();
int freeStreamTable();
int releaseDocumentTables();

int buildStreamTable(int& count, std::vector<int>& entries);

int getStreamCount();
// Out of range: nothing written.
int getStreamName(int i, std::string& name);
// 0 out of range, and for a directory stream whose file cannot be opened.
int getStreamSize(int i);
// Each gives the stream's bytes and their count (0 out of range).
int readStream(int i, std::vector<uint8_t>& bytes);
int readNamedStream(int i, std::string& name, std::vector<uint8_t>& bytes);

// The bytes of the preview stream after its first 4 and their count; 0 when
// there is none, when it is shorter than 5 bytes or when the file cannot be opened.
int getPreviewData(std::vector<uint8_t>& bytes);
