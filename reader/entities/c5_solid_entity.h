#pragma once

#include "reader/entities/c5_entity.h"

class CC5BodyEntity;

// A solid of a solid group; its children are its bodies.
class CC5SolidEntity : public CC5Entity {
public:
    CC5SolidEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntitySolid; }
    // The solid walk over the bodies (no progress steps).
    int exportEntity() override;

    int getBodyCount();
    // A new body on reference i, owned by the caller; null when missing.
    CC5BodyEntity* getBody(int index);
};
