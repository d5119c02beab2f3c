/*
 * Answers queries about one annotation by walking from its data object, through named records and
 * ids, to features in the drawing section and back. The constructor resolves the drawing feature
 * once; later calls reach it through getAnnotationFeature, which yields null as soon as the held
 * generation has passed. The file-level helpers read the current slots directly instead, so the
 * methods check held_ before they follow stored pointers. Records and features are found by exact
 * name, and a missing step ends in a result code or a sentinel value.
 */
#include "reader/annotations/c5_annotation_block.h"

#include <cstring>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_base.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/c5_mfbrp_records.h"
#include "reader/storage/container_state.h"

namespace {

// From this CATIA release on, texts are drawn at full width by default.
constexpr int kFullWidthRelease = 10;
constexpr double kFullWidthRatio = 100.0;
constexpr int kAxisDoubles = 6;

// Null features and features without a name match nothing, so the result of an id lookup can be
// passed in unchecked.
bool hasName(const CC5Feature* feature, const char* name)
{
    const char* own = feature ? feature->getName() : nullptr;
    return own && std::strcmp(own, name) == 0;
}

// The single link of a record, or 0 when it has none or several.
int32_t singleLinkOrZero(const CC5TpsObject* record)
{
    return record->getLinkIdCount() == 1 ? record->getLinkId(0) : 0;
}

// Uses whichever data section the slots hold now, not the one an annotation was made over; callers
// have to check held_ first.
const CC5DataObject* findDataObject(int32_t id)
{
    CC5FeatureContainer* data = annotationSlots().data;
    return data ? data->findDataObjectById(id) : nullptr;
}

// Passes null through, so that lookups can be nested and tested once at the end.
const CC5TpsObject* findRecord(const CC5DataObject* object, const char* name)
{
    return object ? object->findTpsObject(name) : nullptr;
}

}  // namespace

const CC5Feature* findAnnotationFeature(const CC5DataObject* dataObject)
{
    const CC5TpsObject* annot = findRecord(dataObject, "AnnotBloc");
    CC5FeatureContainer* drawing = annotationSlots().drawing;
    if (!annot || !drawing)
        return nullptr;
    // Only a lone block id names the feature; with none or several, id 0 is looked up instead.
    return drawing->findObjectById(annot->getBlockIdCount() == 1 ? annot->getBlockId(0) : 0);
}

const CC5Feature* findParentNamed(const CC5Feature* feature, const char* name)
{
    CC5FeatureContainer* drawing = annotationSlots().drawing;
    if (!feature || !drawing)
        return nullptr;
    // Parents are tried in stored order. An id that the drawing section does not resolve gives
    // null, which hasName rejects, and the search goes on.
    for (int i = 0; i < feature->getParentCount(); ++i) {
        const CC5Feature* parent = drawing->findObjectById(feature->getParentId(i));
        if (hasName(parent, name))
            return parent;
    }
    return nullptr;
}

std::array<int32_t, 3> colourOfStoredInteger(int32_t value, const uint8_t* storedBytes)
{
    // The value serves only for the test against 255; the colour comes from the bytes. Stored
    // bytes 9, 10, 20, 30 give {30, 20, 10}, and byte 0 is not used.
    if (value == 255 || !storedBytes)
        return {0, 0, 0};
    return {storedBytes[3], storedBytes[2], storedBytes[1]};
}

// held_ is declared before the two pointers and so is initialised first: the generation is noted
// before the feature is looked up in the slots.
CC5AnnotationBlock::CC5AnnotationBlock(const CC5DataObject* dataObject)
    : dataObject_(dataObject), feature_(findAnnotationFeature(dataObject))
{
}

const CC5Feature* CC5AnnotationBlock::getAnnotationFeature() const
{
    return held_.drawing() ? feature_ : nullptr;
}

int CC5AnnotationBlock::getTextStyle(CC5TextStyle& style, int mode) const
{
    // Cleared before the first exit, so a reused style never shows an earlier font or colour. The
    // other fields keep the caller's values when there is no data.
    style.fontName.reset();
    style.colour.reset();
    const CC5Feature* feature = getAnnotationFeature();
    const CC5Feature* textStyle = feature ? feature->getLinkedFeature("TextStyle", 0) : nullptr;
    if (!textStyle)
        return kAnnotationNoData;
    // A release index of 13 gives 11 > 10 and so a ratio of 100; an index of 12 gives 10 > 10,
    // which is false, and so 0.
    style.widthRatio = containerState().releaseIndex - 2 > kFullWidthRelease ? kFullWidthRatio : 0.0;
    style.spacing = 0.0;
    textStyle->getRealAttribute("CharHeight", style.characterHeight);
    textStyle->getIntAttribute("Bold", style.bold);
    textStyle->getIntAttribute("Italic", style.italic);
    const CC5Attribute* font = textStyle->findAttribute("PoliceName");
    // Both the count and the reference are tested because a std::string cannot be built from a
    // null pointer.
    if (font && font->getReferenceCount() > 0 && font->getReference(0))
        style.fontName = std::string(font->getReference(0));
    const CC5Attribute* colour = textStyle->findAttribute("Color");
    if (colour && colour->getIntCount() > 0)
        style.colour = colourOfStoredInteger(colour->getInt(0), colour->getRawIntBytes());
    if (mode == 0)
        feature->getIntAttribute("GlobalTextScoring", style.scoring);
    else
        style.scoring = 0;
    return kAnnotationOk;
}

int CC5AnnotationBlock::getAnchorPosition(int& anchor, double position[2]) const
{
    position[0] = position[1] = 0.0;
    const CC5Feature* feature = getAnnotationFeature();
    if (!feature)
        return kAnnotationNoData;
    // -1 lies outside the accepted range, so an anchor attribute that is not found leaves the
    // caller's anchor as it was.
    int32_t h = -1;
    int32_t v = -1;
    feature->getIntAttribute("HorzAnchor", h);
    feature->getIntAttribute("VertAnchor", v);
    // Maps the nine pairs to 1 to 9 without overlap: h = 0, v = 2 gives 1, h = 1, v = 2 gives 4,
    // and h = 2, v = 0 gives 9.
    if (h >= 0 && h <= 2 && v >= 0 && v <= 2)
        anchor = 3 * h + 3 - v;
    feature->getRealAttribute("AnnPositionX", position[0]);
    feature->getRealAttribute("AnnPositionY", position[1]);
    return kAnnotationOk;
}

int CC5AnnotationBlock::getRotation(double& angle, double axis[3]) const
{
    angle = 0.0;
    axis[0] = axis[1] = axis[2] = 0.0;
    if (!dataObject_ || !held_.data())
        return kAnnotationNoData;
    const CC5TpsObject* annot = dataObject_->findTpsObject("AnnotBloc");
    // A missing record or value counts as not turned: success with angle 0 and a zero axis. The
    // same holds for a stored angle of 0, so a caller should not normalise the axis before looking
    // at the angle.
    if (!annot || annot->getDoubleCount() == 0)
        return kAnnotationOk;
    angle = annot->getDouble(0);
    if (angle == 0.0)
        return kAnnotationOk;
    const CC5Feature* feature = getAnnotationFeature();
    CC5FeatureContainer* drawing = annotationSlots().drawing;
    // A non-null feature means that the drawing section is still held, so drawing is not null
    // inside the loop. Parents that are no "DrwDressUp", or that have no "View" above them, are
    // passed over; the first view found decides the result.
    for (int i = 0; feature && i < feature->getParentCount(); ++i) {
        const CC5Feature* dressUp = drawing->findObjectById(feature->getParentId(i));
        if (!hasName(dressUp, "DrwDressUp"))
            continue;
        const CC5Feature* view = findParentNamed(dressUp, "View");
        if (!view)
            continue;
        const CC5Feature* absolute = view->getLinkedFeature("AbsoluteAxis", 0);
        // From here on a failure leaves the angle already set while the axis is still zero, so the
        // axis counts only on success.
        if (!absolute)
            return kAnnotationNoData;
        const CC5Attribute* data = absolute->findAttribute("DataBloc");
        if (!data || data->getDoubleCount() < kAxisDoubles)
            return kAnnotationAttributeMissing;
        // The view's normal: the cross product of its two axis directions.
        double d[kAxisDoubles];
        for (int k = 0; k < kAxisDoubles; ++k)
            d[k] = data->getDouble(k);
        // d[0..2] is the first direction and d[3..5] the second. Directions (1, 0, 0) and (0, 1,
        // 0) give (0, 0, 1). The result is not normalised, so its length follows the stored
        // directions.
        axis[0] = d[1] * d[5] - d[2] * d[4];
        axis[1] = d[2] * d[3] - d[0] * d[5];
        axis[2] = d[0] * d[4] - d[1] * d[3];
        return kAnnotationOk;
    }
    return kAnnotationFailed;
}

int32_t CC5AnnotationBlock::findViewId(const CC5Feature* feature) const
{
    CC5FeatureContainer* data = held_.data();
    if (!dataObject_ || !data)
        return -1;
    // Climbs two levels in the drawing section; a null from the inner search passes through the
    // outer one.
    const CC5Feature* view = findParentNamed(findParentNamed(feature, "DrwDressUp"), "View");
    if (!view)
        return -1;
    for (int i = 0; i < data->getDataObjectCount(); ++i) {
        const CC5DataObject* object = data->getDataObjectAt(i);
        if (!object || !object->isAnnotation() || object->getAnnotationKind() != kAnnotationView)
            continue;
        const CC5TpsObject* viewBloc = object->findTpsObject("ViewBloc");
        if (!viewBloc)
            return -1;
        // The two sections are tied by id: the first block id of "ViewBloc" is the drawing view's
        // id, whereas the returned id is that of the data object.
        if (viewBloc->getBlockIdCount() > 0 && viewBloc->getBlockId(0) == view->getId())
            return object->getId();
    }
    return -1;
}

const CC5DataObject* CC5AnnotationBlock::components() const
{
    // Handing over null once the sections are gone keeps the stored data object from being read.
    const CC5TpsObject* ttrsBloc = findRecord(held_.data() ? dataObject_ : nullptr, "TTRSBloc");
    return ttrsBloc ? findDataObject(singleLinkOrZero(ttrsBloc)) : nullptr;
}

int CC5AnnotationBlock::getComponentCount() const
{
    const CC5TpsObject* list = findRecord(components(), "Components");
    return list ? list->getLinkIdCount() : -1;
}

int32_t CC5AnnotationBlock::getComponentTag(int index) const
{
    const CC5TpsObject* list = findRecord(components(), "Components");
    if (!list)
        return -1;
    const CC5DataObject* component = nullptr;
    // A lone link leads straight to the component, whatever the index. With several, link index
    // leads to an object with its own "Components" record, whose single link is the component.
    if (list->getLinkIdCount() == 1) {
        component = findDataObject(list->getLinkId(0));
    } else {
        const CC5TpsObject* inner = findRecord(findDataObject(list->getLinkId(index)), "Components");
        if (!inner)
            return 0;
        component = findDataObject(singleLinkOrZero(inner));
    }
    if (!component)
        return 0;
    int32_t geometry = 0;
    const CC5TpsObject* aggregated = component->findTpsObject("AgregatedGeom");
    const CC5TpsObject* referenced = component->findTpsObject("ReferencedGeom");
    // An aggregated geometry wins only when it is a lone, non-zero link; otherwise the first
    // referenced link is taken. With neither, geometry stays 0 and is still looked up.
    if (aggregated && aggregated->getLinkIdCount() == 1 && aggregated->getLinkId(0) != 0)
        geometry = aggregated->getLinkId(0);
    else if (referenced && referenced->getLinkIdCount() > 0)
        geometry = referenced->getLinkId(0);
    const CC5MFBrpManager* manager = getMFBrpManager();
    const CC5MFBrpItem* item = manager ? manager->findItem(geometry, 0, false) : nullptr;
    return item ? item->getCellTag() : 0;
}
