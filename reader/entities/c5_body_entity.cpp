/*
 * Presents a body record as an entity whose children are created on demand, one per record
 * reference. The export opens a container walk, exports and deletes the skins in turn, and closes
 * the walk. Colour and layer come from the object id found through the body's grandparent tag.
 */
#include "reader/entities/c5_body_entity.h"

#include "reader/features/part_object_queries.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/entities/c5_walk_support.h"
#include "reader/storage/reader_state.h"

CC5BodyEntity::CC5BodyEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5BodyEntity::getSkinCount()
{
    return getCgmRecordRefCount(getId());
}

CC5SkinEntity* CC5BodyEntity::getSkin(int index)
{
    int32_t skin = getCgmRecordRef(getId(), index);
    if (skin == kNullId)
        return nullptr;
    auto* entity = new CC5SkinEntity(skin, this);
    // The skin takes over the body's show state as it is at this moment; a later change to the
    // body does not reach it.
    entity->setShowState(getShowState());
    return entity;
}

int CC5BodyEntity::getColor(int rgb[3])
{
    int32_t object = getObjectIdOfCgmTag(getCgmGrandparentTag(getId()));
    if (object < 1)
        return 0;
    return getObjectColor(object, rgb) != -1 ? 1 : 0;
}

int CC5BodyEntity::getLayer()
{
    int32_t object = getObjectIdOfCgmTag(getCgmGrandparentTag(getId()));
    if (object < 1)
        return -1;
    return getObjectLayerInherited(object);
}

int CC5BodyEntity::exportEntity()
{
    CC5TraceLog* log = getTraceLog();
    CC5ExportEntity* hook = getExportEntity();
    // The name is taken from the parent before the walk opens.
    if (isFeatureReadingEnabled() && getParent())
        setName(getParent()->getName());
    int count = getSkinCount();
    int result = openContainerWalk(log, hook, count);
    // Any result but 1 ends the export before a skin is created, and without closing the walk.
    if (result != 1)
        return result;
    for (int i = 0; i < count; ++i) {
        CC5Entity* skin = getSkin(i);
        if (!skin)
            continue;
        result = skin->exportEntity();
        // Deleted before the cancel test, so that the early return does not leak the skin.
        delete skin;
        if (isWalkCancelled(log))
            return cancelContainerWalk(hook);
        stepWalkProgress(log);
    }
    // The result passed on is that of the last skin exported, or still 1 from the opening when
    // there was none; an earlier skin's result is overwritten.
    return closeContainerWalk(log, hook, result);
}
