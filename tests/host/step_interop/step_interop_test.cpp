#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <StepBasic_Product.hxx>
#include <StepRepr_RepresentationItem.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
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
#include <XCAFDoc_ShapeTool.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include "host/model/presentation.h"
#include "host/step/import_command.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/neutral_shapes.h"
#include "tests/support/output_capture.h"

namespace {

std::string text(const Handle(TCollection_HAsciiString)& s) { return s.IsNull() ? std::string() : s->ToCString(); }

// The colour of a styled item's surface style, through OCCT's reading of the
// whole style chain; false when a link of the chain is missing.
bool surfaceColour(const Handle(StepVisual_StyledItem)& item, double rgb[3]) {
  if (item->NbStyles() < 1) return false;
  Handle(StepVisual_PresentationStyleAssignment) style = item->StylesValue(1);
  if (style.IsNull() || style->NbStyles() < 1) return false;
  Handle(StepVisual_SurfaceStyleUsage) usage = style->StylesValue(1).SurfaceStyleUsage();
  if (usage.IsNull() || usage->Side() != StepVisual_ssBoth) return false;
  Handle(StepVisual_SurfaceSideStyle) side = usage->Style();
  if (side.IsNull() || side->NbStyles() < 1) return false;
  Handle(StepVisual_SurfaceStyleFillArea) fill = side->StylesValue(1).SurfaceStyleFillArea();
  if (fill.IsNull() || fill->FillArea().IsNull() || fill->FillArea()->NbFillStyles() < 1) return false;
  Handle(StepVisual_FillAreaStyleColour) colour = fill->FillArea()->FillStylesValue(1).FillAreaStyleColour();
  if (colour.IsNull()) return false;
  Handle(StepVisual_ColourRgb) value = Handle(StepVisual_ColourRgb)::DownCast(colour->FillColour());
  if (value.IsNull()) return false;
  rgb[0] = value->Red();
  rgb[1] = value->Green();
  rgb[2] = value->Blue();
  return true;
}

class StepInteropTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = ::testing::TempDir() + "cv5_interop_" + std::to_string(::getpid()) + ".step"; }
  void TearDown() override { if (getenv("KEEP_STEP")) std::rename(path_.c_str(), getenv("KEEP_STEP")); else std::remove(path_.c_str()); }

  // Writes model through the program's own run, as cv5import does.
  void writeThroughCommand(const ox::Reference<oxModelDefn::model>& model) {
    cv5test::OutputCapture messages;
    int status = cv5step::runImportCommand({"/data/arm_bracket.CATPart", "-o", path_},
                                           [&](const oxOS::Filename&) { return model; });
    ASSERT_EQ(status, cv5step::kImportOk) << messages.text();
  }

  // Writes model and transfers the file into an XCAF document; the shape of
  // its one free label, null when OCCT reads no shape.
  TopoDS_Shape roundTrip(const ox::Reference<oxModelDefn::model>& model) {
    writeThroughCommand(model);
    file_ = std::make_unique<cv5test::OcctStepFile>(path_);
    if (!file_->loaded()) return {};
    for (const std::string& f : file_->failures()) ADD_FAILURE() << f;
    if (!file_->transfer(document_)) return {};
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(document_->Main())->GetFreeShapes(roots);
    if (roots.Length() != 1) return {};
    return XCAFDoc_ShapeTool::GetShape(roots.Value(1));
  }

  std::string path_;
  std::unique_ptr<cv5test::OcctStepFile> file_;
  Handle(TDocStd_Document) document_;
};

int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer e(shape, kind); e.More(); e.Next()) ++n;
  return n;
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

double areaOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(shape, props);
  return props.Mass();
}

bool isValid(const TopoDS_Shape& shape) { return BRepCheck_Analyzer(shape).IsValid(); }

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
  EXPECT_EQ(shape->NbItems(), 0);

  auto styled = file.entities<StepVisual_StyledItem>();
  ASSERT_EQ(styled.size(), 2u);
  const double expected[2][3] = {{210 / 255.0, 210 / 255.0, 1.0}, {1.0, 0.5, 0.0}};
  for (size_t i = 0; i < 2; ++i) {
    double rgb[3];
    ASSERT_TRUE(surfaceColour(styled[i], rgb)) << "style chain of styled item " << i;
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(rgb[k], expected[i][k]);
    EXPECT_EQ(text(styled[i]->Item()->Name()), i == 0 ? "Face.1" : "Face.2");
  }
  auto presentations = file.entities<StepVisual_MechanicalDesignGeometricPresentationRepresentation>();
  ASSERT_EQ(presentations.size(), 1u);
  EXPECT_EQ(presentations[0]->NbItems(), 2);

  auto layers = file.entities<StepVisual_PresentationLayerAssignment>();
  ASSERT_EQ(layers.size(), 1u);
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

TEST_F(StepInteropTest, BoxIsOneValidSolidOfPositiveVolume) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("box", "box.CATPart");
  s.shape->addItem(cv5test::makeBox({0, 0, 0}, 10, 20, 30));
  TopoDS_Shape shape = roundTrip(s.model);
  ASSERT_FALSE(shape.IsNull());
  EXPECT_EQ(countOf(shape, TopAbs_SOLID), 1);
  EXPECT_EQ(countOf(shape, TopAbs_FACE), 6);
  EXPECT_TRUE(isValid(shape));
  EXPECT_NEAR(volumeOf(shape), 6000.0, 1e-6 * 6000.0);
  EXPECT_NEAR(areaOf(shape), 2200.0, 1e-6 * 2200.0);
}

}  // namespace
