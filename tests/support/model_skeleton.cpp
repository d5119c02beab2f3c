/*
 * Assembles a small model as a graph of linked objects. makeEmptyModel creates the definition, the
 * presentation and its layer and style sets, and addProduct attaches a product with its context
 * and shape to that definition. Styles and layers are then added through the set references kept
 * in the skeleton, so the skeleton has to come from makeEmptyModel or makeModelSkeleton first.
 */
#include "tests/support/model_skeleton.h"

#include "host/base/ox_string.h"
#include "host/model/product.h"
#include "host/model/text_entities.h"

namespace cv5test {

using namespace oxModelDefn;

ModelSkeleton makeEmptyModel() {
  ModelSkeleton s;
  s.model = new model;
  // The pointer is not kept: the definition is reached through getDefinition below, which relies
  // on this constructor tying it to the model.
  new model_definition(s.model);
  ox::Reference<model_presentation> presentation = new model_presentation;
  s.model->getDefinition()->addPresentation(presentation);
  s.layers = new layer_set;
  presentation->setLayerSet(s.layers);
  s.styles = new style_set;
  presentation->setStyleSet(s.styles);
  return s;
}

ox::Reference<geometric_shape_representation> addProduct(ModelSkeleton& s, const std::string& productName,
                                                         const std::string& sourceFile) {
  ox::Reference<label> name = new label(productName);
  ox::Reference<product_origin_file> origin =
      new product_origin_file(new label(sourceFile), new identifier("Velkor PlyBridge CATIA V5 import translator"),
                              new identifier("Library version: 3.0 20060815. File release version: 14"));
  ox::Reference<product_definition> definition = new product_definition(origin, name);

  // Each product gets a context of its own, so the units and tolerances set below belong to this
  // product's shape.
  ox::Reference<geometric_representation_context> context =
      new geometric_representation_context(new identifier(productName), new text("CATIA V5 Part"), 3);
  tolerance_table& table = context->getToleranceTable();
  table.setLengthUnit(new length_si_unit(si_prefix::milli));
  table.setFitTolerance(0.001);
  table.setPlaneAngleUnit(plane_angle_unit::radian);
  table.setRationalCurvesAllowed(true);
  table.setPeriodicCurvesAllowed(true);
  table.setRationalSurfacesAllowed(true);
  table.setPeriodicSurfacesAllowed(true);

  // The shape representation shares the label object that also names the product definition.
  ox::Reference<geometric_shape_representation> shape = new geometric_shape_representation(name, context);
  s.model->getDefinition()->addProductShape(new shape_definition_representation(definition, shape));
  return shape;
}

ModelSkeleton makeModelSkeleton(const std::string& productName, const std::string& sourceFile) {
  ModelSkeleton s = makeEmptyModel();
  // addProduct itself does not touch this member, so products added later leave it at the first
  // one's shape.
  s.shape = addProduct(s, productName, sourceFile);
  return s;
}

ox::Reference<presentation_style_assignment> makeColourStyle(double r, double g, double b) {
  oxString::IString name;
  // The components are cut to integers, not scaled: 0.2, 0.5, 1.0 gives C5_0_0_1. Different
  // colours can therefore share a name, while colour_rgb keeps the exact values.
  name.format("C5_%d_%d_%d", static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
  ox::Reference<colour_rgb> colour = new colour_rgb(new label(name), r, g, b);
  ox::Reference<surface_side_style> side =
      new surface_side_style(new fill_area_style(new fill_area_style_colour(colour)));
  ox::Reference<presentation_style_assignment> style = new presentation_style_assignment;
  style->setSurfaceStyle(new surface_style_usage(surface_side::both, side));
  return style;
}

ox::Reference<styled_item> addStyledItem(ModelSkeleton& skeleton, const ox::Reference<representation_item>& item,
                                         const ox::Reference<presentation_style_assignment>& style) {
  ox::Reference<styled_item> styled = new styled_item(item);
  styled->addStyle(style);
  skeleton.styles->addStyledItem(styled);
  return styled;
}

ox::Reference<presentation_layer_assignment> addLayer(ModelSkeleton& skeleton, int number) {
  // Number 5 gives the name 5 and the description Layer_5. Existing layers are not searched, so a
  // repeated number adds a second assignment.
  oxString::IString name, description;
  name.format("%d", number);
  description.format("Layer_%d", number);
  ox::Reference<presentation_layer_assignment> layer =
      new presentation_layer_assignment(new label(name), new text(description));
  skeleton.layers->addLayer(layer);
  return layer;
}

ox::Reference<representation_item> makeNamedItem(const std::string& name) {
  ox::Reference<representation_item> item = new representation_item;
  item->setName(new label(name));
  return item;
}

}  // namespace cv5test
