/*
 * Builds small models through the cv5test helpers and checks who holds which entity by reading
 * reference counts while the model lives and after it is gone. The other tests look at single
 * entities: the order and presence of items, the tolerance table of a context, the scale of a
 * mapped item, styles and layers, and the step id. Every test makes its own entities, so none
 * depends on what another left behind.
 */
#include <gtest/gtest.h>

#include "host/model/model.h"
#include "host/model/presentation.h"
#include "host/model/product.h"
#include "host/model/representation.h"
#include "tests/support/model_skeleton.h"

namespace {

using namespace oxModelDefn;

TEST(ModelSkeleton, DefinitionBelongsToTheModel) {
  ox::Reference<model> m = new model;
  // A raw pointer adds no reference of its own, so the count checked below is the model's alone.
  // An ox::Reference here would raise it to 2.
  model_definition* definition = new model_definition(m);
  EXPECT_EQ(m->getDefinition(), definition);
  EXPECT_EQ(definition->getRefCount(), 1) << "only the model holds its definition";
}

TEST(ModelSkeleton, ReleasingTheModelReleasesEverythingItHolds) {
  // These three are declared outside the block so that they outlive the skeleton and can show, by
  // their counts, whether anything still holds the entity.
  ox::Reference<colour_rgb> colour;
  ox::Reference<geometric_representation_context> context;
  ox::Reference<representation_item> item = cv5test::makeNamedItem("face");
  {
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "/data/arm.CATPart");
    ox::Reference<presentation_style_assignment> style = cv5test::makeColourStyle(0.5, 0.5, 1.0);
    colour = style->getSurfaceStyle()->getStyle()->getFillArea()->getFill()->getColour();
    context = s.shape->getContext().dynamicCast<geometric_representation_context>();
    s.shape->addItem(item);
    cv5test::addStyledItem(s, item, style);
    cv5test::addLayer(s, 0)->addItem(item);
    // Only "more than one" is asked, since the number of holders inside the style chain is not
    // what matters here.
    EXPECT_GT(colour->getRefCount(), 1);
    EXPECT_EQ(item->getRefCount(), 4);  // ours, the shape's, the styled item's, the layer's
  }
  // The end of the block has destroyed the skeleton and the style, so just the local reference may
  // be left. Entities that held each other in a cycle would keep these counts higher.
  EXPECT_EQ(colour->getRefCount(), 1);
  EXPECT_EQ(context->getRefCount(), 1);
  EXPECT_EQ(item->getRefCount(), 1);
}

TEST(Representation, ItemsKeepOrderAndAnswerPresence) {
  ox::Reference<shape_representation> rep = new geometric_shape_representation(new label("r"), nullptr);
  ox::Reference<representation_item> a = cv5test::makeNamedItem("a");
  ox::Reference<representation_item> b = cv5test::makeNamedItem("b");
  EXPECT_FALSE(rep->isItemPresent(a));
  // Adding b before a tells insertion order from order by name: the first item must be b.
  rep->addItem(b);
  rep->addItem(a);
  // A null item is dropped without an error: the size stays 2 and null is not reported as present.
  rep->addItem(nullptr);
  EXPECT_TRUE(rep->isItemPresent(a));
  EXPECT_FALSE(rep->isItemPresent(nullptr));
  ASSERT_EQ(rep->getItems().size(), 2u);
  EXPECT_EQ(rep->getItems()[0], b);
}

TEST(Representation, ContextCarriesItsToleranceTable) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  auto context = s.shape->getContext().dynamicCast<geometric_representation_context>();
  ASSERT_TRUE(context);
  EXPECT_EQ(context->getDimension(), 3);
  const tolerance_table& table = context->getToleranceTable();
  EXPECT_EQ(static_cast<int32_t>(table.getLengthUnit()->getPrefix()), 11);
  EXPECT_DOUBLE_EQ(table.getFitTolerance(), 0.001);
  EXPECT_TRUE(table.getPeriodicSurfacesAllowed());
}

TEST(MappedItem, ScaleIsSetOnlyWhenGiven) {
  ox::Reference<representation_map> map = new representation_map(cv5test::makeNamedItem("origin"), nullptr);
  ox::Reference<mapped_item> item = new mapped_item(map, cv5test::makeNamedItem("target"));
  EXPECT_FALSE(item->hasScale());
  item->setScale(-1, -1, -1);
  double x, y, z;
  item->getScale(x, y, z);
  EXPECT_TRUE(item->hasScale());
  EXPECT_EQ(x, -1);
  EXPECT_EQ(z, -1);
}

TEST(Presentation, StyledItemAndLayerAssignment) {
  ox::Reference<representation_item> item = cv5test::makeNamedItem("face");
  ox::Reference<styled_item> styled = new styled_item(item);
  EXPECT_TRUE(styled->isVisible());
  styled->addStyle(new presentation_style_assignment);
  styled->setVisible(false);
  EXPECT_FALSE(styled->isVisible());
  EXPECT_EQ(styled->getStyles().size(), 1u);

  ox::Reference<presentation_layer_assignment> layer = new presentation_layer_assignment(new label("3"), new text("Layer_3"));
  EXPECT_FALSE(layer->isItemPresent(item));
  layer->addItem(item);
  EXPECT_TRUE(layer->isItemPresent(item));

  double r, g, b;
  // The temporary colour lives to the end of this statement, long enough because its components
  // are written into the local doubles.
  colour_rgb(0.1, 0.2, 0.3).evalRGB(r, g, b);
  EXPECT_DOUBLE_EQ(g, 0.2);
}

TEST(Entity, StepIdDefaultsToZero) {
  ox::Reference<representation_item> item = cv5test::makeNamedItem("e");
  EXPECT_EQ(item->getStepID(), 0);
  item->setStepID(1234);
  EXPECT_EQ(item->getStepID(), 1234);
}

}  // namespace
