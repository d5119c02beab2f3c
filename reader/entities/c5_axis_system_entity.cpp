/*
 * Answers questions about one axis system by looking them up from its record id on each call,
 * without keeping results. Show state, layer and colour go through the tag of the record's first
 * reference, the latter two on to the object id of that tag. Origin and axes are read from the
 * record itself.
 */
#include "reader/entities/c5_axis_system_entity.h"

#include "reader/features/part_object_queries.h"
#include "reader/entities/c5_pending_services.h"

CC5AxisSystemEntity::CC5AxisSystemEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5AxisSystemEntity::getShowState()
{
    int32_t tag = getCgmRecordFirstRefTag(getId());
    return tag >= 1 && isSeeBodyId(tag) ? 1 : 0;
}

int CC5AxisSystemEntity::getLayer()
{
    int32_t tag = getCgmRecordFirstRefTag(getId());
    if (tag == kNullId)
        return -1;
    int32_t object = getObjectIdOfCgmTag(tag);
    if (object < 1)
        return -1;
    return getObjectLayer(object);
}

int CC5AxisSystemEntity::getColor(int rgb[3])
{
    // Set before the lookups, so an early return leaves -1 in all three components.
    rgb[0] = rgb[1] = rgb[2] = -1;
    int32_t tag = getCgmRecordFirstRefTag(getId());
    if (tag == kNullId)
        return 0;
    int32_t object = getObjectIdOfCgmTag(tag);
    if (object < 1)
        return 0;
    return getObjectVisuColor(object, rgb) != -1 ? 1 : 0;
}

int CC5AxisSystemEntity::getOrigin(double out[3])
{
    // The query reports success as 0; this and the axis getters turn that into 1.
    return getAxisSystemOrigin(getId(), out) == 0 ? 1 : 0;
}

int CC5AxisSystemEntity::getXAxis(double out[3])
{
    return getAxisSystemXAxis(getId(), out) == 0 ? 1 : 0;
}

int CC5AxisSystemEntity::getYAxis(double out[3])
{
    return getAxisSystemYAxis(getId(), out) == 0 ? 1 : 0;
}

int CC5AxisSystemEntity::getZAxis(double out[3])
{
    return getAxisSystemZAxis(getId(), out) == 0 ? 1 : 0;
}
