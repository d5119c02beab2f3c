/*
 * Answers questions about a part's features for callers that hold an object id or the cell tag of
 * a naming item. A query first returns the negated reader error if one is recorded, then resolves
 * its key to a feature and reads one property from it. A tag takes one step more: the B-rep
 * manager gives the naming item, whose object id is then looked up in the part container. Nothing
 * is cached here, so container and manager are fetched again on each call, and a missing one is
 * answered like an unknown key.
 */
#include "reader/features/part_object_queries.h"

#include <string>
#include <vector>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"

namespace {

constexpr int kTypeSketch = 2;
constexpr int kTypeSketchElement = 11;
// Both ends belong to the range: isBodyActive turns away types 18 and 26, while 17 and 27 go on to
// its test for a solid.
constexpr int kTypeSolidVariantsFirst = 18;
constexpr int kTypeSolidVariantsLast = 26;
// "MngFlgs" block byte of a construction element.
constexpr int kConstructionFlag = 2;

// Null stands both for a missing part container and for an id it does not hold, so callers need
// one test for the two cases.
const CC5Feature* findPartFeature(int32_t objectId)
{
    const CC5FeatureContainer* part = getPartContainer();
    return part ? part->findObjectById(objectId) : nullptr;
}

const CC5MFBrpItem* findItemOfTag(int32_t tag)
{
    const CC5MFBrpManager* manager = getMFBrpManager();
    return manager ? manager->findItemByCellTag(tag) : nullptr;
}

bool isResult(const CC5Feature& feature)
{
    const CC5FeatureContainer* part = getPartContainer();
    return part && part->isResultId(feature.getId());
}

// Sketch geometry is active unless it is construction geometry, a hole's
// sketch, or of a kind that builds no body.
int sketchActivity(const CC5Feature& feature)
{
    const CC5Feature* sketch = nullptr;
    switch (feature.getTypeIndex()) {
    case kTypeSketchElement:
        // The flags and parents examined below are those of the sketch, so an element is first
        // replaced by its parent 0. If that parent is not found, the element counts as inactive.
        sketch = feature.findFeatureInContainer(feature.getParentId(0));
        break;
    case kTypeSketch:
        sketch = &feature;
        break;
    default:
        return 0;
    }
    if (!sketch)
        return 0;
    // A sketch without the attribute is not treated as construction geometry and goes on to the
    // parent test.
    const CC5Attribute* flags = sketch->findAttribute("MngFlgs");
    if (flags && flags->getBlockByte() == kConstructionFlag)
        return 0;
    // One hole among the parents is enough to make the sketch inactive, whatever its position in
    // the parent list.
    for (int i = 0; i < sketch->getParentCount(); ++i)
        if (isFeatureOfKind(sketch->findFeatureInContainer(sketch->getParentId(i)), kCatalogPartDesign, kTypeHole))
            return 0;
    return 1;
}

}  // namespace

int getObjectColor(int32_t objectId, int rgb[3])
{
    // Set ahead of the error and id checks, so the caller has a usable colour even when the result
    // is negative.
    rgb[0] = 210;
    rgb[1] = 210;
    rgb[2] = 255;
    if (getReaderError())
        return -getReaderError();
    const CC5Feature* feature = findPartFeature(objectId);
    if (!feature)
        return -1;
    // The flag is not passed on: a result of 0 says that the object exists, not that a colour was
    // found for it.
    int found = 0;
    feature->findInheritedColor(rgb, found, {});
    return 0;
}

int getObjectLayerInherited(int32_t objectId)
{
    if (getReaderError())
        return -getReaderError();
    const CC5Feature* feature = findPartFeature(objectId);
    if (!feature)
        return -1;
    int layer = -1;
    int found = 0;
    feature->findInheritedLayer(layer, found, {});
    return layer;
}

int getObjectLayer(int32_t objectId)
{
    if (getReaderError())
        return -getReaderError();
    const CC5Feature* feature = findPartFeature(objectId);
    if (!feature)
        return -1;
    int layer = -1;
    const char* type = feature->getTypeName();
    // The order of the tests matters: an axis system takes its global visual layer whatever its
    // type name is. The type name may be null and is tested before a std::string is built from it,
    // which null would make undefined.
    if (feature->getCatalogIndex() == kCatalogAxisSystem) {
        feature->getGlobalVisuLayer(layer);
    } else if (feature->getCatalogIndex() == kCatalogCloudEditor || (type && std::string(type) == "GSMAxisToAxis")) {
        feature->getLayerStrict(layer);
    } else {
        int found = 0;
        feature->findInheritedLayer(layer, found, {});
    }
    return layer;
}

int getObjectVisuColor(int32_t objectId, int rgb[3])
{
    rgb[0] = rgb[1] = rgb[2] = -1;
    if (getReaderError())
        return -getReaderError();
    const CC5Feature* feature = findPartFeature(objectId);
    if (!feature)
        return -1;
    if (feature->getCatalogIndex() == kCatalogAxisSystem)
        return feature->getLineColor(rgb) ? 1 : 0;
    return feature->findPointOrLineColor(rgb) ? 1 : 0;
}

int getObjectCatalogIndex(int32_t objectId)
{
    if (getReaderError())
        return -getReaderError();
    const CC5Feature* feature = findPartFeature(objectId);
    return feature ? feature->getCatalogIndex() : -1;
}

int isBodyActive(int32_t tag)
{
    if (getReaderError())
        return -getReaderError();
    const CC5MFBrpItem* item = findItemOfTag(tag);
    const CC5FeatureContainer* part = getPartContainer();
    // Looked up as a plain section object because its kind must be known before the cast below.
    // static_cast checks nothing at run time, so data objects and short features have to be turned
    // away first.
    const CC5SectionObject* object = item && part ? part->findObjectInList(item->getObjectId()) : nullptr;
    if (!object || object->isDataObject() || object->getKind() == kObjectShortFeature)
        return 0;
    const auto& feature = static_cast<const CC5Feature&>(*object);
    // A feature whose own activity is 0 is inactive in every catalog, so this comes before the
    // switch.
    if (feature.getActivity() == 0)
        return 0;
    const int type = feature.getTypeIndex();
    switch (feature.getCatalogIndex()) {
    case kCatalogHybridShape:
        return 1;
    case kCatalogPartSketch:
    case kCatalogWireFrame2D:
        return sketchActivity(feature);
    case kCatalogMechMod:
        if (type >= kTypeSolidVariantsFirst && type <= kTypeSolidVariantsLast)
            return 0;
        // A solid must also be among the part's results; being active itself is not enough.
        return type == kTypeSolid && isResult(feature) ? 1 : 0;
    case kCatalogPartDesign:
        return isResult(feature) ? 1 : 0;
    default:
        return 0;
    }
}

int getBodyIdOfTag(int32_t tag)
{
    if (getReaderError())
        return -getReaderError();
    const CC5MFBrpItem* item = findItemOfTag(tag);
    const CC5Feature* feature = item ? findPartFeature(item->getObjectId()) : nullptr;
    if (!feature)
        return -1;
    // A body or set answers with its own id; the search for an owner is left to other features,
    // and its 0 for no owner becomes -1.
    if (isBodyOrSetFeature(feature))
        return feature->getId();
    const int32_t body = feature->findOwningBody();
    return body == 0 ? -1 : body;
}
