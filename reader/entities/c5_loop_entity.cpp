/*
 * Walks the edge uses of a face's loop and builds a bounded curve for each one on demand. Box and
 * export queries go through getEdge and release each edge before the next is made, while the sense
 * queries read the record directly. Orientations are multiplied by the sense of the parent face,
 * so they depend on the parent as well as on the loop's own record. Only the export changes its
 * walking order for a reversed loop.
 */
#include "reader/entities/c5_loop_entity.h"

#include <algorithm>

#include "reader/cgm/cgm_topology_access.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_owned_children.h"
#include "reader/entities/c5_walk_support.h"

CC5LoopEntity::CC5LoopEntity(int32_t record, CC5Entity* parent) : CC5Entity(record, parent)
{
    createExportEntity();
}

int CC5LoopEntity::faceSense() const
{
    // A parent that is no decoded face record leaves the words as they are.
    const int32_t sense = getParent() ? getFaceSense(getParent()->getId()) : 1;
    return sense == kNullId ? 1 : sense;
}

int CC5LoopEntity::getEdgeCount()
{
    return getLoopEdgeCount(getId());
}

// The caller has to delete the returned edge; the callers in this class wrap it in a unique_ptr at
// once.
CC5GeomBoundedCurve* CC5LoopEntity::getEdge(int index)
{
    const int32_t curve = getLoopCurveRecord(getId(), index);
    if (curve == kNullId)
        return nullptr;
    const int32_t edge = getLoopEdgeRecord(getId(), index);
    CC5GeomFactory factory;
    std::unique_ptr<CC5GeomBoundedCurve> made =
        factory.createBoundedCurve(getLoopCurveType(getId(), index), edge, curve, this);
    if (!made)
        return nullptr;
    // The factory is not told the position in the loop or the show state, so both are set before
    // the edge is handed out.
    made->setLoopIndex(index);
    made->setShowState(getShowState());
    return made.release();
}

std::vector<std::unique_ptr<CC5GeomBoundedCurve>> CC5LoopEntity::getEdges()
{
    return takeOwnedChildren<CC5GeomBoundedCurve>(getEdgeCount(), [this](int i) { return getEdge(i); });
}

int CC5LoopEntity::getUVBox(double* uMin, double* uMax, double* vMin, double* vMax)
{
    *uMin = *vMin = 1e300;
    *uMax = *vMax = -1e300;
    int status = 1;
    const int count = getEdgeCount();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CC5GeomBoundedCurve> edge(getEdge(i));
        // A use without an edge is passed over and leaves the status as it was.
        if (!edge)
            continue;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        const int answer = edge->getUVBox(&u0, &u1, &v0, &v1);
        // A failed edge adds nothing to the box, but the walk goes on. The status is not reset by
        // later successes, so the outputs may hold the box of the remaining edges alongside an
        // answer other than 1.
        if (answer != 1) {
            status = answer;
            continue;
        }
        if (u0 < *uMin)
            *uMin = u0;
        if (u1 > *uMax)
            *uMax = u1;
        if (v0 < *vMin)
            *vMin = v0;
        if (v1 > *vMax)
            *vMax = v1;
    }
    return status;
}

int CC5LoopEntity::getEdgeOrientation(int32_t edgeRecord, int index)
{
    // Starting at 0 makes an edge that is not found give 0, whatever the face's sense. A use of -1
    // on a face of sense -1 gives 1.
    int32_t sense = 0;
    getLoopEdgeSense(getId(), edgeRecord, index, &sense);
    return sense * faceSense();
}

int CC5LoopEntity::getEdgeSecondSense(int32_t edgeRecord, int index)
{
    int32_t sense = 0;
    getLoopEdgeSecondSense(getId(), edgeRecord, index, &sense);
    return sense;
}

// The caller provides room for getEdgeCount() values.
int CC5LoopEntity::getEdgeSenses(int* out)
{
    std::vector<int32_t> senses;
    getLoopEdgeSenses(getId(), senses);
    const int face = faceSense();
    // The shorter of the two lengths bounds the writes, so the caller's array is not overrun;
    // entries beyond it keep their old contents.
    const size_t count = std::min(senses.size(), static_cast<size_t>(getEdgeCount()));
    for (size_t i = 0; i < count; ++i)
        out[i] = senses[i] * face;
    return 1;
}

int CC5LoopEntity::getEdgeSecondSenses(int* out)
{
    std::vector<int32_t> senses;
    getLoopEdgeSecondSenses(getId(), senses);
    const size_t count = std::min(senses.size(), static_cast<size_t>(getEdgeCount()));
    for (size_t i = 0; i < count; ++i)
        out[i] = senses[i];
    return 1;
}

int CC5LoopEntity::isReversed()
{
    // Anything but 1, a failure included, reads as not reversed.
    return isLoopReversed(getId()) == 1 ? 1 : 0;
}

int CC5LoopEntity::isInnerLoop()
{
    return isLoopInner(getId()) == 1 ? 1 : 0;
}

int CC5LoopEntity::exportEntity()
{
    CC5ExportEntity* hook = getExportEntity();
    int result = beginHookExport(hook);
    // When the hook does not begin with 1, no edge is exported and endExport is not called.
    if (result != 1)
        return result;
    const int count = getEdgeCount();
    const bool backwards = isReversed() == 1;
    for (int k = 0; k < count; ++k) {
        // For a reversed loop of three edges the indices run 2, 1, 0. An edge keeps its loop index
        // from the record either way.
        std::unique_ptr<CC5GeomBoundedCurve> edge(getEdge(backwards ? count - 1 - k : k));
        if (!edge)
            continue;
        const int answer = edge->exportEntity();
        if (answer != 1)
            result = answer;
    }
    if (hook)
        result = hook->endExport();
    return result;
}
