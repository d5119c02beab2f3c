// Queries over a feature's own attributes, links and visual values. Every scan
// runs in stream order and the first match wins; a missing attribute, value or
// link gives the query's stated default.

#include <cstring>
#include <set>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_value_record.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_sections.h"
#include "reader/features/visu_value_lists.h"
#include "reader/storage/reader_state.h"

namespace {

constexpr double kNoReal = -9999.9999;
constexpr size_t kStrictLayerBytes = 4;

// A value without a name matches nothing. The name asked for goes straight to strcmp and must not
// be null.
bool isNamed(const CC5VisuValue* value, const char* name)
{
    const char* own = value->getName();
    return own && std::strcmp(own, name) == 0;
}

// Both the name and the value type must match, so an attribute of the same name with another value
// type is passed over and the scan goes on.
bool isLinkAttribute(const CC5Attribute* attribute, const char* name)
{
    const char* own = attribute->getName();
    const int32_t type = attribute->getValueType();
    return own && std::strcmp(own, name) == 0 && (type == kAttributeObjectIds || type == kAttributeLinks);
}

// The activity a literal feature gives: its integer value v stands for v - 1,
// except 0, which means active.
int literalActivity(const CC5ValueRecord* value)
{
    // A literal feature without a value record gives -2, which is non-zero and so counts as active
    // wherever the activity is tested as a flag.
    if (!value)
        return -2;
    // For example 1 gives 0 (inactive), 2 gives 1, and 0 also gives 1.
    const int32_t v = value->getIntValue();
    return v != 0 ? v - 1 : 1;
}

}  // namespace

void CC5Feature::getIntAttribute(const char* name, int32_t& out) const
{
    // Set before the lookup, so a missing attribute leaves the default in out and never an old
    // value of the caller's.
    out = -1;
    if (const CC5Attribute* attribute = findAttribute(name))
        attribute->getFirstInt(out);
}

void CC5Feature::getRealAttribute(const char* name, double& out) const
{
    out = kNoReal;
    if (const CC5Attribute* attribute = findAttribute(name))
        attribute->getFirstDouble(out);
}

CC5Feature* CC5Feature::getLinkedFeature(const char* name, int i) const
{
    if (!name || i < 0)
        return nullptr;
    for (const CC5Attribute* attribute : attributes_) {
        if (!isLinkAttribute(attribute, name))
            continue;
        // An attribute without integers ends the whole search, whereas one that is merely too
        // short for i is skipped. With i = 1 and two attributes holding (40) and (50, 60), the
        // first is skipped and id 60 is looked up.
        if (attribute->getIntCount() == 0)
            return nullptr;
        if (i >= attribute->getIntCount())
            continue;
        // An id that names no feature of the container does not end the search: the next attribute
        // of the name is tried.
        if (CC5Feature* feature = findFeatureInContainer(attribute->getInt(i)))
            return feature;
    }
    return nullptr;
}

CC5SectionObject* CC5Feature::getSecondOperand() const
{
    return findLinkedObjectByName("SecondOperand");
}

// Asks the sources in a fixed order of precedence: the user feature's link, the inactive marker,
// the linked literal, then plain integers. The first source that applies decides, so reordering
// them changes the answer for features that carry several.
int CC5Feature::getActivity() const
{
    // The mere presence of "UdfActivity" settles the answer: if its link leads to no feature the
    // result is 1, and the later sources are not asked.
    if (findAttribute("UdfActivity")) {
        const CC5Feature* literal = getLinkedFeature("UdfActivity", 0);
        return literal ? literalActivity(literal->valueRecord_.get()) : 1;
    }
    // The presence of this attribute is enough, its content is not read.
    if (findAttribute("_MechModInactiveResultOUT"))
        return 0;
    if (const CC5Feature* literal = getLinkedFeature("Activity", 0))
        return literalActivity(literal->valueRecord_.get());
    for (const char* name : {"Activity", "NewActivity", "Activity2"}) {
        const CC5Attribute* attribute = findAttribute(name);
        // A plain integer is returned as it stands, without the shift by one that literalActivity
        // applies. An attribute without integers falls through to the next name.
        if (attribute && attribute->getIntCount() > 0)
            return attribute->getInt(0);
    }
    return 1;
}

const CC5VisuValue* CC5Feature::findVisuValue(const char* name) const
{
    return findNamedVisuValue(visuValues_, name);
}

int CC5Feature::getShowState() const
{
    return showStateOfVisuValues(visuValues_);
}

int CC5Feature::getVisibilityCode() const
{
    if (!typeObject_)
        return 0;
    // The first "VPGlobal" decides, whatever line kind it gives.
    for (CC5VisuValue* value : visuValues_)
        if (isNamed(value, "VPGlobal"))
            return value->getLineKind();
    return 0;
}

void CC5Feature::getLayer(int& out) const
{
    for (const CC5VisuValue* value : visuValues_) {
        // hasLayerTag answers 0 when the tag is there, so the comparison with 0 means "has a
        // layer". hasColorTag below follows the same convention.
        if (value->hasLayerTag() == 0) {
            value->getLayer(out);
            return;
        }
    }
}

void CC5Feature::getLayerStrict(int& out) const
{
    for (const CC5VisuValue* value : visuValues_) {
        if (value->hasLayerTag() == 0) {
            // A first tagged value that is too short still ends the search: out stays unchanged
            // and no later value is tried.
            if (value->getBytes().size() >= kStrictLayerBytes)
                value->getLayer(out);
            return;
        }
    }
}

void CC5Feature::getGlobalVisuLayer(int& out) const
{
    const CC5VisuValue* global = findVisuValue("VPGlobal");
    if (global && global->hasLayerTag() == 0 && global->getBytes().size() >= kStrictLayerBytes)
        global->getLayer(out);
}

bool CC5Feature::hasAssemblyVisu() const
{
    return findVisuValue("VPAsm") != nullptr;
}

int CC5Feature::getAssemblyShowFlag() const
{
    const CC5VisuValue* assembly = findVisuValue("VPAsm");
    // The result 0 stands both for a hidden "VPAsm" and for none at all; hasAssemblyVisu tells the
    // two apart.
    return assembly ? assembly->isShown() : 0;
}

bool CC5Feature::getAssemblyColor(int rgb[3]) const
{
    // White is written before the search, so rgb is overwritten even when the answer is false.
    rgb[0] = rgb[1] = rgb[2] = 255;
    // Only a colour-tagged value holds colour bytes: a "VPAsm" of another tag
    // would hand its data bytes out as a colour.
    for (const CC5VisuValue* value : visuValues_) {
        if (isNamed(value, "VPAsm") && value->isShown() && value->hasColorTag() == 0) {
            value->getAsmColor(rgb);
            return true;
        }
    }
    return false;
}

bool CC5Feature::getLineColor(int rgb[3]) const
{
    rgb[0] = rgb[1] = rgb[2] = -1;
    const CC5VisuValue* line = findVisuValue("VPLine");
    if (!line || line->hasColorTag() != 0)
        return false;
    line->getColor(rgb);
    return true;
}

bool CC5Feature::findMeshColor(int rgb[3], bool recursive) const
{
    // One visited set serves the whole search, so a parent reached along two paths is searched
    // once.
    std::set<int32_t> visited;
    return findMeshColorOnPath(rgb, recursive, visited, 0);
}

// Looks at the feature's own values first and then goes depth first through the parents in list
// order, so a colour on a distant ancestor of the first parent wins over one on the second parent
// itself.
bool CC5Feature::findMeshColorOnPath(int rgb[3], bool recursive, std::set<int32_t>& visited, int depth) const
{
    for (const CC5VisuValue* value : visuValues_) {
        if ((isNamed(value, "VPMesh") || isNamed(value, "MeshVisuAttr1")) && value->hasColorTag() == 0) {
            value->getColor(rgb);
            return true;
        }
    }
    // This return comes before the feature is marked as visited, so one cut off at the depth limit
    // can still be asked along a shorter path.
    if (!recursive || depth >= kParentDepthLimit)
        return false;
    // Parents from a file may form cycles or a lattice: a feature already asked
    // found nothing the first time and is not asked again.
    visited.insert(id_);
    for (int i = 0; i < getParentCount(); ++i) {
        const CC5Feature* parent = findFeatureInContainer(getParentId(i));
        if (!parent || visited.count(parent->getId()))
            continue;
        if (parent->findMeshColorOnPath(rgb, true, visited, depth + 1))
            return true;
    }
    return false;
}

int CC5Feature::getVisuOnOff() const
{
    const CC5Attribute* attribute = findAttribute("VisuOnOff");
    if (!attribute)
        return 1;
    int32_t first;
    attribute->getFirstInt(first);
    return first;
}

int getObjectVisuOnOff(int32_t objectId)
{
    const int error = getReaderError();
    // The tessellated error is let through, so the lookup still runs while it is recorded.
    if (error != kReaderErrorNone && error != kReaderErrorTessellated)
        return -1;
    const CC5FeatureContainer* part = getPartContainer();
    const CC5Feature* feature = part ? part->findObjectById(objectId) : nullptr;
    // The result -2 also covers the case that there is no part container.
    return feature ? feature->getVisuOnOff() : -2;
}
