#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_base.h"

class CC5DataObject;
class CC5FeatureContainer;
class CC5LinkTable;

// The 3D annotations of one document: an index of its annotation objects by
// kind, over the document's drawing section and the section whose data
// objects are the annotations (the part section when the reading library
// owns one, else the tolerancing section). While it exists the set offers
// these sections and the document's link table to every annotation object;
// only one set is in use at a time, and a newer set takes that role over.
// Once the slots no longer hold its sections (its document went, or a newer
// set over other sections took them) every query answers 4 ("no data"), with
// a count of 0, no annotation, no standard and no link table.
class CC5AnnotationSet : public CC5AnnotationBase {
public:
    // Without a link table the set reads its own from the document property,
    // when there is one, and deletes it with itself.
    CC5AnnotationSet(CC5FeatureContainer* drawing, CC5FeatureContainer* tolerancing, CC5LinkTable* linkTable = nullptr);
    ~CC5AnnotationSet() override;
    CC5AnnotationSet(const CC5AnnotationSet&) = delete;
    CC5AnnotationSet& operator=(const CC5AnnotationSet&) = delete;

    // The queries about the set itself answer 4 without a set object.
    int getKind(int& kind) const override;
    // "Annotation Set.1" for the set's generated name.
    int getName(std::optional<std::string>& name) const;
    int getShowState(int& state) const;
    int getAnnotationCount(int kind, int& count) const;
    int getAnnotation(int kind, int index, std::unique_ptr<CC5AnnotationBase>& annotation) const;
    // The drawing standard ("ISO", "ANSI" ...) of the document; 1 with no
    // name when the drawing section names none, 0 when it cannot be read.
    int getDrawingStandard(std::optional<std::string>& name) const;
    int isEditorVisible(bool& visible) const;

    const CC5LinkTable* getLinkTable() const;

private:
    void buildIndex();
    const CC5DataObject* setObject() const;

    CC5HeldSections held_;
    const CC5DataObject* setObject_ = nullptr;
    std::multimap<int32_t, int32_t> index_;
    std::unique_ptr<CC5LinkTable> ownLinkTable_;
};
