/*
 * Answers the coordinates, colour and layer of points by querying the record table and the feature
 * data again on every call. Coordinates are looked up by the entity's own id, colour and layer by
 * the tag of its parent. For a point on a surface, the stored parameters are first converted by
 * the support surface, which then evaluates the point. The record readers used here answer 0 for
 * success, while the entity methods answer 1.
 */
#include "reader/entities/c5_point_entities.h"

#include "reader/cgr/cgr_current_document.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/features/part_object_queries.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/storage/reader_state.h"

namespace {

int32_t parentTag(const CC5Entity& entity)
{
    return entity.getParent() ? entity.getParent()->getTag() : kNullId;
}

// The colour of the point's member record: its colour record, else its feature.
int memberColor(const CC5Entity& entity, int rgb[3])
{
    int32_t tag = parentTag(entity);
    if (findCgrElementColor(tag, rgb, kCgrColorPoints))
        return 1;
    // Ids below 1 mean that the tag has no feature, which leaves no colour to look up.
    int32_t object = getObjectIdOfCgmTag(tag);
    if (object < 1)
        return 0;
    return getObjectVisuColor(object, rgb) != -1 ? 1 : 0;
}

int memberLayer(const CC5Entity& entity)
{
    int32_t object = getObjectIdOfCgmTag(parentTag(entity));
    if (object < 1)
        return -1;
    return getObjectLayer(object);
}

void setDefaultPointColor(int rgb[3])
{
    // The colour methods write this default before any lookup, so rgb holds a colour even when
    // they answer 0.
    rgb[0] = 243;
    rgb[1] = 254;
    rgb[2] = 177;
}

}  // namespace

CC5PointEntity::CC5PointEntity(int32_t id, CC5Entity* parent) : CC5PointBaseEntity(id, parent)
{
    createExportEntity();
}

int CC5PointEntity::getCoordinates(double xyz[3])
{
    return getPointCoordinates(getId(), xyz) == 0 ? 1 : 0;
}

int CC5PointEntity::getXYZ(double& x, double& y, double& z)
{
    double xyz[3];
    int found = getCoordinates(xyz);
    // On failure x, y and z keep the values the caller gave them.
    if (found == 1) {
        x = xyz[0];
        y = xyz[1];
        z = xyz[2];
    }
    return found;
}

int CC5PointEntity::getColor(int rgb[3])
{
    setDefaultPointColor(rgb);
    if (useCellVisuColors()) {
        // The lookup's result is not tested: with cell colours in use the answer is 1, and the
        // default stays in rgb if the lookup writes nothing.
        getCellVisuColor(parentTag(*this), rgb, 0);
        return 1;
    }
    return memberColor(*this, rgb);
}

int CC5PointEntity::getLayer()
{
    return memberLayer(*this);
}

CC5PointOnSurfaceEntity::CC5PointOnSurfaceEntity(int32_t id, CC5Entity* parent) : CC5PointBaseEntity(id, parent)
{
    createExportEntity();
}

std::unique_ptr<CC5GeomSurface> CC5PointOnSurfaceEntity::getSupportSurface()
{
    CC5GeomFactory factory;
    return factory.createSurface(getFirstRefSurfaceType(getId()), getCgmRecordFirstRef(getId()), nullptr);
}

int CC5PointOnSurfaceEntity::getUV(double& u, double& v)
{
    double storedU = 0.0;
    double storedV = 0.0;
    if (getPointOnSurfaceUV(getId(), &storedU, &storedV) != 0)
        return 0;
    // Both the record and the surface must be found before u or v is written, so a failure leaves
    // the caller's values alone.
    const auto support = getSupportSurface();
    if (!support)
        return 0;
    // The stored parameters are not yet those of the surface class; evalPoint needs the unmapped
    // ones.
    u = support->unmapU(storedU, 0);
    v = support->unmapV(storedV, 0);
    return 1;
}

int CC5PointOnSurfaceEntity::getCoordinates(double xyz[3])
{
    double u = 0.0;
    double v = 0.0;
    if (getUV(u, v) != 1)
        return 0;
    // A second surface is made here. getUV has already answered 0 if none could be made for this
    // record, so the pointer is used without a test.
    const auto support = getSupportSurface();
    return support->evalPoint(u, v, xyz, nullptr, nullptr, nullptr, nullptr, nullptr) == 1 ? 1 : 0;
}

int CC5PointOnSurfaceEntity::getColor(int rgb[3])
{
    setDefaultPointColor(rgb);
    return memberColor(*this, rgb);
}

int CC5PointOnSurfaceEntity::getLayer()
{
    return memberLayer(*this);
}

CC5MultiPointEntity::CC5MultiPointEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}
