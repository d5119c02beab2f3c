#pragma once

#include "reader/entities/c5_entity.h"

// A curve-group member of several curves; its children are the segments.
class CC5CompositeCurveEntity : public CC5Entity {
public:
    CC5CompositeCurveEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityCompositeCurve; }
    // The composite walk: a missing or failed segment fails it (without hook).
    int exportEntity() override;

    int getSegmentCount();
    // The bounded curve over reference i, owned by the caller; null when missing.
    CC5Entity* getSegment(int index);
};
