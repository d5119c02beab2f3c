#pragma once

#include "reader/entities/c5_entity.h"

// An axis system of the part. Its show state, layer and colour are those of
// the feature of its record's first reference.
class CC5AxisSystemEntity : public CC5Entity {
public:
    CC5AxisSystemEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityAxisSystem; }
    // 1 when the first reference's tag is listed in "CATSeeBodyCont", else 0.
    int getShowState() override;
    int getLayer() override;
    int getColor(int rgb[3]) override;

    // Each 1 when found.
    int getOrigin(double out[3]);
    int getXAxis(double out[3]);
    int getYAxis(double out[3]);
    int getZAxis(double out[3]);
};
