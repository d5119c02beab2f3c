/*
 * Looks up the box texts of a datum reference frame through a record of link ids instead of an
 * annotation feature. The data object gives the "FrameBoxBloc" record, and each id in it is
 * resolved in the data section that the slots hold at the time of the call.
 */
#include "reader/annotations/c5_annotation_reference_frame.h"

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

CC5AnnotationReferenceFrame::CC5AnnotationReferenceFrame(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationReferenceFrame, dataObject)
{
}

int CC5AnnotationReferenceFrame::getFrameTexts(std::array<std::optional<std::string>, kBoxCount>& texts) const
{
    // Cleared before the first return, so no text from an earlier call survives a failure.
    for (std::optional<std::string>& text : texts)
        text.reset();
    const CC5DataObject* object = dataObject();
    if (!object)
        return kAnnotationNoData;
    const CC5TpsObject* boxes = object->findTpsObject("FrameBoxBloc");
    const CC5FeatureContainer* data = annotationSlots().data;
    if (!boxes || !data)
        return kAnnotationOk;
    // Boxes fill from the front without gaps: with two link ids, box 2 finds no feature, the loop
    // ends, and the answer is still 1.
    for (int i = 0; i < kBoxCount; ++i) {
        const CC5Feature* box = i < boxes->getLinkIdCount() ? data->findObjectById(boxes->getLinkId(i)) : nullptr;
        const char* value = box ? box->getStringValue() : nullptr;
        if (!value)
            break;
        texts[size_t(i)] = std::string(value);
    }
    return kAnnotationOk;
}
