/*
 * Finds which annotations belong to one view and hands them out by position or by kind. The
 * constructor does the matching once: it gathers candidate ids from the data section, then keeps
 * those whose drawing feature lies under this view's feature. The queries read the resulting
 * indexes and create annotation objects only when asked. Access to the data object and the view
 * feature goes through the held sections, so neither pointer is given out after its section is
 * gone.
 */
#include "reader/annotations/c5_annotation_view.h"

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_block.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

namespace {

// Equals the length of the array that getAxis fills, so its loop neither overruns the array nor
// leaves a part unset.
constexpr int kAxisDoubles = 9;

// The kinds whose annotations a view lists: all but sets, views and reference frames.
bool isShownByViews(int kind)
{
    // Relies on the numeric order of the kinds: a new one numbered above
    // kAnnotationCoordinateDimension stays out of every view until this range is widened.
    return kind >= kAnnotationText && kind <= kAnnotationCoordinateDimension && kind != kAnnotationReferenceFrame;
}

}  // namespace

CC5AnnotationView::CC5AnnotationView(const CC5DataObject* dataObject) : dataObject_(dataObject)
{
    CC5FeatureContainer* data = annotationSlots().data;
    CC5FeatureContainer* drawing = annotationSlots().drawing;
    if (!dataObject || !data)
        return;
    for (int i = 0; i < data->getDataObjectCount(); ++i) {
        const CC5DataObject* object = data->getDataObjectAt(i);
        if (object && object->isAnnotation() && isShownByViews(object->getAnnotationKind()))
            candidateIds_.push_back(object->getId());
    }
    const CC5TpsObject* viewBloc = dataObject->findTpsObject("ViewBloc");
    // The record's first block id names the view's drawing feature; 0 stands in when there is
    // none.
    const int32_t viewId = viewBloc && viewBloc->getBlockIdCount() > 0 ? viewBloc->getBlockId(0) : 0;
    viewFeature_ = drawing ? drawing->findObjectById(viewId) : nullptr;
    // Without a view feature nothing can be matched, so both indexes stay empty and the view
    // counts 0 annotations.
    if (!viewFeature_)
        return;
    int32_t position = 0;
    for (int32_t id : candidateIds_) {
        const CC5DataObject* candidate = data->findDataObjectById(id);
        if (!candidate || !candidate->findTpsObject("AnnotBloc"))
            continue;
        // Membership is stored on the drawing side only: the search climbs from the annotation's
        // feature to its "DrwDressUp" parent and from there to the "View" parent, whose id must
        // equal this view's.
        const CC5Feature* view = findParentNamed(findParentNamed(findAnnotationFeature(candidate), "DrwDressUp"), "View");
        if (!view || view->getId() != viewId)
            continue;
        byKind_.emplace(candidate->getAnnotationKind(), id);
        // The position advances only for a kept annotation, so positions run from 0 without gaps
        // in the order of the data section.
        byPosition_.emplace(position++, id);
    }
}

int CC5AnnotationView::getKind(int& kind) const
{
    // Fixed by the class, so it is answered without any held section.
    kind = kAnnotationView;
    return kAnnotationOk;
}

const CC5DataObject* CC5AnnotationView::dataObject() const
{
    return held_.data() ? dataObject_ : nullptr;
}

const CC5Feature* CC5AnnotationView::viewFeature() const
{
    return held_.drawing() ? viewFeature_ : nullptr;
}

int CC5AnnotationView::getAxis(double axis[9]) const
{
    const CC5Feature* view = viewFeature();
    if (!view)
        return kAnnotationNotCreated;
    const CC5Feature* absolute = view->getLinkedFeature("AbsoluteAxis", 0);
    const CC5Attribute* data = absolute ? absolute->findAttribute("DataBloc") : nullptr;
    // The axis is copied only when exactly nine numbers are stored; otherwise the caller's array
    // is left as it was.
    if (!data || data->getDoubleCount() != kAxisDoubles)
        return kAnnotationFailed;
    for (int k = 0; k < kAxisDoubles; ++k)
        axis[k] = data->getDouble(k);
    return kAnnotationOk;
}

int CC5AnnotationView::getShowState(int& state) const
{
    const CC5DataObject* object = dataObject();
    if (!object)
        return kAnnotationNoData;
    state = object->getShowState();
    return kAnnotationOk;
}

int CC5AnnotationView::getAnnotationCount(int& count) const
{
    count = 0;
    if (!dataObject())
        return kAnnotationNoData;
    count = static_cast<int>(byPosition_.size());
    return kAnnotationOk;
}

int CC5AnnotationView::getAnnotation(int position, std::unique_ptr<CC5AnnotationBase>& annotation) const
{
    annotation.reset();
    if (!dataObject())
        return kAnnotationNoData;
    // A position equal to the size passes this test and reaches the end-of-list answer below. With
    // three annotations, 0 to 2 are looked up, 3 is the end of the list and 4 is out of range, so
    // a caller can step until the end.
    if (position < 0 || position > static_cast<int>(byPosition_.size()))
        return kAnnotationOutOfRange;
    const auto entry = byPosition_.find(position);
    if (entry == byPosition_.end())
        return kAnnotationEndOfList;
    // The dataObject() test above has shown that the data section is still held, so the slot's
    // pointer can be used here.
    const CC5DataObject* object = annotationSlots().data->findDataObjectById(entry->second);
    if (!object)
        return kAnnotationNoData;
    // The index holds ids, not objects: each call makes a new annotation, which the caller owns.
    annotation = CC5AnnotationFactory(object).createAnnotation();
    return annotation ? kAnnotationOk : kAnnotationNotCreated;
}

int CC5AnnotationView::getAnnotationCountOfKind(int kind, int& count) const
{
    // Needs only the index made in the constructor; a kind the view lacks gives 0 with answer 1.
    count = static_cast<int>(byKind_.count(kind));
    return kAnnotationOk;
}

int CC5AnnotationView::getAnnotationOfKind(int kind, int index, std::unique_ptr<CC5AnnotationBase>& annotation) const
{
    return createIndexedAnnotation(byKind_, kind, index, annotation);
}
