#pragma once

#include <array>
#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A datum reference frame (kind 6): the texts of its three boxes. It has no
// annotation feature of its own; the texts are features of the annotation
// data section that its "FrameBoxBloc" record names.
class CC5AnnotationReferenceFrame : public CC5BlockAnnotation {
public:
    static constexpr int kBoxCount = 3;

    explicit CC5AnnotationReferenceFrame(const CC5DataObject* dataObject);

    // The texts up to the first box that names no text feature; those read
    // stay when a later box stops the reading.
    int getFrameTexts(std::array<std::optional<std::string>, kBoxCount>& texts) const;
};
