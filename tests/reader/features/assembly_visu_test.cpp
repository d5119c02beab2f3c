/*
 * Writes product sections into memory, loads them through the feature container and checks what
 * the features report about links, colour, show flag, layer and visibility. Both tests work the
 * same way: describe the features, load them all at once, then look each one up by id. The loader
 * goes through the global tag stream, which is attached to the bytes only for the duration of the
 * load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_catalogs.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/tag_stream.h"
#include "tests/support/product_document_writer.h"

using namespace cv5test;

namespace {

// A product section of the given features, loaded as the product reader loads it.
std::unique_ptr<CC5FeatureContainer> loadProductSection(const std::vector<SectionFeature>& features)
{
    FeatureSectionWriter writer;
    for (const SectionFeature& feature : features)
        writer.addFeature(feature);
    const std::vector<uint8_t> bytes = writer.build();
    auto container = std::make_unique<CC5FeatureContainer>();
    // The stream is given a bare pointer to the local buffer, so it has to be detached before this
    // function returns.
    tagStream().attach(bytes.data(), container.get(), static_cast<int32_t>(bytes.size()));
    tagStream().setContainerKind(kProductSection);
    // A throw is recorded as a failure but does not leave the function, so the detach below still
    // runs.
    EXPECT_NO_THROW(container->loadContainer());
    tagStream().attach(nullptr, nullptr, 0);
    return container;
}

SectionFeature typed(const std::string& name, int32_t id)
{
    SectionFeature feature(name, id);
    // Gives the feature a type. Without one the visibility code stays 0, as the last colour case
    // shows.
    feature.typeRef = 1;
    return feature;
}

TEST(AssemblyVisu, LinkedFeaturesByName)
{
    SectionFeature definer("Type", 2);
    definer.catalog = kCatalogProductModel;
    definer.typeIndex = kTypeProduct;
    SectionFeature target = typed("Target", 3);
    SectionFeature skips = typed("Skips", 4);
    // The first L holds a 3 as a plain integer and must be passed over. Link indexes then count
    // within the second: 0 is the unknown 9 and 1 is the target.
    skips.attributes = {SectionAttribute("L", 1, {3}), SectionAttribute("L", 26, {9, 3})};
    SectionFeature empty = typed("Empty", 5);
    // The first L is a link attribute without integers. The search stops there and does not go on
    // to the second, although that one names the target.
    empty.attributes = {SectionAttribute("L", 26, {}), SectionAttribute("L", 26, {3})};
    SectionFeature missing = typed("Missing", 6);
    missing.attributes = {SectionAttribute("L", 23, {77, 3})};
    const auto container = loadProductSection({definer, target, skips, empty, missing});
    const CC5Feature* target3 = container->findObjectById(3);
    ASSERT_NE(target3, nullptr);

    const CC5Feature* s = container->findObjectById(4);
    EXPECT_EQ(s->getLinkedFeature("L", 1), target3) << "an integer attribute of that name is no link";
    EXPECT_EQ(s->getLinkedFeature("L", 0), nullptr) << "9 names no feature";
    // The link attribute holds two ids, so index 2 lies past its end.
    EXPECT_EQ(s->getLinkedFeature("L", 2), nullptr);
    EXPECT_EQ(s->getLinkedFeature("Other", 0), nullptr);
    EXPECT_EQ(container->findObjectById(5)->getLinkedFeature("L", 0), nullptr) << "a link without integers ends it";
    EXPECT_EQ(container->findObjectById(6)->getLinkedFeature("L", 0), nullptr) << "77 names no feature";
    EXPECT_EQ(container->findObjectById(6)->getLinkedFeature("L", 1), target3) << "value type 23 links too";
}

TEST(AssemblyVisu, ColourShowFlagLayerAndVisibility)
{
    // Expected answers per feature. A hidden colour counts as no colour: white is returned and the
    // show flag is 0. The global layers fit the top two bits of the first byte times 256 plus the
    // second byte: 199 and 5 give 3 * 256 + 5 = 773, and 0x43 and 5 give 256 + 5 = 261. 0xC0 and
    // 0xFF would give 1023, which is above 1000 and becomes -1.
    struct Case {
        const char* name;
        std::vector<SectionVisu> visu;
        bool typed;
        bool coloured;
        std::vector<int> rgb;
        int showFlag;
        int layer;
        int code;
    } cases[] = {
        {"none", {}, true, false, {255, 255, 255}, 0, -7, 0},
        {"shown colour", {assemblyColour(1, 2, 3, true)}, true, true, {1, 2, 3}, 1, -7, 0},
        {"hidden colour", {assemblyColour(1, 2, 3, false)}, true, false, {255, 255, 255}, 0, -7, 0},
        // A value without a colour tag is passed over for the next one.
        {"untagged first", {visu("VPAsm", {234, 0x84, 0x00, 0x02, 0x01}), assemblyColour(4, 5, 6, true)}, true, true,
         {4, 5, 6}, 1, 2, 0},
        {"global code 1, layer 773", {globalVisu(199, 0x05)}, true, false, {255, 255, 255}, 0, 773, 1},
        {"global layer 261", {globalVisu(0x43, 0x05)}, true, false, {255, 255, 255}, 0, 261, 0},
        {"global layer above 1000", {globalVisu(0xC0, 0xFF)}, true, false, {255, 255, 255}, 0, -1, 0},
        {"global code 3", {globalVisu(11, 0)}, true, false, {255, 255, 255}, 0, 0, 3},
        {"no type: no code", {globalVisu(11, 0)}, false, false, {255, 255, 255}, 0, 0, 0},
    };
    SectionFeature definer("Type", 2);
    definer.catalog = kCatalogProductModel;
    definer.typeIndex = kTypeProduct;
    std::vector<SectionFeature> features = {definer};
    // Ids run from 10 in the order of the cases. The checking loop below counts the same way, so
    // both loops must advance once per case.
    int32_t id = 10;
    for (const Case& c : cases) {
        SectionFeature feature = c.typed ? typed(c.name, id++) : SectionFeature(c.name, id++);
        feature.visu = c.visu;
        features.push_back(feature);
    }
    const auto container = loadProductSection(features);
    id = 10;
    for (const Case& c : cases) {
        const CC5Feature* feature = container->findObjectById(id++);
        ASSERT_NE(feature, nullptr) << c.name;
        // Starts at black to show that white is written even when the call reports no colour.
        int rgb[3] = {0, 0, 0};
        EXPECT_EQ(feature->getAssemblyColor(rgb), c.coloured) << c.name;
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), c.rgb) << c.name;
        EXPECT_EQ(feature->getAssemblyShowFlag(), c.showFlag) << c.name;
        // The start value survives when a feature has no layer; getLayer then leaves its argument
        // alone.
        int layer = -7;
        feature->getLayer(layer);
        EXPECT_EQ(layer, c.layer) << c.name;
        EXPECT_EQ(feature->getVisibilityCode(), c.code) << c.name;
    }
}

}  // namespace
