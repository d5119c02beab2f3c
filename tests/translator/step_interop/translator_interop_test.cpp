/*
 * Checks translated models by writing them to STEP and reading the file back with OCCT. The
 * composite curve test builds its geometry by hand, drives the export hooks directly and puts the
 * result into a skeleton model. The fixture tests convert corpus documents to one temporary file
 * per process, then compare products, names, placements, colours and wires with the document
 * reader's view or with fixed numbers. A conversion must finish before its file is opened, and a
 * later conversion in the same test reuses the same path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <Quantity_Color.hxx>
#include <STEPConstruct_Styles.hxx>
#include <StepBasic_Product.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_CartesianTransformationOperator3d.hxx>
#include <StepGeom_CompositeCurve.hxx>
#include <StepShape_GeometricCurveSet.hxx>
#include <StepShape_GeometricSetSelect.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepVisual_Colour.hxx>
#include <StepVisual_PresentationLayerAssignment.hxx>
#include <StepVisual_StyledItem.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopLoc_Location.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Trsf.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "host/step/import_command.h"
#include "reader/entities/c5_entity.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_curve.h"
#include "reader/product/c5_product.h"
#include "reader/product/c5_product_node.h"
#include "translator/catia5_import.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/output_capture.h"
#include "translator/cv5_import_entry.h"

namespace {

// An entity of any type with the given hook, as the walk makes them.
class Standing : public CC5Entity {
 public:
  // Ties entity and hook in both directions: the entity learns its hook, and the hook learns the
  // entity it works for. The fixed name is the one the warning expected by the composite test
  // carries.
  Standing(int type, int32_t id, CC5Entity* parent, CC5ExportEntity* hook) : CC5Entity(id, parent), type_(type) {
    setName("Composite.1");
    setExportEntity(hook);
    hook->setEntity(this);
  }
  int getType() const override { return type_; }

 private:
  int type_;
};

// The length of a neutral curve over its range, by fine chords.
double lengthOf(const oxModelDefn::trimmed_curve& curve) {
  // Each parameter is computed afresh from i instead of being added up, so rounding does not pile
  // up and the last point falls on the end of the range. Chords run slightly short of a curve: for
  // a quarter of a unit circle in 100000 steps the loss is about 2e-11, far below the tolerance of
  // the comparison.
  double length = 0;
  oxLinear::Point p, q;
  const double t0 = curve.getStartParam(), t1 = curve.getEndParam();
  curve.evalPoint(t0, p);
  for (int i = 1; i <= 100000; ++i) {
    curve.evalPoint(t0 + (t1 - t0) * i / 100000.0, q);
    length += oxLinear::distance(p, q);
    p = q;
  }
  return length;
}

// A composite of a line, a quarter circle given the other way round and a
// B-spline, assembled by the composite adapter from its children's hand-offs
// and read by OCCT as one wire of the three lengths.
TEST(CompositeCurveInterop, ALineAReversedArcAndASplineReadAsOneWire) {
  cv5test::ModelSkeleton skeleton = cv5test::makeModelSkeleton("composite", "composite.CATPart");
  std::string path = ::testing::TempDir() + "cv5_composite_" + std::to_string(::getpid()) + ".step";
  double length = 0;
  std::string messages;
  {
    // The session lives only in this block. What the adapters produce has to move into the
    // skeleton's shape before the block ends, because the later import works from the skeleton
    // alone.
    cv5test::TranslatorSession session;
    ox::Reference<oxModelDefn::curve> line = new oxModelDefn::trimmed_curve(
        new oxModelDefn::line(new oxModelDefn::cartesian_point(0, 0, 0),
                              new oxModelDefn::vector(new oxModelDefn::direction(1, 0, 0), 1)),
        0, 1, true);
    ox::Reference<oxModelDefn::curve> circle = new oxModelDefn::circle(
        oxModelDefn::create_axis2_placement_3d(oxLinear::Point(1, 1, 0), oxLinear::Vector(0, 0, 1),
                                               oxLinear::Vector(1, 0, 0)),
        1);
    // Angles are in degrees about the centre (1,1,0). Run against the circle's sense, the arc goes
    // from (2,1,0) at 0 to (1,0,0) at 270. The line ends at (1,0,0) and the spline starts at
    // (2,1,0), so the arc has to be turned round to join them.
    ox::Reference<oxModelDefn::curve> arc = new oxModelDefn::trimmed_curve(circle, 0, 270, false);
    ox::vector<ox::Reference<oxModelDefn::cartesian_point>> poles = {
        new oxModelDefn::cartesian_point(2, 1, 0), new oxModelDefn::cartesian_point(3, 2, 0),
        new oxModelDefn::cartesian_point(4, 1, 0)};
    // Degree 2 with three poles needs 3 + 2 + 1 = 6 knots, given as the values 0 and 1 three times
    // each. Full multiplicity at the ends makes the curve start at the first pole and end at the
    // last, so it meets the arc at (2,1,0).
    ox::Reference<oxModelDefn::curve> spline = new oxModelDefn::trimmed_curve(
        oxModelDefn::create_b_spline_curve_with_knots(poles, {3, 3}, {0, 1}, 2, false, 1), 0, 1, true);
    auto* composite = new oxTranslatorCATIA5::C5K_CompositeCurve;
    Standing entity(kEntityCompositeCurve, 12, nullptr, composite);
    // The hooks run in the order of a tree walk: the composite begins, the children hand over
    // their curves, the composite ends. The segments are put together in endExport, after the last
    // child.
    ASSERT_EQ(composite->beginExport(), 1);
    for (const auto& curve : {line, arc, spline}) {
      length += lengthOf(*curve.dynamicCast<oxModelDefn::trimmed_curve>());
      auto* child = new oxTranslatorCATIA5::C5K_Curve;
      // The composite's entity is given as parent, and through this link the child's curve reaches
      // the composite.
      Standing member(1100, 13, &entity, child);
      ASSERT_EQ(child->addToParent(curve), 1);
    }
    // Capturing starts after the children are done, so the text compared below is what endExport
    // alone prints.
    cv5test::OutputCapture capture;
    ASSERT_EQ(composite->endExport(), 1);
    messages = capture.text();
    ASSERT_EQ(session.rep->getItems().size(), 1u);
    // The composite as the adapter put it: an item of the shape representation.
    ASSERT_TRUE(session.rep->getItems()[0].dynamicCast<oxModelDefn::composite_curve>());
    skeleton.shape->addItem(session.rep->getItems()[0]);
  }
  // The whole text is compared, so a second warning, or none, fails as well.
  EXPECT_EQ(messages, "Warning: Composite Curve Composite.1 with 3 segments was not oriented correctly! Fixed now.\n");
  {
    cv5test::OutputCapture quiet;
    // The importer passed in ignores the file name and returns the model built above, so the
    // command is used here for its writing.
    ASSERT_EQ(cv5step::runImportCommand({"/data/composite.CATPart", "-o", path},
                                        [&](const oxOS::Filename&) { return skeleton.model; }),
              cv5step::kImportOk);
  }
  cv5test::OcctStepFile file(path);
  ASSERT_TRUE(file.loaded());
  for (const std::string& f : file.failures()) ADD_FAILURE() << f;
  Handle(TDocStd_Document) document;
  ASSERT_TRUE(file.transfer(document));
  TDF_LabelSequence roots;
  XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(roots);
  ASSERT_EQ(roots.Length(), 1);
  TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(roots.Value(1));
  int wires = 0, edges = 0;
  for (TopExp_Explorer e(shape, TopAbs_WIRE); e.More(); e.Next()) ++wires;
  for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) ++edges;
  EXPECT_EQ(wires, 1);
  EXPECT_EQ(edges, 3);
  GProp_GProps props;
  BRepGProp::LinearProperties(shape, props);
  // The linear mass is the length of the edges. The sum is about 1 + 1.571 + 2.296 = 4.867, so the
  // relative tolerance allows roughly 0.0005.
  EXPECT_NEAR(props.Mass(), length, 1e-4 * length) << "OCCT integrates to its own precision";
  std::remove(path.c_str());
}

// Shared ground of the corpus tests: skips them without the corpus, gives them a file name of
// their own process, so that tests run side by side do not overwrite each other, and removes the
// file afterwards.
class TranslatorInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    path_ = ::testing::TempDir() + "cv5_translated_" + std::to_string(::getpid()) + ".step";
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Converts the corpus document as cv5import does.
  void convert(const std::string& document) {
    // Keeps the import's messages out of the test log; they are shown only if the status is wrong.
    // A fatal failure here leaves this helper but not the calling test.
    cv5test::OutputCapture messages;
    std::string input = (cv5test::corpusRoot() / document).string();
    ASSERT_EQ(cv5step::runImportCommand({input, "-o", path_}, &importCatiaV5File), cv5step::kImportOk)
        << messages.text();
  }

  std::string path_;
};

TEST_F(TranslatorInterop, AConvertedPartIsReadAsItsProductAndShape) {
  convert("r14/cad/arm.CATPart");
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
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
  // STEP item lists count from 1, and the index doubles as the number in the expected name: item 3
  // must be Point.3. Order and naming are thus checked together.
  for (Standard_Integer i = 1; i <= shapes[0]->NbItems(); ++i) {
    Handle(StepGeom_CartesianPoint) point = Handle(StepGeom_CartesianPoint)::DownCast(shapes[0]->ItemsValue(i));
    ASSERT_FALSE(point.IsNull());
    ASSERT_EQ(point->NbCoordinates(), 3);
    EXPECT_NEAR(point->CoordinatesValue(1), 339.9338, 1e-4);
    EXPECT_NEAR(point->CoordinatesValue(3), 14.1128, 1e-4);
    EXPECT_EQ(std::string(point->Name()->ToCString()), "Point." + std::to_string(i)) << "named as in the tree";
  }
  EXPECT_TRUE(file.entities<StepVisual_PresentationLayerAssignment>().empty()) << "nor a layer";
}

// A label without a name attribute gives an empty string, so its path component is empty rather
// than an error.
std::string nameOf(const TDF_Label& label) {
  Handle(TDataStd_Name) name;
  if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return "";
  return TCollection_AsciiString(name->Get()).ToCString();
}

// A placement of the product reader (three axes, then the origin) as OCCT's.
gp_Trsf trsfOf(const double m[12]) {
  gp_Trsf t;
  // SetValues takes the matrix row by row, while m holds it axis by axis, so each row picks every
  // third value. An origin of (10,20,30) sits in m[9] to m[11] and becomes the last column, one
  // number per row.
  t.SetValues(m[0], m[3], m[6], m[9], m[1], m[4], m[7], m[10], m[2], m[5], m[8], m[11]);
  return t;
}

// The leaves of an assembly by their paths of component names, with their
// composed placements.
using Leaves = std::multimap<std::string, gp_Trsf>;

Leaves occtLeaves(const TDF_Label& root) {
  Leaves leaves;
  // A std::function, because the lambda has to call itself by name for nested assemblies.
  std::function<void(const TDF_Label&, const std::string&, const gp_Trsf&)> walk =
      [&](const TDF_Label& assembly, const std::string& at, const gp_Trsf& placed) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(assembly, components);
        for (int i = 1; i <= components.Length(); ++i) {
          const TDF_Label& component = components.Value(i);
          std::string path = at + "/" + nameOf(component);
          // The parent's placement stands on the left, so the component's own is applied first.
          // With a parent turned 90 degrees about z, a component at (1,0,0) lands at (0,1,0); the
          // other order would leave it at (1,0,0).
          gp_Trsf location = placed * XCAFDoc_ShapeTool::GetLocation(component).Transformation();
          TDF_Label referred;
          if (!XCAFDoc_ShapeTool::GetReferredShape(component, referred)) continue;
          // A component is a placed reference. Name and location come from the component, but
          // whether it is an assembly is a property of the shape it refers to.
          if (XCAFDoc_ShapeTool::IsAssembly(referred))
            walk(referred, path, location);
          else
            leaves.emplace(path, location);
        }
      };
  // The root adds neither name nor placement, so paths read like /A.1/B.1 and placements are
  // relative to the root. The reader's walk starts the same way, which makes the two maps
  // comparable.
  walk(root, "", gp_Trsf());
  return leaves;
}

// The same from the product reader's tree of the document, each sub-product
// as its own file reads (the parent's copy of its components may hold other
// placements: 2.CATProduct's of input_end do).
Leaves readerLeaves(const std::string& document) {
  Leaves leaves;
  std::function<void(const CC5Product&, const std::string&, const gp_Trsf&)> walk =
      [&](const CC5Product& product, const std::string& at, const gp_Trsf& placed) {
        for (int i = 0; i < product.getChildCount(); ++i) {
          std::unique_ptr<CC5Product> child(product.getChild(i));
          double m[12];
          child->getTransformation(m);
          gp_Trsf location = placed * trsfOf(m);
          // The name comes from the importer's own function, so that it matches the one written to
          // the file.
          std::string path = at + "/" + oxTranslatorCATIA5::catia5Import::getEntityName(child.get()).asMultibyte();
          // A sub-product is walked from its own file, yet under the location taken above from its
          // entry in the parent. Another child with children is walked in place, and one without
          // is a leaf. A sub-product whose file has no children adds no leaf.
          if (child->getKind() == kProductKindProduct)
            walk(CC5Product(child->getFileName()), path, location);
          else if (child->getChildCount() > 0)
            walk(*child, path, location);
          else
            leaves.emplace(path, location);
        }
      };
  CC5Product root(document.c_str());
  walk(root, "", gp_Trsf());
  return leaves;
}

// A product as OCCT reads it: one free shape, an assembly named name whose
// leaves are placed as the reader's placements compose (each a path the
// reader knows, within 1e-6); the number of leaves.
size_t expectPlacedAsRead(const std::string& stepPath, const std::string& document, const std::string& name) {
  // The function returns a value, which gtest's fatal assertions do not allow, so it uses
  // expectations and returns early where going on would index an empty sequence.
  cv5test::OcctStepFile file(stepPath);
  EXPECT_TRUE(file.loaded());
  for (const std::string& f : file.failures()) ADD_FAILURE() << f;
  EXPECT_TRUE(file.entities<StepGeom_CartesianTransformationOperator3d>().empty()) << "every placement is rigid";
  Handle(TDocStd_Document) xcaf;
  EXPECT_TRUE(file.transfer(xcaf));
  TDF_LabelSequence roots;
  XCAFDoc_DocumentTool::ShapeTool(xcaf->Main())->GetFreeShapes(roots);
  EXPECT_EQ(roots.Length(), 1);
  if (roots.Length() < 1) return 0;
  EXPECT_EQ(nameOf(roots.Value(1)), name);
  Leaves placed = occtLeaves(roots.Value(1));
  Leaves read = readerLeaves((cv5test::corpusRoot() / document).string());
  // Goes through OCCT's leaves one path at a time. Leaves of the same path keep the order in which
  // they were inserted, so repeated names are paired in walk order.
  for (auto it = placed.begin(); it != placed.end();) {
    SCOPED_TRACE(it->first);
    auto range = read.equal_range(it->first);
    auto end = placed.upper_bound(it->first);
    // With three leaves of one path here and two from the reader, this fails, the first two pairs
    // are still compared, and the jump to end below passes over the third.
    EXPECT_EQ(std::distance(it, end), std::distance(range.first, range.second));
    for (auto r = range.first; it != end && r != range.second; ++it, ++r) {
      // Three rows of four columns: the rotation in the first three, the translation in the
      // fourth.
      for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 4; ++col)
          EXPECT_NEAR(it->second.Value(row, col), r->second.Value(row, col), 1e-6) << row << "," << col;
    }
    it = end;
  }
  // The number of leaves OCCT found, which the caller holds against its fixed count.
  return placed.size();
}

TEST_F(TranslatorInterop, AProductIsOneAssemblyOfItsPlacedComponents) {
  struct Case {
    const char* document;
    const char* name;
    // Counts leaves at any depth, not only the root's direct components.
    size_t leaves;
  } cases[] = {
      {"r14/cad/cart.CATProduct", "cart", 1},
      {"r14/cad/motor/wormgear_motor.CATProduct", "wormgear_motor", 9},
      {"r14/cad/motor_end.CATProduct", "motor_end", 18},
      {"r14/cad/2.CATProduct", "2", 54},
  };
  for (const Case& c : cases) {
    // The largest assembly takes a minute under the sanitizers.
    if (cv5test::kSanitizedBuild && c.leaves > 50) continue;
    SCOPED_TRACE(c.document);
    convert(c.document);
    EXPECT_EQ(expectPlacedAsRead(path_, c.document, c.name), c.leaves);
  }
}

// OCCT's transfer of the products' solids takes most of the time: the
// products are read in four shards, which CTest runs side by side.
constexpr int kProductShards = 4;

// Takes the corpus check and the file name from the fixture, and the shard number from the
// parameter.
class ProductsInterop : public TranslatorInterop, public ::testing::WithParamInterface<int> {};

// Every release 14 product either converts into a file that OCCT reads as
// one free shape, or places nothing and leaves no file (which products place
// nothing, the import's own corpus test says).
TEST_P(ProductsInterop, EveryRelease14ProductIsOneFreeShapeOrNoFile) {
  const std::vector<std::filesystem::path> products = cv5test::corpusDocuments("r14", {".catproduct"});
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(products.empty());
  size_t read = 0, failed = 0;
  for (size_t i = 0; i < products.size(); ++i) {
    // The remainder picks the shard, so with four shards product 6 belongs to shard 2 and no
    // product is read twice.
    if (!cv5test::sampledInThisBuild(i, 1) || static_cast<int>(i % kProductShards) != GetParam()) continue;
    const std::filesystem::path& document = products[i];
    SCOPED_TRACE(document.string());
    // The file of the previous product must go first, or the check that a failed import leaves no
    // file would find it.
    std::remove(path_.c_str());
    cv5test::OutputCapture messages;
    const int status = cv5step::runImportCommand({document.string(), "-o", path_}, &importCatiaV5File);
    if (status != cv5step::kImportOk) {
      EXPECT_EQ(status, cv5step::kImportFailed);
      EXPECT_FALSE(std::filesystem::exists(path_));
      ++failed;
      continue;
    }
    cv5test::OcctStepFile file(path_);
    ASSERT_TRUE(file.loaded());
    for (const std::string& f : file.failures()) ADD_FAILURE() << f;
    EXPECT_TRUE(file.entities<StepGeom_CartesianTransformationOperator3d>().empty());
    Handle(TDocStd_Document) xcaf;
    ASSERT_TRUE(file.transfer(xcaf));
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(xcaf->Main())->GetFreeShapes(roots);
    EXPECT_EQ(roots.Length(), 1);
    ++read;
  }
  std::printf("shard %d: %zu products read, %zu placing nothing\n", GetParam(), read, failed);
}

// The end of the range is exclusive, giving 0 to 3. It has to follow the divisor used in the loop,
// or some remainders would have no test.
INSTANTIATE_TEST_SUITE_P(Shards, ProductsInterop, ::testing::Range(0, kProductShards));

// The points of schwerpunkt1 take the colour of their colour records.
TEST_F(TranslatorInterop, ThePointsOfAPartCarryTheColourOfTheirRecords) {
  convert("r14/_history/7a6cc39ec1/cad/schwerpunkt1.CATPart");
  cv5test::OcctStepFile file(path_);
  ASSERT_TRUE(file.loaded());
  STEPConstruct_Styles styles;
  int styledPoints = 0;
  for (const Handle(StepVisual_StyledItem)& item : file.entities<StepVisual_StyledItem>()) {
    // Styled items of other kinds, such as solids or curves, are passed over.
    if (Handle(StepGeom_CartesianPoint)::DownCast(item->ItemAP242().Value()).IsNull()) continue;
    ++styledPoints;
    Handle(StepVisual_Colour) surface, boundary, curve, render;
    Standard_Real transparency = 0;
    Standard_Boolean component = Standard_False;
    ASSERT_TRUE(styles.GetColors(item, surface, boundary, curve, render, transparency, component));
    // A style may set any of several colours. The surface colour is preferred, then the curve
    // colour, then the boundary colour.
    Handle(StepVisual_Colour) found = !surface.IsNull() ? surface : !curve.IsNull() ? curve : boundary;
    Quantity_Color colour;
    ASSERT_TRUE(STEPConstruct_Styles::DecodeColor(found, colour));
    EXPECT_NEAR(colour.Red(), 1.0, 1e-6);
    EXPECT_NEAR(colour.Green(), 1.0, 1e-6);
    EXPECT_NEAR(colour.Blue(), 1.0, 1e-6);
  }
  // Without this count the test would also pass if no point had a style. Four is the number of
  // points the part's shape holds.
  EXPECT_EQ(styledPoints, 4);
}

}  // namespace

namespace {

// The parts of release 14 whose shown curve groups hold composites of edge
// curves: OCCT reads each composite as one wire outside faces, with one edge
// per segment.
TEST_F(TranslatorInterop, ShownCompositesOfRealPartsReadAsWiresOutsideFaces) {
  if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
  const struct {
    const char* part;
    int composites;
  } parts[] = {
      {"r14/cad/rotarty placeholder.CATPart", 1},
      {"r14/cad/endstopp halter.CATPart", 2},
      {"r14/cad/endteil2.CATPart", 2},
  };
  for (const auto& p : parts) {
    SCOPED_TRACE(p.part);
    convert(p.part);
    cv5test::OcctStepFile file(path_);
    ASSERT_TRUE(file.loaded());
    for (const std::string& f : file.failures()) ADD_FAILURE() << f;
    // Segment counts as the STEP entities give them, to be held against the edge counts of the
    // wires OCCT builds from them.
    std::vector<int> segments;
    for (const auto& set : file.entities<StepShape_GeometricCurveSet>()) {
      ASSERT_EQ(set->NbElements(), 1);
      // The cast gives null for a curve that is not a composite, and such a set is not counted.
      auto composite = Handle(StepGeom_CompositeCurve)::DownCast(set->ElementsValue(1).Curve());
      if (!composite.IsNull()) segments.push_back(composite->NbSegments());
    }
    EXPECT_EQ(segments.size(), static_cast<size_t>(p.composites));
    Handle(TDocStd_Document) document;
    ASSERT_TRUE(file.transfer(document));
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(roots);
    ASSERT_EQ(roots.Length(), 1);
    std::vector<int> wires;
    // The third argument keeps the explorer from descending into faces, so the boundary wires of
    // solids and surfaces are not counted.
    for (TopExp_Explorer e(XCAFDoc_ShapeTool::GetShape(roots.Value(1)), TopAbs_WIRE, TopAbs_FACE); e.More(); e.Next()) {
      int edges = 0;
      for (TopExp_Explorer edge(e.Current(), TopAbs_EDGE); edge.More(); edge.Next()) ++edges;
      wires.push_back(edges);
    }
    // The entities and the wires may come in different orders, so both lists are sorted before
    // comparing. A composite of 3 segments that came back as wires of 1 and 2 edges would give {1,
    // 2} against {3} and fail.
    std::sort(segments.begin(), segments.end());
    std::sort(wires.begin(), wires.end());
    EXPECT_EQ(wires, segments);
    std::printf("%s: %zu composites of", p.part, segments.size());
    for (int n : segments) std::printf(" %d", n);
    std::printf(" segments\n");
  }
}

}  // namespace
