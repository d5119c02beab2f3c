/*
 * Converts corpus parts with their colour records left out, writes each model to a temporary STEP
 * file and examines that file in two ways. One test lets OCCT read it and compares the colour
 * found on the solids of chosen parts. The other scans the text of the file itself and counts how
 * many bodies a styled item points at, over the whole corpus. Both go through the fixture's
 * convert, which overwrites the same path each time, so a result has to be read before the next
 * conversion.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <Quantity_Color.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "host/step/step_model_writer.h"
#include "reader/storage/reader_state.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/import_without_colour_records.h"
#include "tests/support/output_capture.h"

// Parts converted with faces and without their colour records, written as
// STEP and read back by OCCT: a solid takes the colour that the naming
// records give its first face.
namespace {

// The solids of the free shapes, or their shells where a body's skin did not
// close (some faces do not convert yet), with the colours of the styled ones.
struct SolidColours {
  // Counts the unstyled ones too, so colours may be shorter than this and its positions are not
  // those of the solids.
  int solids = 0;
  std::vector<std::vector<int>> colours;
};

SolidColours readSolidColours(const std::string& stepPath) {
  SolidColours result;
  cv5test::OcctStepFile file(stepPath);
  // A file that cannot be loaded or transferred gives zero solids, which the caller's check for at
  // least one turns into a failure.
  if (!file.loaded()) return result;
  Handle(TDocStd_Document) document;
  if (!file.transfer(document)) return result;
  Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
  TDF_LabelSequence roots;
  shapes->GetFreeShapes(roots);
  // OCCT sequences are numbered from 1, up to and including Length.
  for (Standard_Integer i = 1; i <= roots.Length(); ++i) {
    const TopoDS_Shape root = shapes->GetShape(roots.Value(i));
    // The choice is made for a whole root: as soon as it holds one solid, only solids are visited
    // and loose shells beside them are not counted.
    const TopAbs_ShapeEnum kind = TopExp_Explorer(root, TopAbs_SOLID).More() ? TopAbs_SOLID : TopAbs_SHELL;
    for (TopExp_Explorer solid(root, kind); solid.More(); solid.Next()) {
      ++result.solids;
      Quantity_Color colour;
      // The surface colour wins; the general colour is asked for only if there is none.
      if (!colours->GetColor(solid.Current(), XCAFDoc_ColorSurf, colour) &&
          !colours->GetColor(solid.Current(), XCAFDoc_ColorGen, colour))
        continue;
      // OCCT keeps colours in linear RGB; the file holds sRGB values.
      Standard_Real r = 0, g = 0, b = 0;
      colour.Values(r, g, b, Quantity_TOC_sRGB);
      // Adding 0.5 rounds to the nearest step: 0.4 * 255 may come out slightly below 102 and would
      // be cut to 101 without it.
      result.colours.push_back(
          {static_cast<int>(r * 255 + 0.5), static_cast<int>(g * 255 + 0.5), static_cast<int>(b * 255 + 0.5)});
    }
  }
  return result;
}

class NamingColoursInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    // The process number keeps test processes that run at the same time from overwriting each
    // other's file.
    path_ = ::testing::TempDir() + "cv5_named_" + std::to_string(::getpid()) + ".step";
  }
  void TearDown() override {
    std::remove(path_.c_str());
    // CGR reading is a global switch; it is put back here even if a test failed or was skipped.
    setCgrReading(cgrReading_);
  }
  // Converts and writes the part; false when it gives no model.
  bool convert(const std::string& document) {
    cv5test::OutputCapture messages;
    ox::Reference<oxModelDefn::model> model = cv5test::importWithoutColourRecords(document);
    if (!model) return false;
    // The stream closes when the function returns, so the caller finds the complete file on disk.
    std::ofstream out(path_);
    cv5step::StepHeader header;
    cv5step::writeModelAsStep(*model, out, header);
    return true;
  }
  std::string path_;
  // Read when the fixture is constructed, before any conversion could change the switch.
  int cgrReading_ = isCgrReadingEnabled();
};

TEST_F(NamingColoursInterop, SolidsTakeTheColourOfTheirFirstFacesFeature) {
  const struct {
    const char* document;
    std::vector<int> colour;  // empty: unstyled
  } cases[] = {
      {"r14/cad/pcb/main/COMPOUND_1.CATPart", {15, 102, 15}},
      {"r14/cad/display/1.8 TFT 128x160 SPI.CATPart", {255, 0, 0}},
      {"r14/cad/arm.CATPart", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    ASSERT_TRUE(convert((cv5test::corpusRoot() / c.document).string()));
    const SolidColours read = readSolidColours(path_);
    ASSERT_GE(read.solids, 1);
    if (c.colour.empty()) {
      EXPECT_TRUE(read.colours.empty());
      continue;
    }
    ASSERT_FALSE(read.colours.empty());
    // Only the first styled solid is compared; a part may hold others with different colours.
    EXPECT_EQ(read.colours.front(), c.colour);
  }
}

// The instances of a STEP file's text by number: their entity names.
std::map<std::string, std::string> instanceTypes(const std::string& path, std::vector<std::string>& styledTargets) {
  // Works on instances that stand on one line each. For "#12=STYLED_ITEM('',(#9),#7);" the key is
  // "#12", the name "STYLED_ITEM" and the styled target "#7".
  std::map<std::string, std::string> types;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (line.empty() || line[0] != '#' || equals == std::string::npos) continue;
    const size_t open = line.find('(', equals);
    // A complex instance opens its bracket right after the equals sign and is stored with an empty
    // name.
    types[line.substr(0, equals)] = line.substr(equals + 1, open - equals - 1);
    if (line.compare(equals + 1, 12, "STYLED_ITEM(") == 0) {
      // The styled item is the last reference on the line, after the list of styles, hence the
      // search from the end.
      const size_t target = line.rfind('#');
      styledTargets.push_back(line.substr(target, line.find(')', target) - target));
    }
  }
  return types;
}

TEST_F(NamingColoursInterop, AboutHalfTheShownSolidsOfTheCorpusAreStyled) {
#if defined(__SANITIZE_ADDRESS__)
  // With 211 parts a step of 8 takes indexes 0, 8 and so on up to 208, which is 27 parts.
  constexpr int kEvery = 8;  // the sanitizers make every conversion slow
#else
  constexpr int kEvery = 1;
#endif
  int parts = 0;
  int converted = 0;
  int bodies = 0;
  int styled = 0;
  const auto documents = cv5test::corpusDocuments("r14", {".catpart"});
  for (size_t i = 0; i < documents.size(); i += kEvery) {
    const auto& document = documents[i];
    ++parts;
    if (!convert(document.string())) {
      // Records the part and goes on, so one run names every part that fails.
      ADD_FAILURE() << document;
      continue;
    }
    ++converted;
    std::vector<std::string> targets;
    const std::map<std::string, std::string> types = instanceTypes(path_, targets);
    for (const auto& entry : types)
      bodies += entry.second == "MANIFOLD_SOLID_BREP" || entry.second == "SHELL_BASED_SURFACE_MODEL";
    for (const std::string& target : targets) {
      // Looked up only after the whole file is read, because an instance may be referred to before
      // it is defined. Targets of other types do not count as styled bodies.
      const auto found = types.find(target);
      styled += found != types.end() && (found->second == "MANIFOLD_SOLID_BREP" || found->second == "SHELL_BASED_SURFACE_MODEL");
    }
  }
  std::printf("%d of %d parts convert; %d solids and shells, %d styled\n", converted, parts, bodies, styled);
  EXPECT_EQ(converted, parts);
  // The fixed numbers hold for the full corpus only; a sampled run still demands that each part it
  // takes converts.
  if (kEvery == 1) {
    EXPECT_EQ(parts, 211);
    EXPECT_NEAR(styled, 180, 10) << "about 180 of the 331 shown solids";
  }
}

}  // namespace
