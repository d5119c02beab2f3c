#pragma once

#include "reader/entities/c5_entity.h"

// A body object (tessellated body record) of the part.
class CC5CgmBody : public CC5Entity {
public:
    CC5CgmBody(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityCgmBody; }
    // Without hook nothing is walked and the result is 0.
    int exportEntity() override;

    int getChildCount();
    // The triangle or vertex set on reference i, with the body object's show
    // state; none when the record has exactly one reference.
    CC5Entity* getChild(int index);
    // min x, y, z, max x, y, z of the flagged vertices of its vertex set (an
    // index that names no vertex is passed over), or the box stored in the
    // record when it has no vertex group.
    void getBoundingBox(double box[6]);
};
