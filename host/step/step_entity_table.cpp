/*
 * Finds the function that writes a neutral entity as STEP by looking up the entity's dynamic type.
 * The write functions take differently typed references, so each is wrapped in an instantiation of
 * dispatch, which casts the entity down and gives every table entry the one signature
 * StepWriteFunction. The table is filled on the first lookup and only read after that.
 * StepWriter::ref asks here for an entity it has not written yet, and the function it gets calls
 * back into the writer for the entity's parts.
 */
#include "host/step/step_entity_table.h"

#include <typeindex>
#include <unordered_map>

#include "host/step/write_curves.h"
#include "host/step/write_points.h"
#include "host/step/write_presentation.h"
#include "host/step/write_product.h"
#include "host/step/write_surfaces.h"
#include "host/step/write_topology.h"

namespace cv5step {

namespace {

// Write is a template argument rather than a run-time value, so each instantiation is a plain
// function whose address fits StepWriteFunction without any captured state.
template <class T, class Written, int64_t (*Write)(StepWriter&, const Written&)>
int64_t dispatch(StepWriter& writer, const oxModelDefn::entity& e) {
  // The cast is unchecked. It holds because the table keys this function by typeid(T), so e is
  // exactly a T when the call comes through the table. Going to T first and letting the compiler
  // convert to Written also makes a line with an unrelated Written fail to compile.
  return Write(writer, static_cast<const T&>(e));
}

// Kind T written by a function for T itself.
template <class T, int64_t (*Write)(StepWriter&, const T&)>
std::pair<const std::type_index, StepWriteFunction> entry() {
  // Key and cast are taken from the same T, so a line cannot pair one kind's key with another
  // kind's cast.
  return {std::type_index(typeid(T)), &dispatch<T, T, Write>};
}

// Kind T written by the function of its base Written.
template <class T, class Written, int64_t (*Write)(StepWriter&, const Written&)>
std::pair<const std::type_index, StepWriteFunction> entryAs() {
  // The key stays T while the function receives a reference to the base. It can still ask for the
  // dynamic type, as writeCompositeCurve does to tell boundary_curve and outer_boundary_curve from
  // a plain composite_curve.
  return {std::type_index(typeid(T)), &dispatch<T, Written, Write>};
}

// The key is the exact kind: a derived kind is not written by its base's
// function unless it has its own line.
const std::unordered_map<std::type_index, StepWriteFunction>& table() {
  using namespace oxModelDefn;
  // A function-local static is built on the first call, so the table does not depend on the
  // initialisation order of other files. Keys must be unique: a second line for the same kind
  // would compile, but only one of the two would take effect. The bases representation and
  // connected_face_set have no line of their own, so an entity of exactly such a type gets null.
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
      entry<cartesian_point, writeCartesianPoint>(),
      entry<direction, writeDirection>(),
      entry<vector, writeVector>(),
      entry<axis1_placement, writeAxis1Placement>(),
      entry<axis2_placement_2d, writeAxis2Placement2d>(),
      entry<axis2_placement_3d, writeAxis2Placement3d>(),
      entry<line, writeLine>(),
      entry<circle, writeCircle>(),
      entry<ellipse, writeEllipse>(),
      entry<parabola, writeParabola>(),
      entry<hyperbola, writeHyperbola>(),
      entry<b_spline_curve, writeBSplineCurve>(),
      entry<trimmed_curve, writeTrimmedCurve>(),
      entry<reparametrised_curve, writeReparametrisedCurve>(),
      entry<composite_curve_segment, writeCompositeCurveSegment>(),
      entry<composite_curve, writeCompositeCurve>(),
      entryAs<boundary_curve, composite_curve, writeCompositeCurve>(),
      entryAs<outer_boundary_curve, composite_curve, writeCompositeCurve>(),
      entry<bounded_pcurve, writeBoundedPcurve>(),
      entry<plane, writePlane>(),
      entry<cylindrical_surface, writeCylindricalSurface>(),
      entry<conical_surface, writeConicalSurface>(),
      entry<spherical_surface, writeSphericalSurface>(),
      entry<toroidal_surface, writeToroidalSurface>(),
      entry<surface_of_linear_extrusion, writeSurfaceOfLinearExtrusion>(),
      entry<surface_of_revolution, writeSurfaceOfRevolution>(),
      entry<offset_surface, writeOffsetSurface>(),
      entry<rectangular_trimmed_surface, writeRectangularTrimmedSurface>(),
      entry<reparametrised_surface, writeReparametrisedSurface>(),
      entry<b_spline_surface, writeBSplineSurface>(),
      entry<curve_bounded_surface, writeCurveBoundedSurface>(),
      entry<vertex_point, writeVertexPoint>(),
      entry<edge_curve, writeEdgeCurve>(),
      entry<oriented_edge, writeOrientedEdge>(),
      entry<edge_loop, writeEdgeLoop>(),
      entry<vertex_loop, writeVertexLoop>(),
      entry<face_bound, writeFaceBound>(),
      entryAs<face_outer_bound, face_bound, writeFaceBound>(),
      entry<face_surface, writeFaceSurface>(),
      entry<oriented_face, writeOrientedFace>(),
      entryAs<open_shell, connected_face_set, writeConnectedFaceSet>(),
      entryAs<closed_shell, connected_face_set, writeConnectedFaceSet>(),
      entry<manifold_solid_brep, writeManifoldSolidBrep>(),
      entry<shell_based_surface_model, writeShellBasedSurfaceModel>(),
      entry<geometric_set, writeGeometricSet>(),
  };
  return kTable;
}

}  // namespace

StepWriteFunction findStepWriteFunction(const oxModelDefn::entity& e) {
  // typeid of a reference to a polymorphic class gives the dynamic type: an outer_boundary_curve
  // passed as an entity is looked up as outer_boundary_curve, not as composite_curve.
  auto found = table().find(std::type_index(typeid(e)));
  // Null is an ordinary answer here; StepWriter::ref turns it into a StepWriteError that names the
  // kind.
  return found == table().end() ? nullptr : found->second;
}

}  // namespace cv5step
