#pragma once
// Builds neutral models the way the translator does (model, definition,
// presentation with style and layer sets, one product with its context and
// an empty shape representation), for tests of the model and its writers.

#include <string>

#include "host/model/model.h"
#include "host/model/presentation.h"
#include "host/model/representation.h"

namespace cv5test {

struct ModelSkeleton {
  ox::Reference<oxModelDefn::model> model;
  ox::Reference<oxModelDefn::style_set> styles;
  ox::Reference<oxModelDefn::layer_set> layers;
  ox::Reference<oxModelDefn::geometric_shape_representation> shape;
};

// The model alone: definition, presentation, style set and layer set.
ModelSkeleton makeEmptyModel();
// makeEmptyModel with one product named productName from the file sourceFile.
ModelSkeleton makeModelSkeleton(const std::string& productName, const std::string& sourceFile);

// One more product of the model, named productName from sourceFile, with
// its context and an empty shape representation (returned).
ox::Reference<oxModelDefn::geometric_shape_representation> addProduct(ModelSkeleton& skeleton,
                                                                     const std::string& productName,
                                                                     const std::string& sourceFile);

// The style chain of one colour (components 0..1), named like the translator
// names its colours.
ox::Reference<oxModelDefn::presentation_style_assignment> makeColourStyle(double r, double g, double b);

// A styled item of item with style, added to the model's style set.
ox::Reference<oxModelDefn::styled_item> addStyledItem(
    ModelSkeleton& skeleton, const ox::Reference<oxModelDefn::representation_item>& item,
    const ox::Reference<oxModelDefn::presentation_style_assignment>& style);

// The layer assignment of layer number, made and added to the layer set.
ox::Reference<oxModelDefn::presentation_layer_assignment> addLayer(ModelSkeleton& skeleton, int number);

// A named item that is no geometry (what the writer puts as REPRESENTATION_ITEM).
ox::Reference<oxModelDefn::representation_item> makeNamedItem(const std::string& name);

}  // namespace cv5test
