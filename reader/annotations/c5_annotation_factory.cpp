/*
 * Turns stored annotation objects into reader objects. createAnnotation picks the class from the
 * data object's own kind, while createLeader starts from a feature and returns the leader type
 * itself. createIndexedAnnotation builds on the first: it takes an object id from the index, looks
 * it up in the annotation data section and hands the object to a temporary factory.
 */
#include "reader/annotations/c5_annotation_factory.h"

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_coord_dim.h"
#include "reader/annotations/c5_annotation_datum.h"
#include "reader/annotations/c5_annotation_dimension.h"
#include "reader/annotations/c5_annotation_flag_note.h"
#include "reader/annotations/c5_annotation_leader.h"
#include "reader/annotations/c5_annotation_reference_frame.h"
#include "reader/annotations/c5_annotation_roughness.h"
#include "reader/annotations/c5_annotation_target.h"
#include "reader/annotations/c5_annotation_text.h"
#include "reader/annotations/c5_annotation_tolerance.h"
#include "reader/annotations/c5_annotation_view.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

std::unique_ptr<CC5AnnotationBase> CC5AnnotationFactory::createAnnotation() const
{
    // A factory made over a feature has no data object and gives null here, just as one made over
    // a data object gives null in createLeader.
    if (!dataObject_)
        return nullptr;
    switch (dataObject_->getAnnotationKind()) {
    case kAnnotationView:
        return std::make_unique<CC5AnnotationView>(dataObject_);
    case kAnnotationText:
        return std::make_unique<CC5AnnotationText>(dataObject_);
    case kAnnotationFlagNote:
        return std::make_unique<CC5AnnotationFlagNote>(dataObject_);
    case kAnnotationDatum:
        return std::make_unique<CC5AnnotationDatum>(dataObject_);
    case kAnnotationDatumTarget:
        return std::make_unique<CC5AnnotationTarget>(dataObject_);
    case kAnnotationReferenceFrame:
        return std::make_unique<CC5AnnotationReferenceFrame>(dataObject_);
    case kAnnotationTolerance:
        return std::make_unique<CC5AnnotationTolerance>(dataObject_);
    case kAnnotationRoughness:
        return std::make_unique<CC5AnnotationRoughness>(dataObject_);
    case kAnnotationDimension:
        return std::make_unique<CC5AnnotationDimension>(dataObject_);
    case kAnnotationCoordinateDimension:
        return std::make_unique<CC5AnnotationCoordDim>(dataObject_);
    default:
        return nullptr;
    }
}

std::unique_ptr<CC5AnnotationLeader> CC5AnnotationFactory::createLeader() const
{
    if (!feature_ || feature_->getAnnotationKind() != kAnnotationLeader)
        return nullptr;
    return std::make_unique<CC5AnnotationLeader>(feature_);
}

int createIndexedAnnotation(const std::multimap<int32_t, int32_t>& index, int kind, int position,
                            std::unique_ptr<CC5AnnotationBase>& annotation)
{
    annotation.reset();
    if (position < 0)
        return kAnnotationOutOfRange;
    const auto entries = index.equal_range(kind);
    // A position equal to the count passes this test and ends as kAnnotationNoData below. With
    // three entries, 3 gives kAnnotationNoData and 4 gives kAnnotationOutOfRange.
    if (position > static_cast<int>(std::distance(entries.first, entries.second)))
        return kAnnotationOutOfRange;
    auto entry = entries.first;
    for (int k = 0; k < position && entry != entries.second; ++k)
        ++entry;
    // Id 0 stands for no object and is not looked up.
    if (entry == entries.second || entry->second == 0)
        return kAnnotationNoData;
    CC5FeatureContainer* data = annotationSlots().data;
    const CC5DataObject* object = data ? data->findDataObjectById(entry->second) : nullptr;
    if (!object)
        return kAnnotationNoData;
    // The class follows the kind of the object found, not the kind asked of the index. A kind that
    // the switch does not list gives null and so kAnnotationNotCreated.
    annotation = CC5AnnotationFactory(object).createAnnotation();
    return annotation ? kAnnotationOk : kAnnotationNotCreated;
}
