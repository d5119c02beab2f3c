#pragma once

#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A geometric tolerance (kind 7): a row of boxes numbered from 1, each with
// some rich-text strings (symbol, value, datum references), and an upper and
// a lower text. Texts come with their symbol flags.
class CC5AnnotationTolerance : public CC5BlockAnnotation {
public:
    explicit CC5AnnotationTolerance(const CC5DataObject* dataObject);

    int getBoxCount(int& count) const;
    // The index of the last string of a box (0 for a box of no string).
    int getBoxLastIndex(int box, int& last) const;
    // 0 for a box the tolerance types do not reach.
    int getToleranceType(int box, int& type) const;
    // The character format at the end of the upper text.
    int getTextStyle(std::optional<CC5TextStyle>& style) const;
    int getUpperText(std::optional<std::string>& text, std::optional<std::string>& flags) const;
    int getLowerText(std::optional<std::string>& text, std::optional<std::string>& flags) const;
    int getBoxText(int box, int index, std::optional<std::string>& text, std::optional<std::string>& flags) const;
    // 4 when the view object makes no annotation.
    int getView(std::unique_ptr<CC5AnnotationBase>& view) const;
    // count = 0 before the common count.
    int getComponentCount(int& count) const;

    using CC5BlockAnnotation::getComponentGeometry;
    using CC5BlockAnnotation::getDisplay;
    using CC5BlockAnnotation::getLayer;
    using CC5BlockAnnotation::getLeader;
    using CC5BlockAnnotation::getLeaderCount;
    using CC5BlockAnnotation::getPlacement;
    using CC5BlockAnnotation::getShowState;

private:
    int boxInRange(int box) const;
};
