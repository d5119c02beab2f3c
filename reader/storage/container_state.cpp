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

int setDocumentPaths(const char* path, const char* second)
{
    containerState().documentPath = path ? path : "";
    if (second)
        containerState().secondPath = second;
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
