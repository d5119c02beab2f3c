#pragma once

#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_solid_entity.h"

class CC5GeomBoundedSurface;

// A skin (shell) of a body or a surface group; its children are its faces.
class CC5SkinEntity : public CC5EntityGroup {
public:
    CC5GeomBoundedSurface* getFace(int index);
};

class CC5GeomBoundedSurface : public CC5EntityGroup {
public:
    // 1 when the face's (u, v) box is known and its u or v range is below 1999999.0.
    int hasFiniteExtent();
};
