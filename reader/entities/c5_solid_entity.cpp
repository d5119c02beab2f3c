/*
 * Exports a solid by walking the bodies its record refers to. getBody makes a new entity for one
 * reference, and exportEntity exports and deletes these one at a time between openContainerWalk
 * and closeContainerWalk, or cancelContainerWalk when the walk is stopped.
 */
#include "reader/entities/c5_solid_entity.h"

#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/entities/c5_walk_support.h"
#include "reader/storage/reader_state.h"

CC5SolidEntity::CC5SolidEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5SolidEntity::getBodyCount()
{
    return getCgmRecordRefCount(getId());
}

CC5BodyEntity* CC5SolidEntity::getBody(int index)
{
    int32_t body = getCgmRecordRef(getId(), index);
    if (body == kNullId)
        return nullptr;
    CC5BodyEntity* entity = new CC5BodyEntity(body, this);
    // The body starts with the solid's show state, which it would not get from the constructor
    // arguments alone.
    entity->setShowState(getShowState());
    return entity;
}

int CC5SolidEntity::exportEntity()
{
    CC5TraceLog* log = getTraceLog();
    CC5ExportEntity* hook = getExportEntity();
    int count = getBodyCount();
    int result = openContainerWalk(log, hook, count);
    if (result != 1)
        return result;
    for (int i = 0; i < count; ++i) {
        CC5BodyEntity* body = getBody(i);
        if (!body)
            continue;
        // The body's result is dropped, so closeContainerWalk is given the 1 from the opening.
        body->exportEntity();
        delete body;
        if (isWalkCancelled(log))
            return cancelContainerWalk(hook);
    }
    return closeContainerWalk(log, hook, result);
}
