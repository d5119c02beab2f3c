#pragma once

#include <memory>
#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A datum feature annotation (kind 4): a label and the datum targets that
// its "TargetsBloc" record lists.
class CC5AnnotationDatum : public CC5BlockAnnotation {
public:
    explicit CC5AnnotationDatum(const CC5DataObject* dataObject);

    // 1 with a null text when the label feature holds no string.
    int getLabel(std::optional<std::string>& text) const;
    int getTargetCount(int& count) const;
    // index may equal the count, which names no target (no data).
    int getTarget(int index, std::unique_ptr<CC5AnnotationBase>& target) const;
    // count = -1 before the common count.
    int getComponentCount(int& count) const;
    // Datums keep no scoring of their own.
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
