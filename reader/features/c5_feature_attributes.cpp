#include <cstring>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/visu_value_lists.h"

namespace {

bool isLinkAttribute(const CC5Attribute* attribute, const char* name)
{
    const char* own = attribute->getName();
    const int32_t type = attribute->getValueType();
    return own && std::strcmp(own, name) == 0 && (type == kAttributeObjectIds || type == kAttributeLinks);
}

bool isNamed(const CC5VisuValue* value, const char* name)
{
    const char* own = value->getName();
    return own && std::strcmp(own, name) == 0;
}

}  // namespace

CC5Feature* CC5Feature::getLinkedFeature(const char* name, int i) const
{
    if (!name || i < 0)
        return nullptr;
    for (CC5Attribute* attribute : attributes_) {
        if (!isLinkAttribute(attribute, name))
            continue;
        if (attribute->getIntCount() == 0)
            return nullptr;
        if (i >= attribute->getIntCount())
            continue;
        if (CC5Feature* linked = findFeatureInContainer(attribute->getInt(i)))
            return linked;
    }
    return nullptr;
}

bool CC5Feature::getAssemblyColor(int rgb[3]) const
{
    rgb[0] = rgb[1] = rgb[2] = 255;
    // A "VPAsm" value that is not tagged as a colour holds other data in the
    // bytes a colour would take.
    for (const CC5VisuValue* value : visuValues_) {
        if (isNamed(value, "VPAsm") && value->isShown() && value->hasColorTag() == 0) {
            value->getAsmColor(rgb);
            return true;
        }
    }
    return false;
}

int CC5Feature::getAssemblyShowFlag() const
{
    const CC5VisuValue* value = findNamedVisuValue(visuValues_, "VPAsm");
    return value ? value->isShown() : 0;
}

void CC5Feature::getLayer(int& layer) const
{
    for (const CC5VisuValue* value : visuValues_) {
        if (value->hasLayerTag() == 0) {
            value->getLayer(layer);
            return;
        }
    }
}

int CC5Feature::getVisibilityCode() const
{
    if (!typeObject_)
        return 0;
    for (CC5VisuValue* value : visuValues_) {
        if (isNamed(value, "VPGlobal"))
            return value->getLineKind();
    }
    return 0;
}
