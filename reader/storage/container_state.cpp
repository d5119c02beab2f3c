#include "reader/storage/container_state.h"

CC5ContainerState& containerState()
{
    static CC5ContainerState state;
    return state;
}

void resetContainerState()
{
    containerState() = CC5ContainerState();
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
