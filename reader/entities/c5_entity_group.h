#pragma once

#include "reader/entities/c5_entity.h"

// A container entity whose children are created on demand.
class CC5EntityGroup : public CC5Entity {
public:
    using CC5Entity::CC5Entity;

    virtual int getChildCount();
    // A new child owned by the caller; null when the child's record is missing.
    virtual CC5Entity* createChild(int index);
    virtual bool hasItems();
};
