#pragma once

#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A datum target (kind 5): a label with a diameter flag and a second label.
class CC5AnnotationTarget : public CC5BlockAnnotation {
public:
    explicit CC5AnnotationTarget(const CC5DataObject* dataObject);

    // hasDiameter: the annotation feature's "HasDiameter", 0 without one.
    int getLabel(std::optional<std::string>& text, int& hasDiameter) const;
    int getSecondLabel(std::optional<std::string>& text) const;
    // count = -1 before the common count.
    int getComponentCount(int& count) const;
    // Targets keep no scoring of their own.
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
