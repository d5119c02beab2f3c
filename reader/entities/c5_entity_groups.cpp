#include "reader/entities/c5_entity_groups.h"

#include "reader/entities/c5_composite_curve_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/entities/c5_topology_entities.h"

CC5PointGroup::CC5PointGroup(int32_t id, CC5Entity* parent) : CC5EntityGroup(id, parent)
{
    createExportEntity();
}

CC5Entity* CC5PointGroup::createChild(int index)
{
    int32_t member = getCgmRecordRef(getId(), index);
    if (member == kNullId)
        return nullptr;
    if (getCgmRecordRefCount(member) >= 2)
        return adopt(new CC5MultiPointEntity(member, this));
    int32_t first = getCgmRecordRef(member, 0);
    if (first == kNullId)
        return nullptr;
    int32_t point = getNestedPointRecord(first);
    switch (getNestedPointType(first)) {
    case kEntityPoint:
        return adopt(new CC5PointEntity(point, this));
    case kEntityPointOnCurve:
        return adopt(createPointOnCurveEntity(point, this));
    case kEntityPointOnSurface:
        return adopt(new CC5PointOnSurfaceEntity(point, this));
    default:
        return nullptr;
    }
}

CC5CurveGroup::CC5CurveGroup(int32_t id, CC5Entity* parent) : CC5EntityGroup(id, parent)
{
    createExportEntity();
}

CC5Entity* CC5CurveGroup::createChild(int index)
{
    int32_t member = getCgmRecordRef(getId(), index);
    if (member == kNullId)
        return nullptr;
    if (getCgmRecordRefCount(member) >= 2)
        return adopt(new CC5CompositeCurveEntity(member, this));
    int32_t curve = getCgmRecordRef(member, 0);
    if (curve == kNullId)
        return nullptr;
    return adopt(createBoundedCurveEntity(getBasisCurveType(curve), curve, this));
}

CC5SurfaceGroup::CC5SurfaceGroup(int32_t id, CC5Entity* parent) : CC5EntityGroup(id, parent)
{
    createExportEntity();
}

CC5Entity* CC5SurfaceGroup::createChild(int index)
{
    int32_t member = getCgmRecordRef(getId(), index);
    if (member == kNullId)
        return nullptr;
    if (getCgmRecordRefCount(member) >= 1)
        return adopt(createSkinEntity(member, this));
    int32_t surface = getCgmRecordRef(member, 0);
    if (surface == kNullId)
        return nullptr;
    return adopt(createBoundedSurfaceEntity(getFirstRefSurfaceType(surface), surface, this));
}

CC5SolidGroup::CC5SolidGroup(int32_t id, CC5Entity* parent) : CC5EntityGroup(id, parent)
{
    createExportEntity();
}

CC5Entity* CC5SolidGroup::createChild(int index)
{
    int32_t member = getCgmRecordRef(getId(), index);
    if (member == kNullId)
        return nullptr;
    return adopt(new CC5SolidEntity(member, this));
}
