#pragma once

#include <memory>

#include "reader/entities/c5_entity.h"

class CC5GeomSurface;

// Base of the point entities: they can tell their coordinates.
class CC5PointBaseEntity : public CC5Entity {
public:
    using CC5Entity::CC5Entity;
    // 1 when the coordinates were found.
    virtual int getCoordinates(double xyz[3]) = 0;
};

// The colour of a point's member record (the entity's parent): its colour
// record, else its feature's visual colour; 0 when neither is known.
int pointMemberColor(const CC5Entity& entity, int rgb[3]);
// The layer of the member record's feature, -1 without feature.
int pointMemberLayer(const CC5Entity& entity);

// A free point of a point group. Colour and layer are those of its member
// record (the parent's tag).
class CC5PointEntity : public CC5PointBaseEntity {
public:
    CC5PointEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityPoint; }
    int getCoordinates(double xyz[3]) override;
    int getXYZ(double& x, double& y, double& z);
    int getColor(int rgb[3]) override;
    int getLayer() override;
};

// A point given by (u, v) on a support surface.
class CC5PointOnSurfaceEntity : public CC5PointBaseEntity {
public:
    CC5PointOnSurfaceEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityPointOnSurface; }
    // The support surface (the record's first reference), with no parent; null
    // when its type has no surface class.
    std::unique_ptr<CC5GeomSurface> getSupportSurface();
    // The record's (u, v) in the support surface's parameters; 1 when the
    // record and its support surface exist.
    int getUV(double& u, double& v);
    int getCoordinates(double xyz[3]) override;
    int getColor(int rgb[3]) override;
    int getLayer() override;
};

// A group member that holds several points; it exports nothing.
class CC5MultiPointEntity : public CC5Entity {
public:
    CC5MultiPointEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityMultiPoint; }
    int exportEntity() override { return 1; }
};
