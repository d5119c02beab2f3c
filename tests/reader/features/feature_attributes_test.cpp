/*
 * Loads small sections of hand-made features and checks what CC5Feature answers about activity,
 * links, attributes and visual values. A test calls load once and then asks for features by id,
 * mostly through tables that pair an id with the expected answer. The helpers fix everything but
 * the part under test. Much of the checking concerns fallbacks, which differ from one getter to
 * another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/features/c5_feature.h"
#include "tests/reader/features/feature_model_fixture.h"

using cv5test::meshColor;
using cv5test::PartSectionTest;
using cv5test::SectionFeature;
using cv5test::SectionVisu;
using cv5test::typedFeature;
using cv5test::visu;

namespace {

// The attribute type whose numbers are ids of other features; the tests use type 1 for plain
// integers.
constexpr int kLink = 23;

// A feature that only carries an integer, to which activity attributes link by id.
SectionFeature literal(int32_t id, int32_t value)
{
    SectionFeature feature{"Activity", id};
    feature.integerLiteral = true;
    feature.integerValue = value;
    return feature;
}

SectionFeature withAttributes(int32_t id, std::vector<cv5test::SectionAttribute> attributes)
{
    SectionFeature feature{"F", id};
    feature.attributes = std::move(attributes);
    return feature;
}

// Catalog and type are the same for all of these, so the answers vary only with the visual values.
SectionFeature withVisu(int32_t id, std::vector<SectionVisu> values)
{
    SectionFeature feature = typedFeature("F", id, kCatalogHybridShape, 3);
    feature.visu = std::move(values);
    return feature;
}

class FeatureAttributes : public PartSectionTest {};

// A linked literal of 1 means inactive: feature 10 gives 0, while literals 2 and 0 give 1 for 11
// and 12. Feature 13 gives 0 through its _MechModInactiveResultOUT link although its integer
// Activity is 1. An integer attribute answers with its own value, hence 5 for feature 17, whose
// empty Activity is passed over. A link to the missing 77 gives 1, and so does having no
// attributes.
TEST_F(FeatureAttributes, ActivityFollowsLiteralsAndActivityAttributes)
{
    load({literal(90, 1), literal(91, 2), literal(92, 0),
          withAttributes(10, {{"Activity", kLink, {90}}}),
          withAttributes(11, {{"Activity", kLink, {91}}}),
          withAttributes(12, {{"Activity", kLink, {92}}}),
          withAttributes(13, {{"_MechModInactiveResultOUT", kLink, {91}}, {"Activity", 1, {1}}}),
          withAttributes(14, {{"UdfActivity", kLink, {90}}, {"_MechModInactiveResultOUT", kLink, {91}}}),
          withAttributes(15, {{"UdfActivity", kLink, {77}}}),
          withAttributes(16, {{"NewActivity", 1, {0}}}),
          withAttributes(17, {{"Activity", 1, {}}, {"Activity2", 1, {5}}}),
          withAttributes(18, {})});
    const struct {
        int32_t id;
        int activity;
    } cases[] = {{10, 0}, {11, 1}, {12, 1}, {13, 0}, {14, 0}, {15, 1}, {16, 0}, {17, 5}, {18, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(feature(c.id).getActivity(), c.activity) << c.id;
}

TEST_F(FeatureAttributes, AttributesAndLinksGiveTheirDefaults)
{
    load({typedFeature("Target", 90, kCatalogMechMod, kTypeSolid),
          withAttributes(10, {{"ResultOUT", 1, {90}}, {"ResultOUT", kLink, {77, 90}}, {"Count", 1, {4, 5}}, {"Empty", 1, {}}}),
          withAttributes(11, {{"ResultOUT", kLink, {}}, {"ResultOUT", kLink, {90}}})});
    const CC5Feature& f = feature(10);
    EXPECT_EQ(f.getLinkedFeature("ResultOUT", 0), nullptr) << "77 names no feature, an integer attribute is no link";
    // The index counts ids even when they name no feature, so 90 keeps index 1 behind 77.
    EXPECT_EQ(f.getLinkedFeature("ResultOUT", 1), &feature(90));
    EXPECT_EQ(feature(11).getLinkedFeature("ResultOUT", 0), nullptr) << "a link without ids ends the search";
    int32_t count = 0;
    f.getIntAttribute("Count", count);
    EXPECT_EQ(count, 4);
    // A missing attribute overwrites the 4 left from the call before with -1.
    f.getIntAttribute("Missing", count);
    EXPECT_EQ(count, -1);
    double real = 0.0;
    // Missing and empty attributes both give this marker value, so a caller cannot tell them apart
    // by it.
    f.getRealAttribute("Missing", real);
    EXPECT_EQ(real, -9999.9999);
    f.getRealAttribute("Empty", real);
    EXPECT_EQ(real, -9999.9999);
    EXPECT_EQ(f.getVisuOnOff(), 1);
}

TEST_F(FeatureAttributes, VisualValuesGiveShowStateLayerAndColours)
{
    std::vector<SectionVisu> eleven;
    for (int i = 0; i < 10; ++i)
        eleven.push_back({"NoVisu"});
    // IsRoot really is among the values, as the eleventh, so the failed search below is due to
    // their number and not to its absence.
    eleven.push_back({"IsRoot"});
    load({withVisu(10, {visu("VPGlobal", 235, {0x00, 0x08, 0, 0, 0})}),
          withVisu(11, {visu("VPGlobal", 235, {0x00, 0x09, 0, 0, 0})}),
          withVisu(12, {visu("VPGlobal", 235, {0x00, 0x0A, 0, 0, 0})}),
          withVisu(13, {visu("VPGlobal", 235, {0x00, 0x1F, 0, 0, 0})}),
          withVisu(14, {visu("VPLine", 234, {0x00, 0x40, 0x05, 0x00})}),
          withVisu(15, {visu("VPLine", 234, {0x00, 0xC0, 0xFF, 0x00})}),
          withVisu(16, {visu("GSMPlane", 233, {0x09, 0x00, 0x00}), visu("VPGlobal", 234, {0x00, 0x00, 0x07, 0x00})}),
          withVisu(17, eleven),
          withVisu(18, {visu("VPAsm", 234, {1, 2, 3, 1}), visu("VPAsm", 235, {0, 0, 10, 20, 31})}),
          withVisu(19, {visu("VPLine", 235, {0, 0, 1, 2, 3}), meshColor(7, 8, 9, "MeshVisuAttr1")})});
    const struct {
        int32_t id;
        int show;
    } shows[] = {{10, 1}, {11, 0}, {12, -1}, {13, 0}, {14, 1}};
    for (const auto& c : shows)
        EXPECT_EQ(feature(c.id).getShowState(), c.show) << c.id;

    // A layer has ten bits: the top two of the second byte, then the third byte. Feature 14 has
    // 0x40 and 0x05, giving 256 + 5 = 261; feature 15 has all ten bits set, which reads as -1.
    const struct {
        int32_t id;
        int layer;
        int strict;
        int global;
    } layers[] = {{14, 261, 261, -5}, {15, -1, -1, -5}, {16, 0, -5, 7}, {10, -5, -5, -5}};
    for (const auto& c : layers) {
        // The getters leave their argument alone when there is no layer, and -5 is a value no
        // feature here stores, so it shows an untouched argument.
        int layer = -5, strict = -5, global = -5;
        feature(c.id).getLayer(layer);
        feature(c.id).getLayerStrict(strict);
        feature(c.id).getGlobalVisuLayer(global);
        EXPECT_EQ(layer, c.layer) << c.id;
        EXPECT_EQ(strict, c.strict) << c.id << ": a 3-byte layer value is no strict layer";
        EXPECT_EQ(global, c.global) << c.id;
    }

    EXPECT_FALSE(feature(17).hasVisuValue("IsRoot")) << "11 values answer no name";
    int rgb[3];
    ASSERT_TRUE(feature(18).getAssemblyColor(rgb)) << "the colour-tagged value is taken";
    EXPECT_EQ(rgb[0], 10);
    EXPECT_EQ(rgb[2], 31);
    EXPECT_EQ(feature(18).getAssemblyShowFlag(), 1);
    EXPECT_FALSE(feature(19).getAssemblyColor(rgb));
    // A failed lookup still writes the array: 255 for the assembly colour, but -1 for the line
    // colour checked below.
    EXPECT_EQ(rgb[0], 255);
    ASSERT_TRUE(feature(19).getLineColor(rgb));
    EXPECT_EQ(rgb[1], 2);
    ASSERT_TRUE(feature(19).findMeshColor(rgb, false));
    EXPECT_EQ(rgb[0], 7);
    EXPECT_FALSE(feature(14).getLineColor(rgb)) << "a layer-tagged line value has no colour";
    EXPECT_EQ(rgb[0], -1);
}

// An id without a feature gives -2. A reader error gives -1 even though the stored value 0 is
// still there, except for the tessellation error, which does not hide it.
TEST_F(FeatureAttributes, ObjectVisuOnOffIsSilencedByReaderErrorsButTessellation)
{
    load({withAttributes(10, {{"VisuOnOff", 1, {0}}})});
    EXPECT_EQ(getObjectVisuOnOff(10), 0);
    EXPECT_EQ(getObjectVisuOnOff(11), -2);
    setReaderError(kReaderErrorTessellated);
    EXPECT_EQ(getObjectVisuOnOff(10), 0);
    setReaderError(kReaderErrorMFBrp);
    EXPECT_EQ(getObjectVisuOnOff(10), -1);
}

}  // namespace
