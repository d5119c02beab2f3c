#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "reader/annotations/c5_annotation_base.h"

class CC5AnnotationLeader;
class CC5DataObject;
class CC5Feature;

// Makes the annotation object of a data object (kinds 1 to 10) or of a
// leader feature (kind 11). The objects are the caller's.
class CC5AnnotationFactory : public CC5Object {
public:
    CC5AnnotationFactory() = default;
    explicit CC5AnnotationFactory(const CC5DataObject* dataObject) : dataObject_(dataObject) {}
    explicit CC5AnnotationFactory(const CC5Feature* feature) : feature_(feature) {}

    // Null without data object and for a kind outside 1 to 10.
    std::unique_ptr<CC5AnnotationBase> createAnnotation() const;
    // Null unless the feature is a leader.
    std::unique_ptr<CC5AnnotationLeader> createLeader() const;

private:
    const CC5DataObject* dataObject_ = nullptr;
    const CC5Feature* feature_ = nullptr;
};

// The index-th annotation of a kind in an index from kind to object id (entries
// of one kind in their order), made from the data object of that id in the
// annotation section in use: 3 for an index below 0 or past the count, 4 at
// the end of the kind's entries or for an id without data object, 7 when no
// object is made.
int createIndexedAnnotation(const std::multimap<int32_t, int32_t>& index, int kind, int position,
                            std::unique_ptr<CC5AnnotationBase>& annotation);
