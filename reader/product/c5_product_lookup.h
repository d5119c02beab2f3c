#pragma once

#include <cstdint>

class CC5Attribute;
class CC5Feature;
class CC5FeatureContainer;

// Lookups over the objects of a product section that the tree builder makes.
class CC5ProductLookup {
public:
    // The first feature, from the section's second on, that carries "IsRoot".
    static CC5Feature* findRootObject(const CC5FeatureContainer& container);
    // The attribute of that exact name; null when none or without object.
    static CC5Attribute* findAttributeByName(const CC5Feature* object, const char* name);
    // The link id of the document of an internal component's shape: the bag's
    // parent 0 must be an object named "3DIC" whose "_Reps" link (integer 0)
    // is a representation with a "_Shapes" attribute of value type 24; its
    // integer 0. 0 when any step fails.
    static int32_t getShapeLinkId(const CC5FeatureContainer& container, const CC5Feature* bag);
};
