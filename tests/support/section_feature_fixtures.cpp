/*
 * Makes features and objects that tests combine into a section, with the catalog, type and
 * attribute names filled in. The feature functions return plain attribute lists, while
 * locationObject returns callbacks that produce their bytes on a TagStreamWriter when they are
 * invoked.
 */
#include "tests/support/section_feature_fixtures.h"

namespace cv5test {

SectionFeature partFeature(const std::vector<int32_t>& members, int32_t mainTool)
{
    SectionFeature part{"Part1", 2};
    part.catalog = kCatalogMechMod;
    part.typeIndex = kTypeMechanicalPart;
    part.attributes = {{"_FtrList", 1, members}, {"MainTool", kLinkValueType, {mainTool}}};
    return part;
}

SectionFeature bodyFeature(const std::string& name, int32_t id, const std::vector<int32_t>& members, int type)
{
    SectionFeature feature{name, id};
    feature.catalog = kCatalogMechMod;
    feature.typeIndex = type;
    feature.attributes = {{"_FtrList", 1, members}};
    return feature;
}

SectionFeature addOperation(int32_t id, int32_t operand)
{
    SectionFeature feature{"Add", id};
    feature.catalog = kCatalogPartDesign;
    feature.typeIndex = kTypeAdd;
    feature.attributes = {{"ToolList", kLinkValueType, {operand}}};
    return feature;
}

SectionObject locationObject(int32_t id, bool withCodes)
{
    // Without codes the list is still written, as a count of 0. The parents are left to the
    // default of the other overload.
    return locationObject(id, withCodes ? std::vector<int32_t>{4} : std::vector<int32_t>{}, {21});
}

SectionObject locationObject(int32_t id, const std::vector<int32_t>& codes, const std::vector<int32_t>& children,
                             const std::vector<int32_t>& parents)
{
    // The callbacks run after this function has returned, so they hold copies of the arguments;
    // references would dangle.
    return {3,
            [id, codes](TagStreamWriter& w) {
                w.name("BrpLocation").name("T").byte(0).int32LittleEndian(id).number(1).number(2).number(1);
                w.name("E").name("Loc").number(static_cast<int32_t>(codes.size()));
                for (int32_t code : codes)
                    w.number(code);
                w.number(0).number(0);
            },
            [children, parents](TagStreamWriter& w) {
                // Needs at least three parents; with fewer, at throws when the callback runs, not
                // when the object is made. The defaults give 0 13 0 12 0 11 0.
                w.number(0).number(parents.at(0)).number(0).number(parents.at(1)).number(0).number(parents.at(2)).number(0);
                w.number(static_cast<int32_t>(children.size()));
                for (int32_t child : children)
                    w.number(child);
            },
            [](TagStreamWriter& w) { w.byte(0x81); }};
}

}  // namespace cv5test
