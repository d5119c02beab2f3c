/*
 * Opens a chosen part of the block base to callers as the interface of a text annotation. The
 * class adds no state or reading of its own, so results and answers are those of the base.
 */
#pragma once

#include "reader/annotations/c5_block_annotation.h"

// A 3D text annotation (kind 2).
class CC5AnnotationText : public CC5BlockAnnotation {
public:
    explicit CC5AnnotationText(const CC5DataObject* dataObject);

    using CC5BlockAnnotation::getComponentCount;
    using CC5BlockAnnotation::getComponentGeometry;
    using CC5BlockAnnotation::getFrame;
    using CC5BlockAnnotation::getLayer;
    using CC5BlockAnnotation::getLeader;
    using CC5BlockAnnotation::getLeaderCount;
    using CC5BlockAnnotation::getShowState;
    using CC5BlockAnnotation::getText;
    using CC5BlockAnnotation::getView;
};
