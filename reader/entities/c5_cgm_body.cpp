#include "reader/entities/c5_cgm_body.h"

#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/entities/c5_walk_support.h"
#include "reader/storage/reader_state.h"

CC5CgmBody::CC5CgmBody(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5CgmBody::getChildCount()
{
    return getCgmRecordRefCount(getId());
}

CC5Entity* CC5CgmBody::getChild(int)
{
    // The triangle and vertex sets are made only for a creator that converts
    // tessellated bodies; this translator has none.
    return nullptr;
}

int CC5CgmBody::exportEntity()
{
    CC5ExportEntity* hook = getExportEntity();
    if (!hook)
        return 0;
    CC5TraceLog* log = getTraceLog();
    int count = getChildCount();
    pushWalkProgress(log, count);
    int result = hook->beginExport();
    if (result != 1) {
        hook->endExport();
        popWalkProgress(log);
        return result;
    }
    char* name = isFeatureReadingEnabled() ? topmostDisplayName(this, false) : nullptr;
    for (int i = 0; i < count; ++i) {
        CC5Entity* child = getChild(i);
        if (!child)
            continue;
        if (name)
            child->setName(name);
        child->exportEntity();
        delete child;
        stepWalkProgress(log);
    }
    delete[] name;
    result = hook->endExport();
    popWalkProgress(log);
    return result;
}
