/*
 * Feeds a model into a StepWriter and prints the result. Products come first, then the styled
 * items, whose instance numbers are gathered into one presentation representation, and the layers
 * last. What has no STEP form is dropped item by item and noted in the writer, so one bad entity
 * does not stop the rest.
 */
#include "host/step/step_model_writer.h"

#include "host/step/step_text.h"

namespace cv5step {

namespace {

// The context in which the styled items are presented: that of the first
// product's shape; a model without products gets a millimetre context.
int64_t presentationContext(StepWriter& writer, const oxModelDefn::model_definition& definition) {
  for (const auto& product : definition.getProductShapes()) {
    if (product->getShape() && product->getShape()->getContext()) return writer.ref(product->getShape()->getContext());
  }
  ox::Reference<oxModelDefn::geometric_representation_context> context = new oxModelDefn::geometric_representation_context(
      new oxModelDefn::identifier("presentation"), new oxModelDefn::text("3D"), 3);
  context->getToleranceTable().setLengthUnit(new oxModelDefn::length_si_unit(oxModelDefn::si_prefix::milli));
  // The writer remembers entities by address. Without keep this context would be destroyed on
  // return, and a later entity at the same address would be taken for it.
  writer.keep(context);
  return writer.ref(context);
}

}  // namespace

void collectModel(StepWriter& writer, const oxModelDefn::model& model) {
  const oxModelDefn::model_definition* definition = model.getDefinition();
  if (!definition) throw StepWriteError("the model has no definition");
  // The links are complete before the first product is written: rigidComponentPlacement needs the
  // products of both shapes, and a component may stand later in the list than its assembly.
  for (const auto& product : definition->getProductShapes()) {
    if (product && product->getShape() && product->getDefinition()) {
      writer.setProductOf(*product->getShape(), *product->getDefinition());
    }
  }
  for (const auto& product : definition->getProductShapes()) writer.refOrLeaveOut(product);

  std::vector<int64_t> styled;
  std::vector<ox::Reference<oxModelDefn::presentation_layer_assignment>> layers;
  for (const auto& presentation : definition->getPresentations()) {
    if (presentation->getStyleSet()) {
      for (const auto& item : presentation->getStyleSet()->getStyledItems()) {
        // 0 means the item was left out, so it must not reach the reference list below.
        if (int64_t id = writer.refOrLeaveOut(item)) styled.push_back(id);
      }
    }
    if (presentation->getLayerSet()) {
      for (const auto& layer : presentation->getLayerSet()->getLayers()) layers.push_back(layer);
    }
  }
  if (!styled.empty()) {
    // The styled items were created before this step, so a failure here takes back only the
    // context and the representation, not the items.
    writer.writeOrLeaveOut("the presentation of the styled items", [&] {
      int64_t context = presentationContext(writer, *definition);
      writer.add("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION",
                 StepArgs().text("").refs(styled).ref(context));
    });
  }
  for (const auto& layer : layers) writer.refOrLeaveOut(layer);
}

std::vector<std::string> writeModelAsStep(const oxModelDefn::model& model, std::ostream& out, StepHeader header) {
  StepWriter writer;
  collectModel(writer, model);
  // A system given by the caller wins. header is a copy, so filling it in does not touch the
  // caller's. The search ends at the first product whose definition has an origin, even if the
  // translator text there is empty.
  if (header.originatingSystem.empty() && model.getDefinition()) {
    for (const auto& product : model.getDefinition()->getProductShapes()) {
      const auto& definition = product->getDefinition();
      if (definition && definition->getOrigin()) {
        header.originatingSystem = textOf(definition->getOrigin()->getTranslator());
        break;
      }
    }
  }
  writer.write(out, header);
  return writer.omissions();
}

}  // namespace cv5step
