#pragma once

#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A surface roughness symbol (kind 8): symbol type, contact area, inversion,
// lay mode and up to six texts, as text features of its subtexts or as rich
// texts of its "Texts" list, whose first entry is the lay symbol.
class CC5AnnotationRoughness : public CC5BlockAnnotation {
public:
    static constexpr int kTextCount = 6;

    explicit CC5AnnotationRoughness(const CC5DataObject* dataObject);

    // The annotation's text style feature, else the character format at the
    // end of the lay symbol's rich text; the caller's copy either way.
    int getTextStyle(std::optional<CC5TextStyle>& style) const;
    // Both 1 unless stored, directly or packed in "GlobalParameter".
    int getSymbolType(int& type, int& contactArea) const;
    int getInversion(int& inverted) const;
    int getLayMode(int& mode) const;
    // Text index from 1 to 6; a subtext's text has no symbol characters.
    int getText(int index, std::optional<std::string>& text, std::optional<std::string>& flags) const;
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
};
