/*
 * Presents directory streams and inline containers as one indexed list kept in the shared
 * container state. openContainerStreams resets that state, fills it and builds the list; the
 * accessors then treat an index below directoryCount() as a directory stream and a higher one as
 * an inline container. Once closeContainerStreams has run, no index is in range and the accessors
 * return 0.
 */
#include "reader/storage/logical_streams.h"

#include "reader/storage/container_file.h"
#include "reader/storage/container_state.h"
#include "reader/storage/container_table.h"

namespace {

constexpr int kPreviewLead = 4;

int directoryCount()
{
    return static_cast<int>(containerState().directory.entries.size());
}

bool inStreamTable(int i)
{
    return i >= 0 && static_cast<size_t>(i) < containerState().streamTable.size();
}

// The container behind logical stream i, null for an unbound directory stream.
const CC5ContainerRecord* containerOfStream(int i)
{
    return getContainerRecord(containerState().streamTable[static_cast<size_t>(i)]);
}

int readDirectoryStream(int k, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const CC5DocumentFile* file = documentFile();
    return file ? readFileStreamData(*file, k, bytes) : 0;
}

}  // namespace

// Slot k below the directory size gets the index of the container whose bytes lie in stream k, or
// -1; inline containers are appended after those slots. With 3 directory streams, container 0
// stored in stream 2 and container 1 inline with 40 bytes, entries becomes -1, -1, 0, 1 and count
// 4. A container with neither a stream nor inline bytes gets no slot.
int buildStreamTable(int& count, std::vector<int>& entries)
{
    const CC5ContainerState& state = containerState();
    entries.assign(state.directory.entries.size(), -1);
    for (size_t c = 0; c < state.containers.size(); ++c) {
        const CC5ContainerRecord& container = state.containers[c];
        if (container.dataStream != kNullId)
            entries[static_cast<size_t>(container.dataStream)] = static_cast<int>(c);
        else if (container.inlineSize > 0)
            entries.push_back(static_cast<int>(c));
    }
    count = static_cast<int>(entries.size());
    return 0;
}

int openContainerStreams(const char* path, std::unique_ptr<CC5DocumentFile> opened)
{
    resetContainerState();
    setDocumentPaths(path, nullptr);
    const int read = opened ? readDirectoryOf(std::move(opened)) : readFileDirectory();
    if (read < 0)
        return -1;
    if (read == 2)
        return 2;
    findSpecialStreams();
    readContainerTables();
    buildContainerTable();
    matchContainerStreams();
    int count = 0;
    // Comes last because it takes the directory and the containers as they stand now; a later
    // change to either would leave the table stale.
    buildStreamTable(count, containerState().streamTable);
    return 0;
}

int freeStreamTable()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<int>().swap(containerState().streamTable);
    return 0;
}

int releaseDocumentTables()
{
    CC5ContainerState& state = containerState();
    state.file.reset();
    state.directory = CC5Directory();
    state.gesToler = CC5GesTolerRecord();
    freeIndexeTable();
    freeDataTable();
    std::vector<CC5ContainerRecord>().swap(state.containers);
    return 0;
}

int closeContainerStreams()
{
    // The table goes before the directory it is measured against: with an emptied directory,
    // directoryCount() would be 0 and the remaining slots, -1 included, would be taken for inline
    // containers.
    freeStreamTable();
    releaseDocumentTables();
    return 0;
}

int getStreamCount()
{
    return static_cast<int>(containerState().streamTable.size());
}

int getStreamName(int i, std::string& name)
{
    if (!inStreamTable(i))
        return 0;
    if (const CC5ContainerRecord* container = containerOfStream(i)) {
        name = container->name();
        return 0;
    }
    name = containerState().directory.entries[static_cast<size_t>(i)].name;
    // The cast keeps bytes above 127 from counting as negative, and so as control characters,
    // where char is signed. A name of byte 1 and "CATPreview" becomes "_CATPreview"; container
    // names are returned unchanged.
    if (!name.empty() && static_cast<unsigned char>(name[0]) < 32)
        name[0] = '_';
    return 0;
}

int getStreamSize(int i)
{
    if (!inStreamTable(i))
        return 0;
    // No null test is needed: slots past the directory streams hold only container indices that
    // buildStreamTable appended.
    if (i >= directoryCount())
        return containerOfStream(i)->inlineSize;
    // The size is the directory's; a stream of a file that cannot be opened reads empty.
    if (!documentFile())
        return 0;
    return containerState().directory.entries[static_cast<size_t>(i)].streamSize;
}

int readStream(int i, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!inStreamTable(i))
        return 0;
    if (i >= directoryCount()) {
        bytes = containerOfStream(i)->inlineData.copy();
        return static_cast<int>(bytes.size());
    }
    return readDirectoryStream(i, bytes);
}

int readNamedStream(int i, std::string& name, std::vector<uint8_t>& bytes)
{
    getStreamName(i, name);
    return readStream(i, bytes);
}

int getPreviewData(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // This is an index into the directory, so the stream table is not consulted. A stream of 10
    // bytes gives 6; one of exactly 4 gives 0, as a missing one does.
    const int preview = containerState().previewStream;
    if (preview < 0)
        return 0;
    std::vector<uint8_t> stream;
    if (readDirectoryStream(preview, stream) <= kPreviewLead)
        return 0;
    bytes.assign(stream.begin() + kPreviewLead, stream.end());
    return static_cast<int>(bytes.size());
}
