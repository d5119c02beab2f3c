/*
 * Checks how names, colours, layers and visibility of reader entities reach the model, and how
 * name bytes become UTF-8. Each attribute test describes an entity, passes it with a model item to
 * assignAttributes on the shared importer, then reads the style and layer sets of the model's
 * first presentation. Colours and layers show up there at once, while invisible items are only
 * collected until buildStyledItems is called on the driver.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/model/presentation.h"
#include "reader/entities/c5_entity.h"
#include "tests/support/model_skeleton.h"
#include "translator/c5_name_text.h"
#include "translator/catia5_import.h"

namespace {

using oxTranslatorCATIA5::catia5Import;

// An entity that reports what the test gives it.
class Described : public CC5Entity {
public:
    // A first colour component of -2 means the entity has no colour at all; a layer of -1 is used
    // for an entity on no layer.
    Described(const char* name, int layer, int show, int r, int g, int b) : layer_(layer), rgb_{r, g, b}
    {
        setName(name);
        setShowState(show);
    }
    int getType() const override { return kEntityPoint; }
    int getLayer() override { return layer_; }
    // Returns 0 and leaves rgb untouched when there is no colour. A -1 in a single component is
    // still handed over with return 1, so that the importer has to reject it itself.
    int getColor(int rgb[3]) override
    {
        if (rgb_[0] == -2)
            return 0;
        for (int i = 0; i < 3; ++i)
            rgb[i] = rgb_[i];
        return 1;
    }

private:
    int layer_;
    int rgb_[3];
};

// A driver that has made its model: the process-wide importer exists and
// shares the model's style and layer sets.
class Driver : public catia5Import {
public:
    // The model must exist before a test reads a presentation, so it is made on construction and
    // closed by finalize on destruction.
    Driver() { createKestrelModel("CATIA_V5"); }
    ~Driver() override { finalize(); }
    using catia5Import::buildStyledItems;
};

class Attributes : public ::testing::Test {
protected:
    ox::Reference<oxModelDefn::representation_item> item(const std::string& name)
    {
        return cv5test::makeNamedItem(name);
    }
    const oxModelDefn::style_set& styles()
    {
        return *driver_.getModel()->getDefinition()->getPresentations()[0]->getStyleSet();
    }
    const oxModelDefn::layer_set& layers()
    {
        return *driver_.getModel()->getDefinition()->getPresentations()[0]->getLayerSet();
    }
    // Must stay declared before importer_: members are initialised in declaration order, and the
    // importer is fetched only after the driver has made its model.
    Driver driver_;
    catia5Import& importer_ = *catia5Import::getImporter();
};

// Entities a and b share a colour and c differs, so three styled items rest on two styles. Sharing
// is checked by identity of the style object, not by equal values.
TEST_F(Attributes, OneStylePerColourAndOneStyledItemPerItem) {
    Described a("Face.1", -1, 1, 210, 210, 255);
    Described b("Face.2", -1, 1, 210, 210, 255);
    Described c("Face.3", -1, 1, 255, 255, 255);
    auto ia = item("a"), ib = item("b"), ic = item("c");
    importer_.assignAttributes(&a, ia);
    importer_.assignAttributes(&b, ib);
    importer_.assignAttributes(&c, ic);
    ASSERT_EQ(styles().getStyledItems().size(), 3u);
    EXPECT_EQ(importer_.getStyleCount(), 2u);
    const auto& items = styles().getStyledItems();
    EXPECT_EQ(items[0]->getStyles()[0], items[1]->getStyles()[0]);
    EXPECT_NE(items[0]->getStyles()[0], items[2]->getStyles()[0]);
    EXPECT_EQ(items[0]->getItem(), ia);
    EXPECT_STREQ(ia->getName()->getText().asMultibyte().c_str(), "Face.1");

    auto colour = items[2]->getStyles()[0]->getSurfaceStyle()->getStyle()->getFillArea()->getFill()->getColour();
    double r, g, bl;
    colour->evalRGB(r, g, bl);
    EXPECT_DOUBLE_EQ(r, 1.0);
    // The name carries the components on the 0 to 1 scale cut to whole numbers: 255 gives 1, while
    // 210 / 255 = 0.82 gives 0. Different colours can therefore have the same name, so it does not
    // identify a style.
    EXPECT_STREQ(colour->getName()->getText().asMultibyte().c_str(), "C5_1_1_1");
    auto grey = items[0]->getStyles()[0]->getSurfaceStyle()->getStyle()->getFillArea()->getFill()->getColour();
    EXPECT_STREQ(grey->getName()->getText().asMultibyte().c_str(), "C5_0_0_1");
}

// A colour with one negative component is dropped whole, not applied in part, and layer -1 creates
// no layer.
TEST_F(Attributes, UnknownColoursAndLayersAssignNothing) {
    Described none("", -1, 1, -2, 0, 0);
    Described partial("x", -1, 1, 12, -1, 40);
    auto i1 = item("1"), i2 = item("2");
    importer_.assignAttributes(&none, i1);
    importer_.assignAttributes(&partial, i2);
    EXPECT_TRUE(styles().getStyledItems().isEmpty());
    EXPECT_TRUE(layers().getLayers().isEmpty());
    EXPECT_STREQ(i1->getName()->getText().asMultibyte().c_str(), "1") << "an empty name keeps the item's own";
}

// Layer 0 is a real layer, unlike -1. Item 1 is assigned to it twice but held once, so with item 2
// it holds two items. Item 2 then also goes to layer 7, without leaving layer 0.
TEST_F(Attributes, OneAssignmentPerLayerHoldingEachItemOnce) {
    Described zero("a", 0, 1, -2, 0, 0);
    Described seven("b", 7, 1, -2, 0, 0);
    auto i1 = item("1"), i2 = item("2");
    importer_.assignAttributes(&zero, i1);
    importer_.assignAttributes(&zero, i1);
    importer_.assignAttributes(&zero, i2);
    importer_.assignAttributes(&seven, i2);
    ASSERT_EQ(layers().getLayers().size(), 2u);
    const auto& layer0 = layers().getLayers()[0];
    EXPECT_STREQ(layer0->getName()->getText().asMultibyte().c_str(), "0");
    EXPECT_STREQ(layer0->getDescription()->getText().asMultibyte().c_str(), "Layer_0");
    EXPECT_EQ(layer0->getItems().size(), 2u);
    EXPECT_STREQ(layers().getLayers()[1]->getDescription()->getText().asMultibyte().c_str(), "Layer_7");
}

// The reference plane names count as invisible even when shown, and they match by exact case:
// XY-PLANE stays visible. The name myGSMPlane.2 shows that other text may surround the plane's
// mark. Of the show states only 0 hides an item; -1 does not.
TEST_F(Attributes, HiddenItemsAndReferencePlanesAreStyledInvisibleOnce) {
    struct Case {
        const char* name;
        int show;
        bool invisible;
    };
    const Case cases[] = {{"xy-plane", 1, true},   {"yz-plane", 1, true}, {"zx-plane", 1, true},
                          {"XY-PLANE", 1, false},  {"myGSMPlane.2", 1, true}, {"Point.1", 0, true},
                          {"Point.2", 1, false},   {"Point.3", -1, false}};
    size_t expected = 0;
    for (const Case& c : cases) {
        Described entity(c.name, -1, c.show, -2, 0, 0);
        importer_.assignAttributes(&entity, item(c.name));
        expected += c.invisible ? 1 : 0;
        // Checked after each entity, so a failure names the case that was wrongly counted rather
        // than only a wrong total.
        EXPECT_EQ(importer_.getInvisibleItems().size(), expected) << c.name;
    }
    // None of these entities has a colour, so the styled items found here come from the invisible
    // ones alone. Their style carries no surface style.
    driver_.buildStyledItems();
    ASSERT_EQ(styles().getStyledItems().size(), expected);
    for (const auto& styled : styles().getStyledItems()) {
        EXPECT_FALSE(styled->isVisible());
        ASSERT_EQ(styled->getStyles().size(), 1u);
        EXPECT_FALSE(styled->getStyles()[0]->getSurfaceStyle());
    }
    driver_.buildStyledItems();
    EXPECT_EQ(styles().getStyledItems().size(), expected) << "a second build adds nothing";
}

// The repeated assignment adds a second coloured styled item, but the invisible set holds the item
// once: 2 + 1 = 3. The invisible one comes last because it is added only by the build.
TEST_F(Attributes, AHiddenColouredItemGetsBothStyledItems) {
    Described entity("Point.1", -1, 0, 10, 20, 30);
    auto i = item("i");
    importer_.assignAttributes(&entity, i);
    importer_.assignAttributes(&entity, i);
    driver_.buildStyledItems();
    const auto& items = styles().getStyledItems();
    ASSERT_EQ(items.size(), 3u) << "two coloured, one invisible";
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_FALSE(items[2]->isVisible());
}

TEST_F(Attributes, ColoursByComponentsAndTheNearStyleSearch) {
    const int rgb[3] = {0, 128, 255};
    importer_.assignColor(item("a"), rgb);
    const int unknown[3] = {0, -1, 255};
    importer_.assignColor(item("b"), unknown);
    EXPECT_EQ(styles().getStyledItems().size(), 1u);
    // The search allows a small difference per component: 0.0005 off still finds the style and
    // 0.002 off does not, so the tolerance lies between these two.
    const double near[3] = {0.0, 128.0 / 255.0 + 0.0005, 1.0};
    const double far[3] = {0.0, 128.0 / 255.0 + 0.002, 1.0};
    EXPECT_TRUE(importer_.findStyle(near));
    EXPECT_FALSE(importer_.findStyle(far));
}

}  // namespace

namespace {

// Bytes that do not form strict UTF-8 are each read as a Latin-1 character and written as two
// bytes: F6 becomes C3 B6. Overlong forms and surrogates count as invalid although their bit
// patterns look like UTF-8: C0 AF would decode to a plain slash, and is turned into two characters
// instead.
TEST(NameText, ValidUtf8StaysAndOtherBytesAreLatin1) {
  struct Case {
    const char* name;
    const char* utf8;
  };
  const Case cases[] = {
      {"Point.1", "Point.1"},
      {"K\xC3\xB6rper1", "K\xC3\xB6rper1"},          // already UTF-8
      {"K\xF6rper1", "K\xC3\xB6rper1"},                // folded Latin-1
      {"\xC3", "\xC3\x83"},                           // a lead byte without its follower
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},              // the euro sign
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(oxTranslatorCATIA5::nameAsUtf8(c.name), c.utf8) << c.name;
  // A null name gives an empty string, so callers need no check of their own.
  EXPECT_EQ(oxTranslatorCATIA5::nameAsUtf8(nullptr), "");
}

}  // namespace
