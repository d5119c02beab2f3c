/*
 * Keeps everything known about the one open document in a single static object. The path is stored
 * first, and the first request for the file then opens it and keeps it. The kept file goes when it
 * is released, when the path changes or when the state is reset.
 */
#include "reader/storage/container_state.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/features/see_body_section.h"

CC5ContainerState& containerState()
{
    static CC5ContainerState state;
    return state;
}

void resetContainerState()
{
    containerState() = CC5ContainerState();
    // The record table and the visible-body list belong to the document too.
    clearCgmRecordTable();
    clearSeeBodySection();
}

const CC5DocumentFile* documentFile()
{
    CC5ContainerState& state = containerState();
    if (!state.file) {
        auto file = std::make_unique<CC5DocumentFile>();
        if (!file->open(state.documentPath)) {
            reportDocumentFileUnreadable();
            return nullptr;
        }
        // Stored only once it is open, so after a failure the next call tries again.
        state.file = std::move(file);
    }
    return state.file.get();
}

void releaseDocumentFile()
{
    containerState().file.reset();
}

int setDocumentPaths(const char* path, const char* second)
{
    CC5ContainerState& state = containerState();
    const std::string newPath = path ? path : "";
    if (newPath != state.documentPath)
        state.file.reset();  // the kept file belongs to the old path
    state.documentPath = newPath;
    // A null second path keeps the stored one, while a null first path stores an empty path.
    if (second)
        state.secondPath = second;
    return 0;
}

const std::string& getDocumentPath()
{
    return containerState().documentPath;
}

std::string getSecondDocumentPath()
{
    return containerState().secondPath;
}
