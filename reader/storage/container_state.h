#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/storage/container_directory.h"
#include "reader/storage/data_bytes.h"
#include "reader/storage/document_file.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/null_id.h"

// Document kinds.
enum CC5FileKind : int {
    kFileKindUnknown = -1,
    kFileKindPart = 0,
    kFileKindProduct = 1,
    kFileKindTessellated = 2,
};

// The "GesToler" record: only its first word (the record size in the writer's
// byte order) and the bound of the "Indexe" walk are used.
struct CC5GesTolerRecord {
    int32_t recordSize = 0;
    int32_t indexeBound = 0;
};

struct CC5IndexeEntry {
    int16_t length = 0;  // in 8-byte units
    int16_t kind = 0;    // 46 marks a container
    int32_t dataPosition = 0;  // of the entry's "Data" record, in 8-byte units from 1
    int16_t trailingCount = 0;
};

// The "Data" record of an "Indexe" entry: the stream from the record's start
// on (empty when its position lies outside), whose attributes are read where
// they lie, in the byte order of the document's "GesToler".
struct CC5DataRecord {
    CC5DataBytes bytes;
    CUtByteOrder order = CUtByteOrder::LittleEndian;
};

struct CC5ContainerRecord {
    std::string idText;              // "%x_%x_%x_%x" of the 16 id bytes
    int32_t indexStream = kNullId;   // directory stream named by the id text
    CC5DataBytes nameValue;          // its text is the name: "CGMGeom", "CATPrtCont", ...
    int32_t dataStream = kNullId;    // directory stream "Cont_" + id text
    int32_t inlineSize = 0;
    CC5DataBytes inlineData;

    std::string name() const { return nameValue.text(); }
};

// The container file state of the one open document.
struct CC5ContainerState {
    std::string documentPath;
    std::string secondPath;
    // The file the directory was read from, kept while the document's streams
    // are read, so that every stream comes from the same file and without
    // opening it again.
    std::unique_ptr<CC5DocumentFile> file;
    CC5Directory directory;
    int fileKind = kFileKindUnknown;
    int releaseIndex = 0;
    int platformByte = -1;

    // Special streams by directory index, -1 when absent.
    int gesTolerStream = -1;
    int indexeStream = -1;
    int dataStream = -1;
    int previewStream = -1;

    CC5GesTolerRecord gesToler;
    std::vector<CC5IndexeEntry> indexeTable;
    std::vector<CC5DataRecord> dataTable;  // one record per "Indexe" entry
    std::vector<CC5ContainerRecord> containers;

    // The logical streams: one entry per directory stream (the container whose data
    // stream it is, or -1), then one per container whose bytes are held inline.
    std::vector<int> streamTable;
};
CC5ContainerState& containerState();

// Forgets (and frees) everything the state holds, with the document's geometric
// record table and its "CATSeeBodyCont" section.
void resetContainerState();

// The open document's file: the one its directory came from, or else the file
// at the document path, opened now and kept. Null, with the message printed,
// when it cannot be opened.
const CC5DocumentFile* documentFile();

// Frees the kept bytes of the document file; a later documentFile() opens it
// again. The tables read from it stay.
void releaseDocumentFile();

int setDocumentPaths(const char* path, const char* second);
const std::string& getDocumentPath();
std::string getSecondDocumentPath();
