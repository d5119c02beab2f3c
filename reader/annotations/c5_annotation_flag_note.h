#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "reader/annotations/c5_block_annotation.h"

// A flag note (kind 3): a text with hyperlinks to other documents.
class CC5AnnotationFlagNote : public CC5BlockAnnotation {
public:
    // At most this many hyperlinks are kept.
    static constexpr int kMaxHyperlinks = 100;

    explicit CC5AnnotationFlagNote(const CC5DataObject* dataObject);

    // state = 1 unless the annotation feature says otherwise.
    int getShowState(int& state) const;
    // The links of "FlagNoteBloc" that name a loadable document of the
    // document's link table; each call collects them anew.
    int getHyperlinkCount(int& count);
    // The path of hyperlink index.
    int getHyperlink(std::optional<std::string>& path, int index);
    // count = 0 before the common count.
    int getComponentCount(int& count) const;

    using CC5BlockAnnotation::getComponentGeometry;
    using CC5BlockAnnotation::getFrame;
    using CC5BlockAnnotation::getLayer;
    using CC5BlockAnnotation::getLeader;
    using CC5BlockAnnotation::getLeaderCount;
    using CC5BlockAnnotation::getText;
    using CC5BlockAnnotation::getView;

private:
    std::array<int32_t, kMaxHyperlinks> hyperlinkIds_ = {};
};
