#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <BRep_Builder.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Pnt.hxx>

#include "host/model/model.h"
#include "host/model/product.h"
#include "host/model/representation.h"
#include "host/model/shells.h"
#include "host/step/import_command.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/host/step_interop/occt_nearest_face.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/output_capture.h"
#include "translator/cv5_import_entry.h"

// Every release 14 part carries the CAD system's own tessellation of its
// shown bodies in its colour records, and a tessellation's vertices lie on
// the exact faces it was made from: whatever our decoders make of a face, its
// tessellated vertices must lie on the faces we write. Each part converts
// with the default options and OCCT reads the STEP back: every vertex must
// lie within the fit tolerance of a written face, plus the precision of the
// floats the vertices are stored in, and a vertex on the boundary of a
// tessellated face within as much of a written edge. The written faces must
// cover the tessellation's triangles too: a face whose vertices all lie on
// its boundary shows only there. Every tessellated face names its face
// record, which must be among the faces written, and the boundary of a face
// on a periodic surface must run within one period. A part without a
// tessellated face must convert without a face too.
namespace {

constexpr double kFitTolerance = 0.01;
// The vertices are stored as 32-bit floats.
constexpr double kWithin = kFitTolerance + 0.0025;
// A triangle's chords leave its centroid off the face it stands for, by up to
// about a quarter of its longest side on the coarsest tessellations of the
// corpus. Triangles farther off are not covered by a written face; the
// tessellations of the corpus leave up to 1.5 % of their area so (fans
// across a half cylinder of cad/endteil2).
constexpr double kCentroidReach = 0.25;
constexpr double kUncoveredShare = 0.05;
// OCCT's reading takes most of the time: the parts run in shards side by side.
constexpr int kShards = 4;

using Vertex = std::array<double, 3>;

struct Triangle {
  gp_Pnt centroid;
  double area;
  double longestSide;
};

// A part's tessellation as the library reads it: the vertices that the faces
// of its bodies use, each once, placed by the body's transform, whether each
// lies on the boundary of a tessellated face, the triangles, and the face
// record of each face of the bodies that are not open bodies.
struct Tessellation {
  std::vector<Vertex> vertices;
  std::vector<bool> onBoundary;
  std::vector<Triangle> triangles;
  std::vector<int32_t> faceRecords;
};

double length(const Vertex& a, const Vertex& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

Triangle triangleOf(const Vertex& a, const Vertex& b, const Vertex& c) {
  const double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
  return {gp_Pnt((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3),
          std::hypot(n[0], n[1], n[2]) / 2, std::max({length(a, b), length(b, c), length(c, a)})};
}

// The triangles of a tessellated face: its triangles, strips and fans.
std::vector<std::array<uint32_t, 3>> trianglesOf(const CC5CgrFace& face) {
  std::vector<std::array<uint32_t, 3>> triangles;
  const auto& t = face.triangleIndices;
  for (size_t k = 0; k + 2 < t.size(); k += 3) triangles.push_back({t[k], t[k + 1], t[k + 2]});
  const auto& s = face.stripIndices;
  size_t at = 0;
  for (uint16_t count : face.stripLengths) {
    for (size_t k = 0; k + 2 < count && at + k + 2 < s.size(); ++k) triangles.push_back({s[at + k], s[at + k + 1], s[at + k + 2]});
    at += count;
  }
  const auto& f = face.fanIndices;
  at = 0;
  for (uint16_t count : face.fanLengths) {
    for (size_t k = 1; k + 1 < count && at + k + 1 < f.size(); ++k) triangles.push_back({f[at], f[at + k], f[at + k + 1]});
    at += count;
  }
  return triangles;
}

Tessellation tessellationOf(const std::string& path) {
  Tessellation tessellation;
  setCgrReading(1);
  enableFeatureReading();
  setExportFilterMode(1);
  std::unique_ptr<CC5PartEntity> part(openPartDocument(path.c_str(), nullptr));
  CC5CgrDocument* document = nullptr;
  if (!part || part->getCgrDocument(document) != 1 || !document) return tessellation;
  // The face tags pair, in order, with the faces of the bodies that are not
  // open bodies (kind 1).
  const std::vector<int32_t>& tags = document->colorStream().colorTables().surfacicTags;
  size_t tagged = 0;
  for (int b = 0; b < document->getPartBodyCount(); ++b) {
    const CC5CgrPartBody* body = document->getPartBody(b);
    float m[16];
    body->getTransform(m);
    // Row-major: the translation stands in the last column.
    auto placed = [&](uint32_t index, Vertex& v) {
      const float* p = body->getVertex(static_cast<int>(index));
      if (!p) return false;
      for (int r = 0; r < 3; ++r) v[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
      return true;
    };
    std::map<uint32_t, bool> used;  // vertex index: on a face's boundary
    for (size_t f = 0; f < body->storedFaceCount(); ++f) {
      if (body->bodyKind == 0 && tagged < tags.size()) {
        const int32_t tag = tags[tagged++];
        if (tag != 0) tessellation.faceRecords.push_back(findCgmRecordByTag(tag));
      }
      // A side that one triangle of the face has alone is on its boundary.
      std::map<std::pair<uint32_t, uint32_t>, int> sides;
      for (const auto& t : trianglesOf(*body->getFace(static_cast<int>(f)))) {
        Vertex a, b2, c;
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2] || !placed(t[0], a) || !placed(t[1], b2) || !placed(t[2], c))
          continue;
        tessellation.triangles.push_back(triangleOf(a, b2, c));
        for (int k = 0; k < 3; ++k) {
          used.emplace(t[k], false);
          ++sides[std::minmax(t[k], t[(k + 1) % 3])];
        }
      }
      for (const auto& [side, uses] : sides)
        if (uses == 1) used[side.first] = used[side.second] = true;
    }
    for (const auto& [index, boundary] : used) {
      Vertex v;
      if (!placed(index, v)) continue;
      tessellation.vertices.push_back(v);
      tessellation.onBoundary.push_back(boundary);
    }
  }
  return tessellation;
}

// The records of the faces of the model's solids and shell models: each face
// carries its record as its step id.
std::set<int32_t> writtenFaceRecords(const oxModelDefn::model& m) {
  std::set<int32_t> records;
  auto add = [&](const ox::Reference<oxModelDefn::connected_face_set>& set) {
    if (!set) return;
    for (const auto& f : set->getFaces()) {
      auto oriented = f.dynamicCast<oxModelDefn::oriented_face>();
      const auto& element = oriented ? oriented->getFaceElement() : f;
      if (element) records.insert(element->getStepID());
    }
  };
  for (const auto& shape : m.getDefinition()->getProductShapes()) {
    if (!shape->getShape()) continue;
    for (const auto& item : shape->getShape()->getItems()) {
      if (auto brep = item.dynamicCast<oxModelDefn::manifold_solid_brep>()) {
        add(brep->getOuter());
        for (size_t k = 0; k < brep->getNumVoids(); ++k) add(brep->getVoid(k));
      } else if (auto sheets = item.dynamicCast<oxModelDefn::shell_based_surface_model>()) {
        for (size_t k = 0; k < sheets->getNumShells(); ++k) add(sheets->getShell(k));
      }
    }
  }
  return records;
}

struct Tally {
  size_t parts = 0, skipped = 0, vertices = 0, off = 0, partsOff = 0;
  double worst = 0;
  std::string worstPart;
};

class PartTessellationCorpus : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    path_ = ::testing::TempDir() + "cv5_tessellation_" + std::to_string(::getpid()) + ".step";
  }
  void TearDown() override { std::remove(path_.c_str()); }

  void checkPart(const std::string& document, Tally& tally) {
    SCOPED_TRACE(document);
    const Tessellation tessellation = tessellationOf(document);
    const std::vector<Vertex>& vertices = tessellation.vertices;
    std::remove(path_.c_str());
    ox::Reference<oxModelDefn::model> converted;
    {
      cv5test::OutputCapture capture;
      const int status = cv5step::runImportCommand({document, "-o", path_}, [&](const oxOS::Filename& file) {
        converted = importCatiaV5File(file);
        return converted;
      });
      ASSERT_EQ(status, cv5step::kImportOk) << capture.text();
    }
    ASSERT_TRUE(converted);
    const std::set<int32_t> written = writtenFaceRecords(*converted);
    // Only a part whose conversion wrote no face either has nothing to
    // check: a tessellation the reader lost must not pass for a part without
    // one.
    if (vertices.empty()) {
      EXPECT_TRUE(written.empty()) << written.size() << " faces written, but no tessellated vertex read";
      std::cout << document << ": no face written or tessellated" << std::endl;
      ++tally.skipped;
      return;
    }
    std::vector<int32_t> missing;
    for (int32_t record : tessellation.faceRecords)
      if (!written.count(record)) missing.push_back(record);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << tessellation.faceRecords.size()
                                 << " tessellated faces not written, the first of record "
                                 << (missing.empty() ? -1 : missing.front());

    cv5test::OcctStepFile file(path_);
    ASSERT_TRUE(file.loaded());
    Handle(TDocStd_Document) xcaf;
    ASSERT_TRUE(file.transfer(xcaf));
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(xcaf->Main())->GetFreeShapes(roots);
    TopoDS_Compound shape;
    BRep_Builder builder;
    builder.MakeCompound(shape);
    for (int i = 1; i <= roots.Length(); ++i) builder.Add(shape, XCAFDoc_ShapeTool::GetShape(roots.Value(i)));
    // The measure below classifies feet in the faces' parameter planes, where
    // a boundary past one period would hold points that are not in its face.
    for (const std::string& f : cv5test::facesSpanningMoreThanAPeriod(shape)) ADD_FAILURE() << f;

    cv5test::NearestFaces faces(shape, kWithin);
    double worst = -1;
    Vertex worstAt{};
    cv5test::NearestFace worstFace;
    size_t off = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
      const Vertex& v = vertices[i];
      const gp_Pnt p(v[0], v[1], v[2]);
      const cv5test::NearestFace n = tessellation.onBoundary[i] ? faces.nearestEdge(p) : faces.nearestFace(p);
      const double d = n.distance < 0 ? 1e30 : n.distance;
      if (d > kWithin) ++off;
      if (d > worst) worst = d, worstAt = v, worstFace = n;
    }
    double area = 0, uncovered = 0;
    for (const Triangle& t : tessellation.triangles) {
      area += t.area;
      if (faces.footWithin(t.centroid, std::max(kWithin, kCentroidReach * t.longestSide)).distance < 0)
        uncovered += t.area;
    }
    EXPECT_EQ(faces.failedProjections(), 0u) << "OCCT failed to project onto a face or an edge";
    char line[480];
    std::snprintf(line, sizeof line,
                  "%s: %zu vertices on %d faces, worst %.5f at (%.4f, %.4f, %.4f), nearest %s; %.4f of the "
                  "triangles' area uncovered",
                  document.c_str(), vertices.size(), faces.faces().Extent(), worst, worstAt[0], worstAt[1],
                  worstAt[2], faces.describe(worstFace.face).c_str(), area > 0 ? uncovered / area : 0.0);
    std::cout << line << std::endl;
    EXPECT_EQ(off, 0u) << off << " of " << vertices.size() << " vertices farther than " << kWithin
                       << " from the faces written (those on a tessellated face's boundary from the edges); " << line;
    EXPECT_LE(uncovered, kUncoveredShare * area) << "the faces written leave the tessellation uncovered; " << line;
    ++tally.parts;
    tally.vertices += vertices.size();
    tally.off += off;
    if (off) ++tally.partsOff;
    if (worst > tally.worst) tally.worst = worst, tally.worstPart = document;
  }

  // The parts of this shard: all in turn, or a sample under the sanitizers;
  // the part from outside the corpus in the first shard.
  std::vector<std::string> shardParts() const {
    const std::vector<std::filesystem::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
    EXPECT_FALSE(parts.empty());
    std::vector<std::string> mine;
    size_t sampled = 0;
    for (size_t i = 0; i < parts.size(); ++i)
      if (cv5test::sampledInThisBuild(i, 5, 10) && static_cast<int>(sampled++ % kShards) == GetParam())
        mine.push_back(parts[i].string());
    const std::filesystem::path eimer = cv5test::corpusRoot() / "cases" / "eimer.CATPart";
    if (GetParam() == 0 && std::filesystem::exists(eimer)) mine.push_back(eimer.string());
    return mine;
  }

  std::string path_;
};

TEST_P(PartTessellationCorpus, EveryTessellatedVertexLiesOnAWrittenFace) {
  Tally tally;
  for (const std::string& part : shardParts()) checkPart(part, tally);
  std::cout << "shard " << GetParam() << ": " << tally.parts << " parts, " << tally.skipped
            << " without faces written or tessellated, " << tally.vertices << " vertices, "
            << tally.off << " farther than " << kWithin << " in " << tally.partsOff << " parts; worst " << tally.worst
            << " in " << tally.worstPart << "\n";
  EXPECT_GT(tally.parts, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shards, PartTessellationCorpus, ::testing::Range(0, kShards));

}  // namespace
