#pragma once

#include <cstdint>
#include <vector>

#include "reader/util/c5_object.h"

class CC5Feature;
class CC5FeatureContainer;

// One literal of a reference's bill of materials.
struct CC5BomLiteral {
    const char* name = nullptr;
    const char* unitName = nullptr;  // the literal's magnitude, else its type name
    int valueKind = 0;               // 2 real, 1 integer, 3 string, 0 none
    double realValue = 0.0;
    int32_t integerValue = 0;
    const char* stringValue = nullptr;
};

// The descriptive properties of a product or part reference object of a
// product section: the container's root feature for an id below 1, else the
// object with that id. Without container or object every text is null.
class CC5ProductProperties : public CC5Object {
public:
    CC5ProductProperties() = default;
    CC5ProductProperties(CC5FeatureContainer* container, int32_t objectId);

    const char* getPartNumber() const { return firstReference("_PartNumber"); }
    const char* getRevision() const { return firstReference("_Revision"); }
    const char* getDefinition() const { return firstReference("_Definition"); }
    const char* getNomenclature() const { return firstReference("_Nomenclature"); }
    const char* getDescription() const { return firstReference("_DescriptionRef"); }
    // "UnKnown" when the object has no "_Source" text; null without object.
    const char* getSource() const;
    // The literals of the first object "_BOMRefLiterals" links, in the order
    // of its "Components" list; their count, or 0 (literals untouched) when
    // there is no such object.
    int getBomLiterals(std::vector<CC5BomLiteral>& literals) const;

private:
    CC5Feature* object() const;
    const char* firstReference(const char* attribute) const;

    CC5FeatureContainer* container_ = nullptr;
    int32_t objectId_ = -1;
};
