/*
 * Exports a curve made of several edge records by building a bounded curve for each reference,
 * exporting it and deleting it in turn. With a hook, the result of a completed walk is that of
 * endExport, whatever the segments returned.
 */
#include "reader/entities/c5_composite_curve_entity.h"

#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_pending_services.h"

CC5CompositeCurveEntity::CC5CompositeCurveEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5CompositeCurveEntity::getSegmentCount()
{
    return getCgmRecordRefCount(getId());
}

CC5Entity* CC5CompositeCurveEntity::getSegment(int index)
{
    // A segment is an edge record with no stored curve.
    int32_t edge = getCgmRecordRef(getId(), index);
    if (edge == kNullId)
        return nullptr;
    CC5GeomFactory factory;
    // The edge's basis curve type selects the class to build, and release passes ownership out of
    // the factory's smart pointer to the caller.
    CC5Entity* segment = factory.createBoundedCurve(getBasisCurveType(edge), edge, kNullId, this).release();
    if (segment)
        segment->setShowState(getShowState());
    return segment;
}

int CC5CompositeCurveEntity::exportEntity()
{
    CC5ExportEntity* hook = getExportEntity();
    int result = 1;
    if (hook) {
        result = hook->beginExport();
        if (result != 1) {
            hook->endExport();
            return result;
        }
    }
    bool failed = false;
    int count = getSegmentCount();
    for (int i = 0; i < count; ++i) {
        CC5Entity* segment = getSegment(i);
        if (!segment) {
            // The failure is only remembered, so the segments after a missing one are still
            // exported.
            failed = true;
            continue;
        }
        if (segment->exportEntity() != 1)
            failed = true;
        delete segment;
    }
    if (hook)
        return hook->endExport();
    return failed ? 0 : 1;
}
