/*
 * Answers queries about one face by following the references of its record, building surface and
 * loop entities on demand and dropping them after use. The (u, v) box of the first loop is the
 * only result kept between calls, and the extent test reads it to decide whether loops are
 * exported at all. Export runs in a fixed order: the hook opens, the basis surface goes out, then
 * the loops, and the hook closes. Colour and layer come from outside the geometry, through the
 * tags of the face and its owners.
 */
#include "reader/entities/c5_geom_bounded_surface.h"

#include <cmath>

#include "reader/cgm/cgm_offset_surface_records.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_owned_children.h"
#include "reader/entities/c5_naming_pass.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/entities/c5_walk_support.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"

namespace {

void setColor(int rgb[3], int r, int g, int b)
{
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

}  // namespace

CC5GeomBoundedSurface::CC5GeomBoundedSurface(int32_t faceRecord, CC5Entity* parent) : CC5Entity(faceRecord, parent) {}

int CC5GeomBoundedSurface::getLoopCount()
{
    // Reference 0 is the basis surface, so a record with 4 references has 3 loops. A count of zero
    // or below gives 0 rather than -1.
    const int32_t refs = getCgmRecordRefCount(getId());
    return refs > 0 ? refs - 1 : 0;
}

CC5LoopEntity* CC5GeomBoundedSurface::getLoop(int index)
{
    // Index -1 would otherwise reach reference 0 and wrap the basis surface as a loop.
    if (index < 0)
        return nullptr;
    const int32_t record = getCgmRecordRef(getId(), index + 1);
    if (record == kNullId)
        return nullptr;
    // The caller owns the returned loop; the callers here put it into a unique_ptr at once.
    auto* loop = new CC5LoopEntity(record, this);
    loop->setShowState(getShowState());
    return loop;
}

std::vector<std::unique_ptr<CC5LoopEntity>> CC5GeomBoundedSurface::getLoops()
{
    return takeOwnedChildren<CC5LoopEntity>(getLoopCount(), [this](int i) { return getLoop(i); });
}

int CC5GeomBoundedSurface::getUVRange(double* uMin, double* uMax, double* vMin, double* vMax)
{
    // The initial box fails this test, since -1e38 + 1e6 is still far below 1e38, and so counts as
    // not yet computed. The slack of 1e6 lets a box with slightly crossed u ends, such as 5 and 3,
    // be reused. Only the u pair is tested because all four values are stored together.
    if (box_[1] + 1e6 >= box_[0]) {
        *uMin = box_[0];
        *uMax = box_[1];
        *vMin = box_[2];
        *vMax = box_[3];
        return 1;
    }
    std::unique_ptr<CC5LoopEntity> loop(getLoop(0));
    if (!loop)
        return 0;
    const int status = loop->getUVBox(uMin, uMax, vMin, vMax);
    // A box that some edge could not give would be taken for the whole box by
    // every later call: only a complete one is kept.
    if (status == 1) {
        box_[0] = *uMin;
        box_[1] = *uMax;
        box_[2] = *vMin;
        box_[3] = *vMax;
    }
    return status;
}

double CC5GeomBoundedSurface::rangeOf(double (CC5GeomSurface::*range)())
{
    std::unique_ptr<CC5GeomSurface> surface = getSurface();
    // The call through the member pointer is still virtual, so the concrete surface class answers.
    return surface ? ((*surface).*range)() : kGeomMissingValue;
}

double CC5GeomBoundedSurface::getUMin()
{
    return rangeOf(&CC5GeomSurface::getUMin);
}

double CC5GeomBoundedSurface::getUMax()
{
    return rangeOf(&CC5GeomSurface::getUMax);
}

double CC5GeomBoundedSurface::getVMin()
{
    return rangeOf(&CC5GeomSurface::getVMin);
}

double CC5GeomBoundedSurface::getVMax()
{
    return rangeOf(&CC5GeomSurface::getVMax);
}

int CC5GeomBoundedSurface::hasFiniteExtent()
{
    if (isCgmRecordKindBounded(getId()) != 1)
        return 0;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (getUVRange(&u0, &u1, &v0, &v1) != 1)
        return 0;
    // One narrow direction is enough: a box 6.28 wide in u and 3000000 in v is finite.
    return std::fabs(u1 - u0) < 1999999.0 || std::fabs(v1 - v0) < 1999999.0 ? 1 : 0;
}

int CC5GeomBoundedSurface::isReversedInSkin()
{
    CC5Entity* parent = getParent();
    // The cast below relies on this type check.
    if (!parent || parent->getType() != kEntitySkin)
        return -1;
    return static_cast<CC5SkinEntity*>(parent)->isFaceReversed(getId());
}

int CC5GeomBoundedSurface::exportEntity()
{
    CC5ExportEntity* hook = getExportEntity();
    int result = beginHookExport(hook);
    if (result != 1)
        return result;
    // A missing surface, or one without an export entity, leaves the result at 1 and the loops
    // still follow.
    std::unique_ptr<CC5GeomSurface> surface = getSurface();
    if (surface && surface->getExportEntity())
        result = surface->exportEntity();
    surface.reset();
    // The hook was opened, so it must be closed here too; its own answer is dropped so that the
    // surface's status reaches the caller.
    if (result != 1) {
        if (hook)
            hook->endExport();
        return result;
    }
    if (hasFiniteExtent() == 0) {
        if (hook)
            hook->endExport();
        return 1;
    }
    const int count = getLoopCount();
    // A failing loop does not stop the next ones. With a hook, the final status is that of
    // endExport.
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CC5LoopEntity> loop(getLoop(i));
        if (loop)
            result = loop->exportEntity();
    }
    if (hook)
        result = hook->endExport();
    return result;
}

int CC5GeomBoundedSurface::getLayer()
{
    const int32_t object = getCellObjectIdOfCgmTag(getTag());
    if (object < 1)
        return -1;
    return getObjectLayer(object);
}

// Some paths return without writing found, and others read it first, so the caller must initialise
// it.
void CC5GeomBoundedSurface::getFaceColor(int rgb[3], int* found)
{
    CC5Entity* skin = getParent();
    CC5Entity* owner = skin ? skin->getParent() : nullptr;
    if (useCellVisuColors()) {
        if (!skin)
            return;
        if (!owner) {
            // Only a skin without owner lets the extent choose the last argument: 2 for a finite
            // face, 1 otherwise.
            getCellVisuColor(skin->getTag(), rgb, hasFiniteExtent() == 1 ? 2 : 1);
        } else if (owner->getType() == kEntitySurfaceGroup) {
            getCellVisuColor(skin->getTag(), rgb, 2);
        } else {
            CC5Entity* above = owner->getParent() ? owner->getParent()->getParent() : nullptr;
            if (above)
                getCellLabelColor(above->getTag(), getTag(), rgb);
        }
        *found = rgb[0] == -1 && rgb[1] == -1 && rgb[2] == -1 ? 0 : 1;
        return;
    }
    // White stays as the answer when no later step supplies a colour.
    setColor(rgb, 255, 255, 255);
    if (!skin)
        return;
    if (owner && owner->getType() == kEntityBody) {
        // The colour-record queries answer 0 both when no colour records are
        // loaded and when the tag has none: only a colour found decides.
        if (containerState().releaseIndex >= 12 && isCgrReadingEnabled() && findCgrSolidColor(getTag(), rgb) == 1)
            *found = 1;
        if (*found != 1)
            getMFBrpLinkFlag(getTag(), getCgmGrandparentTag(owner->getId()), rgb, found);
        return;
    }
    int32_t tag = kNullId;
    if (skin->getType() == kEntitySurfaceGroup)
        tag = skin->getTag();
    else if (owner && owner->getType() == kEntitySurfaceGroup)
        tag = owner->getTag();
    else
        return;
    // Faces under a surface group get this default instead of white. The face's own element colour
    // is tried first, and the group's object colour only when that finds nothing.
    setColor(rgb, 243, 254, 177);
    if (findCgrElementColor(getTag(), rgb, kCgrColorFreeFaces) == 1)
        *found = 1;
    if (*found != 1) {
        const int32_t object = getObjectIdOfCgmTag(tag);
        if (object > 0)
            *found = getObjectVisuColor(object, rgb);
    }
}

// Walks down the chain adding distances: offsets of 2 and 3 over a plane return the plane with a
// total of 5. The total is written on every exit, even when the result is null, and then covers
// only the offsets read so far.
std::unique_ptr<CC5GeomSurface> CC5GeomOffsetFace::getBaseSurface(double* totalOffset)
{
    double total = 0;
    int32_t offset = getCgmRecordFirstRef(getId());
    CC5GeomFactory factory;
    for (int depth = 0; depth < kOffsetFaceChainLimit; ++depth) {
        // An offset without the surface it offsets ends the chain with nothing.
        if (getCgmRecordRefCount(offset) < 2)
            break;
        double distance = 0;
        getOffsetSurfaceDistance(offset, &distance);
        total += distance;
        std::unique_ptr<CC5GeomSurface> next =
            factory.createSurface(getSecondRefSurfaceType(offset), getCgmRecordSecondRef(offset), this);
        if (!next || next->getType() != kCgmTypeOffsetSurface) {
            *totalOffset = total;
            return next;
        }
        // Only the record id is carried on, as the surface entity is freed at the end of this
        // round. The limit on rounds also ends a chain that loops back on itself.
        offset = next->getId();
    }
    *totalOffset = total;
    return nullptr;
}
