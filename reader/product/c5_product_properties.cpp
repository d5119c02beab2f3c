/*
 * Reads descriptive texts and bill of materials literals from one reference object. The object is
 * looked up anew on every call, so an instance holds just a container pointer and an id, and the
 * container must outlive it.
 */
#include "reader/product/c5_product_properties.h"

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

CC5ProductProperties::CC5ProductProperties(CC5FeatureContainer* container, int32_t objectId)
    : container_(container), objectId_(objectId)
{
}

CC5Feature* CC5ProductProperties::object() const
{
    if (!container_)
        return nullptr;
    return objectId_ < 1 ? container_->getRootFeature() : container_->findObjectById(objectId_);
}

const char* CC5ProductProperties::firstReference(const char* attribute) const
{
    const CC5Feature* feature = object();
    const CC5Attribute* found = feature ? feature->findAttribute(attribute) : nullptr;
    return found ? found->getReference(0) : nullptr;
}

const char* CC5ProductProperties::getSource() const
{
    // Tested separately because firstReference returns null both for a missing object and for a
    // missing text, and only the latter may become "UnKnown".
    if (!object())
        return nullptr;
    const char* source = firstReference("_Source");
    return source ? source : "UnKnown";
}

int CC5ProductProperties::getBomLiterals(std::vector<CC5BomLiteral>& literals) const
{
    const CC5Feature* feature = object();
    const CC5Feature* bom = feature ? feature->getLinkedFeature("_BOMRefLiterals", 0) : nullptr;
    if (!bom)
        return 0;
    const CC5Attribute* components = bom->findAttribute("Components");
    const int count = components ? components->getIntCount() : 0;
    // Replaces whatever the caller's vector held with default records, one per component.
    literals.assign(size_t(count), CC5BomLiteral());
    for (int i = 0; i < count; ++i) {
        const CC5Feature* literal = bom->getLinkedFeature("Components", i);
        // An entry that leads to no object keeps its default record, so positions still match the
        // list: with three components and the second unresolved, the result is 3 and literals[1]
        // has valueKind 0.
        if (!literal)
            continue;
        CC5BomLiteral& record = literals[size_t(i)];
        record.name = literal->getName();
        record.unitName = literal->hasLiteralMagnitude() ? literal->getMagnitudeName() : literal->getTypeName();
        // Only the value field matching valueKind is filled; a literal of no known type keeps 0
        // but still has its name and unit.
        if (literal->isRealLiteral()) {
            record.valueKind = 2;
            record.realValue = literal->getRealValue();
        } else if (literal->isIntegerLiteral()) {
            record.valueKind = 1;
            record.integerValue = literal->getIntegerValue();
        } else if (literal->isStringLiteral()) {
            record.valueKind = 3;
            record.stringValue = literal->getStringValue();
        }
    }
    return count;
}
