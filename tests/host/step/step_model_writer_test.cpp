/*
 * Builds small models with the support helpers, writes them as STEP and checks the instances that
 * come out. Apart from the test that expects a throw, the tests finish their model first and then
 * make a WrittenFile of it, whose instances, omissions and text the checks read. A typical check
 * takes an instance by the start of its text and follows the references in it to the next, so it
 * does not depend on the numbers given. The order of references within an instance does count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/model/model.h"
#include "host/model/placements.h"
#include "host/step/step_model_writer.h"
#include "host/step/step_writer.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/neutral_shapes.h"
#include "tests/support/written_step_file.h"

namespace {

using namespace oxModelDefn;

using cv5test::referencesIn;
using cv5test::WrittenFile;

TEST(StepModelWriter, ProductWithEmptyShapeAndItsContext) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "/data/arm.CATPart");
  WrittenFile file(*s.model);

  std::string product = file.only("PRODUCT(");
  // rfind with position 0 can match at the very start alone, so comparing its result with 0 asks
  // whether the text begins this way. The rest of the instance, such as its reference numbers,
  // stays open.
  EXPECT_EQ(product.rfind("PRODUCT('arm','arm','/data/arm.CATPart',(#", 0), 0u) << product;
  // The list at the end of PRODUCT holds its context, so the first reference leads there.
  // substr(1) drops the # of the application context's reference, because the literal before it
  // already ends in one.
  EXPECT_EQ(file.at(referencesIn(product)[0]), "PRODUCT_CONTEXT('',#" + referencesIn(file.only("PRODUCT_CONTEXT("))[0].substr(1) + ",'mechanical')");
  EXPECT_EQ(file.only("APPLICATION_CONTEXT("), "APPLICATION_CONTEXT('core data for automotive mechanical design processes')");
  file.only("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000,#");
  file.only("PRODUCT_RELATED_PRODUCT_CATEGORY('part',$,(#");
  EXPECT_EQ(file.only("PRODUCT_DEFINITION_FORMATION("),
            "PRODUCT_DEFINITION_FORMATION('','Velkor PlyBridge CATIA V5 import translator'," +
                referencesIn(file.only("PRODUCT_RELATED_PRODUCT_CATEGORY("))[0] + ")");

  // SHAPE_DEFINITION_REPRESENTATION -> PRODUCT_DEFINITION_SHAPE -> PRODUCT_DEFINITION
  std::string sdr = file.only("SHAPE_DEFINITION_REPRESENTATION(");
  std::vector<std::string> sdrRefs = referencesIn(sdr);
  ASSERT_EQ(sdrRefs.size(), 2u);
  std::string pds = file.at(sdrRefs[0]);
  EXPECT_EQ(pds.rfind("PRODUCT_DEFINITION_SHAPE('','',#", 0), 0u) << pds;
  EXPECT_EQ(file.at(referencesIn(pds)[0]).rfind("PRODUCT_DEFINITION('design','Library version: 3.0 20060815. File "
                                                "release version: 14',#", 0),
            0u);
  std::string shape = file.at(sdrRefs[1]);
  EXPECT_EQ(shape.rfind("SHAPE_REPRESENTATION('arm',(),#", 0), 0u) << shape;

  // The item list is empty here, so the shape's first reference is already its context; in a shape
  // with items the context comes after them.
  std::string context = file.at(referencesIn(shape)[0]);
  EXPECT_NE(context.find("GEOMETRIC_REPRESENTATION_CONTEXT(3)"), std::string::npos) << context;
  EXPECT_NE(context.find("REPRESENTATION_CONTEXT('arm','CATIA V5 Part')"), std::string::npos) << context;
  std::vector<std::string> contextRefs = referencesIn(context);
  // One uncertainty, then the units of length, plane angle and solid angle. The checks go by
  // position, so another order fails even with the same instances.
  ASSERT_EQ(contextRefs.size(), 4u);
  EXPECT_EQ(file.at(contextRefs[0]).rfind("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.001),", 0), 0u);
  EXPECT_EQ(file.at(contextRefs[1]), "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) )");
  EXPECT_EQ(file.at(contextRefs[2]), "( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) )");
  EXPECT_EQ(file.at(contextRefs[3]), "( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() )");
  EXPECT_TRUE(file.starting("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION").empty());
}

TEST(StepModelWriter, EveryReferenceIsDefined) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  auto item = cv5test::makeNamedItem("face");
  cv5test::addStyledItem(s, item, cv5test::makeColourStyle(0.5, 0.25, 1.0));
  cv5test::addLayer(s, 3)->addItem(item);
  WrittenFile file(*s.model);
  for (const auto& entry : file.instances)
    for (const std::string& ref : referencesIn(entry.second))
      EXPECT_FALSE(file.at(ref).empty()) << "#" << entry.first << " refers to undefined " << ref;
}

TEST(StepModelWriter, SharedStyleIsWrittenOnceEachItemGetsItsStyledItem) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  // Both styled items hold the same style object, not equal copies, and the writer has to notice
  // that: two STYLED_ITEM instances share one PRESENTATION_STYLE_ASSIGNMENT and one COLOUR_RGB.
  auto style = cv5test::makeColourStyle(210 / 255.0, 210 / 255.0, 1.0);
  cv5test::addStyledItem(s, cv5test::makeNamedItem("face.1"), style);
  cv5test::addStyledItem(s, cv5test::makeNamedItem("face.2"), style);
  WrittenFile file(*s.model);

  EXPECT_EQ(file.starting("STYLED_ITEM(").size(), 2u);
  EXPECT_EQ(file.starting("PRESENTATION_STYLE_ASSIGNMENT(").size(), 1u);
  // 210 / 255 is 0.82352941176470588 and so on; the sixteen digits expected are enough to read the
  // same double back. The blue part is exactly 1 and ends in a bare decimal point.
  std::string colour = file.only("COLOUR_RGB(");
  EXPECT_EQ(colour, "COLOUR_RGB('C5_0_0_1',0.8235294117647058,0.8235294117647058,1.)");
  // The style chain in AP214 order, with the fill area between side style and fill area style.
  std::string usage = file.only("SURFACE_STYLE_USAGE(");
  EXPECT_EQ(usage.rfind("SURFACE_STYLE_USAGE(.BOTH.,#", 0), 0u);
  std::string side = file.at(referencesIn(usage)[0]);
  EXPECT_EQ(side.rfind("SURFACE_SIDE_STYLE('',(#", 0), 0u) << side;
  std::string fillArea = file.at(referencesIn(side)[0]);
  EXPECT_EQ(fillArea.rfind("SURFACE_STYLE_FILL_AREA(#", 0), 0u) << fillArea;
  std::string areaStyle = file.at(referencesIn(fillArea)[0]);
  EXPECT_EQ(areaStyle.rfind("FILL_AREA_STYLE('',(#", 0), 0u) << areaStyle;
  EXPECT_EQ(file.at(referencesIn(areaStyle)[0]).rfind("FILL_AREA_STYLE_COLOUR('',#", 0), 0u);

  std::string presentation = file.only("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION(");
  EXPECT_EQ(referencesIn(presentation).size(), 3u) << "two styled items and the shape's context";
  EXPECT_EQ(file.only("REPRESENTATION_ITEM('face.1')"), "REPRESENTATION_ITEM('face.1')");
}

TEST(StepModelWriter, HiddenItemsAreStyledInvisible) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  auto item = cv5test::makeNamedItem("xy-plane");
  auto coloured = cv5test::addStyledItem(s, item, cv5test::makeColourStyle(1, 0, 0));
  // The second styled item of the same item gets an assignment without styles, which comes out as
  // a NULL_STYLE entry. Visibility is set on the styled item and not on the item, so the coloured
  // one stays out of the INVISIBILITY list.
  auto hidden = cv5test::addStyledItem(s, item, new presentation_style_assignment);
  hidden->setVisible(false);
  WrittenFile file(*s.model);

  std::string invisibility = file.only("INVISIBILITY(");
  std::vector<std::string> styled = referencesIn(invisibility);
  ASSERT_EQ(styled.size(), 1u);
  std::string hiddenItem = file.at(styled[0]);
  EXPECT_EQ(hiddenItem.rfind("STYLED_ITEM('',(#", 0), 0u);
  EXPECT_EQ(file.at(referencesIn(hiddenItem)[0]), "PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
  EXPECT_EQ(file.starting("STYLED_ITEM(").size(), 2u);
  // Both styled items point at the one item instance.
  std::vector<std::string> items;
  // The last reference of a STYLED_ITEM is the item it styles, after the list of styles. Two
  // styled items must not cause the item to be written twice.
  for (const std::string& si : file.starting("STYLED_ITEM(")) items.push_back(referencesIn(si).back());
  EXPECT_EQ(items[0], items[1]);
}

TEST(StepModelWriter, LayerAssignmentListsItsItems) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  // Zero is a layer number like others: it gives both the identifier '0' and the name 'Layer_0'.
  // The two items are put on the layer and not into the shape, so the layer is what brings them
  // into the file.
  auto layer = cv5test::addLayer(s, 0);
  layer->addItem(cv5test::makeNamedItem("a"));
  layer->addItem(cv5test::makeNamedItem("b"));
  WrittenFile file(*s.model);
  std::string written = file.only("PRESENTATION_LAYER_ASSIGNMENT(");
  EXPECT_EQ(written.rfind("PRESENTATION_LAYER_ASSIGNMENT('0','Layer_0',(#", 0), 0u) << written;
  std::vector<std::string> refs = referencesIn(written);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(file.at(refs[0]), "REPRESENTATION_ITEM('a')");
  EXPECT_EQ(file.at(refs[1]), "REPRESENTATION_ITEM('b')");
}

TEST(StepModelWriter, StyledItemsWithoutProductGetAContextOfTheirOwn) {
  cv5test::ModelSkeleton s = cv5test::makeEmptyModel();
  cv5test::addStyledItem(s, cv5test::makeNamedItem("a"), cv5test::makeColourStyle(0, 1, 0));
  WrittenFile file(*s.model);
  std::string presentation = file.only("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION(");
  // The context is the last reference, after the styled items. With a product it would be the
  // context of the shape; there is no shape here to take it from, so the presentation needs one
  // made for it.
  std::string context = file.at(referencesIn(presentation).back());
  EXPECT_NE(context.find("GEOMETRIC_REPRESENTATION_CONTEXT(3)"), std::string::npos) << context;
}

TEST(StepModelWriter, HeaderNamesFileSchemaAndTranslator) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  cv5step::StepHeader header;
  header.fileName = "arm.step";
  header.timeStamp = "2024-01-02T03:04:05";
  WrittenFile file(*s.model, header);
  EXPECT_EQ(file.text.rfind("ISO-10303-21;\nHEADER;\n", 0), 0u);
  EXPECT_NE(file.text.find("FILE_NAME('arm.step','2024-01-02T03:04:05',(''),(''),'cv5 STEP writer',"
                           "'Velkor PlyBridge CATIA V5 import translator','');\n"),
            std::string::npos)
      << file.text;
  EXPECT_NE(file.text.find("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n"),
            std::string::npos);
  // The last 26 characters are the 8 of the ENDSEC line and the 18 of the closing line, line ends
  // included. The count has to change with the expected text.
  EXPECT_EQ(file.text.substr(file.text.size() - 26), "ENDSEC;\nEND-ISO-10303-21;\n");
}

TEST(StepModelWriter, NumbersAreTheWritersOwnNotStepIds) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  auto a = cv5test::makeNamedItem("a");
  auto b = cv5test::makeNamedItem("b");
  // Were step ids used as instance numbers, these two items would collide on #5 and the layer's
  // two references would be the same.
  a->setStepID(5);
  b->setStepID(5);  // step ids repeat across component files
  auto layer = cv5test::addLayer(s, 1);
  layer->addItem(a);
  layer->addItem(b);
  WrittenFile file(*s.model);
  std::vector<std::string> refs = referencesIn(file.only("PRESENTATION_LAYER_ASSIGNMENT("));
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_NE(refs[0], refs[1]);
  int expected = 1;
  for (const auto& entry : file.instances) EXPECT_EQ(entry.first, expected++) << "instances are numbered 1, 2, ...";
}

// A kind that the writer has no mapping for.
struct UnmappedItem : representation_item {};

// Items that cannot be written cost only themselves: each is left out with
// a line naming it, what was written for it on the way is taken back, and
// what refers to it (a styled item) goes too, while a layer keeps its other
// items.
TEST(StepModelWriter, UnwritableItemsAreLeftOutAloneWithAMessage) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  ox::Reference<representation_item> unmapped = new UnmappedItem;
  // An item without a name is identified in its message by its step id, here 17; the mapped item
  // below goes by its name.
  unmapped->setStepID(17);
  // The part is a product of its own, so its shape has to be in the file whatever becomes of the
  // mapped item that refers to it.
  auto part = cv5test::addProduct(s, "part", "part.CATPart");
  ox::Reference<mapped_item> uneven = new mapped_item(new representation_map(cv5test::makeNamedItem("o"), part),
                                                      create_axis2_placement_3d_at_origin());
  uneven->setName(new label("Part1.1"));
  uneven->setScale(1, 2, 1);  // no common scale: written half-way, then refused
  auto kept = cv5test::makeNamedItem("kept");
  s.shape->addItem(unmapped);
  s.shape->addItem(uneven);
  s.shape->addItem(kept);
  cv5test::addStyledItem(s, unmapped, cv5test::makeColourStyle(1, 0, 0));
  auto layer = cv5test::addLayer(s, 4);
  layer->addItem(uneven);
  layer->addItem(kept);
  WrittenFile file(*s.model);

  // The messages come in the order of writing: first the shape's items as they were added, then
  // the styled item, which repeats the reason of the item it depends on. The layer adds no message
  // for the item it loses.
  const std::vector<std::string> expected = {
      "left out UnmappedItem (id 17): no STEP mapping for entity kind UnmappedItem",
      "left out mapped_item \"Part1.1\": a mapped item scaled differently along its axes",
      "left out styled_item: no STEP mapping for entity kind UnmappedItem",
  };
  ASSERT_EQ(file.omissions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(file.omissions[i].rfind(expected[i], 0), 0u) << file.omissions[i];
  std::string shape = file.only("SHAPE_REPRESENTATION('arm'");
  EXPECT_EQ(file.starting("SHAPE_REPRESENTATION('part'").size(), 1u) << "written once, with its product";
  ASSERT_EQ(referencesIn(shape).size(), 2u) << shape;
  EXPECT_EQ(file.at(referencesIn(shape)[0]), "REPRESENTATION_ITEM('kept')");
  EXPECT_TRUE(file.starting("REPRESENTATION_MAP(").empty()) << "taken back with its mapped item";
  EXPECT_TRUE(file.starting("STYLED_ITEM(").empty());
  EXPECT_EQ(referencesIn(file.only("PRESENTATION_LAYER_ASSIGNMENT(")), std::vector<std::string>{referencesIn(shape)[0]})
      << "the layer keeps the item written";
  // Numbers given to instances that are taken back have to be used again, and nothing that stays
  // may still refer to an instance that is gone; the loop checks both.
  int number = 1;
  for (const auto& entry : file.instances) {
    EXPECT_EQ(entry.first, number++) << "no gap where instances were taken back";
    for (const std::string& ref : referencesIn(entry.second)) EXPECT_FALSE(file.at(ref).empty()) << entry.second;
  }
}

TEST(StepModelWriter, ModelWithoutDefinitionCannotBeWritten) {
  ox::Reference<model> bare = new model;
  std::ostringstream out;
  // A missing definition ends the whole writing with a throw, whereas an unwritable item costs a
  // message. The writer is called directly here, so that the exception arises inside the macro.
  EXPECT_THROW(cv5step::writeModelAsStep(*bare, out, {}), cv5step::StepWriteError);
}

TEST(StepModelWriter, MappedItemMapsARepresentation) {
  cv5test::ModelSkeleton assembly = cv5test::makeModelSkeleton("asm", "asm.CATProduct");
  // The part has a model of its own and the assembly's model is the one written, so the part's
  // shape gets into the file through the map. Origin and target are plain named items rather than
  // axis placements.
  cv5test::ModelSkeleton part = cv5test::makeModelSkeleton("part", "part.CATPart");
  ox::Reference<mapped_item> item = new mapped_item(
      new representation_map(cv5test::makeNamedItem("origin"), part.shape), cv5test::makeNamedItem("target"));
  item->setName(new label("Part1.1"));
  assembly.shape->addItem(item);
  WrittenFile file(*assembly.model);
  std::string mapped = file.only("MAPPED_ITEM(");
  EXPECT_EQ(mapped.rfind("MAPPED_ITEM('Part1.1',#", 0), 0u);
  std::string map = file.at(referencesIn(mapped)[0]);
  EXPECT_EQ(map.rfind("REPRESENTATION_MAP(#", 0), 0u);
  EXPECT_EQ(file.at(referencesIn(map)[1]).rfind("SHAPE_REPRESENTATION('part',(),#", 0), 0u);
}

// A rigid placement of another product's shape is written as the assembly
// structure that OCCT's own writer writes; placements of shapes of no
// product stay mapped items.
TEST(StepModelWriter, RigidPlacementOfAnotherProductIsAnAssemblyUsage) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("asm", "asm.CATProduct");
  auto part = cv5test::addProduct(s, "part", "part.CATPart");
  auto origin = create_axis2_placement_3d_at_origin();
  auto target = create_axis2_placement_3d(oxLinear::Point(1, 2, 3), oxLinear::Vector(0, 0, 1), oxLinear::Vector(0, 1, 0));
  // Origin and target are also added to their shapes, as the first item of each. The check of the
  // transformation relies on this when it takes the first reference of the component and of the
  // assembly.
  part->addItem(origin);
  s.shape->addItem(target);
  ox::Reference<mapped_item> placed = new mapped_item(new representation_map(origin, part), target);
  placed->setName(new label("Part1.1"));
  s.shape->addItem(placed);
  // This shape shares the part's context but belongs to no product, so its placement has no
  // product definition to relate and stays a mapped item.
  ox::Reference<shape_representation> loose =
      new geometric_shape_representation(new label("loose"), part->getContext());
  s.shape->addItem(new mapped_item(new representation_map(create_axis2_placement_3d_at_origin(), loose),
                                   create_axis2_placement_3d_at_origin()));
  WrittenFile file(*s.model);

  std::string assembly = file.only("SHAPE_REPRESENTATION('asm'");
  std::string component = file.only("SHAPE_REPRESENTATION('part'");
  // Three items went into the assembly, but the rigid placement is not written as one: the list
  // holds the target at 0 and the loose mapped item at 1, and the context follows.
  ASSERT_EQ(referencesIn(assembly).size(), 3u) << "the target, the loose mapped item, the context";
  EXPECT_EQ(file.at(referencesIn(assembly)[1]).rfind("MAPPED_ITEM(", 0), 0u);
  EXPECT_EQ(file.starting("MAPPED_ITEM(").size(), 1u);

  std::string cdsr = file.only("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(");
  std::vector<std::string> cdsrRefs = referencesIn(cdsr);
  ASSERT_EQ(cdsrRefs.size(), 2u);
  std::string relationship = file.at(cdsrRefs[0]);
  std::string componentRef, assemblyRef;
  for (const auto& entry : file.instances) {
    if (entry.second == component) componentRef = "#" + std::to_string(entry.first);
    if (entry.second == assembly) assemblyRef = "#" + std::to_string(entry.first);
  }
  std::vector<std::string> relationshipRefs = referencesIn(relationship);
  ASSERT_EQ(relationshipRefs.size(), 3u) << relationship;
  // The component comes first and the assembly second. The third reference alone is copied from
  // the relationship itself; the other two are checked against the numbers found by comparing
  // instance texts above.
  EXPECT_EQ(relationship, "( REPRESENTATION_RELATIONSHIP(''," + std::string("''") + "," + componentRef + "," +
                              assemblyRef + ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + relationshipRefs[2] +
                              ") SHAPE_REPRESENTATION_RELATIONSHIP() )");
  std::string transformation = file.at(relationshipRefs[2]);
  EXPECT_EQ(transformation, "ITEM_DEFINED_TRANSFORMATION('',''," + referencesIn(component)[0] + "," +
                                referencesIn(assembly)[0] + ")")
      << "from the component's origin to the target in the assembly";

  std::string usageShape = file.at(cdsrRefs[1]);
  EXPECT_EQ(usageShape.rfind("PRODUCT_DEFINITION_SHAPE('Placement','Placement of an item',#", 0), 0u) << usageShape;
  std::string usage = file.at(referencesIn(usageShape)[0]);
  std::vector<std::string> usageRefs = referencesIn(usage);
  ASSERT_EQ(usageRefs.size(), 2u) << usage;
  EXPECT_EQ(usage, "NEXT_ASSEMBLY_USAGE_OCCURRENCE('NAUO1','Part1.1',''," + usageRefs[0] + "," + usageRefs[1] + ",$)");
  // Relating: the assembly's definition; related: the component's.
  for (int k = 0; k < 2; ++k) {
    // Three steps, read from the inside out: the usage's reference gives the product definition,
    // the first reference of that the formation, and the first of that the product. With k = 0
    // this ends at 'asm', with k = 1 at 'part'.
    std::string product = file.at(referencesIn(file.at(referencesIn(file.at(usageRefs[k]))[0]))[0]);
    EXPECT_EQ(product.rfind(k == 0 ? "PRODUCT('asm'" : "PRODUCT('part'", 0), 0u) << product;
  }
  EXPECT_TRUE(file.omissions.empty());
}

TEST(StepModelWriter, DegreeContextUsesAConversionBasedUnit) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  s.shape->getContext().dynamicCast<geometric_representation_context>()->getToleranceTable().setPlaneAngleUnit(
      plane_angle_unit::degree);
  WrittenFile file(*s.model);
  std::string degree = file.only("( CONVERSION_BASED_UNIT(");
  EXPECT_EQ(degree.rfind("( CONVERSION_BASED_UNIT('DEGREE',#", 0), 0u) << degree;
  // The degree is defined by its size in radians, pi / 180 = 0.017453292519943295.
  EXPECT_EQ(file.only("PLANE_ANGLE_MEASURE_WITH_UNIT(").rfind(
                "PLANE_ANGLE_MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(0.017453292519943295),#", 0),
            0u);
}

// A curve standing alone in a shape is written inside a curve set of its own
// named as the curve, which its styles and layers name; a point stays as it is.
TEST(StepModelWriter, CurvesStandingAloneAreWiresInCurveSetsThatStylesAndLayersName) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm", "arm.CATPart");
  ox::Reference<trimmed_curve> wire = cv5test::lineSegment({0, 0, 0}, {1, 0, 0});
  wire->setName(new label(oxString::IString("Line.1")));
  s.shape->addItem(wire);
  s.shape->addItem(new cartesian_point(1, 2, 3));
  // Style and layer are given the curve itself, since this model holds no curve set. The set
  // arises in writing, and both references have to be led to it, or they would name a curve that
  // is no item of the shape.
  cv5test::addStyledItem(s, wire, cv5test::makeColourStyle(1, 0, 0));
  cv5test::addLayer(s, 3)->addItem(wire);
  WrittenFile file(*s.model);
  EXPECT_TRUE(file.omissions.empty());
  const std::string set = file.only("GEOMETRIC_CURVE_SET(");
  EXPECT_EQ(set.rfind("GEOMETRIC_CURVE_SET('Line.1',(#", 0), 0u) << set;
  ASSERT_EQ(referencesIn(set).size(), 1u);
  EXPECT_EQ(file.at(referencesIn(set)[0]).rfind("TRIMMED_CURVE('Line.1',", 0), 0u);
  const std::vector<std::string> items = referencesIn(file.only("SHAPE_REPRESENTATION("));
  std::vector<std::string> kinds;
  // What stands before the first parenthesis is the kind, so CARTESIAN_POINT('',...) gives
  // CARTESIAN_POINT. A complex instance begins with its parenthesis and gives an empty kind, which
  // matches none of the names looked for.
  for (const std::string& item : items) kinds.push_back(file.at(item).substr(0, file.at(item).find('(')));
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "GEOMETRIC_CURVE_SET"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "CARTESIAN_POINT"), kinds.end());
  EXPECT_EQ(std::find(kinds.begin(), kinds.end(), "TRIMMED_CURVE"), kinds.end()) << "no bare curve in the shape";
  const std::string setId = "#" + std::to_string(std::find_if(file.instances.begin(), file.instances.end(), [&](const auto& i) {
                                                   return i.second == set;
                                                 })->first);
  EXPECT_EQ(referencesIn(file.only("STYLED_ITEM(")).back(), setId);
  EXPECT_EQ(referencesIn(file.only("PRESENTATION_LAYER_ASSIGNMENT(")), std::vector<std::string>{setId});
}

}  // namespace
