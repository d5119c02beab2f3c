#pragma once

#include <cstdint>
#include <vector>

#include "reader/entities/c5_entity.h"

// The tessellation sets of a body object (its children). They exist for a
// creator that converts tessellated bodies; their parent is the body object.

class CC5MeshTriangleSetEntity : public CC5Entity {
public:
    CC5MeshTriangleSetEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityMeshTriangleSet; }
    int getTriangleCount();
    // The three vertex indices of triangle i.
    int getTriangle(int index, int32_t vertices[3]);
    // Vertex index (1-based) of the body object's vertex set.
    int getVertex(int index, float xyz[3]);
    // The colour of the set in the colour records of solids; found tells
    // whether it was there.
    void getSolidColor(int rgb[3], bool& found);
    // -1 for a negative parent tag, 0 when the tag has no feature.
    int getLayer() override;
};

class CC5MeshVertexSetEntity : public CC5Entity {
public:
    CC5MeshVertexSetEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityMeshVertexSet; }
    int getVertex(int index, float xyz[3]);  // index from 1
    // The 16-bit flags of all vertex groups of the body object, in order;
    // kNullId when it has no vertex group.
    int32_t getVertexFlags(std::vector<int16_t>& flags);
    int32_t getFlagCount();
    // The vertex indices of those groups, parallel to the flags.
    int32_t getVertexIds(std::vector<int32_t>& ids);
    // A new[]'ed array of the vertex indices whose flag is 1, with their count;
    // null and kNullId when the body has no vertex group.
    int32_t* getFlaggedVertexIndices(int32_t& count);
    // Whether the parent body object has a triangle set.
    bool hasTriangleSets();
    int getLayer() override;
};

// The layer of a tessellation set: its body object's feature.
int meshSetLayer(const CC5Entity& set);
