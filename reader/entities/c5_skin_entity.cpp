/*
 * Gives access to the faces of a skin record and recognises the skins that are just the three
 * reference planes of an axis system. Faces are built by the geometry factory when asked for, from
 * the record's references. exportEntity first asks isAxisSystemPlanes: for such a triple it only
 * begins and ends the hook, otherwise it exports face by face. getAxisSystemFrame relies on the
 * same test before it reads the planes.
 */
#include "reader/entities/c5_skin_entity.h"

#include <algorithm>
#include <cmath>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_owned_children.h"
#include "reader/entities/c5_walk_support.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/part_object_queries.h"
#include "reader/storage/reader_state.h"

namespace {

constexpr int kAxisSystemCatalog = 3;
constexpr double kUnboundedExtent = 99999.99999;

// A non-number counts as bounded, as a smaller value would.
bool isUnboundedEnd(double value)
{
    // The sign is dropped and the limit itself counts as unbounded: 99999.99999 and -100000.0 are
    // unbounded, 99999.0 is not.
    return !(std::fabs(value) < kUnboundedExtent) && !std::isnan(value);
}

}  // namespace

CC5SkinEntity::CC5SkinEntity(int32_t record, CC5Entity* parent) : CC5Entity(record, parent)
{
    createExportEntity();
}

int CC5SkinEntity::getFaceCount()
{
    return getCgmRecordRefCount(getId());
}

CC5GeomBoundedSurface* CC5SkinEntity::getFace(int index)
{
    const int32_t face = getCgmRecordRef(getId(), index);
    if (face == kNullId)
        return nullptr;
    CC5GeomFactory factory;
    std::unique_ptr<CC5GeomBoundedSurface> made =
        factory.createBoundedSurface(getFirstRefSurfaceType(face), face, this);
    if (!made)
        return nullptr;
    // The face takes over the show state the skin has now; a later change to the skin does not
    // reach it through this call.
    made->setShowState(getShowState());
    return made.release();
}

std::vector<std::unique_ptr<CC5GeomBoundedSurface>> CC5SkinEntity::getFaces()
{
    return takeOwnedChildren<CC5GeomBoundedSurface>(getFaceCount(), [this](int i) { return getFace(i); });
}

int CC5SkinEntity::getFaceSenses(int* out)
{
    std::vector<int32_t> senses;
    getSkinFaceSenses(getId(), senses);
    // The smaller count wins: with 4 faces and 3 senses, out[0] to out[2] are written and out[3]
    // is left as it was. A negative face count becomes 0 before the cast, which would otherwise
    // turn it into a huge number.
    const size_t count = std::min(senses.size(), static_cast<size_t>(std::max(getFaceCount(), 0)));
    for (size_t i = 0; i < count; ++i)
        out[i] = senses[i];
    return 1;
}

int CC5SkinEntity::isFaceReversed(int32_t faceRecord)
{
    int32_t sense = 0;
    // Here kNullId is the lookup's answer for a face that the skin does not hold.
    if (getSkinFaceSense(getId(), faceRecord, &sense) == kNullId)
        return -1;
    return sense == 1 ? 1 : 0;
}

int CC5SkinEntity::isAxisSystemPlanes()
{
    CC5Entity* parent = getParent();
    if (!parent || parent->getType() != kEntitySurfaceGroup || getFaceCount() != 3)
        return 0;
    const int32_t object = getObjectIdOfCgmTag(parent->getTag());
    // The feature's catalogue index settles it without building a face. With no feature, or one of
    // another kind, the extents of the faces decide.
    if (object > 0 && getObjectCatalogIndex(object) == kAxisSystemCatalog)
        return 1;
    int passed = 0;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CC5GeomBoundedSurface> face(getFace(i));
        if (!face)
            continue;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        face->getUVRange(&u0, &u1, &v0, &v1);
        // Only the upper ends are tested, and both must be unbounded: u1 = 100000 with v1 = 50
        // rules out the whole skin.
        if (!isUnboundedEnd(u1) || !isUnboundedEnd(v1))
            return 0;
        ++passed;
    }
    // Faces that could not be made were skipped, so at least one must have been measured for a
    // yes.
    return passed > 0 ? 1 : 0;
}

int CC5SkinEntity::getAxisSystemFrame(double origin[3], double xDir[3], double yDir[3], double zDir[3])
{
    if (isAxisSystemPlanes() != 1)
        return 0;
    std::unique_ptr<CC5GeomBoundedSurface> first(getFace(0));
    std::unique_ptr<CC5GeomBoundedSurface> second(getFace(1));
    if (!first || !second)
        return 0;
    std::unique_ptr<CC5GeomSurface> a = first->getSurface();
    std::unique_ptr<CC5GeomSurface> b = second->getSurface();
    auto* planeA = dynamic_cast<CC5GeomPlanarSurface*>(a.get());
    auto* planeB = dynamic_cast<CC5GeomPlanarSurface*>(b.get());
    // Casting a null surface gives null too, so this covers a missing surface as well as one that
    // is not a plane.
    if (!planeA || !planeB)
        return 0;
    // Evaluation stops at the first failure, so on 0 some of the output arrays may already be
    // filled.
    return planeA->getOrigin(origin) == 1 && planeA->getUDirection(xDir) == 1 && planeA->getVDirection(yDir) == 1 &&
                   planeB->getVDirection(zDir) == 1
               ? 1
               : 0;
}

int CC5SkinEntity::exportEntity()
{
    CC5ExportEntity* hook = getExportEntity();
    if (isAxisSystemPlanes() == 1) {
        if (!hook)
            return 1;
        // The hook sees an empty begin and end pair, and end is called whatever begin answered.
        const int begun = hook->beginExport();
        hook->endExport();
        return begun;
    }
    CC5TraceLog* log = getTraceLog();
    const int count = getFaceCount();
    int result = openContainerWalk(log, hook, count);
    if (result != 1)
        return result;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CC5GeomBoundedSurface> face(getFace(i));
        // Each face replaces the result, so closeContainerWalk receives that of the last face
        // made, or the opening 1 when there was none.
        if (face)
            result = face->exportEntity();
        // The face is freed before the cancel test. A missing face still counts as a progress
        // step.
        face.reset();
        stepWalkProgress(log);
        if (isWalkCancelled(log))
            return cancelContainerWalk(hook);
    }
    return closeContainerWalk(log, hook, result);
}
