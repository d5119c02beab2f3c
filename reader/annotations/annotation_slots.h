#pragma once

#include <cstdint>

class CC5AnnotationSet;
class CC5FeatureContainer;
class CC5LinkTable;

// What the annotation set in use offers every annotation object: the drawing
// section, in which annotation features are looked up by id, the section whose
// data objects are the annotations, and the document's link table. The set
// that filled them is the only one that clears them, so that a set going away
// never takes another set's section or table; the owner of a document's
// sections forgets them here before it deletes them.
//
// The generation advances whenever the sections held change: a set over other
// sections, or the slots emptied. Annotation objects and the set keep records
// of the sections they were made over, and read them only while the
// generation they noted lasts: once their sections are gone they answer
// "no data".
struct CC5AnnotationSlots {
    const CC5AnnotationSet* owner = nullptr;
    CC5FeatureContainer* drawing = nullptr;
    CC5FeatureContainer* data = nullptr;
    CC5LinkTable* linkTable = nullptr;
    uint64_t generation = 0;
};

CC5AnnotationSlots& annotationSlots();

// A set takes the slots over its sections (the link table is its own to set).
void holdAnnotationSections(const CC5AnnotationSet* owner, CC5FeatureContainer* drawing, CC5FeatureContainer* data);
// Empties the slots.
void emptyAnnotationSlots();

// Called by the owner of a document's sections and link table as they go: the
// slots are emptied when they hold any of them.
void forgetAnnotationSection(const CC5FeatureContainer* section);
void forgetAnnotationLinkTable(const CC5LinkTable* linkTable);

// Noted by an annotation object (and by the set) when it is made: the
// sections it was made over while the slots still hold them, else null.
class CC5HeldSections {
public:
    CC5HeldSections();
    bool isHeld() const;
    CC5FeatureContainer* drawing() const;
    CC5FeatureContainer* data() const;

private:
    uint64_t generation_;
};
