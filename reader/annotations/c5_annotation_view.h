#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_base.h"

class CC5DataObject;
class CC5Feature;

// A view of 3D annotations (kind 1): the plane they are drawn in and the
// annotations it shows, found once when the view is made.
class CC5AnnotationView : public CC5AnnotationBase {
public:
    explicit CC5AnnotationView(const CC5DataObject* dataObject);

    int getKind(int& kind) const override;
    // The nine doubles of the view's axis system.
    int getAxis(double axis[9]) const;
    int getShowState(int& state) const;
    int getAnnotationCount(int& count) const;
    // 10 for the position equal to the count.
    int getAnnotation(int position, std::unique_ptr<CC5AnnotationBase>& annotation) const;
    int getAnnotationCountOfKind(int kind, int& count) const;
    int getAnnotationOfKind(int kind, int index, std::unique_ptr<CC5AnnotationBase>& annotation) const;

private:
    const CC5DataObject* dataObject() const;
    const CC5Feature* viewFeature() const;
    void findAnnotations();

    CC5HeldSections held_;
    const CC5DataObject* dataObject_;
    const CC5Feature* viewFeature_ = nullptr;
    std::multimap<int32_t, int32_t> byKind_;
    std::map<int32_t, int32_t> byPosition_;
    std::vector<int32_t> candidateIds_;
};
