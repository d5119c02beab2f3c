/*
 * Walks a tessellated body record, turning each reference that is a triangle set or a vertex set
 * into a temporary child that is named, exported and deleted before the next one. The body's own
 * hook brackets the walk, and the progress entry pushed before beginExport is popped on both ways
 * out. The bounding box is worked out apart from the walk, from the flagged vertices or from the
 * stored box.
 */
#include "reader/entities/c5_cgm_body.h"

#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_mesh_entities.h"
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

CC5Entity* CC5CgmBody::getChild(int index)
{
    if (getCgmRecordRefCount(getId()) == 1)
        return nullptr;
    int32_t member = getCgmRecordRef(getId(), index);
    if (member == kNullId)
        return nullptr;
    CC5Entity* child = nullptr;
    switch (getMeshRecordType(member)) {
    case kEntityMeshTriangleSet:
        child = new CC5MeshTriangleSetEntity(member, this);
        break;
    case kEntityMeshVertexSet:
        child = new CC5MeshVertexSetEntity(member, this);
        break;
    default:
        return nullptr;
    }
    // The child takes the body's show state here; without this it would keep the -1 that the base
    // class starts with.
    child->setShowState(getShowState());
    return child;
}

void CC5CgmBody::getBoundingBox(double box[6])
{
    CC5MeshVertexSetEntity vertices(findCgmRecordRefOfType(kEntityMeshVertexSet, getId()), this);
    int32_t count = 0;
    int32_t* indices = vertices.getFlaggedVertexIndices(count);
    for (int i = 0; i < 6; ++i)
        box[i] = 0.0;
    // Only a null array selects the stored box. An array in which no index yields a vertex leaves
    // the six zeros set above.
    if (!indices) {
        getCgmBodyBox(getId(), box);
        return;
    }
    bool first = true;
    for (int32_t i = 0; i < count; ++i) {
        float p[3] = {0.0f, 0.0f, 0.0f};
        // A flagged index that names no vertex of the set has no corner to give.
        if (vertices.getVertex(indices[i], p) != 0)
            continue;
        for (int k = 0; k < 3; ++k) {
            // The first vertex found sets both corners, so the initial zeros never take part: a
            // single vertex with x = 5 gives 5 to 5, not 0 to 5.
            if (first || p[k] < box[k])
                box[k] = p[k];
            if (first || p[k] > box[k + 3])
                box[k + 3] = p[k];
        }
        first = false;
    }
    delete[] indices;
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
        // A vertex set without triangles describes nothing to export.
        auto* vertices = child->getType() == kEntityMeshVertexSet ? static_cast<CC5MeshVertexSetEntity*>(child) : nullptr;
        if (vertices && !vertices->hasTriangleSets()) {
            delete child;
            continue;
        }
        // setName copies the text, so one name serves all the children and is freed once after the
        // loop.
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
