#pragma once

#include <memory>
#include <vector>

#include "reader/entities/c5_entity.h"

class CC5GeomBoundedCurve;

// One boundary loop of a face (a loop record): its edge uses in order, each a
// curve record and an edge record with an orientation. Nothing is cached: every
// query reads the record, and every edge is a new entity owned by the caller.
class CC5LoopEntity : public CC5Entity {
public:
    CC5LoopEntity() = default;
    CC5LoopEntity(int32_t record, CC5Entity* parent);
    int getType() const override { return kEntityLoop; }
    // The edges between the hook's begin and end, backwards when the loop is
    // reversed; the last failing edge's result, else the hook's end.
    int exportEntity() override;

    int getEdgeCount();
    // A new edge for use i (its loop index and show state set), null when the
    // use is missing or its curve code has no class.
    CC5GeomBoundedCurve* getEdge(int index);
    std::vector<std::unique_ptr<CC5GeomBoundedCurve>> getEdges();
    // The union of the edges' (u, v) boxes: 1, or the answer of the last edge
    // that failed. Without edges 1 with the empty box (1e300, -1e300).
    int getUVBox(double* uMin, double* uMax, double* vMin, double* vMax);
    // The orientation of a use (by index, else the first use of the edge) times
    // the face's sense: 1, -1, or 0 when not found.
    int getEdgeOrientation(int32_t edgeRecord, int index);
    // The use's second sense word times the loop's sense; 0 when not found.
    int getEdgeSecondSense(int32_t edgeRecord, int index);
    // One value per use: the orientation word times the face's sense.
    int getEdgeSenses(int* out);
    int getEdgeSecondSenses(int* out);
    int isReversed();
    int isInnerLoop();

private:
    int faceSense() const;
};
