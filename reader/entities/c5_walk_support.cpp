/*
 * Runs a container's walk over its children inside two brackets, a progress level and an export
 * hook, either of which may be null. A walk opens both, visits the children when the opening gave
 * 1, and then closes or cancels. A refused opening has already undone both brackets, so it must
 * not be closed again.
 */
#include "reader/entities/c5_walk_support.h"

#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_trace_log.h"

char* topmostDisplayName(CC5Entity* entity, bool solid)
{
    CC5Entity* top = entity;
    while (top->getParent())
        top = top->getParent();
    int32_t object = getObjectIdOfCgmTag(top->getTag());
    if (object < 1)
        return nullptr;
    return getFeatureDisplayName(object, solid);
}

int pushWalkProgress(CC5TraceLog* log, int total)
{
    return log ? log->pushProgress(total) : 0;
}

void popWalkProgress(CC5TraceLog* log)
{
    if (log)
        log->popProgress();
}

void stepWalkProgress(CC5TraceLog* log)
{
    if (log)
        log->stepProgress();
}

bool isWalkCancelled(const CC5TraceLog* log)
{
    return log && log->isCancelled();
}

int beginHookExport(CC5ExportEntity* hook)
{
    if (!hook)
        return 1;
    // A refusing hook is ended too, and the caller gets the code of beginExport, not the answer of
    // endExport.
    const int begun = hook->beginExport();
    if (begun != 1)
        hook->endExport();
    return begun;
}

int openContainerWalk(CC5TraceLog* log, CC5ExportEntity* hook, int total)
{
    pushWalkProgress(log, total);
    const int result = beginHookExport(hook);
    if (result != 1)
        popWalkProgress(log);
    return result;
}

int closeContainerWalk(CC5TraceLog* log, CC5ExportEntity* hook, int result)
{
    if (hook)
        result = hook->endExport();
    popWalkProgress(log);
    return result;
}

int cancelContainerWalk(CC5ExportEntity* hook)
{
    if (hook)
        hook->endExport();
    return 0;
}
