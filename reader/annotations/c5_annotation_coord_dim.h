#pragma once

#include <array>
#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A coordinate dimension (kind 10): the texts of up to three subtexts.
class CC5AnnotationCoordDim : public CC5BlockAnnotation {
public:
    static constexpr int kSubtextCount = 3;

    explicit CC5AnnotationCoordDim(const CC5DataObject* dataObject);

    // A subtext without text feature or string leaves its text null.
    int getSubtexts(std::array<std::optional<std::string>, kSubtextCount>& texts) const;
    // count = 0 before the common count.
    int getComponentCount(int& count) const;
    // The text scoring of the annotation feature.
    int getTextStyle(CC5TextStyle& style) const;

    using CC5BlockAnnotation::getAnchor;
    using CC5BlockAnnotation::getAngle;
    using CC5BlockAnnotation::getComponentGeometry;
    using CC5BlockAnnotation::getLayer;
    using CC5BlockAnnotation::getLeader;
    using CC5BlockAnnotation::getLeaderCount;
    using CC5BlockAnnotation::getRotation;
    using CC5BlockAnnotation::getShowState;
    using CC5BlockAnnotation::getView;
};
