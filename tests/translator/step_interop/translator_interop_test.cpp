#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include <StepBasic_Product.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <TCollection_HAsciiString.hxx>
#include <Quantity_Color.hxx>
#include <STEPConstruct_Styles.hxx>
#include <StepVisual_Colour.hxx>
#include <StepVisual_StyledItem.hxx>
#include <TDocStd_Document.hxx>

#include "host/step/import_command.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/output_capture.h"
#include "translator/cv5_import_entry.h"

namespace {

class TranslatorInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    path_ = ::testing::TempDir() + "cv5_translated_" + std::to_string(::getpid()) + ".step";
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Converts the corpus part as cv5import does.
  void convert(const std::string& part) {
    cv5test::OutputCapture messages;
    std::string input = (cv5test::corpusRoot() / part).string();
    ASSERT_EQ(cv5step::runImportCommand({input, "-o", path_}, &importCatiaV5File), cv5step::kImportOk)
        << messages.text();
  }

  std::string path_;
};

TEST_F(TranslatorInterop, AConvertedPartIsReadAsItsProductAndShape) {
  convert("r14/cad/arm.CATPart");
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  EXPECT_TRUE(file.failures().empty()) << file.failures().front();
  auto products = file.entities<StepBasic_Product>();
  ASSERT_EQ(products.size(), 1u);
  EXPECT_STREQ(products[0]->Name()->ToCString(), "arm");
  auto shapes = file.entities<StepShape_ShapeRepresentation>();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_STREQ(shapes[0]->Name()->ToCString(), "arm");
  Handle(TDocStd_Document) document;
  EXPECT_TRUE(file.transfer(document));
}

TEST_F(TranslatorInterop, ThePointsOfAPartAreItemsOfItsShape) {
  convert("r14/_history/7a6cc39ec1/cad/schwerpunkt1.CATPart");
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  EXPECT_TRUE(file.failures().empty()) << file.failures().front();
  auto shapes = file.entities<StepShape_ShapeRepresentation>();
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0]->NbItems(), 4);
  for (Standard_Integer i = 1; i <= shapes[0]->NbItems(); ++i) {
    Handle(StepGeom_CartesianPoint) point = Handle(StepGeom_CartesianPoint)::DownCast(shapes[0]->ItemsValue(i));
    ASSERT_FALSE(point.IsNull());
    ASSERT_EQ(point->NbCoordinates(), 3);
    EXPECT_NEAR(point->CoordinatesValue(1), 339.9338, 1e-4);
    EXPECT_NEAR(point->CoordinatesValue(3), 14.1128, 1e-4);
  }
}

// The points of schwerpunkt1 take the colour of their colour records.
TEST_F(TranslatorInterop, ThePointsOfAPartCarryTheColourOfTheirRecords) {
  convert("r14/_history/7a6cc39ec1/cad/schwerpunkt1.CATPart");
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  STEPConstruct_Styles styles;
  int styledPoints = 0;
  for (const Handle(StepVisual_StyledItem)& item : file.entities<StepVisual_StyledItem>()) {
    if (Handle(StepGeom_CartesianPoint)::DownCast(item->ItemAP242().Value()).IsNull()) continue;
    ++styledPoints;
    Handle(StepVisual_Colour) surface, boundary, curve, render;
    Standard_Real transparency = 0;
    Standard_Boolean component = Standard_False;
    ASSERT_TRUE(styles.GetColors(item, surface, boundary, curve, render, transparency, component));
    Handle(StepVisual_Colour) found = !surface.IsNull() ? surface : !curve.IsNull() ? curve : boundary;
    Quantity_Color colour;
    ASSERT_TRUE(STEPConstruct_Styles::DecodeColor(found, colour));
    EXPECT_NEAR(colour.Red(), 1.0, 1e-6);
    EXPECT_NEAR(colour.Green(), 1.0, 1e-6);
    EXPECT_NEAR(colour.Blue(), 1.0, 1e-6);
  }
  EXPECT_EQ(styledPoints, 4);
}

}  // namespace
