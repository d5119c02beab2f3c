#pragma once

#include "reader/entities/c5_entity_group.h"

// The geometrical sets by the kind of their members.

class CC5PointGroup : public CC5EntityGroup {
public:
    CC5PointGroup(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityPointGroup; }
    // A member with several references is a multi-point; otherwise the point
    // record under it, by its kind (free, on a curve, on a surface).
    CC5Entity* createChild(int index) override;
};

class CC5CurveGroup : public CC5EntityGroup {
public:
    CC5CurveGroup(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityCurveGroup; }
    // A member with several references is a composite curve; otherwise the
    // bounded curve over its first reference.
    CC5Entity* createChild(int index) override;
};

class CC5SurfaceGroup : public CC5EntityGroup {
public:
    CC5SurfaceGroup(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntitySurfaceGroup; }
    // A member with references is a skin; otherwise the face over its first
    // reference (none, since that reference is missing).
    CC5Entity* createChild(int index) override;
};

class CC5SolidGroup : public CC5EntityGroup {
public:
    CC5SolidGroup(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntitySolidGroup; }
    CC5Entity* createChild(int index) override;  // a solid
};
