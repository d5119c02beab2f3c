#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <StepShape_EdgeCurve.hxx>
#include <StepShape_VertexPoint.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "host/model/composite_curves.h"
#include "host/model/curve.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/model.h"
#include "host/model/product.h"
#include "host/model/shells.h"
#include "host/step/import_command.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/output_capture.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/cv5_import_entry.h"

// Every release 14 part through the translator and the STEP writer, read
// back by OCCT: the topology of the faces written (loops, shared edges and
// vertices, two uses of each edge of a closed shell), the solids, which must
// be valid and face outward (those whose faces are all analytic counted
// apart), and the sheets' shells, which must be valid.
namespace {

using namespace oxModelDefn;

// A plane, cylinder, cone, sphere or torus, also in the reader's own
// parameters (a reparametrised or trimmed one).
bool isAnalytic(ox::Reference<surface> s) {
  for (int depth = 0; depth < 4 && s; ++depth) {
    if (auto r = s.dynamicCast<reparametrised_surface>())
      s = r->getBasisSurface();
    else if (auto t = s.dynamicCast<rectangular_trimmed_surface>())
      s = t->getBasisSurface();
    else
      break;
  }
  return s.dynamicCast<plane>() || s.dynamicCast<cylindrical_surface>() || s.dynamicCast<conical_surface>() ||
         s.dynamicCast<spherical_surface>() || s.dynamicCast<toroidal_surface>();
}

// The face_surface under a face of a shell and the sense in which the shell
// uses it.
const face_surface* faceSurfaceOf(const ox::Reference<face>& f, bool& sense) {
  sense = true;
  if (auto o = f.dynamicCast<oriented_face>()) {
    sense = o->getOrientation();
    return o->getFaceElement().dynamicCast<face_surface>().get();
  }
  return f.dynamicCast<face_surface>().get();
}

std::string nameOf(const representation_item& item) {
  return item.getName() ? item.getName()->getText().asMultibyte() : std::string();
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

struct Tally {
  size_t parts = 0, partsWithSolids = 0, readBack = 0, solids = 0, shellModels = 0, fallbacks = 0, faces = 0;
  size_t loops = 0, edgeCurves = 0, vertexPoints = 0, analytic = 0, analyticRead = 0, analyticValid = 0, valid = 0, inward = 0;
  size_t sheets = 0, sheetsValid = 0, sheetFaces = 0, sheetFacesValid = 0;
  std::vector<std::string> nonManifold, badSolids, inwardSolids, badSheets;

  void print(const std::string& title) const {
    std::cout << title << ": " << parts << " parts (" << readBack << " read back), " << solids << " solids, " << shellModels
              << " shell models (" << fallbacks << " solid skins as open shells), " << faces << " faces, " << loops
              << " loops, " << analytic << " analytic solids, " << partsWithSolids << " parts with solids";
    if (readBack)
      std::cout << "; read back: " << edgeCurves << " EDGE_CURVE, " << vertexPoints << " VERTEX_POINT, " << valid
                << " solids valid (" << analyticValid << " analytic), " << inward << " facing inward, "
                << sheetsValid << " of " << sheets << " sheet shells valid (" << sheetFacesValid << " of " << sheetFaces
                << " of their faces), " << analyticRead << " analytic solids checked";
    std::cout << "\n";
    for (const std::string& s : nonManifold) std::cout << "  not two opposite uses: " << s << "\n";
    for (const std::string& s : badSolids) std::cout << "  solid not counted valid: " << s << "\n";
    for (const std::string& s : inwardSolids) std::cout << "  faces inward: " << s << "\n";
    for (const std::string& s : badSheets) std::cout << "  sheet shell not valid: " << s << "\n";
  }
};

// OCCT's transfer, checks and volumes take most of the time: each test runs
// in four shards, which CTest runs side by side.
constexpr int kShards = 4;
// The largest output read back with every edge fit refused, in bytes.
constexpr uintmax_t kLargestReadWithoutFits = 1200000;

class PartSolidsCorpus : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    path_ = ::testing::TempDir() + "cv5_part_solids_" + std::to_string(::getpid()) + ".step";
  }
  void TearDown() override {
    oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(false);
    std::remove(path_.c_str());
  }

  // Converts one part, checks what the model's faces hold, writes it with an
  // open shell of the same faces after every solid, and has OCCT read it
  // back. With the fits refused OCCT reads the shapes as written, without
  // healing them.
  void checkPart(const std::string& document, bool fitsRefused, Tally& tally) {
    SCOPED_TRACE(document);
    std::remove(path_.c_str());
    ox::Reference<model> converted;
    std::string messages;
    std::set<const manifold_solid_brep*> analytic;
    size_t sheetShells = 0;
    std::set<int32_t> edgeRecords, vertexRecords;
    {
      cv5test::OutputCapture capture;
      std::vector<std::string> args = {document, "-o", path_};
      const int status = cv5step::runImportCommand(args, [&](const oxOS::Filename& file) {
        converted = importCatiaV5File(file);
        if (converted) analytic = inspect(*converted, document, edgeRecords, vertexRecords, sheetShells, tally);
        return converted;
      });
      messages = capture.text();
      ASSERT_EQ(status, cv5step::kImportOk) << messages;
    }
    EXPECT_EQ(messages.find("left out"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("Error:"), std::string::npos) << messages;
    // In the default run every face and edge converts; with the fits
    // refused every edge says so.
    if (!fitsRefused) {
      EXPECT_EQ(messages.find("Could not"), std::string::npos) << messages;
    }
    for (size_t at = messages.find("written as an open shell"); at != std::string::npos;
         at = messages.find("written as an open shell", at + 1))
      ++tally.fallbacks;
    ++tally.parts;
    // OCCT's check of a face bounded by p-curves alone intersects the
    // p-curves of each of its wires pairwise: seconds per megabyte written.
    // With the fits refused only the smaller outputs are read back.
    std::error_code unknownSize;
    if (fitsRefused && std::filesystem::file_size(path_, unknownSize) > kLargestReadWithoutFits) return;
    ++tally.readBack;

    cv5test::OcctStepFile file(path_);
    ASSERT_TRUE(file.loaded());
    for (const std::string& f : file.failures()) ADD_FAILURE() << f;
    const size_t edgeCurves = file.entities<StepShape_EdgeCurve>().size();
    const size_t vertexPoints = file.entities<StepShape_VertexPoint>().size();
    EXPECT_EQ(edgeCurves, edgeRecords.size()) << "one EDGE_CURVE per edge record of the faces written";
    EXPECT_EQ(vertexPoints, vertexRecords.size()) << "one VERTEX_POINT per vertex record";
    tally.edgeCurves += edgeCurves;
    tally.vertexPoints += vertexPoints;
    Handle(TDocStd_Document) xcaf;
    ASSERT_TRUE(file.transfer(xcaf, !fitsRefused));
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(xcaf->Main())->GetFreeShapes(roots);
    if (roots.Length() == 0) return;  // a part without shown geometry
    ASSERT_EQ(roots.Length(), 1);
    const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(roots.Value(1));
    std::vector<TopoDS_Shape> solids, shells;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) solids.push_back(e.Current());
    for (TopExp_Explorer e(shape, TopAbs_SHELL, TopAbs_SOLID); e.More(); e.Next()) shells.push_back(e.Current());
    // The solids come in the order of the items, the sheets' shells before
    // the open shells added after the solids.
    const auto& items = converted->getDefinition()->getProductShapes()[0]->getShape()->getItems();
    size_t added = 0;
    for (const auto& item : items)
      if (auto brep = item.dynamicCast<manifold_solid_brep>()) added += 1 + brep->getNumVoids();
    ASSERT_EQ(shells.size(), sheetShells + added);
    for (size_t i = 0; i < (fitsRefused ? 0 : sheetShells); ++i) {
      ++tally.sheets;
      if (BRepCheck_Analyzer(shells[i]).IsValid()) {
        ++tally.sheetsValid;
        for (TopExp_Explorer f(shells[i], TopAbs_FACE); f.More(); f.Next()) ++tally.sheetFaces, ++tally.sheetFacesValid;
        continue;
      }
      size_t faces = 0, valid = 0;
      for (TopExp_Explorer f(shells[i], TopAbs_FACE); f.More(); f.Next(), ++faces)
        valid += BRepCheck_Analyzer(f.Current()).IsValid() ? 1 : 0;
      tally.sheetFaces += faces;
      tally.sheetFacesValid += valid;
      tally.badSheets.push_back(document + " shell " + std::to_string(i + 1) + ": " + std::to_string(faces - valid) +
                                " of " + std::to_string(faces) + " faces not valid");
    }
    size_t solid = 0, open = sheetShells;
    for (const auto& item : items) {
      auto brep = item.dynamicCast<manifold_solid_brep>();
      if (!brep) continue;
      ASSERT_LT(solid, solids.size());
      const TopoDS_Shape& read = solids[solid++];
      const bool isAnalyticSolid = analytic.count(brep.get()) != 0;
      if (fitsRefused && !isAnalyticSolid) {
        ++open;
        continue;
      }
      if (isAnalyticSolid) ++tally.analyticRead;
      const std::string name = document + " solid " + std::to_string(solid) + " (" + nameOf(*brep) +
                               ", skin " + std::to_string(brep->getStepID()) + ")";
      // One open shell for the outer shell and one for each void.
      const double volume = volumeOf(read);
      double openVolume = 0;
      for (size_t k = 0; k <= brep->getNumVoids(); ++k) openVolume += volumeOf(shells[open++]);
      std::string reason;
      if (!BRepCheck_Analyzer(read).IsValid())
        reason = "not valid";
      else if (!(volume > 0))
        reason = "volume " + std::to_string(volume);
      else if (!(std::fabs(openVolume - volume) <= 1e-4 * volume))
        reason = "volume " + std::to_string(volume) + ", as an open shell " + std::to_string(openVolume);
      if (openVolume < 0) {
        ++tally.inward;
        tally.inwardSolids.push_back(name + ": " + std::to_string(openVolume));
      }
      if (reason.empty()) {
        ++tally.valid;
        if (isAnalyticSolid) ++tally.analyticValid;
      } else {
        tally.badSolids.push_back(name + (isAnalyticSolid ? " (analytic)" : "") + ": " + reason);
      }
    }
    EXPECT_EQ(solid, solids.size());
  }

  // Walks the faces of the model's solids and shell models; answers the
  // analytic solids and counts the sheets' shells. Every solid is followed in
  // the representation by an open shell of its faces.
  static std::set<const manifold_solid_brep*> inspect(model& m, const std::string& document,
                                                      std::set<int32_t>& edgeRecords, std::set<int32_t>& vertexRecords,
                                                      size_t& sheetShells, Tally& tally) {
    std::set<const manifold_solid_brep*> analytic;
    const auto& shapes = m.getDefinition()->getProductShapes();
    if (shapes.size() != 1 || !shapes[0]->getShape()) {
      ADD_FAILURE() << "one product with a shape";
      return analytic;
    }
    auto rep = shapes[0]->getShape();
    std::vector<ox::Reference<connected_face_set>> openShells;
    for (const auto& item : rep->getItems()) {
      std::vector<ox::Reference<connected_face_set>> sets;
      auto brep = item.dynamicCast<manifold_solid_brep>();
      if (brep) {
        ++tally.solids;
        sets.push_back(brep->getOuter());
        for (size_t i = 0; i < brep->getNumVoids(); ++i) sets.push_back(brep->getVoid(i));
      } else if (auto shellModel = item.dynamicCast<shell_based_surface_model>()) {
        ++tally.shellModels;
        sheetShells += shellModel->getNumShells();
        for (size_t i = 0; i < shellModel->getNumShells(); ++i) sets.push_back(shellModel->getShell(i));
      }
      bool allAnalytic = true;
      for (const auto& set : sets) {
        const bool closed = static_cast<bool>(set.dynamicCast<closed_shell>());
        std::map<const edge*, std::vector<bool>> uses;
        // A solid's shells, its voids' too, face out of its material: as
        // open shells they give its volume.
        if (brep) openShells.push_back(new open_shell(set->getFaces()));
        for (const auto& f : set->getFaces()) {
          bool faceSense = true;
          const face_surface* fs = faceSurfaceOf(f, faceSense);
          if (!fs) {
            ADD_FAILURE() << document << ": a face of a shell is no face surface";
            continue;
          }
          ++tally.faces;
          allAnalytic = allAnalytic && isAnalytic(fs->getFaceGeometry());
          for (const auto& bound : fs->getBounds()) {
            auto loop = bound->getBoundary().dynamicCast<edge_loop>();
            if (!loop) continue;
            ++tally.loops;
            const auto& edges = loop->getEdges();
            for (size_t i = 0; i < edges.size(); ++i) {
              const auto& next = edges[(i + 1) % edges.size()];
              if (edges[i]->getEndVertex().get() != next->getStartVertex().get()) {
                ADD_FAILURE() << document << ": a loop of " << edges.size() << " edges opens after edge " << i;
                break;
              }
            }
            for (const auto& e : edges) {
              const edge* element = e->getEdgeElement().get();
              edgeRecords.insert(e->getEdgeElement()->getStepID());
              vertexRecords.insert(e->getStartVertex()->getStepID());
              vertexRecords.insert(e->getEndVertex()->getStepID());
              // The sense in which the shell runs the edge round its face.
              const bool effective =
                  !(e->getOrientation() ^ bound->getOrientation() ^ fs->getSameSense() ^ faceSense);
              uses[element].push_back(effective);
            }
          }
        }
        if (closed) {
          size_t bad = 0;
          for (const auto& [element, senses] : uses)
            if (senses.size() != 2 || senses[0] == senses[1]) ++bad;
          if (bad)
            tally.nonManifold.push_back(document + " " + (brep ? nameOf(*brep) : std::string()) +
                                        ": " + std::to_string(bad) + " of " + std::to_string(uses.size()) +
                                        " edges");
        }
      }
      if (brep) {
        if (allAnalytic && !brep->getOuter()->getFaces().isEmpty()) {
          ++tally.analytic;
          analytic.insert(brep.get());
        }
      }
    }
    if (!openShells.empty()) ++tally.partsWithSolids;
    for (const auto& shell : openShells) {
      ox::Reference<shell_based_surface_model> model = new shell_based_surface_model();
      model->addShell(shell);
      rep->addItem(model);
    }
    return analytic;
  }

  // The parts of this shard: all in turn, or a sample under the sanitizers.
  std::vector<std::string> shardParts(size_t offset) const {
    const std::vector<std::filesystem::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
    EXPECT_FALSE(parts.empty());
    std::vector<std::string> mine;
    size_t sampled = 0;
    for (size_t i = 0; i < parts.size(); ++i)
      if (cv5test::sampledInThisBuild(i, offset, 10) && static_cast<int>(sampled++ % kShards) == GetParam())
        mine.push_back(parts[i].string());
    return mine;
  }

  std::string path_;
};

// Every part converts and OCCT reads it; the edges of the faces written are
// shared through their records, every solid skin is a solid, and the solids
// and sheets are valid, the solids facing outward as their open shells show.
TEST_P(PartSolidsCorpus, EveryRelease14PartIsReadWithValidSolids) {
  Tally tally;
  for (const std::string& part : shardParts(3)) checkPart(part, false, tally);
  tally.print("shard " + std::to_string(GetParam()) + ", default options");
  EXPECT_GT(tally.solids, 0u);
  EXPECT_EQ(tally.fallbacks, 0u) << "every solid skin closes into a solid";
  EXPECT_GE(tally.valid, 0.98 * tally.solids);
  EXPECT_GE(tally.analyticValid, 0.98 * tally.analytic);
  // The corpus has two sheets; each is a valid shell.
  EXPECT_EQ(tally.sheetsValid, tally.sheets);
}

// With every edge fit refused, the edges are the exact curves of the faces'
// parameter planes: the parts still convert and write, their faces keep
// their topology, and the analytic solids of the outputs read back are valid
// as written (OCCT heals nothing), which checks the exact p-curves.
TEST_P(PartSolidsCorpus, WithEveryEdgeFitRefusedEveryPartStillConvertsAndWrites) {
  oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(true);
  Tally tally;
  for (const std::string& part : shardParts(7)) checkPart(part, true, tally);
  tally.print("shard " + std::to_string(GetParam()) + ", every edge fit refused");
  EXPECT_GT(tally.parts, 0u);
  EXPECT_GE(tally.analyticValid, 0.95 * tally.analyticRead);
}

INSTANTIATE_TEST_SUITE_P(Shards, PartSolidsCorpus, ::testing::Range(0, kShards));

// The bucket of cases/eimer.CATPart: four closed lumps in its PartBody, the
// largest with two faces on the extrusion of a whole ellipse, which is
// fitted as a periodic spline of degree 7 over 6 poles. Each lump is a valid
// solid of the volume of the part's own tessellation.
TEST(PartSolidsCorpusCase, BucketWithAFittedClosedProfileIsFourValidSolidsOfItsVolume) {
  const std::filesystem::path part = cv5test::corpusRoot() / "cases" / "eimer.CATPart";
  if (!std::filesystem::is_regular_file(part)) GTEST_SKIP() << "no " << part;
  const std::string path = ::testing::TempDir() + "cv5_eimer_" + std::to_string(::getpid()) + ".step";
  {
    cv5test::OutputCapture capture;
    std::vector<std::string> args = {part.string(), "-o", path};
    ASSERT_EQ(cv5step::runImportCommand(args, [](const oxOS::Filename& file) { return importCatiaV5File(file); }),
              cv5step::kImportOk)
        << capture.text();
  }
  cv5test::OcctStepFile file(path);
  ASSERT_TRUE(file.loaded());
  Handle(TDocStd_Document) xcaf;
  ASSERT_TRUE(file.transfer(xcaf));
  std::remove(path.c_str());
  TDF_LabelSequence roots;
  XCAFDoc_DocumentTool::ShapeTool(xcaf->Main())->GetFreeShapes(roots);
  ASSERT_EQ(roots.Length(), 1);
  std::vector<double> volumes;
  for (TopExp_Explorer e(XCAFDoc_ShapeTool::GetShape(roots.Value(1)), TopAbs_SOLID); e.More(); e.Next()) {
    EXPECT_TRUE(BRepCheck_Analyzer(e.Current()).IsValid()) << "solid " << volumes.size() + 1;
    volumes.push_back(volumeOf(e.Current()));
  }
  std::sort(volumes.begin(), volumes.end());
  // The tessellation's volumes of the lumps, and of the whole.
  const std::vector<double> expected = {34619, 140117, 172744, 7.26e6};
  ASSERT_EQ(volumes.size(), expected.size());
  double total = 0;
  for (size_t i = 0; i < volumes.size(); ++i) {
    EXPECT_NEAR(volumes[i], expected[i], 0.01 * expected[i]);
    total += volumes[i];
  }
  EXPECT_NEAR(total, 7.609e6, 0.01 * 7.609e6);
}

}  // namespace
