#pragma once
// STEP instances of products, representations, their contexts and units, and
// of the mapping of representations: rigid placements of another product's
// shape become assembly usages (write_assembly.h), the others mapped items.

#include <cstdint>

#include "host/model/product.h"
#include "host/model/representation.h"
#include "host/step/step_writer.h"

namespace cv5step {

int64_t writeShapeDefinitionRepresentation(StepWriter& w, const oxModelDefn::shape_definition_representation& e);
int64_t writeProductDefinition(StepWriter& w, const oxModelDefn::product_definition& e);
int64_t writeShapeRepresentation(StepWriter& w, const oxModelDefn::representation& e);
int64_t writeGeometricRepresentationContext(StepWriter& w, const oxModelDefn::geometric_representation_context& e);
int64_t writeLengthSiUnit(StepWriter& w, const oxModelDefn::length_si_unit& e);
int64_t writeRepresentationMap(StepWriter& w, const oxModelDefn::representation_map& e);
int64_t writeMappedItem(StepWriter& w, const oxModelDefn::mapped_item& e);
int64_t writeRepresentationItem(StepWriter& w, const oxModelDefn::representation_item& e);

}  // namespace cv5step
