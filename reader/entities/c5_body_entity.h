#pragma once

#include "reader/entities/c5_entity.h"

class CC5SkinEntity;

// A body of a solid; its children are its skins.
class CC5BodyEntity : public CC5Entity {
public:
    CC5BodyEntity(int32_t id, CC5Entity* parent);
    int getType() const override { return kEntityBody; }
    // The body walk over the skins; without hook its result is the last skin's.
    int exportEntity() override;
    // The colour of the feature of the body's grandparent tag (default 210,
    // 210, 255); 0 when the body has no feature.
    int getColor(int rgb[3]) override;
    int getLayer() override;

    int getSkinCount();
    // A new skin on reference i, owned by the caller; null when missing.
    CC5SkinEntity* getSkin(int index);
};
