/*
 * Checks what a feature takes from the features above it, such as colour, layer, owning body and
 * display name, by walking from the feature to its parents. Each test loads a part through
 * PartSectionTest and asks either the feature itself or the free functions that take an object id.
 * The queries by cell tag go one step further, from the tag through the naming items of the MFBrp
 * manager to a feature. The reader error code is shared state, and once it is set the id queries
 * can refuse to answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_display_names.h"
#include "reader/features/part_object_queries.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

using cv5test::addOperation;
using cv5test::bodyFeature;
using cv5test::meshColor;
using cv5test::partFeature;
using cv5test::PartSectionTest;
using cv5test::SectionFeature;
using cv5test::typedFeature;
using cv5test::visu;

namespace {

constexpr int kGsmType = 3;  // a hybrid-shape type that is neither body nor set

// Features 50.. whose two support parents (flags kind 5) name the next ones.
std::vector<SectionFeature> parentGraph(const std::vector<std::vector<int32_t>>& parents)
{
    // Entry i becomes feature 50 + i, so the ids in the parent lists have to be chosen to match:
    // entry 1 is feature 51.
    std::vector<SectionFeature> features;
    for (size_t i = 0; i < parents.size(); ++i) {
        SectionFeature f = typedFeature("Curve", static_cast<int32_t>(50 + i), kCatalogHybridShape, kGsmType, parents[i]);
        f.flagsKind = parents[i].size() == 2 ? 5 : -1;
        features.push_back(f);
    }
    return features;
}

// Takes ownership of the returned character array and turns a null result into "(null)", so that
// the tables can compare plain strings.
std::string nameOf(int32_t id, bool solid = false)
{
    std::unique_ptr<char[]> name(getFeatureDisplayName(id, solid));
    return name ? name.get() : "(null)";
}

class FeatureInheritance : public PartSectionTest {};

TEST_F(FeatureInheritance, EveryUpwardWalkEndsWithItsDefaultOnCyclesAndLattices)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> parents;
    };
    std::vector<std::vector<int32_t>> lattice;  // 40 levels of two features, each with both of the next as parents
    for (int32_t level = 0; level < 40; ++level) {
        // Level 0 is features 50 and 51 with parents 52 and 53; level 39 points to 130 and 131,
        // the two entries without parents. There are 2^40 ways up from feature 50, so a walk has
        // to remember where it has been or stop at a limit.
        const int32_t next = 50 + 2 * (level + 1);
        lattice.push_back({next, next + 1});
        lattice.push_back({next, next + 1});
    }
    lattice.push_back({});
    lattice.push_back({});
    std::vector<std::vector<int32_t>> chain;  // deeper than any search goes
    for (int32_t i = 0; i < 3000; ++i)
        chain.push_back({51 + i, 51 + i});
    chain.push_back({});
    const Case cases[] = {
        {"self-parent", {{50, 50}}},
        {"two-cycle", {{51, 51}, {50, 50}}},
        {"three-cycle", {{51, 51}, {52, 52}, {50, 50}}},
        {"40-level lattice", lattice},
        {"3000-long chain", chain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(parentGraph(c.parents));
        const CC5Feature& start = feature(50);
        // No feature in these graphs has a colour, a layer or a body above it, so each call must
        // give its default. The starting values differ from the default colour, 210 in red and 255
        // in blue, which findInheritedColor has to fill in although it returns false.
        int rgb[3] = {1, 2, 3};
        EXPECT_FALSE(start.findMeshColor(rgb, true));
        EXPECT_EQ(start.findOwningBody(), 0);
        EXPECT_EQ(start.getBodyId(), -1);
        EXPECT_EQ(start.getSupportFeature(), nullptr);
        EXPECT_EQ(start.findBodyThroughSupports(), -1);
        int found = 0;
        EXPECT_FALSE(start.findInheritedColor(rgb, found, {}));
        EXPECT_EQ(found, 0);
        EXPECT_EQ(rgb[0], 210);
        EXPECT_EQ(rgb[2], 255);
        int layer = -1;
        EXPECT_FALSE(start.findInheritedLayer(layer, found, {}));
        EXPECT_EQ(layer, -1);
        EXPECT_FALSE(start.findMeshColorUpwards(rgb));
        start.findParentMeshColor(rgb, found);
        EXPECT_EQ(found, 0);
        EXPECT_EQ(start.getEffectiveShowState(), 1);
        std::vector<std::string> names;
        std::vector<int32_t> ids;
        EXPECT_LE(getOwnerNamePath(50, names, ids), 100);
        if (c.parents.size() < 5) {
            EXPECT_EQ(nameOf(50), "(null)") << "the owner search finds no owner on a cycle";
        }
    }
}

TEST_F(FeatureInheritance, ColoursLayersAndBodiesComeFromAbove)
{
    SectionFeature main = bodyFeature("PartBody", 10, {11});
    main.parents = {2};
    main.visu = {meshColor(0, 0, 200), visu("VPLine", 234, {0x00, 0x00, 0x04, 0x00})};
    SectionFeature hidden = bodyFeature("Body.2", 20, {});
    hidden.attributes.push_back({"VisuOnOff", 1, {0}});
    hidden.visu = {meshColor(200, 0, 0)};
    SectionFeature projected = bodyFeature("Body.3", 2498, {});
    SectionFeature set = bodyFeature("Geometrical Set.1", 40, {}, kTypeGeometricalSet);
    set.visu = {visu("VPLine", 234, {0x00, 0x00, 0x09, 0x00})};
    SectionFeature inSet = typedFeature("Point", 41, kCatalogHybridShape, kGsmType, {40});
    inSet.visu = {visu("VPLine", 234, {0x00, 0x00, 0x06, 0x00})};
    load({partFeature({10, 40}, 10), main, addOperation(11, 20), hidden, projected, set, inSet,
          typedFeature("Lonely", 30, kCatalogHybridShape, kGsmType),
          typedFeature("InHidden", 31, kCatalogHybridShape, kGsmType, {20}),
          typedFeature("Projected", 32, kCatalogHybridShape, kGsmType, {2498}),
          typedFeature("A", 33, kCatalogHybridShape, kGsmType, {34}),
          typedFeature("B", 34, kCatalogHybridShape, kGsmType, {33, 10}),
          typedFeature("Deep", 35, kCatalogHybridShape, kGsmType, {31})});
    int rgb[3];
    // found is read as well as written: a call that starts with 1 leaves the colour alone, so it
    // is set back to 0 before each new search.
    int found = 0;
    feature(30).findInheritedColor(rgb, found, {});
    EXPECT_EQ(found, 0) << "no parents, no colour";
    EXPECT_EQ(rgb[0], 210);
    found = 0;
    // The way up is 35, 31, then the hidden body 20. Its own red is passed over, and body 10,
    // which has 20 as operand through 11, supplies the blue 200.
    feature(35).findInheritedColor(rgb, found, {});
    EXPECT_EQ(found, 1);
    EXPECT_EQ(rgb[2], 200) << "a hidden body lends its visible ancestor's colour";
    EXPECT_EQ(rgb[0], 0);
    found = 1;
    rgb[0] = 7;
    feature(35).findInheritedColor(rgb, found, {});
    EXPECT_EQ(rgb[0], 7) << "a colour already found stays";

    EXPECT_EQ(feature(32).findOwningBody(), 0) << "parent 2498 is never followed";
    // 33 and 34 are parents of each other. From 34 the search goes on with its last parent, 10,
    // instead of returning to 33.
    EXPECT_EQ(feature(33).findOwningBody(), 10) << "mutual parents continue from the last one";
    // The search for the body id stops at the hidden body 20, whereas the colour search went past
    // it to 10.
    EXPECT_EQ(feature(35).getBodyId(), 20);
    EXPECT_EQ(feature(10).getBodyId(), 10);

    int layer = -1;
    found = 0;
    feature(31).findInheritedLayer(layer, found, {});
    EXPECT_EQ(found, 1);
    EXPECT_EQ(layer, 4) << "the visible ancestor's layer";
    layer = -1;
    found = 0;
    // The set 40 has layer 9, yet the result is the point's own 6 with found still 0, so found
    // alone does not tell whether layer was set.
    feature(41).findInheritedLayer(layer, found, {});
    EXPECT_EQ(found, 0) << "in a geometrical set the feature keeps its own layer";
    EXPECT_EQ(layer, 6);

    EXPECT_EQ(getObjectLayer(41), 6);
    EXPECT_EQ(getObjectLayerInherited(31), 4);
    EXPECT_EQ(getObjectColor(35, rgb), 0);
    EXPECT_EQ(rgb[2], 200);
    EXPECT_EQ(getObjectCatalogIndex(41), kCatalogHybridShape);
    EXPECT_EQ(getObjectCatalogIndex(99), -1);
    EXPECT_EQ(getObjectVisuColor(99, rgb), -1);
    // A pending reader error takes the place of the answer: the queries return the negated code
    // even for feature 41, which exists, and getObjectVisuColor also overwrites the red value with
    // -1.
    setReaderError(kReaderErrorPartFeatures);
    EXPECT_EQ(getObjectVisuColor(41, rgb), -kReaderErrorPartFeatures);
    EXPECT_EQ(rgb[0], -1);
    EXPECT_EQ(getObjectColor(41, rgb), -kReaderErrorPartFeatures);
    EXPECT_EQ(getObjectLayer(41), -kReaderErrorPartFeatures);
    EXPECT_EQ(getObjectCatalogIndex(41), -kReaderErrorPartFeatures);
    EXPECT_EQ(isBodyActive(5), -kReaderErrorPartFeatures);
    setReaderError(kReaderErrorNone);
    createMFBrpManager();
    EXPECT_EQ(isBodyActive(5), 0) << "no naming item carries the tag";
    EXPECT_EQ(getBodyIdOfTag(5), -1);
    deleteMFBrpManager();
}

TEST_F(FeatureInheritance, DisplayNamesFollowTheTreeNamingRules)
{
    SectionFeature main = bodyFeature("PartBody", 10, {});
    main.parents = {2};
    // The tree name of a body depends on its instance number: pads in body 20 show "Body.3", those
    // in 21, left at its default instance, show "PartBody".
    SectionFeature body3 = bodyFeature("MechanicalTool", 20, {}, kTypeMechanicalTool);
    body3.instance = 3;
    SectionFeature body1 = bodyFeature("MechanicalTool", 21, {}, kTypeMechanicalTool);
    SectionFeature join = typedFeature("GSMAssemble", 30, kCatalogHybridShape, kGsmType);
    join.instance = 2;
    SectionFeature extrude = typedFeature("GSMExtrude", 31, kCatalogHybridShape, kGsmType);
    // The alias of a feature counts for getAliasOrNumberedName, which gives "MyPad". The display
    // name of the same feature is that of its body, "Body.3".
    SectionFeature alias = typedFeature("Pad", 32, kCatalogPartDesign, 1, {20});
    alias.attributes = {{"MMAlias", 18, {}, {"MyPad"}}};
    // The stream folds the characters U+0080 to U+00FF into single bytes.
    SectionFeature aliasedBody = bodyFeature("MechanicalTool", 22, {}, kTypeMechanicalTool);
    aliasedBody.attributes.push_back({"MMAlias", 18, {}, {"Körper1"}});
    SectionFeature plane = typedFeature("xy-plane", 33, kCatalogHybridShape, kGsmType, {20});
    load({partFeature({10, 20, 21, 22}, 10), main, body3, body1, join, extrude, alias, aliasedBody, plane,
          typedFeature("Pad", 34, kCatalogPartDesign, 1, {10}),
          typedFeature("Pad", 35, kCatalogPartDesign, 1, {20}),
          typedFeature("Pad", 36, kCatalogPartDesign, 1, {21}),
          typedFeature("Pad", 37, kCatalogPartDesign, 1, {22})});
    // A pad shows the name of its body, or the body's alias as for 37. The two GSM features show a
    // name of their own with the instance number, and solid puts "Volume" in front for 31.
    // "xy-plane" keeps its name although it lies in body 20, and id 99 has no feature and gives
    // null.
    const struct {
        int32_t id;
        bool solid;
        const char* name;
    } cases[] = {
        {34, false, "PartBody"},         {35, false, "Body.3"},    {36, false, "PartBody"},
        {30, false, "Join.2"},           {31, false, "Extrude.1"}, {31, true, "Volume Extrude.1"},
        {32, false, "Body.3"},           {37, false, "K\xF6rper1"},   {33, false, "xy-plane"},
        {99, false, "(null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(c.id, c.solid), c.name) << c.id;
    EXPECT_EQ(getAliasOrNumberedName(feature(32)), "MyPad");
    EXPECT_EQ(getAliasOrNumberedName(feature(20)), "MechanicalTool.3");

    std::vector<std::string> names;
    std::vector<int32_t> ids;
    ASSERT_EQ(getOwnerNamePath(35, names, ids), 1);
    EXPECT_EQ(names[0], "Body.3");
    EXPECT_EQ(ids[0], 20);

    setReaderError(kReaderErrorTessellated);
    EXPECT_EQ(nameOf(35), "Body.3") << "names survive a tessellation error";
    setReaderError(kReaderErrorMFBrp);
    EXPECT_EQ(nameOf(35), "(null)");
    EXPECT_EQ(getOwnerNamePath(35, names, ids), 0);
}

}  // namespace

namespace {

// Naming items over the features of a part: the body 10 holds the surface 14
// and the pad 13; 15 is a hidden surface that 14 derives from.
TEST_F(FeatureInheritance, QueriesByCellTagGoThroughTheNamingItems)
{
    SectionFeature main = bodyFeature("PartBody", 10, {13});
    main.parents = {2};
    SectionFeature hidden = typedFeature("Surface", 15, kCatalogHybridShape, kGsmType, {10});
    hidden.visu = {visu("VPGlobal", 235, {0x00, 0x09, 0, 0, 0})};
    cv5test::FeatureSectionWriter writer;
    for (const SectionFeature& f : {partFeature({10}, 10), main, typedFeature("Pad", 13, kCatalogPartDesign, 1, {10}),
                                    typedFeature("Surface", 14, kCatalogHybridShape, kGsmType, {10}), hidden,
                                    typedFeature("Variant", 16, kCatalogMechMod, 20, {10})})
        writer.addFeature(f);
    writer.add(cv5test::locationObject(70, true));
    loadWriter(writer);
    cv5test::MFBrpSectionWriter naming;
    naming.addItem({1, 14, 1, {}, {{2, 501}}});
    naming.addItem({2, 15, 0, {}, {{2, 505}}});
    naming.addItem({3, 70, 0, {}, {{2, 502}}});
    naming.addItem({4, 16, 0, {}, {{2, 503}}});
    naming.addItem({5, 13, 0, {}, {{2, 504}}});
    naming.addRecord({20, 2, {}, 0, {}, {}, 0, {}, {{1, 600}}});
    naming.addRecord({21, 1, {20}, 1, {}, {}, 0, {}, {{1, 601}}});
    const std::vector<uint8_t> bytes = naming.build();
    // The manager is created before the section is read and stays until the queries are done. They
    // take no manager argument and find it as shared state, so it is deleted at the end.
    createMFBrpManager();
    readMFBrpSection(bytes.data(), static_cast<int32_t>(bytes.size()), 0);

    // Tag 501 belongs to item 1 and feature 14, which lies in body 10 and is active. Tags 503 and
    // 504 lead to features of the same body that do not count as active, 502 leads to the location
    // object 70, which gives no body, and 999 is carried by no item.
    const struct {
        int32_t tag;
        int active;
        int body;
    } cases[] = {{501, 1, 10}, {502, 0, -1}, {503, 0, 10}, {504, 0, 10}, {999, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(isBodyActive(c.tag), c.active) << c.tag;
        EXPECT_EQ(getBodyIdOfTag(c.tag), c.body) << c.tag;
    }
    deleteMFBrpManager();
}

}  // namespace
