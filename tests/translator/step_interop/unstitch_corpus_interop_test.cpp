#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include "host/model/derived_surfaces.h"
#include "host/model/kestrel_options.h"
#include "host/model/product.h"
#include "host/model/representation.h"
#include "host/model/shells.h"
#include "host/step/import_command.h"
#include "tests/support/corpus_documents.h"
#include "translator/cv5_import_entry.h"
#include "tests/support/output_capture.h"
#include "translator/c5_options.h"

// Every r14 part converted twice, as it is and with -wantUnstitch 1: the
// second run leaves no solid or surface model of more than one face, gives
// one surface per face of the first, writes without leaving anything out,
// and OCCT reads its surfaces as faces of the first run's area.
namespace {

namespace fs = std::filesystem;
using namespace oxModelDefn;

// The parts go to four tests that CTest runs side by side, part k to test
// k % 4; under ASan only every tenth part is converted.
constexpr size_t kShards = 4;
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kPartStep = 10;
#else
constexpr size_t kPartStep = 1;
#endif

struct Tally {
  int faces = 0;          // faces of solids and surface models
  int largeShapes = 0;    // solids and surface models of two or more faces
  int surfaces = 0;       // surfaces standing alone: in sets or as items
  int bare = 0;           // of them, those without boundaries
};

int facesOf(const geometric_representation_item& item) {
  if (const auto* solid = dynamic_cast<const manifold_solid_brep*>(&item)) {
    int faces = solid->getOuter() ? static_cast<int>(solid->getOuter()->getFaces().size()) : 0;
    for (size_t i = 0; i < solid->getNumVoids(); ++i) faces += static_cast<int>(solid->getVoid(i)->getFaces().size());
    return faces;
  }
  int faces = 0;
  if (const auto* model = dynamic_cast<const shell_based_surface_model*>(&item)) {
    for (size_t i = 0; i < model->getNumShells(); ++i)
      if (model->getShell(i)) faces += static_cast<int>(model->getShell(i)->getFaces().size());
  }
  return faces;
}

void tally(const ox::Reference<geometric_representation_item>& item, Tally& t) {
  if (!item) return;
  if (dynamic_cast<const manifold_solid_brep*>(item.get()) || dynamic_cast<const shell_based_surface_model*>(item.get())) {
    const int faces = facesOf(*item);
    t.faces += faces;
    if (faces >= 2) ++t.largeShapes;
  } else if (auto set = item.dynamicCast<geometric_set>()) {
    for (const auto& member : set->getItems()) tally(member, t);
  } else if (item.dynamicCast<surface>()) {
    ++t.surfaces;
    if (!item.dynamicCast<curve_bounded_surface>()) ++t.bare;
  }
}

Tally tallyOf(const ox::Reference<model>& m) {
  Tally t;
  if (!m || !m->getDefinition()) return t;
  for (const auto& product : m->getDefinition()->getProductShapes()) {
    if (!product || !product->getShape()) continue;
    for (const auto& item : product->getShape()->getItems())
      tally(item.dynamicCast<geometric_representation_item>(), t);
  }
  return t;
}

// The faces OCCT makes of the file and their total area; -1 when it cannot
// read the file.
double occtArea(const std::string& path, int& faces) {
  faces = 0;
  STEPControl_Reader reader;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return -1;
  reader.TransferRoots();
  TopoDS_Shape shape = reader.OneShape();
  double area = 0;
  for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(e.Current(), props);
    area += props.Mass();
    ++faces;
  }
  return area;
}

struct Conversion {
  Tally tally;
  int writtenShapes = 0;  // MANIFOLD_SOLID_BREP and SHELL_BASED_SURFACE_MODEL instances of the file
  std::string messages;
  int occtFaces = 0;
  double area = -1;
};

Conversion convert(const fs::path& part, bool unstitch, const std::string& output) {
  Conversion run;
  cv5test::OutputCapture messages;
  oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(
      std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>());
  ox::Reference<model> converted;
  const int status = cv5step::runImportCommand(
      {part.string(), "-wantUnstitch", unstitch ? "1" : "0", "-o", output}, [&](const oxOS::Filename& file) {
        converted = importCatiaV5File(file);
        return converted;
      });
  oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
      oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  run.messages = messages.text();
  EXPECT_EQ(status, cv5step::kImportOk) << run.messages;
  run.tally = tallyOf(converted);
  run.area = occtArea(output, run.occtFaces);
  std::ifstream in(output);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  for (const char* name : {"=MANIFOLD_SOLID_BREP(", "=SHELL_BASED_SURFACE_MODEL("}) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++run.writtenShapes;
  }
  return run;
}

class UnstitchCorpusInterop : public ::testing::TestWithParam<size_t> {};

TEST_P(UnstitchCorpusInterop, EveryFaceOfEveryPartStandsAloneWithItsArea) {
  const std::vector<fs::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
  if (parts.empty()) GTEST_SKIP() << "no corpus of CATIA V5 parts at " << cv5test::corpusRoot();
  const std::string stem =
      ::testing::TempDir() + "cv5_unstitch_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam());
  int converted = 0, faces = 0, surfaces = 0, bare = 0;
  double worst = 0;
  std::string worstPart;
  for (size_t k = GetParam() * kPartStep; k < parts.size(); k += kShards * kPartStep) {
    const fs::path& part = parts[k];
    SCOPED_TRACE(part.string());
    const Conversion stitched = convert(part, false, stem + "_a.step");
    const Conversion unstitched = convert(part, true, stem + "_b.step");
    ++converted;
    EXPECT_EQ(unstitched.messages.find("left out "), std::string::npos) << unstitched.messages;
    EXPECT_EQ(unstitched.tally.largeShapes, 0);
    // Nor does one come back through the style or layer of its skin.
    if (unstitched.tally.faces == 0) {
      EXPECT_EQ(unstitched.writtenShapes, 0);
    }
    // A solid or model of one face stays; every other face stands alone.
    EXPECT_EQ(unstitched.tally.surfaces - stitched.tally.surfaces + unstitched.tally.faces, stitched.tally.faces);
    faces += stitched.tally.faces;
    surfaces += unstitched.tally.surfaces - stitched.tally.surfaces;
    bare += unstitched.tally.bare - stitched.tally.bare;
    ASSERT_GE(stitched.area, 0) << "OCCT cannot read the default output";
    ASSERT_GE(unstitched.area, 0) << "OCCT cannot read the unstitched output";
    EXPECT_EQ(unstitched.occtFaces, stitched.occtFaces);
    const double off = std::fabs(unstitched.area - stitched.area) / std::fmax(stitched.area, 1e-12);
    if (stitched.area > 0) {
      EXPECT_LT(off, 0.01) << "areas " << stitched.area << " and " << unstitched.area;
    }
    if (stitched.area > 0 && off > worst) {
      worst = off;
      worstPart = part.string();
    }
  }
  std::remove((stem + "_a.step").c_str());
  std::remove((stem + "_b.step").c_str());
  std::printf("shard %zu: %d parts; %d faces, %d unstitched surfaces (%d bare); largest area difference %.3g%% (%s)\n",
              GetParam(), converted, faces, surfaces, bare, 100 * worst, worstPart.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shards, UnstitchCorpusInterop, ::testing::Range<size_t>(0, kShards));

}  // namespace
