#pragma once

#include "reader/entities/c5_entity_group.h"

class CC5GeomBoundedSurface;
class CC5SkinEntity;
class CC5BodyEntity;

// Each getter makes a new child owned by the caller, with the parent's show
// state copied; null when the reference is missing.
class CC5SolidEntity : public CC5EntityGroup {
public:
    CC5BodyEntity* getBody(int index);
};

class CC5BodyEntity : public CC5EntityGroup {
public:
    CC5SkinEntity* getSkin(int index);
};

class CC5SkinEntity : public CC5EntityGroup {
public:
    CC5GeomBoundedSurface* getFace(int index);
};

class CC5GeomBoundedSurface : public CC5EntityGroup {
public:
    // 1 when the face's (u, v) box is known and its u or v range is below 1999999.0.
    int hasFiniteExtent();
};
