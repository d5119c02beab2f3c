/*
 * Builds two linked byte sections, one of features with colours and one of naming items and
 * records, and loads them into process-wide reader state. Small helpers assemble the features and
 * labelled members, and the load function hands the finished bytes to the reader. The naming items
 * refer to features of the part section by id, so ids must be changed on both sides together. The
 * release function undoes the load.
 */
#include "tests/support/cell_colour_sections.h"

#include <string>

#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_sections.h"
#include "tests/support/feature_section_writer.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

namespace cv5test {

namespace {

// A value of the tag and bytes after the value's leading number.
SectionVisu value(const std::string& name, std::vector<uint8_t> tagAndBytes)
{
    // The leading number goes in front of the tag, so colour("VPLine", 40, 50, 60) ends up as
    // 0x82, 235, 0x00, 0x40, 40, 50, 60.
    tagAndBytes.insert(tagAndBytes.begin(), 0x82);
    return SectionVisu{name, tagAndBytes};
}

SectionVisu colour(const std::string& name, uint8_t r, uint8_t g, uint8_t b)
{
    return value(name, {235, 0x00, 0x40, r, g, b});
}

SectionFeature withMembers(int32_t id, std::vector<int32_t> members)
{
    SectionFeature feature{"Shape", id};
    feature.attributes = {{"_FtrList", 1, std::move(members)}};
    return feature;
}

// A member whose "Label" feature has the given support location.
void addLabelledMember(FeatureSectionWriter& writer, int32_t member, int32_t label, int32_t location,
                       std::vector<SectionVisu> visu)
{
    // Two links are chained here, member to label and label to location; the location object
    // itself has to be added by the caller.
    SectionFeature m{"Member", member};
    m.attributes = {{"Label", kLinkValueType, {label}}};
    m.visu = std::move(visu);
    SectionFeature l{"Label", label};
    l.attributes = {{"_Support", kLinkValueType, {location}}};
    writer.addFeature(m).addFeature(l);
}

std::vector<uint8_t>& loadedPart()
{
    // The loader receives a raw pointer and a length, so the bytes sit in a static that outlives
    // the loading call.
    static std::vector<uint8_t> bytes;
    return bytes;
}

std::vector<uint8_t>& loadedNaming()
{
    static std::vector<uint8_t> bytes;
    return bytes;
}

}  // namespace

std::vector<uint8_t> cellColourPartSection()
{
    FeatureSectionWriter part;
    SectionFeature producer = withMembers(5, {30, 31, 32});
    // Read backwards, the last three "VPMesh" bytes 0x32, 0x64, 0xC8 give the colour (50, 100,
    // 200).
    producer.visu = {colour("VPPoint", 10, 20, 30), value("VPLine", {233, 0x84, 0x08, 0x03}),
                     value("VPMesh", {128, 0x01, 0xC8, 0x64, 0x32})};
    SectionFeature lined{"Lined", 6};
    lined.visu = {colour("VPLine", 40, 50, 60)};
    part.addFeature(producer).addFeature(lined).addFeature(withMembers(7, {33, 32})).addFeature(withMembers(8, {99, 32}));
    part.addFeature(SectionFeature{"Unlabelled", 30});
    addLabelledMember(part, 31, 41, 70, {colour("VPMesh", 1, 2, 3)});
    addLabelledMember(part, 32, 42, 71, {colour("VPMesh", 7, 8, 9)});
    addLabelledMember(part, 33, 43, 72, {colour("VPMesh", 9, 9, 9)});
    part.add(locationObject(70, {4, 5}, {}));
    part.add(locationObject(71, {}, {}));
    // Location 72 carries no codes of its own and refers to 71, which has none either.
    part.add(locationObject(72, {}, {71}));
    return part.build();
}

std::vector<uint8_t> cellColourNamingSection()
{
    MFBrpSectionWriter naming;
    // Id 55 has no entry in records below, so item 100 lists one record that the section does not
    // hold.
    naming.addItem({100, 5, 1, {7, 8, 9, 10, 11, 55}, {{2, 500}}});
    naming.addItem({101, 6, 1, {}, {{2, 600}}});
    naming.addItem({102, 7, 1, {12}, {{2, 700}}});
    naming.addItem({103, 8, 1, {12}, {{2, 800}}});
    naming.addItem({104, 6, 1, {}, {{2, 500}}});
    naming.addItem({105, 77, 1, {}, {{2, 900}}});
    const struct {
        int32_t id;
        std::vector<uint8_t> codes;
        int32_t subCell;
    } records[] = {{7, {4, 5}, 1001}, {8, {}, 1002}, {9, {4}, 1003}, {10, {4, 6}, 1004}, {11, {}, 1001}, {12, {}, 1005}};
    for (const auto& r : records)
        naming.addRecord({r.id, 100, {}, 1, r.codes, {}, 0, {}, {{3, r.subCell}}});
    return naming.build();
}

void loadCellColourSections()
{
    loadedPart() = cellColourPartSection();
    releaseFeatureContainers();
    loadPartContainer(loadedPart().data(), static_cast<int32_t>(loadedPart().size()));
    loadedNaming() = cellColourNamingSection();
    // The manager is deleted and created again so that the naming section is read into a new one.
    deleteMFBrpManager();
    createMFBrpManager();
    readMFBrpSection(loadedNaming().data(), static_cast<int32_t>(loadedNaming().size()), 0);
}

void releaseCellColourSections()
{
    deleteMFBrpManager();
    releaseFeatureContainers();
}

}  // namespace cv5test
