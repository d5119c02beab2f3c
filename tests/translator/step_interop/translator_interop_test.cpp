#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include <StepBasic_Product.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepVisual_PresentationLayerAssignment.hxx>
#include <StepVisual_StyledItem.hxx>
#include <TCollection_HAsciiString.hxx>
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
    EXPECT_EQ(std::string(point->Name()->ToCString()), "Point." + std::to_string(i)) << "named as in the tree";
  }
  EXPECT_TRUE(file.entities<StepVisual_StyledItem>().empty()) << "the points have no colour";
  EXPECT_TRUE(file.entities<StepVisual_PresentationLayerAssignment>().empty()) << "nor a layer";
}

}  // namespace
