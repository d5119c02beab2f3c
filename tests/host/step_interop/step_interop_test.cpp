/*
 * Builds small models in memory, writes them as STEP through the import command and checks what
 * OCCT makes of the file. A test either inspects the entities of the file, or transfers it into an
 * XCAF document and measures the shapes there against areas, volumes, lengths and boxes worked out
 * by hand. The fixture holds the path, the reader and the document, so a test can go back to the
 * file's entities after roundTrip has returned the shape. Writing has to come before reading, and
 * reading before the transfer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <STEPCAFControl_Writer.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepRepr_ItemDefinedTransformation.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_RepresentationRelationshipWithTransformation.hxx>
#include <StepRepr_Transformation.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_CartesianTransformationOperator3d.hxx>
#include <StepGeom_Direction.hxx>
#include <StepRepr_RepresentationItem.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_GeometricCurveSet.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepVisual_Colour.hxx>
#include <StepVisual_ColourRgb.hxx>
#include <StepVisual_FillAreaStyle.hxx>
#include <StepVisual_FillAreaStyleColour.hxx>
#include <StepVisual_FillStyleSelect.hxx>
#include <StepVisual_Invisibility.hxx>
#include <StepVisual_InvisibleItem.hxx>
#include <StepVisual_MechanicalDesignGeometricPresentationRepresentation.hxx>
#include <StepVisual_PresentationLayerAssignment.hxx>
#include <StepVisual_PresentationStyleAssignment.hxx>
#include <StepVisual_PresentationStyleSelect.hxx>
#include <StepVisual_StyledItem.hxx>
#include <StepVisual_SurfaceSideStyle.hxx>
#include <StepVisual_SurfaceStyleElementSelect.hxx>
#include <StepVisual_SurfaceStyleFillArea.hxx>
#include <StepVisual_SurfaceStyleUsage.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <Quantity_Color.hxx>
#include <TColStd_HSequenceOfExtendedString.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_LayerTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <BRepTools.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Surface.hxx>
#include <StepGeom_Conic.hxx>
#include <StepGeom_Pcurve.hxx>
#include <StepRepr_DefinitionalRepresentation.hxx>
#include <StepToGeom.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopLoc_Location.hxx>

#include "host/base/ox_linear.h"
#include "host/model/b_spline_surface.h"
#include "host/model/b_spline_curve.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/model/derived_surfaces.h"
#include "host/model/shells.h"
#include "host/model/presentation.h"
#include "host/model/spline_fitting.h"
#include "host/step/import_command.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/fit_cases.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/neutral_shapes.h"
#include "tests/support/output_capture.h"

namespace {

using oxLinear::Point;
using oxLinear::Vector;

// An absent string reads as an empty one, so comparisons with an expected name fail cleanly
// instead of dereferencing a null handle.
std::string text(const Handle(TCollection_HAsciiString)& s) { return s.IsNull() ? std::string() : s->ToCString(); }

// The colour of a styled item's surface style, through OCCT's reading of the
// whole style chain; false when a link of the chain is missing.
bool surfaceColour(const Handle(StepVisual_StyledItem)& item, double rgb[3]) {
  // STEP lists are numbered from 1 in OCCT, and only the first style at each level is followed.
  // Each count is tested before its element is fetched, since asking for element 1 of an empty
  // list is out of range.
  if (item->NbStyles() < 1) return false;
  Handle(StepVisual_PresentationStyleAssignment) style = item->StylesValue(1);
  if (style.IsNull() || style->NbStyles() < 1) return false;
  Handle(StepVisual_SurfaceStyleUsage) usage = style->StylesValue(1).SurfaceStyleUsage();
  // A style for one side of the surface only counts as a broken chain: the colour is expected to
  // hold for both sides.
  if (usage.IsNull() || usage->Side() != StepVisual_ssBoth) return false;
  Handle(StepVisual_SurfaceSideStyle) side = usage->Style();
  if (side.IsNull() || side->NbStyles() < 1) return false;
  Handle(StepVisual_SurfaceStyleFillArea) fill = side->StylesValue(1).SurfaceStyleFillArea();
  if (fill.IsNull() || fill->FillArea().IsNull() || fill->FillArea()->NbFillStyles() < 1) return false;
  Handle(StepVisual_FillAreaStyleColour) colour = fill->FillArea()->FillStylesValue(1).FillAreaStyleColour();
  if (colour.IsNull()) return false;
  // The colour in the style is of a general type; the cast gives null for a colour that is not
  // stated as red, green and blue, and then rgb is left untouched.
  Handle(StepVisual_ColourRgb) value = Handle(StepVisual_ColourRgb)::DownCast(colour->FillColour());
  if (value.IsNull()) return false;
  rgb[0] = value->Red();
  rgb[1] = value->Green();
  rgb[2] = value->Blue();
  return true;
}

// Gives each test its own file name and removes the file afterwards. file_ and document_ are
// filled by roundTrip, or by the test itself for document_, and stay alive until the test ends,
// because the shapes and labels a test looks at belong to them.
class StepInteropTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time from writing over each other's
  // file. Within one process the name is the same for each test, and a test that loops over cases
  // overwrites the file case by case.
  void SetUp() override { path_ = ::testing::TempDir() + "cv5_interop_" + std::to_string(::getpid()) + ".step"; }
  void TearDown() override { std::remove(path_.c_str()); }

  // Writes model through the program's own run, as cv5import does.
  void writeThroughCommand(const ox::Reference<oxModelDefn::model>& model) {
    // Collects what the command prints, so that it can be shown if the command fails.
    cv5test::OutputCapture messages;
    // The loader passed in ignores the file name it is given and hands back the model, so the run
    // writes a model built in memory under the path that follows -o.
    int status = cv5step::runImportCommand({"/data/arm_bracket.CATPart", "-o", path_},
                                           [&](const oxOS::Filename&) { return model; });
    // A failed ASSERT leaves only this helper, not the test that called it. The caller goes on to
    // read the file, where its own checks have to stop it.
    ASSERT_EQ(status, cv5step::kImportOk) << messages.text();
  }

  // Writes model and transfers the file into an XCAF document; the shape of
  // its one free label, null when OCCT reads no shape.
  TopoDS_Shape roundTrip(const ox::Reference<oxModelDefn::model>& model) {
    writeThroughCommand(model);
    // A fresh reader for each call: a test that loops over cases replaces the reader of the case
    // before, so entities are to be looked up in file_ before the next round trip.
    file_ = std::make_unique<cv5test::OcctStepFile>(path_);
    if (!file_->loaded()) return {};
    // Failures found by OCCT are reported without stopping, so the transfer is still tried and a
    // test can show both the message and the shape that came of it.
    for (const std::string& f : file_->failures()) ADD_FAILURE() << f;
    if (!file_->transfer(document_)) return {};
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(document_->Main())->GetFreeShapes(roots);
    // No free label, or more than one, also gives the null shape. Callers therefore assert that
    // the shape is not null before they count or measure anything.
    if (roots.Length() != 1) return {};
    return XCAFDoc_ShapeTool::GetShape(roots.Value(1));
  }

  std::string path_;
  std::unique_ptr<cv5test::OcctStepFile> file_;
  Handle(TDocStd_Document) document_;
};

// The explorer visits a sub-shape once for each place it is used, not once in all. An edge shared
// by two faces counts twice, which is why a box has 24 edges here and not 12.
int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer e(shape, kind); e.More(); e.Next()) ++n;
  return n;
}

// The volume is an integral over the oriented faces, so it carries a sign: a solid whose faces
// look into the material comes out negative. Comparing with a positive number therefore tests the
// orientation as well as the size.
double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props, 1e-10);
  return props.Mass();
}

// Unlike the volume, the area does not depend on which way the faces look, so it tells nothing
// about orientation; the tests check that separately.
double areaOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(shape, props, 1e-10);
  return props.Mass();
}

bool isValid(const TopoDS_Shape& shape) { return BRepCheck_Analyzer(shape).IsValid(); }

// The part has styled items and a layer but no geometry. The file is checked first entity by
// entity and then through the transfer, where the product still has to give a named label although
// its shape is empty.
TEST_F(StepInteropTest, SkeletonWithColoursAndLayerReadsBackWithoutErrors) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("arm_bracket", "/data/arm_bracket.CATPart");
  auto first = cv5test::makeNamedItem("Face.1");
  auto second = cv5test::makeNamedItem("Face.2");
  cv5test::addStyledItem(s, first, cv5test::makeColourStyle(210 / 255.0, 210 / 255.0, 1.0));
  cv5test::addStyledItem(s, second, cv5test::makeColourStyle(1.0, 0.5, 0.0));
  auto layer = cv5test::addLayer(s, 3);
  layer->addItem(first);
  layer->addItem(second);
  writeThroughCommand(s.model);

  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  // front() is evaluated only when the expectation fails, that is, when the list has at least one
  // entry; streaming it unconditionally would read an empty vector.
  EXPECT_TRUE(file.failures().empty()) << file.failures().front();
  EXPECT_TRUE(file.warnings().empty()) << file.warnings().front();

  auto products = file.entities<StepBasic_Product>();
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(text(products[0]->Name()), "arm_bracket");
  EXPECT_EQ(text(products[0]->Id()), "arm_bracket");

  auto definitions = file.entities<StepShape_ShapeDefinitionRepresentation>();
  ASSERT_EQ(definitions.size(), 1u);
  auto shape = Handle(StepShape_ShapeRepresentation)::DownCast(definitions[0]->UsedRepresentation());
  ASSERT_FALSE(shape.IsNull());
  // Nothing was added to the shape itself. The two named items are reached through their styles
  // and the layer and must not turn up as items of the shape representation.
  EXPECT_EQ(shape->NbItems(), 0);

  auto styled = file.entities<StepVisual_StyledItem>();
  ASSERT_EQ(styled.size(), 2u);
  // In the order in which the styles were added above; entities() answers in file order, so this
  // also fixes that the writer keeps that order.
  const double expected[2][3] = {{210 / 255.0, 210 / 255.0, 1.0}, {1.0, 0.5, 0.0}};
  for (size_t i = 0; i < 2; ++i) {
    double rgb[3];
    ASSERT_TRUE(surfaceColour(styled[i], rgb)) << "style chain of styled item " << i;
    // Equality to within four units in the last place: 210/255 = 0.8235... has no finite decimal
    // form, so the file must hold enough digits to give the same double back.
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(rgb[k], expected[i][k]);
    EXPECT_EQ(text(styled[i]->Item()->Name()), i == 0 ? "Face.1" : "Face.2");
  }
  auto presentations = file.entities<StepVisual_MechanicalDesignGeometricPresentationRepresentation>();
  ASSERT_EQ(presentations.size(), 1u);
  EXPECT_EQ(presentations[0]->NbItems(), 2);

  auto layers = file.entities<StepVisual_PresentationLayerAssignment>();
  ASSERT_EQ(layers.size(), 1u);
  // Layer number 3 is written twice: bare as the layer's name and with a prefix as its
  // description.
  EXPECT_EQ(text(layers[0]->Name()), "3");
  EXPECT_EQ(text(layers[0]->Description()), "Layer_3");
  EXPECT_EQ(layers[0]->NbAssignedItems(), 2);

  Handle(TDocStd_Document) document;
  ASSERT_TRUE(file.transfer(document));
  TDF_LabelSequence roots;
  XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(roots);
  ASSERT_EQ(roots.Length(), 1) << "the product becomes one shape of the document";
  Handle(TDataStd_Name) name;
  ASSERT_TRUE(roots.Value(1).FindAttribute(TDataStd_Name::GetID(), name));
  EXPECT_EQ(TCollection_AsciiString(name->Get()).ToCString(), std::string("arm_bracket"));
}

// A style without any colour can still hide its item. The hidden state travels as an entity of its
// own that refers to the styled item, so the test follows that reference back to the plane's name.
TEST_F(StepInteropTest, InvisibleStyledItemIsReadAsInvisibility) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("plane_holder", "plane_holder.CATPart");
  auto plane = cv5test::makeNamedItem("xy-plane");
  auto hidden = cv5test::addStyledItem(s, plane, new oxModelDefn::presentation_style_assignment);
  hidden->setVisible(false);
  writeThroughCommand(s.model);

  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  EXPECT_TRUE(file.failures().empty()) << file.failures().front();
  auto invisibilities = file.entities<StepVisual_Invisibility>();
  ASSERT_EQ(invisibilities.size(), 1u);
  ASSERT_EQ(invisibilities[0]->NbInvisibleItems(), 1);
  Handle(StepVisual_StyledItem) item = invisibilities[0]->InvisibleItemsValue(1).StyledItem();
  ASSERT_FALSE(item.IsNull());
  EXPECT_EQ(text(item->Item()->Name()), "xy-plane");
}

// The name holds two-byte UTF-8 characters, a space and apostrophes. An apostrophe also delimits
// strings in a STEP file, so it has to be escaped on writing, and characters beyond ASCII need an
// encoding; OCCT must undo both to give the same bytes back.
TEST_F(StepInteropTest, NamesOutsideAsciiSurviveTheRoundTrip) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("Halter_\xc3\xa4\xc3\xb6 'A'", "halter.CATPart");
  writeThroughCommand(s.model);
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  EXPECT_TRUE(file.failures().empty()) << file.failures().front();
  auto products = file.entities<StepBasic_Product>();
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(text(products[0]->Name()), "Halter_\xc3\xa4\xc3\xb6 'A'");
}

// Faces that face out of the material, whether an outward plane is used as
// it is or an inward plane is turned over, bound a positive volume.
TEST_F(StepInteropTest, BoxIsOneValidSolidOfPositiveVolume) {
  // inwardPlanes and orientation go in opposite directions in both cases: a plane that looks
  // inward is turned over by an orientation of false, so the faces look outward either way and the
  // volume is the same.
  struct Case {
    const char* name;
    bool inwardPlanes, orientation;
    double volume;
  } cases[] = {
      {"outward planes used as they are", false, true, 6000.0},
      {"inward planes turned over", true, false, 6000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("box", "box.CATPart");
    s.shape->addItem(cv5test::makeBox({0, 0, 0}, 10, 20, 30, c.inwardPlanes, c.orientation));
    TopoDS_Shape shape = roundTrip(s.model);
    ASSERT_FALSE(shape.IsNull());
    EXPECT_EQ(countOf(shape, TopAbs_SOLID), 1);
    EXPECT_EQ(countOf(shape, TopAbs_FACE), 6);
    EXPECT_EQ(countOf(shape, TopAbs_EDGE), 24) << "12 edges, each used by two faces";
    EXPECT_TRUE(isValid(shape));
    // 10 x 20 x 30 = 6000, and for the area below 2 (10 x 20 + 10 x 30 + 20 x 30) = 2200. The
    // tolerances are relative, one part in 10^9.
    EXPECT_NEAR(volumeOf(shape), c.volume, 1e-9 * 6000.0);
    EXPECT_NEAR(areaOf(shape), 2200.0, 1e-9 * 2200.0);
  }
}

// OCCT reads a brep with voids as one solid of two shells whose volume is
// the outer box's less the void's.
TEST_F(StepInteropTest, CubeWithACubicVoidIsOneValidSolidOfTheVolumeBetween) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("hollow", "hollow.CATPart");
  // The cube runs from 0 to 10 on each axis. The void added below starts at (2, 3, 4) and ends at
  // (5, 7, 9), so it lies strictly inside and the two shells do not touch.
  auto solid = cv5test::makeBox({0, 0, 0}, 10, 10, 10);
  // Faces turned towards the void.
  solid->addVoid(cv5test::makeBox({2, 3, 4}, 3, 4, 5, false, false)->getOuter());
  s.shape->addItem(solid);
  TopoDS_Shape shape = roundTrip(s.model);
  ASSERT_FALSE(shape.IsNull());
  EXPECT_EQ(countOf(shape, TopAbs_SOLID), 1);
  EXPECT_EQ(countOf(shape, TopAbs_SHELL), 2);
  EXPECT_EQ(countOf(shape, TopAbs_FACE), 12);
  EXPECT_TRUE(isValid(shape));
  // The void takes 3 x 4 x 5 = 60 from the volume, while its walls add 2 (12 + 15 + 20) = 94 to
  // the area. If the void's faces looked the other way, its volume would be added instead of taken
  // off.
  EXPECT_NEAR(volumeOf(shape), 1000.0 - 60.0, 1e-9 * 1000.0);
  EXPECT_NEAR(areaOf(shape), 600.0 + 94.0, 1e-9 * 600.0);
}

// A tube: outer and inner cylinder in halves (as CATIA splits them), the
// inner faces turned towards the hole, planar rings at both ends with a
// circular outer and inner bound.
ox::Reference<oxModelDefn::manifold_solid_brep> makeTube(double outer, double inner, double height) {
  using cv5test::NeutralBrep;
  const Vector x(1, 0, 0), y(0, 1, 0);
  const double pi = oxLinear::pi;
  NeutralBrep b;
  // Vertices at angle 0 and pi of each circle: [radius index][top][angle index].
  int v[2][2][2];
  // Index 0 is the outer circle and 1 the inner one in all the arrays of this function.
  const double radii[2] = {outer, inner};
  for (int r = 0; r < 2; ++r)
    for (int t = 0; t < 2; ++t)
      for (int a = 0; a < 2; ++a) v[r][t][a] = b.addVertex({a ? -radii[r] : radii[r], 0.0, t ? height : 0.0});
  // Half arcs [radius][top][half] from angle half*pi to (half+1)*pi, and generators [radius][angle].
  int arc[2][2][2], generator[2][2];
  for (int r = 0; r < 2; ++r) {
    for (int t = 0; t < 2; ++t) {
      Point centre(0, 0, t ? height : 0.0);
      for (int h = 0; h < 2; ++h) {
        // Half 0 runs from the vertex at angle 0 to the one at pi, half 1 from pi on to 2 pi and
        // so back to the first: the end vertex is the other one, 1 - h. Start and end angles have
        // to match the vertices, or the edge would not end where its curve does.
        arc[r][t][h] = b.addEdge(v[r][t][h], v[r][t][1 - h], cv5test::circularArc(centre, x, y, radii[r], h * pi, (h + 1) * pi));
      }
    }
    // Generators run upwards, from the bottom vertex to the top one at the same angle; the bounds
    // below use them backwards where they go down.
    for (int a = 0; a < 2; ++a) generator[r][a] = b.addLineEdge(v[r][0][a], v[r][1][a]);
  }
  std::vector<std::pair<ox::Reference<oxModelDefn::face>, bool>> faces;
  for (int r = 0; r < 2; ++r) {
    ox::Reference<oxModelDefn::surface> cylinder = cv5test::cylinderSurface({0, 0, 0}, x, y, radii[r]);
    // For half 0 the bound runs along the bottom arc from angle 0 to pi, up the generator at pi,
    // back along the top arc and down the generator at 0. Half 1 starts at pi, so its rising
    // generator is the one at angle 0, index 1 - h again.
    for (int h = 0; h < 2; ++h) {
      // Counter-clockwise about the cylinder's outward normal; the inner
      // cylinder's faces are then turned towards the axis.
      auto bound = b.bound({{arc[r][0][h], true}, {generator[r][1 - h], true}, {arc[r][1][h], false}, {generator[r][h], false}}, true);
      // The flag keeps the outer faces as they are and turns the inner ones over.
      faces.push_back({NeutralBrep::face(cylinder, {bound}), r == 0});
    }
  }
  // The axes are given as y, x, so the plane's normal is y x x = -z and looks out of the material
  // at the bottom. Seen along that normal, the outer bound has to run counter-clockwise, which
  // means using the arcs backwards and half 1 first; the hole's bound runs the other way round.
  auto bottom = NeutralBrep::face(cv5test::planeSurface({0, 0, 0}, y, x),
                                  {b.bound({{arc[0][0][1], false}, {arc[0][0][0], false}}, true),
                                   b.bound({{arc[1][0][0], true}, {arc[1][0][1], true}}, false)});
  // At the top the axes are x, y and the normal is +z, so the directions are the reverse of those
  // at the bottom: outer arcs forwards, inner arcs backwards. Each arc is thus used once forwards
  // and once backwards by its cylinder face and its ring, as a closed shell requires.
  auto top = NeutralBrep::face(cv5test::planeSurface({0, 0, height}, x, y),
                               {b.bound({{arc[0][1][0], true}, {arc[0][1][1], true}}, true),
                                b.bound({{arc[1][1][1], false}, {arc[1][1][0], false}}, false)});
  faces.push_back({bottom, true});
  faces.push_back({top, true});
  return cv5test::solidOf(faces);
}

// Four half cylinders and two rings make the six faces. Splitting the cylinders in halves means
// that no face closes on itself around the axis.
TEST_F(StepInteropTest, TubeWithCylindricalAndPlanarFacesHasItsVolume) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("tube", "tube.CATPart");
  s.shape->addItem(makeTube(10.0, 4.0, 20.0));
  TopoDS_Shape shape = roundTrip(s.model);
  ASSERT_FALSE(shape.IsNull());
  EXPECT_EQ(countOf(shape, TopAbs_SOLID), 1);
  EXPECT_EQ(countOf(shape, TopAbs_FACE), 6);
  EXPECT_TRUE(isValid(shape));
  const double volume = oxLinear::pi * (100.0 - 16.0) * 20.0;
  EXPECT_NEAR(volumeOf(shape), volume, 1e-6 * volume);
  // Both walls, 2 pi (10 + 4) x 20, and the two rings, pi (10^2 - 4^2) = 84 pi each.
  const double area = 2 * oxLinear::pi * (10.0 + 4.0) * 20.0 + 2 * oxLinear::pi * (100.0 - 16.0);
  EXPECT_NEAR(areaOf(shape), area, 1e-6 * area);
}

// One face bounded by four edges along the parameter lines of its surface,
// counter-clockwise in the surface's parameters: the edge at the start of
// the second parameter, at the end of the first, at the end of the second
// (run backwards) and at the start of the first (backwards).
struct PatchEdges {
  // The digit says which parameter stays fixed along the edge: low2 is the edge where the second
  // parameter is at its start, so it runs with the first parameter. The curves need not know of
  // the loop's direction; patch takes care of it.
  ox::Reference<oxModelDefn::curve> low2, high1, high2, low1;  // each running with its parameter
  Point corners[4];  // (low, low), (high, low), (high, high), (low, high)
};

// Corners are added in the order of PatchEdges, so the vertex numbers used for the edges are the
// indices 0 to 3 of that array. high2 therefore goes from 3 to 2 and low1 from 0 to 3, each with
// its parameter, and the bound uses these two backwards to close the loop 0, 1, 2, 3.
ox::Reference<oxModelDefn::face_surface> patch(const ox::Reference<oxModelDefn::surface>& surface, const PatchEdges& e) {
  cv5test::NeutralBrep b;
  for (const Point& p : e.corners) b.addVertex(p);
  int low2 = b.addEdge(0, 1, e.low2), high1 = b.addEdge(1, 2, e.high1);
  int high2 = b.addEdge(3, 2, e.high2), low1 = b.addEdge(0, 3, e.low1);
  return cv5test::NeutralBrep::face(
      surface, {b.bound({{low2, true}, {high1, true}, {high2, false}, {low1, false}}, true)});
}

ox::Reference<oxModelDefn::trimmed_curve> segment(const Point& a, const Point& b) { return cv5test::lineSegment(a, b); }

// A closed curve of a parameter plane as the bound of a face on the surface.
ox::Reference<oxModelDefn::face_surface> pcurveDisc(const ox::Reference<oxModelDefn::surface>& surface, double u,
                                                   double v, double radius) {
  // The centre and radius are measured in the surface's parameters, not in space; on a surface
  // whose parameters are not lengths the curve in space is no circle.
  double centre[2] = {u, v};
  ox::Reference<oxModelDefn::reparametrised_curve> circle = new oxModelDefn::reparametrised_curve(
      new oxModelDefn::circle(oxModelDefn::create_axis2_placement_2d(centre, nullptr), radius));
  // The circle's own parameter runs in degrees. Mapping 0..360 to 0..2 pi lets the trim below be
  // given in radians; without it the trim would keep little more than 6 degrees of the circle.
  circle->mapDomain(0.0, 360.0, 0.0, 2 * oxLinear::pi);
  ox::Reference<oxModelDefn::bounded_pcurve> edgeCurve =
      new oxModelDefn::bounded_pcurve(surface, new oxModelDefn::trimmed_curve(circle, 0.0, 2 * oxLinear::pi, true));
  Point start;
  // The vertex is taken from the edge's own curve at its start, so the two agree. Both ends of the
  // edge are this one vertex, which is how a single closed curve can bound the face.
  edgeCurve->evalPoint(0.0, start);
  cv5test::NeutralBrep b;
  int vertex = b.addVertex(start);
  int edge = b.addEdge(vertex, vertex, edgeCurve);
  return cv5test::NeutralBrep::face(surface, {b.bound({{edge, true}}, true)});
}

// A rectangle [u0, u1] x [v0, v1] of a parameter plane bounded by lines of
// that plane, each the curve of a bounded p-curve.
ox::Reference<oxModelDefn::face_surface> pcurveRectangle(const ox::Reference<oxModelDefn::surface>& surface, double u0,
                                                        double u1, double v0, double v1) {
  // A side runs from (a0, b0) to (a1, b1) while its parameter goes from 0 to 1: the vector's
  // magnitude is the side's length, so one unit of the parameter covers all of it. Coinciding ends
  // would leave a direction of length zero.
  auto side = [&](double a0, double b0, double a1, double b1) {
    ox::Reference<oxModelDefn::line> l = new oxModelDefn::line(
        new oxModelDefn::cartesian_point(a0, b0),
        new oxModelDefn::vector(new oxModelDefn::direction(a1 - a0, b1 - b0), std::hypot(a1 - a0, b1 - b0)));
    return ox::Reference<oxModelDefn::curve>(
        new oxModelDefn::bounded_pcurve(surface, new oxModelDefn::trimmed_curve(l, 0.0, 1.0, true)));
  };
  PatchEdges e;
  // Each side runs with its parameter, as PatchEdges asks, so high2 goes from u0 to u1 although
  // the loop passes it the other way.
  e.low2 = side(u0, v0, u1, v0);
  e.high1 = side(u1, v0, u1, v1);
  e.high2 = side(u0, v1, u1, v1);
  e.low1 = side(u0, v0, u0, v1);
  const double uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // The corners come from the surface itself, so they coincide with the ends of the p-curves when
  // those are put on it.
  for (int i = 0; i < 4; ++i) surface->evalPoint(uv[i][0], uv[i][1], e.corners[i]);
  return patch(surface, e);
}

// Each case makes a single face whose area is known in closed form, writes it in an open shell and
// measures it after reading. A wrong parametrisation or a bound that runs the wrong way shows as
// an invalid face or as the area of another part of the surface.
TEST_F(StepInteropTest, FacesOfEverySurfaceKindAreValidWithTheirAreas) {
  const double pi = oxLinear::pi;
  const Vector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Case {
    const char* name;
    std::function<ox::Reference<oxModelDefn::face_surface>()> make;
    double area;
  };
  // The cone's radius grows by 0.5 for each unit of height, from 3 at z = 0 to 5 at z = 4. Its
  // generator between them is sqrt(2^2 + 4^2) = sqrt(20) long.
  const double coneAngle = std::atan(0.5), slant = std::sqrt(20.0);
  auto cone = [&] { return cv5test::coneSurface({0, 0, 0}, x, z, 3.0, coneAngle); };
  std::vector<Case> cases = {
      {"sphere zone", [&] {
         PatchEdges e;
         // The zone reaches from the equator to 60 degrees of latitude over a quarter turn. Its
         // upper circle has radius 3 cos 60 = 1.5 and lies at z = 3 sin 60 = 2.598; the area is
         // r^2 times the turn times sin 60.
         const double r = 3.0, c60 = std::cos(pi / 3) * r, s60 = std::sin(pi / 3) * r;
         e.corners[0] = {r, 0, 0};
         e.corners[1] = {0, r, 0};
         e.corners[2] = {0, c60, s60};
         e.corners[3] = {c60, 0, s60};
         e.low2 = cv5test::circularArc({0, 0, 0}, x, y, r, 0.0, pi / 2);
         e.high2 = cv5test::circularArc({0, 0, s60}, x, y, c60, 0.0, pi / 2);
         e.low1 = cv5test::circularArc({0, 0, 0}, x, z, r, 0.0, pi / 3);
         e.high1 = cv5test::circularArc({0, 0, 0}, y, z, r, 0.0, pi / 3);
         return patch(cv5test::sphereSurface({0, 0, 0}, x, z, r), e);
       }, 9.0 * (pi / 2) * (std::sqrt(3.0) / 2)},
      {"torus quarter of the outer half", [&] {
         // The tube's circle has radius 1 around a ring of radius 5. The half away from the axis
         // goes from z = -1 to 1, so the corners lie at distance 5 from the axis. Integrating 5 +
         // cos(t) for t from -pi/2 to pi/2 gives 5 pi + 2, times a quarter turn.
         PatchEdges e;
         e.corners[0] = {5, 0, -1};
         e.corners[1] = {0, 5, -1};
         e.corners[2] = {0, 5, 1};
         e.corners[3] = {5, 0, 1};
         e.low2 = cv5test::circularArc({0, 0, -1}, x, y, 5.0, 0.0, pi / 2);
         e.high2 = cv5test::circularArc({0, 0, 1}, x, y, 5.0, 0.0, pi / 2);
         e.low1 = cv5test::circularArc({5, 0, 0}, x, z, 1.0, -pi / 2, pi / 2);
         e.high1 = cv5test::circularArc({0, 5, 0}, y, z, 1.0, -pi / 2, pi / 2);
         return patch(cv5test::torusSurface({0, 0, 0}, x, z, 5.0, 1.0, -pi / 2, pi / 2), e);
       }, (pi / 2) * (5.0 * pi + 2.0)},
      {"cone frustum half", [&] {
         // A full frustum has the area pi (3 + 5) times the slant; half of it is 4 pi times the
         // slant. The arcs go through half a turn, so the straight edges lie at opposite sides, at
         // x = 3 and x = -3 at the bottom.
         PatchEdges e;
         e.corners[0] = {3, 0, 0};
         e.corners[1] = {-3, 0, 0};
         e.corners[2] = {-5, 0, 4};
         e.corners[3] = {5, 0, 4};
         e.low2 = cv5test::circularArc({0, 0, 0}, x, y, 3.0, 0.0, pi);
         e.high2 = cv5test::circularArc({0, 0, 4}, x, y, 5.0, 0.0, pi);
         e.low1 = segment(e.corners[0], e.corners[3]);
         e.high1 = segment(e.corners[1], e.corners[2]);
         return patch(cone(), e);
       }, 4.0 * pi * slant},
      {"extrusion of a quarter circle", [&] {
         // The quarter circle of radius 2 is pi long and is moved 3 along z, which gives 3 pi.
         PatchEdges e;
         e.corners[0] = {2, 0, 0};
         e.corners[1] = {0, 2, 0};
         e.corners[2] = {0, 2, 3};
         e.corners[3] = {2, 0, 3};
         e.low2 = cv5test::circularArc({0, 0, 0}, x, y, 2.0, 0.0, pi / 2);
         e.high2 = cv5test::circularArc({0, 0, 3}, x, y, 2.0, 0.0, pi / 2);
         e.low1 = segment(e.corners[0], e.corners[3]);
         e.high1 = segment(e.corners[1], e.corners[2]);
         return patch(cv5test::extrusionSurface(cv5test::circularArc({0, 0, 0}, x, y, 2.0, 0.0, pi / 2), {0, 0, 3}), e);
       }, pi * 3.0},
      {"revolution of a line, transposed", [&] {
         // The first parameter runs along the line and the second around the axis, so the edges at
         // a fixed second parameter are segments and the other two are arcs. The line is sqrt(8)
         // long and its middle is 3 from the axis: the area is a quarter turn times 3 times
         // sqrt(8).
         PatchEdges e;
         e.corners[0] = {2, 0, 0};
         e.corners[1] = {4, 0, 2};
         e.corners[2] = {0, 4, 2};
         e.corners[3] = {0, 2, 0};
         e.low2 = segment(e.corners[0], e.corners[1]);
         e.high2 = segment(e.corners[3], e.corners[2]);
         e.low1 = cv5test::circularArc({0, 0, 0}, x, y, 2.0, 0.0, pi / 2);
         e.high1 = cv5test::circularArc({0, 0, 2}, x, y, 4.0, 0.0, pi / 2);
         return patch(cv5test::revolutionSurface(segment({2, 0, 0}, {4, 0, 2}), {0, 0, 0}, z), e);
       }, (pi / 2) * 3.0 * std::sqrt(8.0)},
      {"B-spline patch with repeated knots", [&] {
         // Control points at the Greville abscissae of an affine map, which the
         // spline reproduces: S(u, v) = (10u, 6v, 5u).
         const double uKnots[] = {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, vKnots[] = {0, 0, 0, 0, 1, 1, 1, 1};
         ox::vector<double> uk, vk;
         ox::vector<int32_t> um1, vm1;
         // Each knot is entered singly with multiplicity 1, so 0.5 and the end knots appear as
         // repeated entries rather than as one entry with a higher multiplicity. The writer has to
         // bring them into a form that OCCT accepts.
         for (double k : uKnots) uk.append(k), um1.append(1);
         for (double k : vKnots) vk.append(k), vm1.append(1);
         ox::vector<ox::Reference<oxModelDefn::cartesian_point>> points;
         for (int i = 0; i < 6; ++i) {
           // The mean of three successive knots, as the degree is 3. For u this gives 0, 1/6, 1/3,
           // 2/3, 5/6 and 1; for v, without inner knots, it is simply j / 3.
           double g = (uKnots[i + 1] + uKnots[i + 2] + uKnots[i + 3]) / 3;
           for (int j = 0; j < 4; ++j) points.append(new oxModelDefn::cartesian_point(10 * g, 6 * j / 3.0, 5 * g));
         }
         auto surface = oxModelDefn::create_b_spline_surface_with_knots(points, um1, uk, vm1, vk, 3, 3, 6, 4, 2, 2, 1);
         PatchEdges e;
         e.corners[0] = {0, 0, 0};
         e.corners[1] = {10, 0, 5};
         e.corners[2] = {10, 6, 5};
         e.corners[3] = {0, 6, 0};
         // The surface is a flat parallelogram, so straight segments are its exact boundary. Its
         // sides are |(10, 0, 5)| = 10 sqrt(1.25) and 6, hence the area of 60 sqrt(1.25).
         e.low2 = segment(e.corners[0], e.corners[1]);
         e.high1 = segment(e.corners[1], e.corners[2]);
         e.high2 = segment(e.corners[3], e.corners[2]);
         e.low1 = segment(e.corners[0], e.corners[3]);
         return patch(surface, e);
       }, 60.0 * std::sqrt(1.25)},
      {"plane bounded by a p-curve circle", [&] { return pcurveDisc(cv5test::planeSurface({0, 0, 5}, x, y), 1.0, 2.0, 3.0); },
       9.0 * pi},
      {"cone bounded by p-curve lines in the reader's parameters", [&] {
         // The same half frustum as above, now bounded in the parameter plane: u is the angle from
         // 0 to pi and v the length along the slant from 0 to sqrt(20). The areas must therefore
         // agree.
         return pcurveRectangle(cone(), 0.0, pi, 0.0, slant);
       }, 4.0 * pi * slant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("faces", "faces.CATPart");
    // The face is used as it is, in an open surface model and not in a solid, so no neighbour has
    // to fit its edges.
    s.shape->addItem(cv5test::surfaceModelOf({{c.make(), true}}));
    TopoDS_Shape shape = roundTrip(s.model);
    ASSERT_FALSE(shape.IsNull());
    ASSERT_EQ(countOf(shape, TopAbs_FACE), 1);
    EXPECT_TRUE(isValid(shape));
    EXPECT_NEAR(areaOf(shape), c.area, 1e-6 * c.area);
  }
}


// Circles of a parameter plane that the parameters written stretch (a cone's
// slant height becomes its height along the axis) or mirror (a transposed
// plane) are written as their exact rational B-splines: OCCT reads a valid
// face, and its p-curve, put on its surface, runs along the circle the
// reader's parameters describe.
TEST_F(StepInteropTest, ConicPcurvesThatTheParametersWrittenStretchOrMirrorLieOnTheirSurface) {
  const Vector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Case {
    const char* name;
    std::function<ox::Reference<oxModelDefn::surface>()> surface;
    double u, v, radius;
    double area;  // 0 when not known in closed form
  };
  const Case cases[] = {
      {"transposed plane, u halved", [&] {
         ox::Reference<oxModelDefn::reparametrised_surface> turned =
             new oxModelDefn::reparametrised_surface(cv5test::planeSurface({0, 0, 5}, x, y));
         // After the swap u runs along the plane's other axis, and the mapping makes two units of
         // u cover one unit of it. The disc of radius 3 thus becomes an ellipse with half-axes 1.5
         // and 3, whose area is pi x 3 x 1.5.
         turned->transposeSurface(true);
         turned->mapUDomain(0.0, 1.0, 0.0, 2.0);
         return ox::Reference<oxModelDefn::surface>(turned);
       }, 1.0, 2.0, 3.0, oxLinear::pi * 3.0 * 1.5},
      {"cone in slant height", [&] { return cv5test::coneSurface({0, 0, 0}, x, z, 3.0, std::atan(0.5)); },
       oxLinear::pi / 2, 2.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ox::Reference<oxModelDefn::surface> surface = c.surface();
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("faces", "faces.CATPart");
    s.shape->addItem(cv5test::surfaceModelOf({{pcurveDisc(surface, c.u, c.v, c.radius), true}}));
    TopoDS_Shape shape = roundTrip(s.model);
    ASSERT_FALSE(shape.IsNull());
    // The file itself is searched: a circle or ellipse entity left there would mean that the
    // p-curve was written with the model's parameters instead of those of the surface in the file.
    EXPECT_TRUE(file_->entities<StepGeom_Conic>().empty()) << "no conic can follow these parameters";
    ASSERT_EQ(countOf(shape, TopAbs_FACE), 1);
    EXPECT_TRUE(isValid(shape));
    // The cone case has no area to compare with and rests on the distance check that follows.
    if (c.area > 0.0) {
      EXPECT_NEAR(areaOf(shape), c.area, 1e-6 * c.area);
    }

    // The circle in space, densely.
    std::vector<Point> circle;
    for (int i = 0; i < 20000; ++i) {
      double a = 2 * oxLinear::pi * i / 20000;
      Point p;
      ASSERT_TRUE(surface->evalPoint(c.u + c.radius * std::cos(a), c.v + c.radius * std::sin(a), p));
      circle.push_back(p);
    }
    // The p-curve and its surface as the file has them (OCCT's transfer may
    // mend a p-curve from the curve in space, so the shape would not tell).
    auto pcurves = file_->entities<StepGeom_Pcurve>();
    // Exactly one p-curve is expected, as the face has one closed edge; the element 0 used below
    // depends on it.
    ASSERT_EQ(pcurves.size(), 1u);
    Handle(Geom_Surface) support = StepToGeom::MakeSurface(pcurves[0]->BasisSurface());
    ASSERT_FALSE(support.IsNull());
    ASSERT_EQ(pcurves[0]->ReferenceToCurve()->NbItems(), 1);
    Handle(Geom2d_Curve) pcurve =
        StepToGeom::MakeCurve2d(Handle(StepGeom_Curve)::DownCast(pcurves[0]->ReferenceToCurve()->ItemsValue(1)));
    ASSERT_FALSE(pcurve.IsNull());
    // A STEP cone's v runs along its axis, OCCT's along the slant.
    double vScale = 1.0;
    // With a half-angle whose tangent is 0.5 the factor is 1.118: a height of 4 along the axis
    // becomes 4.472 along the slant. Without it the points would be taken too low on the cone. On
    // other surfaces the factor stays 1.
    if (auto cone = Handle(Geom_ConicalSurface)::DownCast(support)) vScale = 1.0 / std::cos(cone->SemiAngle());
    double first = pcurve->FirstParameter(), last = pcurve->LastParameter();
    double worst = 0.0;
    for (int i = 0; i <= 100; ++i) {
      // v is scaled here, when the surface is evaluated, and not in the p-curve, which stays as
      // the file has it.
      gp_Pnt2d uv = pcurve->Value(first + (last - first) * i / 100);
      gp_Pnt g = support->Value(uv.X(), uv.Y() * vScale);
      Point p(g.X(), g.Y(), g.Z());
      double nearest = HUGE_VAL;
      for (size_t k = 0; k < circle.size(); ++k) {
        const Point& a = circle[k];
        // The index wraps around, so the last chord leads back to the first point and the polygon
        // is closed.
        Vector chord = circle[(k + 1) % circle.size()] - a;
        // The foot of p on the chord as a fraction of its length, held between 0 and 1 so that a
        // foot beyond an end gives the end point. Measuring to the chords and not only to the
        // points keeps the spacing of the points out of the result.
        double t = std::clamp(oxLinear::dot(p - a, chord) / oxLinear::dot(chord, chord), 0.0, 1.0);
        nearest = std::fmin(nearest, oxLinear::distance(p, a + chord * t));
      }
      worst = std::fmax(worst, nearest);
    }
    // The largest gap found over the 101 points of the p-curve, in model units.
    EXPECT_LT(worst, 1e-6);
  }
}

// Faces handed over one by one as bounded surfaces, over bases that the file
// turns over (transposed parameters): a plane and a B-spline surface keep the
// turn in a swapped form and face the way the model has them; a cylinder,
// which has no such form, is written as it is, facing its own way.
TEST_F(StepInteropTest, BoundedSurfacesOverTurnedBasesReadBackAsFaces) {
  const Vector x(1, 0, 0), y(0, 1, 0);
  auto transposed = [](const ox::Reference<oxModelDefn::surface>& basis) {
    // Swaps the two parameters of the basis. As the normal is the cross product of the
    // derivatives, first by second, the swap also turns the surface's normal round.
    ox::Reference<oxModelDefn::reparametrised_surface> r = new oxModelDefn::reparametrised_surface(basis);
    r->transposeSurface(true);
    return ox::Reference<oxModelDefn::surface>(r);
  };
  auto patch = [] {
    // S(u, v) = (10u, 6v, 5u): poles at the Greville points of an affine map.
    ox::vector<ox::Reference<oxModelDefn::cartesian_point>> points;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) points.append(new oxModelDefn::cartesian_point(5.0 * i, 6.0 * j, 2.5 * i));
    // Degree 2 with three poles in u and degree 1 with two poles in v, so the end knots 0 and 1
    // have multiplicities 3 and 2 and there are no inner knots.
    return ox::Reference<oxModelDefn::surface>(
        oxModelDefn::create_b_spline_surface_with_knots(points, {3, 3}, {0.0, 1.0}, {2, 2}, {0.0, 1.0}, 2, 1, 3, 2, 0, 0, 0));
  };
  struct Case {
    const char* name;
    ox::Reference<oxModelDefn::surface> surface;
    // The rectangle is given in the parameters of the surface as handed over, that is, after the
    // swap. For the cylinder u is then the height, 0 to 2, and v the angle, 0 to pi/2; with radius
    // 1 the area is pi.
    double u0, u1, v0, v1;
    double area;
    bool facesAsTheModel;
  };
  // For the B-spline patch the rectangle covers 0.6 x 0.8 = 0.48 of the parameter square, and the
  // surface stretches each unit of it by |(10, 0, 5)| x 6 = sqrt(125) x 6 = sqrt(4500).
  const Case cases[] = {
      {"plane", transposed(cv5test::planeSurface({0, 0, 5}, x, y)), 0.0, 2.0, 0.0, 3.0, 6.0, true},
      {"B-spline patch", transposed(patch()), 0.2, 0.8, 0.1, 0.9, 0.48 * std::sqrt(4500.0), true},
      {"cylinder", transposed(cv5test::cylinderSurface({0, 0, 0}, x, y, 1.0)), 0.0, 2.0, 0.0, oxLinear::pi / 2,
       oxLinear::pi, false},
      {"plane as it is", cv5test::planeSurface({0, 0, 5}, x, y), 0.0, 2.0, 0.0, 3.0, 6.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Like the sides of pcurveRectangle, but each one is a segment of a composite boundary and is
    // used forwards, so it has to be drawn in the direction of the loop.
    auto side = [&](double a0, double b0, double a1, double b1) {
      ox::Reference<oxModelDefn::line> l = new oxModelDefn::line(
          new oxModelDefn::cartesian_point(a0, b0),
          new oxModelDefn::vector(new oxModelDefn::direction(a1 - a0, b1 - b0), std::hypot(a1 - a0, b1 - b0)));
      return ox::Reference<oxModelDefn::composite_curve_segment>(new oxModelDefn::composite_curve_segment(
          new oxModelDefn::bounded_pcurve(c.surface, new oxModelDefn::trimmed_curve(l, 0.0, 1.0, true)), true, 2));
    };
    ox::vector<ox::Reference<oxModelDefn::composite_curve_segment>> segments;
    // Counter-clockwise in the parameter plane, each side starting where the one before ended: the
    // third goes from u1 back to u0 and the fourth from v1 back to v0. A side drawn the other way
    // would break the chain.
    segments.append(side(c.u0, c.v0, c.u1, c.v0));
    segments.append(side(c.u1, c.v0, c.u1, c.v1));
    segments.append(side(c.u1, c.v1, c.u0, c.v1));
    segments.append(side(c.u0, c.v1, c.u0, c.v0));
    ox::vector<ox::Reference<oxModelDefn::boundary_curve>> boundaries;
    boundaries.append(new oxModelDefn::outer_boundary_curve(segments, 0));
    ox::Reference<oxModelDefn::geometric_set> set = new oxModelDefn::geometric_set;
    // The face is an item of a geometric set, without a shell around it, so nothing but the
    // surface itself says which way it faces.
    set->addItem(new oxModelDefn::curve_bounded_surface(c.surface, boundaries));
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("unstitched", "unstitched.CATPart");
    s.shape->addItem(set);
    TopoDS_Shape shape = roundTrip(s.model);
    ASSERT_FALSE(shape.IsNull());
    ASSERT_EQ(countOf(shape, TopAbs_FACE), 1);
    TopoDS_Face face = TopoDS::Face(TopExp_Explorer(shape, TopAbs_FACE).Current());
    EXPECT_TRUE(isValid(face));
    EXPECT_NEAR(areaOf(face), c.area, 1e-6 * c.area);

    // OCCT's normal at the middle of the face, and the model's at the
    // nearest point of a fine grid over the rectangle.
    double a0, a1, b0, b1;
    // The bounds are those of the face in OCCT's parameters, which need not be the model's; the
    // two are therefore matched by points in space and not by parameters.
    BRepTools::UVBounds(face, a0, a1, b0, b1);
    BRepAdaptor_Surface support(face);
    gp_Pnt q;
    gp_Vec da, db;
    support.D1(0.5 * (a0 + a1), 0.5 * (b0 + b1), q, da, db);
    gp_Vec normal = da.Crossed(db).Normalized();
    // The surface's normal knows nothing of the face's orientation; a reversed face looks the
    // other way.
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    double nearest = HUGE_VAL;
    Vector model;
    // Searches 201 x 201 points for the one closest to q and keeps the model's unit normal there.
    // On the cylinder half a grid step is 0.0039 radians, and the cosine of that differs from 1 by
    // less than 1e-5, far inside the tolerance of 1e-3 below.
    for (int i = 0; i <= 200; ++i) {
      for (int j = 0; j <= 200; ++j) {
        Point p;
        Vector du, dv;
        ASSERT_TRUE(c.surface->evalPoint(c.u0 + (c.u1 - c.u0) * i / 200, c.v0 + (c.v1 - c.v0) * j / 200, p, &du, &dv));
        double d = std::hypot(p.x - q.X(), p.y - q.Y(), p.z - q.Z());
        if (d < nearest) {
          nearest = d;
          model = oxLinear::cross(du, dv);
          model = model * (1.0 / model.length());
        }
      }
    }
    // The product of two unit normals: 1 when both look the same way, -1 when they are opposed.
    double facing = normal.X() * model.x + normal.Y() * model.y + normal.Z() * model.z;
    EXPECT_NEAR(facing, c.facesAsTheModel ? 1.0 : -1.0, 1e-3);
  }
}

// The normal OCCT gives a face of an open shell (which it does not reorient)
// shows how the face's flags arrive: the face turned over by an oriented face
// of orientation false, and a face on an inward plane whose bound runs the
// other way facing against the plane.
TEST_F(StepInteropTest, FaceOrientationFlagsArriveInOcct) {
  // u and v are the plane's axes and set its normal: (x, y) gives +z, (y, x) gives -z. normalZ is
  // what should come out once the face's flag has been applied.
  struct Case {
    const char* name;
    Vector u, v;
    bool boundOrientation, faceOrientation;
    double normalZ;
  } cases[] = {
      {"plane facing up", {1, 0, 0}, {0, 1, 0}, true, true, 1.0},
      {"plane facing up, turned over", {1, 0, 0}, {0, 1, 0}, true, false, -1.0},
      {"plane facing down, bound reversed, turned over", {0, 1, 0}, {1, 0, 0}, false, false, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cv5test::NeutralBrep b;
    int v0 = b.addVertex({0, 0, 0}), v1 = b.addVertex({4, 0, 0}), v2 = b.addVertex({4, 3, 0}), v3 = b.addVertex({0, 3, 0});
    // The rectangle is traversed counter-clockwise as seen from above, whatever the plane. On the
    // plane that faces down this is clockwise about its normal, which the bound orientation of
    // false in the third case puts right; turning that face over then makes it look up.
    int e0 = b.addLineEdge(v0, v1), e1 = b.addLineEdge(v1, v2), e2 = b.addLineEdge(v2, v3), e3 = b.addLineEdge(v3, v0);
    auto bound = b.bound({{e0, true}, {e1, true}, {e2, true}, {e3, true}}, true, c.boundOrientation);
    auto face = cv5test::NeutralBrep::face(cv5test::planeSurface({0, 0, 0}, c.u, c.v), {bound});
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("sheet", "sheet.CATPart");
    s.shape->addItem(cv5test::surfaceModelOf({{face, c.faceOrientation}}));
    TopoDS_Shape shape = roundTrip(s.model);
    ASSERT_FALSE(shape.IsNull());
    TopExp_Explorer faces(shape, TopAbs_FACE);
    ASSERT_TRUE(faces.More());
    TopoDS_Face f = TopoDS::Face(faces.Current());
    BRepAdaptor_Surface surface(f);
    gp_Pnt p;
    gp_Vec du, dv;
    surface.D1(0.5 * (surface.FirstUParameter() + surface.LastUParameter()),
               0.5 * (surface.FirstVParameter() + surface.LastVParameter()), p, du, dv);
    gp_Vec normal = du.Crossed(dv).Normalized();
    // The sign comes partly from the surface and partly from the face's orientation flag, so both
    // have to be taken together before the comparison.
    if (f.Orientation() == TopAbs_REVERSED) normal.Reverse();
    EXPECT_NEAR(normal.Z(), c.normalZ, 1e-12);
    EXPECT_NEAR(areaOf(shape), 12.0, 1e-9);
  }
}

// A component placed as the translator places it: the 12 numbers of its
// placement (axes X, Y, Z, origin) become a target placement on Z and X and
// a scale of the axes' lengths, negated for a mirror.
void placeComponent(const ox::Reference<oxModelDefn::geometric_shape_representation>& parent,
                    const ox::Reference<oxModelDefn::geometric_shape_representation>& component, const Vector& X,
                    const Vector& Y, const Vector& Z, const Point& origin, const std::string& name = "") {
  // Y is not passed on: a placement made from Z and X is right-handed by itself. What it cannot
  // express, lengths other than 1 and a left-handed set of axes, goes into the scale below.
  ox::Reference<oxModelDefn::axis2_placement_3d> target = oxModelDefn::create_axis2_placement_3d(origin, Z, X);
  ox::Reference<oxModelDefn::axis2_placement_3d> at = oxModelDefn::create_axis2_placement_3d_at_origin();
  // The target becomes an item of the parent and the origin placement an item of the component.
  // assemblyPlacements looks for exactly this ownership in the file.
  parent->addItem(target);
  component->addItem(at);
  ox::Reference<oxModelDefn::mapped_item> item =
      new oxModelDefn::mapped_item(new oxModelDefn::representation_map(at, component), target);
  oxLinear::AffineMatrix m;
  m.setFrame(origin, X, Y, Z);
  // The determinant of the axes is negative for a left-handed set, as for X = (-1, 0, 0) with Y
  // and Z unchanged, where it is -1.
  double sign = m.det3x3() < 0.0 ? -1.0 : 1.0;
  // A rigid placement gets no scale at all. The comparison is exact, so an axis that is off 1 by
  // rounding counts as scaled; the tests here pass whole numbers.
  if (X.length() != 1.0 || Y.length() != 1.0 || Z.length() != 1.0 || sign < 0.0) {
    item->setScale(sign * X.length(), sign * Y.length(), sign * Z.length());
  }
  if (!name.empty()) item->setName(new oxModelDefn::label(name));
  parent->addItem(item);
}

// A label without a name gives an empty string, which a comparison with the expected name then
// reports.
std::string nameOf(const TDF_Label& label) {
  Handle(TDataStd_Name) name;
  if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return "";
  return TCollection_AsciiString(name->Get()).ToCString();
}

// The box of a shape as OCCT places it.
void boxOf(const TopoDS_Shape& shape, double low[3], double high[3]) {
  // OCCT widens the box by the tolerance of the shape, so the bounds lie slightly outside the true
  // ones and are compared with some slack.
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
}

// The box [low, high] as the operator of ISO 10303-42 maps it:
// p -> origin + scale (p.x a1 + p.y a2 + p.z a3), axes as given (unit).
void mappedBox(const Handle(StepGeom_CartesianTransformationOperator3d)& op, const double low[3],
               const double high[3], double outLow[3], double outHigh[3]) {
  // The ratios are used as they stand, without scaling them to length 1, and all three axes have
  // to be present in the file's operator.
  auto vec = [](const Handle(StepGeom_Direction)& d) {
    return Vector(d->DirectionRatiosValue(1), d->DirectionRatiosValue(2), d->DirectionRatiosValue(3));
  };
  Vector a1 = vec(op->Axis1()), a2 = vec(op->Axis2()), a3 = vec(op->Axis3());
  const auto& o = op->LocalOrigin();
  Point origin(o->CoordinatesValue(1), o->CoordinatesValue(2), o->CoordinatesValue(3));
  // Starting from infinity the wrong way round, the first corner sets all the bounds.
  for (int a = 0; a < 3; ++a) {
    outLow[a] = HUGE_VAL;
    outHigh[a] = -HUGE_VAL;
  }
  // The three bits of the number choose low or high for x, y and z: corner 5, binary 101, takes
  // the high x, low y and high z. All eight are needed because a mirror or a turn can make a low
  // corner the high one; mirrored at -50, x from 0 to 10 becomes -60 to -50.
  for (int corner = 0; corner < 8; ++corner) {
    double x = (corner & 1) ? high[0] : low[0], y = (corner & 2) ? high[1] : low[1], z = (corner & 4) ? high[2] : low[2];
    Point p = origin + (a1 * x + a2 * y + a3 * z) * op->Scale();
    for (int a = 0; a < 3; ++a) {
      outLow[a] = std::fmin(outLow[a], p[a]);
      outHigh[a] = std::fmax(outHigh[a], p[a]);
    }
  }
}

// One part placed three times: turned a quarter about z (a rigid
// placement, which OCCT places itself), mirrored, and scaled by 2. OCCT
// holds no scale or mirror in a shape's location, so the last two are
// checked on the transformation operators as OCCT reads them from the file.
TEST_F(StepInteropTest, AssemblyPlacesItsPartTurnedMirroredAndScaled) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("bench", "bench.CATProduct");
  auto part = cv5test::addProduct(s, "block", "block.CATPart");
  part->addItem(cv5test::makeBox({0, 0, 0}, 10, 20, 30));
  // Turned: the part's x goes along y and its y along -x, so the block of 10 x 20 x 30 covers x
  // from -20 to 0 and y from 100 to 110.
  placeComponent(s.shape, part, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 100, 0}, "block.1");
  placeComponent(s.shape, part, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-50, 0, 0}, "block.2");
  placeComponent(s.shape, part, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {100, 0, 0}, "block.3");
  writeThroughCommand(s.model);
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  for (const std::string& f : file.failures()) ADD_FAILURE() << f;

  const double low[3] = {0, 0, 0}, high[3] = {10, 20, 30};
  auto operators = file.entities<StepGeom_CartesianTransformationOperator3d>();
  // Only placements that are not rigid need an operator; a third one would mean that the turned
  // block was written as a mapped item as well.
  ASSERT_EQ(operators.size(), 2u) << "the mirrored and the scaled placement";
  // Low and high corner of each box, in the order of placement. Mirrored: x from -50 - 10 to -50.
  // Scaled: x from 100 to 100 + 2 x 10, y to 2 x 20 and z to 2 x 30.
  const double expected[2][2][3] = {{{-60, 0, 0}, {-50, 20, 30}}, {{100, 0, 0}, {120, 40, 60}}};
  for (size_t k = 0; k < 2; ++k) {
    double l[3], h[3];
    mappedBox(operators[k], low, high, l, h);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(l[a], expected[k][0][a], 1e-12) << "operator " << k << " axis " << a;
      EXPECT_NEAR(h[a], expected[k][1][a], 1e-12) << "operator " << k << " axis " << a;
    }
  }

  ASSERT_TRUE(file.transfer(document_));
  TDF_LabelSequence roots;
  XCAFDoc_DocumentTool::ShapeTool(document_->Main())->GetFreeShapes(roots);
  // The components hang below the assembly and are not free shapes themselves, so a second root
  // would be a part that came loose from it.
  ASSERT_EQ(roots.Length(), 1) << "one assembly, its turned component inside";
  EXPECT_EQ(nameOf(roots.Value(1)), "bench");
  TDF_LabelSequence components;
  XCAFDoc_ShapeTool::GetComponents(roots.Value(1), components);
  std::vector<std::string> names;
  for (int i = 1; i <= components.Length(); ++i) names.push_back(nameOf(components.Value(i)));
  // OCCT gathers the mapped (mirrored and scaled) items into one more, unnamed, component.
  EXPECT_EQ(std::count(names.begin(), names.end(), "block.1"), 1) << "the rigid placement is a named component";
  // The solid is recognised by its box and not by its name or order, as the scaled and mirrored
  // items may add solids of their own to the same shape.
  bool turnedFound = false;
  for (int i = 1; i <= roots.Length(); ++i) {
    for (TopExp_Explorer e(XCAFDoc_ShapeTool::GetShape(roots.Value(i)), TopAbs_SOLID); e.More(); e.Next()) {
      Bnd_Box box;
      BRepBndLib::Add(e.Current(), box);
      double l[3], h[3];
      box.Get(l[0], l[1], l[2], h[0], h[1], h[2]);
      // Turned: x from -20 to 0, y from 100 to 110.
      if (std::fabs(l[0] + 20) < 1e-4 && std::fabs(h[0]) < 1e-4 && std::fabs(l[1] - 100) < 1e-4 &&
          std::fabs(h[1] - 110) < 1e-4 && std::fabs(h[2] - 30) < 1e-4) {
        turnedFound = true;
        EXPECT_TRUE(isValid(e.Current()));
        EXPECT_NEAR(volumeOf(e.Current()), 6000.0, 1e-6 * 6000.0);
      }
    }
  }
  EXPECT_TRUE(turnedFound) << "the block turned a quarter about z";
}

// A product whose components are a part and a sub-assembly of two more
// parts, placed turned and moved at both levels.
ox::Reference<oxModelDefn::model> nestedAssembly() {
  // The wheel is placed twice but is a single product, so the file holds four products and four
  // placements. The frame and axle sit in the cart, both wheels in the axle.
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("cart", "cart.CATProduct");
  auto axle = cv5test::addProduct(s, "axle", "axle.CATProduct");
  auto wheel = cv5test::addProduct(s, "wheel", "wheel.CATPart");
  auto frame = cv5test::addProduct(s, "frame", "frame.CATPart");
  wheel->addItem(cv5test::makeBox({0, 0, 0}, 1, 2, 3));
  frame->addItem(cv5test::makeBox({0, 0, 0}, 40, 10, 5));
  // The axle holds one wheel as it is and one turned half about z at x = 30.
  placeComponent(axle, wheel, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, "wheel.1");
  // Half a turn maps the wheel's x from 0..1 to 30 - 1..30 and its y from 0..2 to -2..0.
  placeComponent(axle, wheel, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {30, 0, 0}, "wheel.2");
  // The cart holds the frame moved up, and the axle turned a quarter about x, moved along y.
  placeComponent(s.shape, frame, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 10}, "frame.1");
  // Y goes to z and Z to -y. The axes stay right-handed and of length 1, so this is a rigid
  // placement that needs no scale.
  placeComponent(s.shape, axle, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 7, 0}, "axle.1");
  return s.model;
}

// Each placement of a file's assembly structure as OCCT reads its entities:
// usage name, component and assembly products, and whether the shape
// relationship and the transformation's items point the way they should.
std::set<std::string> assemblyPlacements(const cv5test::OcctStepFile& file) {
  // From each product definition to the representation of its shape, keyed by the entity's
  // address. That works because the model holds one object per entity and references to it share
  // that object.
  std::map<const Standard_Transient*, Handle(StepRepr_Representation)> shapeOf;
  for (const auto& sdr : file.entities<StepShape_ShapeDefinitionRepresentation>()) {
    Handle(StepRepr_PropertyDefinition) property = sdr->Definition().PropertyDefinition();
    if (!property.IsNull()) shapeOf[property->Definition().ProductDefinition().get()] = sdr->UsedRepresentation();
  }
  auto productName = [](const Handle(StepBasic_ProductDefinition)& d) {
    return d.IsNull() ? std::string("?") : text(d->Formation()->OfProduct()->Name());
  };
  auto holds = [](const Handle(StepRepr_Representation)& r, const Handle(StepRepr_RepresentationItem)& item) {
    // Looks for this very item, by identity and not by equal coordinates: two placements at the
    // same point are still different. A null representation holds nothing.
    for (int i = 1; !r.IsNull() && i <= r->NbItems(); ++i)
      if (r->ItemsValue(i) == item) return true;
    return false;
  };
  std::set<std::string> placements;
  for (const auto& cdsr : file.entities<StepShape_ContextDependentShapeRepresentation>()) {
    auto usage = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(
        cdsr->RepresentedProductRelation()->Definition().ProductDefinitionRelationship());
    auto relation = Handle(StepRepr_RepresentationRelationshipWithTransformation)::DownCast(cdsr->RepresentationRelation());
    if (usage.IsNull() || relation.IsNull()) {
      // Goes into the set as a line of its own, so a placement of the wrong kind breaks the
      // comparison with the expected set instead of vanishing.
      placements.insert("not a usage with a transformation");
      continue;
    }
    Handle(StepRepr_ItemDefinedTransformation) transformation = relation->TransformationOperator().ItemDefinedTransformation();
    // A product without a shape gives a null representation, which the map stores for it. The
    // reference stays valid when the next line adds another entry, as a std::map does not move its
    // elements.
    const auto& assembly = shapeOf[usage->RelatingProductDefinition().get()];
    const auto& component = shapeOf[usage->RelatedProductDefinition().get()];
    std::string line = text(usage->Name()) + ": " + productName(usage->RelatedProductDefinition()) + " in " +
                       productName(usage->RelatingProductDefinition());
    // The first representation of the relationship has to be the component's and the second the
    // assembly's. Swapped, a reader would apply the placement in reverse.
    line += relation->Rep1() == component && relation->Rep2() == assembly ? ", component to assembly" : ", shapes astray";
    line += !transformation.IsNull() && holds(component, transformation->TransformItem1()) &&
                    holds(assembly, transformation->TransformItem2())
                ? ", origin to target"
                : ", items astray";
    // Being a set, the result does not depend on the order of the entities, so files from two
    // different writers can be compared directly.
    placements.insert(line);
  }
  return placements;
}

// OCCT reads one assembly tree with the components' names, and each leaf
// box where the composed placements put it.
TEST_F(StepInteropTest, NestedAssemblyReadsAsOneNamedTreeWithPlacedBoxes) {
  writeThroughCommand(nestedAssembly());
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  for (const std::string& f : file.failures()) ADD_FAILURE() << f;
  // All four placements are rigid, so none may be written with a transformation operator.
  EXPECT_TRUE(file.entities<StepGeom_CartesianTransformationOperator3d>().empty());
  ASSERT_TRUE(file.transfer(document_));

  Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document_->Main());
  TDF_LabelSequence roots;
  shapes->GetFreeShapes(roots);
  ASSERT_EQ(roots.Length(), 1);
  EXPECT_EQ(nameOf(roots.Value(1)), "cart");
  EXPECT_TRUE(XCAFDoc_ShapeTool::IsAssembly(roots.Value(1)));

  // Each leaf by its path of component names: its product and its box.
  struct Leaf {
    std::string path, product;
    double low[3], high[3];
  };
  // wheel.1 of the axle: x 0..1, y 0..2, z 0..3; turned about x (y -> z, z -> -y), moved 7 along y.
  // wheel.2: x 29..30, y -2..0, z 0..3 in the axle; in the cart y -3..0 + 7, z -2..0.
  const Leaf expected[] = {
      {"frame.1", "frame", {0, 0, 10}, {40, 10, 15}},
      {"axle.1/wheel.1", "wheel", {0, 4, 0}, {1, 7, 2}},
      {"axle.1/wheel.2", "wheel", {29, 4, -2}, {30, 7, 0}},
  };
  std::map<std::string, Leaf> found;
  // Goes down the tree from an assembly label, carrying the path of names and the placement
  // gathered so far. It is a std::function because the lambda has to call itself for a
  // sub-assembly.
  std::function<void(const TDF_Label&, const std::string&, const TopLoc_Location&)> walk =
      [&](const TDF_Label& assembly, const std::string& at, const TopLoc_Location& placed) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(assembly, components);
        for (int i = 1; i <= components.Length(); ++i) {
          const TDF_Label& component = components.Value(i);
          std::string path = at.empty() ? nameOf(component) : at + "/" + nameOf(component);
          // The component's own placement is applied first and that of the levels above after it,
          // so the order of the product matters: wheel.2 is turned within the axle before the axle
          // is turned in the cart.
          TopLoc_Location location = placed * XCAFDoc_ShapeTool::GetLocation(component);
          TDF_Label referred;
          // A component label holds only a placement and points to the label of the part or
          // assembly it uses. The geometry and the product's name are found there, not on the
          // component.
          ASSERT_TRUE(XCAFDoc_ShapeTool::GetReferredShape(component, referred)) << path;
          if (XCAFDoc_ShapeTool::IsAssembly(referred)) {
            walk(referred, path, location);
            continue;
          }
          Leaf leaf{path, nameOf(referred), {}, {}};
          // The referred shape is in the part's own coordinates; moving it by the gathered
          // placement puts it where the cart has it.
          boxOf(XCAFDoc_ShapeTool::GetShape(referred).Moved(location), leaf.low, leaf.high);
          found[path] = leaf;
        }
      };
  walk(roots.Value(1), "", TopLoc_Location());
  // With the lookups below this shows that the leaves are exactly the expected ones: none is
  // missing and none is added.
  EXPECT_EQ(found.size(), std::size(expected));
  for (const Leaf& leaf : expected) {
    SCOPED_TRACE(leaf.path);
    auto it = found.find(leaf.path);
    ASSERT_NE(it, found.end());
    EXPECT_EQ(it->second.product, leaf.product);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(it->second.low[a], leaf.low[a], 1e-6);
      EXPECT_NEAR(it->second.high[a], leaf.high[a], 1e-6);
    }
  }
  // The frame and the two wheels, counted through the shape of the root instead of through the
  // labels.
  int solids = countOf(XCAFDoc_ShapeTool::GetShape(roots.Value(1)), TopAbs_SOLID);
  EXPECT_EQ(solids, 3) << "the free shape holds every placed leaf";
}

// The assembly structure points the way OCCT's own writer points it: OCCT
// writes the assembly it read from our file, and both files' placements
// read alike.
TEST_F(StepInteropTest, AssemblyStructureAgreesWithOcctsOwnWriter) {
  writeThroughCommand(nestedAssembly());
  cv5test::OcctStepFile ours(path_);
  ASSERT_TRUE(ours.loaded());
  ASSERT_TRUE(ours.transfer(document_));
  const std::string occtPath = path_ + ".occt.step";
  STEPCAFControl_Writer writer;
  // The expected lines start with the usage names, so the names have to be written too.
  writer.SetNameMode(true);
  ASSERT_TRUE(writer.Transfer(document_, STEPControl_AsIs));
  ASSERT_EQ(writer.Write(occtPath.c_str()), IFSelect_RetDone);
  cv5test::OcctStepFile theirs(occtPath);
  // The second file can go at once because the reader already holds its entities; TearDown removes
  // only path_.
  std::remove(occtPath.c_str());
  ASSERT_TRUE(theirs.loaded());

  const std::set<std::string> expected = {
      "axle.1: axle in cart, component to assembly, origin to target",
      "frame.1: frame in cart, component to assembly, origin to target",
      "wheel.1: wheel in axle, component to assembly, origin to target",
      "wheel.2: wheel in axle, component to assembly, origin to target",
  };
  // OCCT's file is checked against the same list first. If that fails, the list or the way it is
  // gathered does not match OCCT's convention, and the result for our own file says little.
  EXPECT_EQ(assemblyPlacements(theirs), expected) << "OCCT's own file";
  EXPECT_EQ(assemblyPlacements(ours), expected);
}

// Wire geometry as curve groups hold it: a line, a full circle, a cubic
// B-spline with a double knot, a composite of two segments (the second used
// backwards) and two points.
TEST_F(StepInteropTest, GeometricSetOfCurvesAndPointsReadsAsEdgesAndVertices) {
  const Vector x(1, 0, 0), y(0, 1, 0);
  ox::Reference<oxModelDefn::geometric_set> set = new oxModelDefn::geometric_set;
  set->addItem(segment({0, 0, 0}, {3, 4, 0}));
  ox::Reference<oxModelDefn::reparametrised_curve> fullCircle = new oxModelDefn::reparametrised_curve(
      new oxModelDefn::circle(oxModelDefn::create_axis2_placement_3d(Point(0, 0, 10), Vector(0, 0, 1), x), 2.0));
  // As in pcurveDisc, degrees become radians. Nothing trims this circle, so it stands in the set
  // as a closed curve by itself.
  fullCircle->mapDomain(0.0, 360.0, 0.0, 6.283185307179586);
  set->addItem(fullCircle);
  ox::vector<ox::Reference<oxModelDefn::cartesian_point>> poles;
  for (int i = 0; i < 6; ++i) poles.append(new oxModelDefn::cartesian_point(20.0 + i, 0.0, 0.0));
  // The knot 0.4 is listed twice with multiplicity 1. The multiplicities add up to 10, which is
  // six poles plus degree 3 plus 1. Evenly spaced poles from x = 20 to 25 on one line give a curve
  // of length 5.
  set->addItem(oxModelDefn::create_b_spline_curve_with_knots(poles, {4, 1, 1, 4}, {0.0, 0.4, 0.4, 1.0}, 3, false, 0));
  ox::vector<ox::Reference<oxModelDefn::composite_curve_segment>> segments;
  segments.append(new oxModelDefn::composite_curve_segment(segment({0, 20, 0}, {3, 20, 0}), true, 2));
  // This segment's curve runs from (3, 24) to (3, 20), but the first segment ends at (3, 20). Used
  // backwards it starts there and the composite is continuous.
  segments.append(new oxModelDefn::composite_curve_segment(segment({3, 24, 0}, {3, 20, 0}), false, 2));
  set->addItem(new oxModelDefn::composite_curve(segments, 0));
  set->addItem(new oxModelDefn::cartesian_point(50, 50, 50));
  set->addItem(new oxModelDefn::cartesian_point(-5, 0, 1));

  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("wires", "wires.CATPart");
  s.shape->addItem(set);
  TopoDS_Shape shape = roundTrip(s.model);
  ASSERT_FALSE(shape.IsNull());
  // Line, circle and spline give one edge each, the composite one per segment.
  EXPECT_EQ(countOf(shape, TopAbs_EDGE), 5);
  int freeVertices = 0;
  // The third argument leaves out vertices that belong to an edge, so only the two points of the
  // set are counted.
  for (TopExp_Explorer e(shape, TopAbs_VERTEX, TopAbs_EDGE); e.More(); e.Next()) ++freeVertices;
  EXPECT_EQ(freeVertices, 2);
  GProp_GProps props;
  BRepGProp::LinearProperties(shape, props);
  // In order: the line (3-4-5 triangle), the circle of radius 2, the spline, and the two segments
  // of the composite.
  const double length = 5.0 + 2 * oxLinear::pi * 2.0 + 5.0 + 3.0 + 4.0;
  EXPECT_NEAR(props.Mass(), length, 1e-9 * length);
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  double l[3], h[3];
  box.Get(l[0], l[1], l[2], h[0], h[1], h[2]);
  // The lowest x and the highest z belong to the two single points, not to a curve, so these
  // bounds also show that the points arrived at their places.
  EXPECT_NEAR(l[0], -5.0, 1e-6);
  EXPECT_NEAR(h[2], 50.0, 1e-6);
}

// Fitted splines as the translator makes them: a periodic circle, a helix and
// a curve with a corner (knots of full multiplicity), read back as edges of
// the curves' lengths.
TEST_F(StepInteropTest, FittedCurvesReadBackWithTheirLengths) {
  // Lets the fitter sample a test curve. The cases supply positions and first derivatives only;
  // the second derivatives are answered as zero.
  struct CaseEvaluator : oxModelDefn::curve_evaluator {
    explicit CaseEvaluator(const cv5test::FitCurveCase& c) : fit(c) {}
    bool evaluate(double t, double p[3], double d1[3], double d2[3]) override {
      d2[0] = d2[1] = d2[2] = 0.0;
      return fit.evaluate(t, p, d1);
    }
    int closure() override { return fit.closure; }
    void domain(oxModelDefn::parametric_domain& d) override { d.set(fit.start, fit.end, false); }
    int dimension() override { return 3; }
    // A reference, not a copy: the case has to outlive the evaluator. In the loop below it does,
    // as the list of cases lives until the loop ends.
    const cv5test::FitCurveCase& fit;
  };
  ox::Reference<oxModelDefn::geometric_set> set = new oxModelDefn::geometric_set;
  double length = 0.0;
  for (const cv5test::FitCurveCase& c : cv5test::fitCurveCases()) {
    // Only these three cases take part, and the count of three edges at the end depends on it: a
    // renamed case would show there.
    if (c.name != "full circle" && c.name != "helix" && c.name != "sharp bend") continue;
    CaseEvaluator evaluator(c);
    oxVX::vxCompactSpline spline;
    ASSERT_TRUE(oxModelDefn::sample_and_fit_spline_curve_to_points(evaluator, 0.01, spline)) << c.name;
    set->addItem(new oxModelDefn::b_spline_curve(spline, 7, 5, 1));
    // The curve's own length, by fine chords.
    double p[3], q[3], d[3];
    c.evaluate(c.start, p, d);
    // Adds up 100000 chords along the curve the spline was fitted to, and not along the spline, so
    // that the sum is independent of the fit.
    for (int i = 1; i <= 100000; ++i) {
      c.evaluate(c.start + (c.end - c.start) * i / 100000.0, q, d);
      length += oxLinear::distance(Point(p), Point(q));
      std::copy(q, q + 3, p);
    }
  }
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("fitted", "fitted.CATPart");
  s.shape->addItem(set);
  TopoDS_Shape shape = roundTrip(s.model);
  ASSERT_FALSE(shape.IsNull());
  EXPECT_EQ(countOf(shape, TopAbs_EDGE), 3);
  GProp_GProps props;
  BRepGProp::LinearProperties(shape, props);
  // The splines only approximate their curves, so the lengths agree less closely than in the tests
  // with exact geometry: one part in 10^4.
  EXPECT_NEAR(props.Mass(), length, 1e-4 * length);
}

// A colour on the solid, another on one of its faces, a second solid hidden,
// and the first solid on a layer.
TEST_F(StepInteropTest, ColoursVisibilityAndLayersSurviveOnShapes) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("styled", "styled.CATPart");
  auto solid = cv5test::makeBox({0, 0, 0}, 10, 20, 30);
  auto hidden = cv5test::makeBox({50, 0, 0}, 1, 1, 1);
  s.shape->addItem(solid);
  s.shape->addItem(hidden);
  // The shell lists oriented faces; the style goes on the face inside the wrapper, as that is the
  // entity that carries the geometry.
  auto topFace = solid->getOuter()->getFaces()[1].dynamicCast<oxModelDefn::oriented_face>()->getFaceElement();
  cv5test::addStyledItem(s, solid, cv5test::makeColourStyle(1.0, 0.5, 0.0));
  cv5test::addStyledItem(s, topFace, cv5test::makeColourStyle(0.0, 0.0, 1.0));
  cv5test::addStyledItem(s, hidden, new oxModelDefn::presentation_style_assignment)->setVisible(false);
  cv5test::addLayer(s, 7)->addItem(solid);
  writeThroughCommand(s.model);
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  for (const std::string& f : file.failures()) ADD_FAILURE() << f;
  ASSERT_TRUE(file.transfer(document_));

  Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document_->Main());
  Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document_->Main());
  Handle(XCAFDoc_LayerTool) layers = XCAFDoc_DocumentTool::LayerTool(document_->Main());
  TDF_LabelSequence roots;
  shapes->GetFreeShapes(roots);
  ASSERT_EQ(roots.Length(), 1);
  int solidsSeen = 0;
  for (TopExp_Explorer e(XCAFDoc_ShapeTool::GetShape(roots.Value(1)), TopAbs_SOLID); e.More(); e.Next()) {
    const TopoDS_Shape& shape = e.Current();
    ++solidsSeen;
    TDF_Label label;
    ASSERT_TRUE(shapes->Search(shape, label)) << "each solid has a label of its own";
    // The volumes tell the two solids apart, 1 against 6000. The hidden one carries no colour and
    // no layer, so its checks end here.
    if (std::fabs(volumeOf(shape) - 1.0) < 1e-6) {
      EXPECT_FALSE(colours->IsVisible(label)) << "the hidden solid";
      continue;
    }
    EXPECT_TRUE(colours->IsVisible(label));
    Quantity_Color colour;
    ASSERT_TRUE(colours->GetColor(shape, XCAFDoc_ColorSurf, colour)) << "the solid's colour";
    double r, g, b;
    colour.Values(r, g, b, Quantity_TOC_sRGB);  // OCCT keeps colours linear; the file holds sRGB
    EXPECT_NEAR(r, 1.0, 1e-6);
    EXPECT_NEAR(g, 0.5, 1e-6);
    EXPECT_NEAR(b, 0.0, 1e-6);
    Handle(TColStd_HSequenceOfExtendedString) names = layers->GetLayers(shape);
    ASSERT_FALSE(names.IsNull());
    ASSERT_EQ(names->Length(), 1);
    EXPECT_EQ(TCollection_AsciiString(names->Value(1)).ToCString(), std::string("7"));
    int blueFaces = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
      Quantity_Color faceColour;
      // A face without a colour of its own gives false. The bounds on blue and red keep out the
      // solid's orange, should it be reported for a face.
      if (colours->GetColor(f.Current(), XCAFDoc_ColorSurf, faceColour) && faceColour.Blue() > 0.99 &&
          faceColour.Red() < 0.01) {
        ++blueFaces;
        GProp_GProps faceProps;
        BRepGProp::SurfaceProperties(f.Current(), faceProps);
        EXPECT_NEAR(faceProps.Mass(), 200.0, 1e-6) << "the top face, 10 x 20";
      }
    }
    // One face and no more: the face's colour must neither be lost nor spread to the others.
    EXPECT_EQ(blueFaces, 1);
  }
  // Makes sure that the loop met both solids; otherwise its checks could pass by not running.
  EXPECT_EQ(solidsSeen, 2);
}

}  // namespace

namespace {

// A sub-shape label of the part whose shape holds exactly one edge outside
// faces, of the given length; null when there is none.
TDF_Label labelOfWireOfLength(const TDF_Label& part, double length) {
  // Only labels below this part are searched, and the first match is returned. The caller
  // therefore has to ask for a length that a single wire curve has.
  TDF_LabelSequence subs;
  XCAFDoc_ShapeTool::GetSubShapes(part, subs);
  for (int i = 1; i <= subs.Length(); ++i) {
    TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(subs.Value(i));
    // Passes over the solid, which has faces, and the composite, which has two edges, so a segment
    // of the composite that is as long as the spline is not taken for it through the composite's
    // label.
    if (countOf(shape, TopAbs_EDGE) != 1 || countOf(shape, TopAbs_FACE) != 0) continue;
    GProp_GProps props;
    BRepGProp::LinearProperties(shape, props);
    if (std::fabs(props.Mass() - length) <= 1e-9 * length) return subs.Value(i);
  }
  return TDF_Label();
}

// Wire curves as curve groups put them into the part's shape, beside a
// solid: a line, an arc, a B-spline and a composite of two segments, named,
// the line coloured and the spline on a layer. OCCT reads free curves only
// inside curve sets, and reports the colour and layer of the set.
TEST_F(StepInteropTest, WireCurvesOfTheShapeReadAsEdgesOutsideFaces) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("wires", "wires.CATPart");
  s.shape->addItem(cv5test::makeBox({50, 0, 0}, 1, 2, 3));
  // Takes and returns the general curve type, so that the four different curves below end up as
  // one type and can be listed together in the loop that adds them to the shape.
  auto named = [](ox::Reference<oxModelDefn::curve> c, const char* name) {
    c->setName(new oxModelDefn::label(oxString::IString(name)));
    return c;
  };
  auto line = named(segment({0, 0, 0}, {3, 4, 0}), "Line.1");
  // The bounds of the trim are in degrees here, as the circle is not mapped to another range: a
  // quarter of a circle of radius 2, pi long.
  auto arc = named(new oxModelDefn::trimmed_curve(
                       new oxModelDefn::circle(oxModelDefn::create_axis2_placement_3d(Point(0, 0, 10), Vector(0, 0, 1),
                                                                                       Vector(1, 0, 0)),
                                               2.0),
                       0.0, 90.0, true),
                   "Arc.1");
  // Poles along one line, unevenly: a cubic of length 3.
  ox::vector<ox::Reference<oxModelDefn::cartesian_point>> poles;
  for (double x : {20.0, 20.5, 22.0, 23.0}) poles.append(new oxModelDefn::cartesian_point(x, 0.0, 0.0));
  // Four poles and degree 3 need eight knots, four at each end. The poles advance along x without
  // turning back, so the length is the distance from 20 to 23.
  auto spline = named(oxModelDefn::create_b_spline_curve_with_knots(poles, {4, 4}, {0.0, 1.0}, 3, false, 0), "Spline.1");
  ox::vector<ox::Reference<oxModelDefn::composite_curve_segment>> segments;
  segments.append(new oxModelDefn::composite_curve_segment(segment({0, 20, 0}, {3, 20, 0}), true, 2));
  segments.append(new oxModelDefn::composite_curve_segment(segment({3, 24, 0}, {3, 20, 0}), false, 2));
  auto composite = named(new oxModelDefn::composite_curve(segments, 0), "Composite.1");
  for (const auto& c : {line, arc, spline, composite}) s.shape->addItem(c);
  cv5test::addStyledItem(s, line, cv5test::makeColourStyle(1.0, 0.0, 0.0));
  cv5test::addLayer(s, 7)->addItem(spline);

  TopoDS_Shape shape = roundTrip(s.model);
  ASSERT_FALSE(shape.IsNull());
  EXPECT_EQ(countOf(shape, TopAbs_FACE), 6);
  int freeEdges = 0, freeWires = 0;
  // The last argument skips the edges that lie in faces, so the box's own edges do not count.
  for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next()) ++freeEdges;
  for (TopExp_Explorer e(shape, TopAbs_WIRE, TopAbs_FACE); e.More(); e.Next()) {
    // Only the composite is expected to come as a wire; the line, the arc and the spline are bare
    // edges. Together they make the five free edges and one free wire checked below.
    ++freeWires;
    EXPECT_EQ(countOf(e.Current(), TopAbs_EDGE), 2) << "the composite";
  }
  EXPECT_EQ(freeEdges, 5);
  EXPECT_EQ(freeWires, 1);
  double length = 0;
  // Summed edge by edge: measuring the whole shape at once would include the edges of the box.
  for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps props;
    BRepGProp::LinearProperties(e.Current(), props);
    length += props.Mass();
  }
  // The line, the arc, the spline, and the composite's two segments.
  const double expected = 5.0 + oxLinear::pi + 3.0 + 3.0 + 4.0;
  EXPECT_NEAR(length, expected, 1e-9 * expected);

  TDF_LabelSequence roots;
  XCAFDoc_DocumentTool::ShapeTool(document_->Main())->GetFreeShapes(roots);
  ASSERT_EQ(roots.Length(), 1);
  // The line is the only one of these curves with length 5, and further down the spline is the
  // only single edge of length 3. Changing the geometry above means changing these lengths as
  // well.
  const TDF_Label lineLabel = labelOfWireOfLength(roots.Value(1), 5.0);
  ASSERT_FALSE(lineLabel.IsNull());
  Quantity_Color colour;
  ASSERT_TRUE(XCAFDoc_DocumentTool::ColorTool(document_->Main())->GetColor(lineLabel, XCAFDoc_ColorSurf, colour));
  EXPECT_NEAR(colour.Red(), 1.0, 1e-6);
  EXPECT_NEAR(colour.Green(), 0.0, 1e-6);
  const TDF_Label splineLabel = labelOfWireOfLength(roots.Value(1), 3.0);
  ASSERT_FALSE(splineLabel.IsNull());
  Handle(TColStd_HSequenceOfExtendedString) splineLayers =
      XCAFDoc_DocumentTool::LayerTool(document_->Main())->GetLayers(XCAFDoc_ShapeTool::GetShape(splineLabel));
  ASSERT_FALSE(splineLayers.IsNull());
  ASSERT_EQ(splineLayers->Length(), 1);
  EXPECT_EQ(TCollection_AsciiString(splineLayers->Value(1)).ToCString(), std::string("7"));

  // OCCT gives sub-shapes no names of items; the file names each set as its curve.
  std::set<std::string> setNames;
  // A set of names, so the order of the curve sets in the file does not matter. The box and its
  // faces are not in curve sets and add nothing.
  for (const auto& set : file_->entities<StepShape_GeometricCurveSet>()) setNames.insert(text(set->Name()));
  EXPECT_EQ(setNames, (std::set<std::string>{"Line.1", "Arc.1", "Spline.1", "Composite.1"}));
}

}  // namespace
