/*
 * Writes the frame around the geometry: products with their contexts, shape representations with
 * their units and tolerance, and the placing of one representation in another. A shape definition
 * representation ties a product definition to its shape. Contexts and angle units that several
 * instances use are shared under a key in the writer. A shape collects the ids of its items first,
 * is then added itself, and only after that are its component usages written, because they need
 * the shape's id. Mapped items that are not such components are written through a representation
 * map and a target.
 */
#include "host/step/write_product.h"

#include <cmath>

#include "host/base/ox_linear.h"
#include "host/model/placements.h"
#include "host/step/step_text.h"
#include "host/step/write_assembly.h"
#include "host/step/write_points.h"
#include "host/step/write_wires.h"

namespace cv5step {

namespace {

int64_t applicationContext(StepWriter& w) {
  return w.shared("application context", [&] {
    int64_t context =
        w.add("APPLICATION_CONTEXT", StepArgs().text("core data for automotive mechanical design processes"));
    // Added inside the callback so that it is written along with the context it refers to, not
    // once for each product.
    w.add("APPLICATION_PROTOCOL_DEFINITION",
          StepArgs().text("international standard").text("automotive_design").integer(2000).ref(context));
    return context;
  });
}

int64_t radianUnit(StepWriter& w) {
  return w.shared("radian", [&] {
    // The parts of a complex instance stand in alphabetical order, as the STEP file format asks;
    // keep that order when adding one. The asterisk marks the dimensions as derived from the SI
    // unit.
    return w.addComplex({"NAMED_UNIT(*)", "PLANE_ANGLE_UNIT()", "SI_UNIT($,.RADIAN.)"});
  });
}

int64_t degreeUnit(StepWriter& w) {
  return w.shared("degree", [&] {
    int64_t radian = radianUnit(w);
    // One degree is pi / 180, about 0.0174533, of the radian, whose instance must exist first
    // because the factor refers to it.
    int64_t factor = w.add("PLANE_ANGLE_MEASURE_WITH_UNIT",
                           StepArgs().raw("PLANE_ANGLE_MEASURE(" + stepReal(oxLinear::pi / 180.0) + ")").ref(radian));
    StepArgs zeros;
    // An angle has no dimension, so the exponents of all seven base quantities are zero.
    for (int i = 0; i < 7; ++i) zeros.real(0.0);
    int64_t exponents = w.add("DIMENSIONAL_EXPONENTS", zeros);
    return w.addComplex({"CONVERSION_BASED_UNIT(" + stepString("DEGREE") + ",#" + std::to_string(factor) + ")",
                         "NAMED_UNIT(#" + std::to_string(exponents) + ")", "PLANE_ANGLE_UNIT()"});
  });
}

int64_t steradianUnit(StepWriter& w) {
  return w.shared("steradian", [&] {
    return w.addComplex({"NAMED_UNIT(*)", "SI_UNIT($,.STERADIAN.)", "SOLID_ANGLE_UNIT()"});
  });
}

const char* prefixName(oxModelDefn::si_prefix prefix) {
  static const char* const kNames[] = {nullptr, "EXA",  "PETA",  "TERA",  "GIGA", "MEGA", "KILO", "HECTO", "DECA",
                                       "DECI",  "CENTI", "MILLI", "MICRO", "NANO", "PICO", "FEMTO", "ATTO"};
  // The enumeration's value is the index into the names: 0 gives null, for no prefix, and 11 gives
  // MILLI. The range is tested before the lookup, and its upper bound has to grow with the table.
  int32_t index = static_cast<int32_t>(prefix);
  if (index < 0 || index > 16) throw StepWriteError("unknown SI prefix " + std::to_string(index));
  return kNames[index];
}

}  // namespace

int64_t writeShapeDefinitionRepresentation(StepWriter& w, const oxModelDefn::shape_definition_representation& e) {
  int64_t definition = w.ref(e.getDefinition());
  int64_t shape = w.ref(e.getShape());
  // The definition and the shape are not joined directly: this instance stands between them and
  // has no counterpart among the arguments.
  int64_t definitionShape = w.add("PRODUCT_DEFINITION_SHAPE", StepArgs().text("").text("").ref(definition));
  return w.add("SHAPE_DEFINITION_REPRESENTATION", StepArgs().ref(definitionShape).ref(shape));
}

// The product is named by the definition's label; its description holds the
// source file, the formation's the translator and the definition's the
// library and file release that produced it.
int64_t writeProductDefinition(StepWriter& w, const oxModelDefn::product_definition& e) {
  std::string name = textOf(e.getName());
  // A definition without origin is still written, with these three texts empty.
  const auto& origin = e.getOrigin();
  std::string file = origin ? textOf(origin->getFile()) : std::string();
  std::string translator = origin ? textOf(origin->getTranslator()) : std::string();
  std::string version = origin ? textOf(origin->getVersion()) : std::string();

  // Fetched before the two contexts below, whose callbacks capture its id.
  int64_t application = applicationContext(w);
  int64_t productContext = w.shared("product context", [&] {
    return w.add("PRODUCT_CONTEXT", StepArgs().text("").ref(application).text("mechanical"));
  });
  int64_t definitionContext = w.shared("product definition context", [&] {
    return w.add("PRODUCT_DEFINITION_CONTEXT", StepArgs().text("part definition").ref(application).text("design"));
  });
  int64_t product = w.add("PRODUCT", StepArgs().text(name).text(name).text(file).refs({productContext}));
  // The category points at the product, and nothing here points back at it, so its id is not kept.
  w.add("PRODUCT_RELATED_PRODUCT_CATEGORY", StepArgs().text("part").unset().refs({product}));
  int64_t formation = w.add("PRODUCT_DEFINITION_FORMATION", StepArgs().text("").text(translator).ref(product));
  return w.add("PRODUCT_DEFINITION", StepArgs().text("design").text(version).ref(formation).ref(definitionContext));
}

// An item that cannot be written is left out of the shape alone; rigid
// placements of other products become assembly usages, which refer to the
// shape written; curves standing alone are written as wires.
int64_t writeShapeRepresentation(StepWriter& w, const oxModelDefn::representation& e) {
  std::vector<int64_t> items;
  // Held back until the shape is added, because writeComponentUsage takes the shape's id.
  std::vector<const oxModelDefn::mapped_item*> components;
  for (const auto& item : e.getItems()) {
    if (!item) continue;
    int64_t id = 0;
    // The order of the tests matters: the last branch would write a component as a plain mapped
    // item and a curve without its wire.
    if (const oxModelDefn::mapped_item* placement = rigidComponentPlacement(w, e, *item)) {
      components.push_back(placement);
    } else if (const auto* wire = dynamic_cast<const oxModelDefn::curve*>(item.get())) {
      // The curve itself first: one that cannot be written is left out with
      // what refers to it.
      if (w.refOrLeaveOut(item) &&
          w.writeOrLeaveOut(describeEntity(*wire), [&] { id = writeWireCurve(w, *wire); })) {
        // By now id is the wire's, set inside the callback. The curve's own id was only tested
        // against 0 and is not listed.
        items.push_back(id);
      }
    } else if ((id = w.refOrLeaveOut(item))) {
      items.push_back(id);
    }
  }
  int64_t context = w.ref(e.getContext());
  int64_t shape = w.add("SHAPE_REPRESENTATION", StepArgs().text(textOf(e.getName())).refs(items).ref(context));
  for (const oxModelDefn::mapped_item* placement : components) {
    // A usage that fails loses one component; the shape is already written and the loop goes on
    // with the next.
    w.writeOrLeaveOut("the placement of component \"" + textOf(placement->getName()) + "\"",
                      [&] { writeComponentUsage(w, e, shape, *placement); });
  }
  return shape;
}

int64_t writeGeometricRepresentationContext(StepWriter& w, const oxModelDefn::geometric_representation_context& e) {
  const oxModelDefn::tolerance_table& table = e.getToleranceTable();
  // Lengths and the uncertainty below have no meaning without this unit, so the context fails
  // rather than assume one.
  if (!table.getLengthUnit()) throw StepWriteError("a representation context has no length unit");
  int64_t length = w.ref(table.getLengthUnit());
  int64_t angle = table.getPlaneAngleUnit() == oxModelDefn::plane_angle_unit::degree ? degreeUnit(w) : radianUnit(w);
  int64_t solidAngle = steradianUnit(w);
  // The fit tolerance counts in the context's own length unit: 0.01 under a millimetre unit is a
  // hundredth of a millimetre.
  int64_t uncertainty = w.add("UNCERTAINTY_MEASURE_WITH_UNIT",
                              StepArgs()
                                  .raw("LENGTH_MEASURE(" + stepReal(table.getFitTolerance()) + ")")
                                  .ref(length)
                                  .text("distance_accuracy_value")
                                  .text("confusion accuracy"));
  // One instance with four parts, again in alphabetical order. The list of ids brings its own
  // brackets, so the units end up in a double pair: one for the part, one for the list.
  return w.addComplex(
      {"GEOMETRIC_REPRESENTATION_CONTEXT(" + StepArgs().integer(e.getDimension()).str() + ")",
       "GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT(" + StepArgs().refs({uncertainty}).str() + ")",
       "GLOBAL_UNIT_ASSIGNED_CONTEXT(" + StepArgs().refs({length, angle, solidAngle}).str() + ")",
       "REPRESENTATION_CONTEXT(" + StepArgs().text(textOf(e.getIdentifier())).text(textOf(e.getType())).str() + ")"});
}

int64_t writeLengthSiUnit(StepWriter& w, const oxModelDefn::length_si_unit& e) {
  const char* prefix = prefixName(e.getPrefix());
  // The prefix is the first argument and keeps its place when there is none: unset and METRE for a
  // metre, MILLI and METRE for a millimetre.
  std::string si = prefix ? StepArgs().enumeration(prefix).enumeration("METRE").str()
                          : StepArgs().unset().enumeration("METRE").str();
  return w.addComplex({"LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(" + si + ")"});
}

int64_t writeRepresentationMap(StepWriter& w, const oxModelDefn::representation_map& e) {
  int64_t origin = w.ref(e.getMappingOrigin());
  int64_t mapped = w.ref(e.getMappedRepresentation());
  return w.add("REPRESENTATION_MAP", StepArgs().ref(origin).ref(mapped));
}

namespace {

// A scaled or mirrored placement as a transformation operator: the target's
// frame with y reversed for a mirror, and the common scale.
int64_t scaledTarget(StepWriter& w, const oxModelDefn::mapped_item& e) {
  auto placement = e.getMappingTarget().dynamicCast<oxModelDefn::axis2_placement_3d>();
  if (!placement) throw StepWriteError("a scaled mapped item whose target is no 3D placement");
  double sx, sy, sz;
  e.getScale(sx, sy, sz);
  double scale = std::fabs(sx);
  // The operator has room for one scale, so the three magnitudes must agree within a relative
  // 1e-9: 2, 2 and 2.1 are refused. The tolerance grows with the scale, so large and small parts
  // are judged alike.
  if (std::fabs(std::fabs(sy) - scale) > 1e-9 * scale || std::fabs(std::fabs(sz) - scale) > 1e-9 * scale) {
    throw StepWriteError("a mapped item scaled differently along its axes");
  }
  oxModelDefn::frame f = placement->getFrame();
  oxLinear::Vector y = sx * sy * sz < 0.0 ? -f.y : f.y;
  int64_t axis1 = addDirection(w, f.x, 3);
  int64_t axis2 = addDirection(w, y, 3);
  int64_t origin = addCartesianPoint(w, f.origin, 3);
  int64_t axis3 = addDirection(w, f.z, 3);
  // The item's name, then the transformation's own name and description.
  return w.add("CARTESIAN_TRANSFORMATION_OPERATOR_3D",
               StepArgs().text("").text("").text("").ref(axis1).ref(axis2).ref(origin).real(scale).ref(axis3));
}

}  // namespace

int64_t writeMappedItem(StepWriter& w, const oxModelDefn::mapped_item& e) {
  int64_t source = w.ref(e.getMappingSource());
  // With a scale the target is a transformation operator made for this item; without one the
  // model's placement serves directly.
  int64_t target = e.hasScale() ? scaledTarget(w, e) : w.ref(e.getMappingTarget());
  return w.add("MAPPED_ITEM", StepArgs().text(textOf(e.getName())).ref(source).ref(target));
}

int64_t writeRepresentationItem(StepWriter& w, const oxModelDefn::representation_item& e) {
  return w.add("REPRESENTATION_ITEM", StepArgs().text(textOf(e.getName())));
}

}  // namespace cv5step
