// Feeds arbitrary bytes to the loaders of the feature sections as a part,
// product, drawing and tolerancing section: the directory with every object's
// header, the bodies, the extensions, the main features and the operand walk,
// then the queries over every object, the walks up their parents and the
// result selection. Nothing may read outside the bytes,
// allocate beyond them, or hang.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_display_names.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"

namespace {

// The walks up the parents, which must end on any links.
void askInheritance(const CC5Feature& feature)
{
    int rgb[3];
    int found = 0;
    int layer = -1;
    feature.getActivity();
    feature.findOwningBody();
    feature.getBodyId();
    feature.getGeometricSupport();
    feature.findBodyThroughSupports();
    feature.findMeshColor(rgb, true);
    feature.findInheritedColor(rgb, found, {});
    feature.findInheritedLayer(layer, found, {});
    feature.findMeshColorUpwards(rgb);
    feature.findPointOrLineColor(rgb);
    feature.getEffectiveShowState();
    std::unique_ptr<char[]> name(getFeatureDisplayName(feature.getId(), true));
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    getOwnerNamePath(feature.getId(), names, ids);
}

void askEverything(const CC5FeatureContainer* container)
{
    if (!container)
        return;
    container->getMainTool();
    for (int i = 0; i < container->getFeatureCount(); ++i) {
        const CC5Feature* feature = container->getFeatureAt(i);
        feature->getTypeName();
        feature->getIntegerValue();
        feature->findLinkedObjectByName("MainTool");
        feature->hasVisuValue("IsRoot");
        for (int p = 0; p < feature->getParentCount(); ++p)
            container->findObjectInList(feature->getParentId(p));
        askInheritance(*feature);
    }
    for (int i = 0; i < container->getDataObjectCount(); ++i) {
        const CC5DataObject* object = container->getDataObjectAt(i);
        object->getShowState();
        object->isEditorVisible();
        object->hasCatalogZeroParent();
        for (int t = 0; t < object->getTpsObjectCount(); ++t)
            object->getTpsObject(t)->getLinkId(0);
        if (container->getFeatureCount() > 0)
            object->isLocationOf(*container->getFeatureAt(0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t length = static_cast<int32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
    loadPartContainer(data, length);
    askEverything(getPartContainer());
    if (CC5FeatureContainer* part = getPartContainer())
        part->collectResultBodies();
    loadProductContainer(data, length);
    askEverything(getProductContainer());
    loadDrawingContainer(data, length);
    askEverything(getDrawingContainer());
    loadTtrsContainer(data, length);
    askEverything(getTtrsContainer());
    parseDocumentProperty(data, length);
    releaseFeatureContainers();
    setReaderError(kReaderErrorNone);
    return 0;
}
