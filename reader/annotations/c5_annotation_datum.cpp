/*
 * Reads a datum's label from its drawing feature and its targets from the "TargetsBloc" record of
 * its data object. A target is itself a data object, found by link id and turned into a new
 * annotation object by the factory.
 */
#include "reader/annotations/c5_annotation_datum.h"

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/annotations/subtext_label.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

CC5AnnotationDatum::CC5AnnotationDatum(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationDatum, dataObject)
{
}

int CC5AnnotationDatum::getLabel(std::optional<std::string>& text) const
{
    text.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    const CC5SubtextLabel label = findSubtextLabel(*annotation, 0);
    // A missing label feature is reported as no data, while a label without a string still
    // succeeds with a null text.
    if (!label.text)
        return kAnnotationNoData;
    if (const char* value = label.text->getStringValue())
        text = std::string(value);
    return kAnnotationOk;
}

int CC5AnnotationDatum::getTargetCount(int& count) const
{
    count = 0;
    const CC5DataObject* object = dataObject();
    if (!object)
        return kAnnotationNoData;
    const CC5TpsObject* targets = object->findTpsObject("TargetsBloc");
    // The count is 0 here as well as for an empty record; only the result code tells the two
    // apart.
    if (!targets)
        return kAnnotationNoData;
    count = targets->getLinkIdCount();
    return kAnnotationOk;
}

int CC5AnnotationDatum::getTarget(int index, std::unique_ptr<CC5AnnotationBase>& target) const
{
    // Destroys whatever annotation the caller's pointer still owned, even when the call then
    // fails.
    target.reset();
    const CC5DataObject* object = dataObject();
    if (!object)
        return kAnnotationNoData;
    const CC5TpsObject* targets = object->findTpsObject("TargetsBloc");
    if (!targets)
        return kAnnotationNoData;
    if (index < 0 || index > targets->getLinkIdCount())
        return kAnnotationOutOfRange;
    const CC5FeatureContainer* data = annotationSlots().data;
    const CC5DataObject* named = data && index < targets->getLinkIdCount()
                                     ? data->findDataObjectById(targets->getLinkId(index))
                                     : nullptr;
    if (!named)
        return kAnnotationNoData;
    // The caller owns the new object; a null from the factory becomes the failure code.
    target = CC5AnnotationFactory(named).createAnnotation();
    return target ? kAnnotationOk : kAnnotationFailed;
}

int CC5AnnotationDatum::getComponentCount(int& count) const
{
    count = -1;
    return CC5BlockAnnotation::getComponentCount(count);
}

int CC5AnnotationDatum::getTextStyle(CC5TextStyle& style) const
{
    // In CC5AnnotationBlock a mode other than 0 sets the scoring to 0 without reading
    // "GlobalTextScoring".
    return CC5BlockAnnotation::getTextStyle(style, 1);
}
