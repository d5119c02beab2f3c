#pragma once

#include <memory>
#include <vector>

#include "reader/entities/c5_entity.h"

class CC5GeomBoundedSurface;

// A connected set of faces (a skin record) under a body or a surface group. Its
// references are its faces, each with an orientation word; every face is a new
// entity owned by the caller.
class CC5SkinEntity : public CC5Entity {
public:
    CC5SkinEntity() = default;
    CC5SkinEntity(int32_t record, CC5Entity* parent);
    int getType() const override { return kEntitySkin; }
    // The faces between the hook's begin and end, one progress step each; a
    // triple of reference planes exports no face.
    int exportEntity() override;

    int getFaceCount();
    // A new face for reference i with the skin's show state; null when missing
    // or its surface code has no class.
    CC5GeomBoundedSurface* getFace(int index);
    std::vector<std::unique_ptr<CC5GeomBoundedSurface>> getFaces();
    // One value per face: 1 reversed in the skin, else 0.
    int getFaceSenses(int* out);
    // 1 reversed, 0 not, -1 when the face is not one of the skin's.
    int isFaceReversed(int32_t faceRecord);
    // 1 for the three reference planes of an axis system in a surface group:
    // the group's feature is an axis system, or all three faces are unbounded.
    int isAxisSystemPlanes();
    // The frame of the reference planes: origin and x and y from the first
    // plane, z from the second plane's v direction; 0 when not such planes.
    int getAxisSystemFrame(double origin[3], double xDir[3], double yDir[3], double zDir[3]);
};
