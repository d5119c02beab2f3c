#include "host/step/step_entity_table.h"

#include <typeindex>
#include <unordered_map>

#include "host/step/write_presentation.h"
#include "host/step/write_product.h"

namespace cv5step {

namespace {

template <class T, class Written, int64_t (*Write)(StepWriter&, const Written&)>
int64_t dispatch(StepWriter& writer, const oxModelDefn::entity& e) {
  return Write(writer, static_cast<const T&>(e));
}

// Kind T written by a function for T itself.
template <class T, int64_t (*Write)(StepWriter&, const T&)>
std::pair<const std::type_index, StepWriteFunction> entry() {
  return {std::type_index(typeid(T)), &dispatch<T, T, Write>};
}

// Kind T written by the function of its base Written.
template <class T, class Written, int64_t (*Write)(StepWriter&, const Written&)>
std::pair<const std::type_index, StepWriteFunction> entryAs() {
  return {std::type_index(typeid(T)), &dispatch<T, Written, Write>};
}

// The key is the exact kind: a derived kind is not written by its base's
// function unless it has its own line.
const std::unordered_map<std::type_index, StepWriteFunction>& table() {
  using namespace oxModelDefn;
  static const std::unordered_map<std::type_index, StepWriteFunction> kTable = {
      entry<shape_definition_representation, writeShapeDefinitionRepresentation>(),
      entry<product_definition, writeProductDefinition>(),
      entryAs<shape_representation, representation, writeShapeRepresentation>(),
      entryAs<geometric_shape_representation, representation, writeShapeRepresentation>(),
      entry<geometric_representation_context, writeGeometricRepresentationContext>(),
      entry<length_si_unit, writeLengthSiUnit>(),
      entry<representation_map, writeRepresentationMap>(),
      entry<mapped_item, writeMappedItem>(),
      entry<representation_item, writeRepresentationItem>(),
      entry<colour_rgb, writeColourRgb>(),
      entry<fill_area_style_colour, writeFillAreaStyleColour>(),
      entry<fill_area_style, writeFillAreaStyle>(),
      entry<surface_side_style, writeSurfaceSideStyle>(),
      entry<surface_style_usage, writeSurfaceStyleUsage>(),
      entry<presentation_style_assignment, writePresentationStyleAssignment>(),
      entry<styled_item, writeStyledItem>(),
      entry<presentation_layer_assignment, writePresentationLayerAssignment>(),
  };
  return kTable;
}

}  // namespace

StepWriteFunction findStepWriteFunction(const oxModelDefn::entity& e) {
  auto found = table().find(std::type_index(typeid(e)));
  return found == table().end() ? nullptr : found->second;
}

}  // namespace cv5step
