/*
 * Finds objects in a product section by following names and ids from one feature to the next. Each
 * step that finds nothing ends the search with null or 0, so callers need no checks in between.
 */
#include "reader/product/c5_product_lookup.h"

#include <cstring>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

CC5Feature* CC5ProductLookup::findRootObject(const CC5FeatureContainer& container)
{
    return container.getRootFeature();
}

CC5Attribute* CC5ProductLookup::findAttributeByName(const CC5Feature* object, const char* name)
{
    return object ? object->findAttribute(name) : nullptr;
}

int32_t CC5ProductLookup::getShapeLinkId(const CC5FeatureContainer& container, const CC5Feature* bag)
{
    if (!bag || bag->getParentCount() < 1)
        return 0;
    const CC5Feature* shape = container.findObjectById(bag->getParentId(0));
    const char* name = shape ? shape->getName() : nullptr;
    if (!name || std::strcmp(name, "3DIC") != 0)
        return 0;
    const CC5Feature* representation = shape->getLinkedFeature("_Reps", 0);
    // A missing "_Reps" link needs no test of its own: the lookup turns a null object into a null
    // attribute.
    const CC5Attribute* shapes = findAttributeByName(representation, "_Shapes");
    if (!shapes || shapes->getValueType() != kAttributeMixed || shapes->getIntCount() < 1)
        return 0;
    // A stored 0 looks the same to the caller as a failed lookup.
    return shapes->getInt(0);
}
