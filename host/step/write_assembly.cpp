/*
 * Recognises a mapped item that places one product's shape rigidly in another's, and writes it as
 * an assembly usage. rigidComponentPlacement is the test and must come first; writeComponentUsage
 * dereferences without checking what that test has established. Both depend on the links given
 * earlier through StepWriter::setProductOf.
 */
#include "host/step/write_assembly.h"

#include "host/model/placements.h"
#include "host/step/step_text.h"

namespace cv5step {

namespace {

// The pointer is borrowed from the map; it is null when the item has no mapping source or the
// source no representation.
const oxModelDefn::representation* placedShape(const oxModelDefn::mapped_item& item) {
  const auto& map = item.getMappingSource();
  return map ? map->getMappedRepresentation().get() : nullptr;
}

}  // namespace

const oxModelDefn::mapped_item* rigidComponentPlacement(const StepWriter& w, const oxModelDefn::representation& assembly,
                                                        const oxModelDefn::representation_item& item) {
  const auto* placement = dynamic_cast<const oxModelDefn::mapped_item*>(&item);
  if (!placement || placement->hasScale()) return nullptr;
  const oxModelDefn::representation* shape = placedShape(*placement);
  // A non-null shape proves that the mapping source exists, which is why the source can be
  // dereferenced in the second cast.
  if (!shape || !dynamic_cast<const oxModelDefn::axis2_placement_3d*>(placement->getMappingTarget().get()) ||
      !dynamic_cast<const oxModelDefn::axis2_placement_3d*>(placement->getMappingSource()->getMappingOrigin().get())) {
    return nullptr;
  }
  // Both shapes need a registered product, since the usage written later links two product
  // definitions.
  const oxModelDefn::product_definition* assemblyProduct = w.productOf(assembly);
  const oxModelDefn::product_definition* component = w.productOf(*shape);
  if (!assemblyProduct || !component) return nullptr;
  return placement;
}

void writeComponentUsage(StepWriter& w, const oxModelDefn::representation& assembly, int64_t assemblyShape,
                         const oxModelDefn::mapped_item& placement) {
  const oxModelDefn::representation& shape = *placedShape(placement);
  // The component is written here if it is new. The assembly's number comes in as a parameter
  // instead, because a ref to the assembly would throw while it is still being written.
  int64_t componentShape = w.ref(shape);
  int64_t origin = w.ref(placement.getMappingSource()->getMappingOrigin());
  int64_t target = w.ref(placement.getMappingTarget());
  int64_t assemblyProduct = w.ref(*w.productOf(assembly));
  int64_t componentProduct = w.ref(*w.productOf(shape));

  // Origin before target matches component before assembly in the relationship below; swapping one
  // pair alone would invert the placement.
  int64_t transformation =
      w.add("ITEM_DEFINED_TRANSFORMATION", StepArgs().text("").text("").ref(origin).ref(target));
  int64_t relationship = w.addComplex(
      {"REPRESENTATION_RELATIONSHIP(" + StepArgs().text("").text("").ref(componentShape).ref(assemblyShape).str() + ")",
       "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + StepArgs().ref(transformation).str() + ")",
       "SHAPE_REPRESENTATION_RELATIONSHIP()"});
  // The identifiers run NAUO1, NAUO2 and so on through the file. The closing $ leaves the optional
  // reference designator unset.
  int64_t usage = w.add("NEXT_ASSEMBLY_USAGE_OCCURRENCE", StepArgs()
                                                              .text("NAUO" + std::to_string(w.nextUsageNumber()))
                                                              .text(textOf(placement.getName()))
                                                              .text("")
                                                              .ref(assemblyProduct)
                                                              .ref(componentProduct)
                                                              .unset());
  int64_t usageShape =
      w.add("PRODUCT_DEFINITION_SHAPE", StepArgs().text("Placement").text("Placement of an item").ref(usage));
  // Ties the geometric relationship to this one usage, so two placements of the same component
  // each keep their own position.
  w.add("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION", StepArgs().ref(relationship).ref(usageShape));
}

}  // namespace cv5step
