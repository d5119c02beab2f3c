#pragma once

class CC5AnnotationSet;
class CC5FeatureContainer;
class CC5LinkTable;

// What the annotation set in use offers every annotation object: the drawing
// section, in which annotation features are looked up by id, the section whose
// data objects are the annotations, and the document's link table. The set
// that filled them is the only one that clears them, so that a set going away
// never takes another set's section or table. Every annotation query tests the
// slot it needs: once the set is gone its objects answer "no data".
struct CC5AnnotationSlots {
    const CC5AnnotationSet* owner = nullptr;
    CC5FeatureContainer* drawing = nullptr;
    CC5FeatureContainer* data = nullptr;
    CC5LinkTable* linkTable = nullptr;
};

CC5AnnotationSlots& annotationSlots();
