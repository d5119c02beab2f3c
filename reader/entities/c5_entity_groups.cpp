/*
 * Chooses the entity class for each member of a point, curve, surface or solid set. The choice
 * rests on how many references the member record has and, for single points, curves and faces, on
 * the type of the record beneath it. What is built goes through adopt and belongs to the caller; a
 * null means that the index yields no child, and the set walk skips it.
 */
#include "reader/entities/c5_entity_groups.h"

#include "reader/entities/c5_composite_curve_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_point_on_curve.h"
#include "reader/entities/c5_skin_entity.h"

CC5PointGroup::CC5PointGroup(int32_t id, CC5Entity* parent) : CC5EntityGroup(id, parent)
{
    createExportEntity();
}

CC5Entity* CC5PointGroup::createChild(int index)
{
    int32_t member = getCgmRecordRef(getId(), index);
    if (member == kNullId)
        return nullptr;
    // With two or more references the entity stands on the member record itself; otherwise it
    // stands on a point record further down.
    if (getCgmRecordRefCount(member) >= 2)
        return adopt(new CC5MultiPointEntity(member, this));
    int32_t first = getCgmRecordRef(member, 0);
    if (first == kNullId)
        return nullptr;
    // The first reference is not the point itself: it leads to the nested point record that the
    // entity stands on, while the kind is asked of the reference.
    int32_t point = getNestedPointRecord(first);
    switch (getNestedPointType(first)) {
    case kEntityPoint:
        return adopt(new CC5PointEntity(point, this));
    case kEntityPointOnCurve:
        return adopt(new CC5GeomPointOnCurve(point, this));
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
    // The composite gets the whole member and resolves its references itself, one segment for
    // each.
    if (getCgmRecordRefCount(member) >= 2)
        return adopt(new CC5CompositeCurveEntity(member, this));
    // The member's reference is the edge itself: outside a loop there is no
    // stored curve, and the ends come from its points on curve.
    int32_t edge = getCgmRecordRef(member, 0);
    if (edge == kNullId)
        return nullptr;
    CC5GeomFactory factory;
    // The edge is both the source of the curve type and the record of the curve. The set becomes
    // the parent, so a name lookup can climb from the curve.
    return adopt(factory.createBoundedCurve(getBasisCurveType(edge), edge, kNullId, this).release());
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
    // One reference is enough for a skin, whereas points and curves need two before the member
    // itself becomes the entity.
    if (getCgmRecordRefCount(member) >= 1)
        return adopt(new CC5SkinEntity(member, this));
    int32_t surface = getCgmRecordRef(member, 0);
    if (surface == kNullId)
        return nullptr;
    CC5GeomFactory factory;
    return adopt(factory.createBoundedSurface(getFirstRefSurfaceType(surface), surface, this).release());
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
    // The solid stands on the member directly, and its references are not examined here.
    return adopt(new CC5SolidEntity(member, this));
}
